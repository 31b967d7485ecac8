#pragma once
// The system share sheet. This build has none to open: every share is recorded (for tests and
// scenarios) and written to the log, and reported as shared.

#include <string>
#include <vector>

namespace sdk {

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string url;
};

class ShareSheet {
public:
    static ShareSheet& instance();
    // True when the sheet was shown.
    bool share(ShareRequest request);
    const std::vector<ShareRequest>& shared() const { return shared_; }
    void reset() { shared_.clear(); }

private:
    std::vector<ShareRequest> shared_;
};

}  // namespace sdk
