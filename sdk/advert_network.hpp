#pragma once
// The advert network as this build provides it: for now it only keeps the metadata records the
// game hands it (the advertising consent), so tools and tests can see what it received.

#include <map>
#include <string>
#include <vector>

namespace sdk {

// A named metadata record with text entries ("gdpr": "consent" = "true").
struct MetaData {
    std::string category;
    std::map<std::string, std::string> entries;

    explicit MetaData(std::string category) : category(std::move(category)) {}
    void set(const std::string& key, std::string value) { entries[key] = std::move(value); }
    const std::string* get(const std::string& key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
};

class AdvertNetwork {
public:
    // The network of this process (reset with the other process-wide state).
    static AdvertNetwork& instance();

    void set_metadata(const MetaData& record);
    // Every record received since the process began, in order.
    const std::vector<MetaData>& received_metadata() const { return received_; }
    // The last record of a category, or nullptr.
    const MetaData* last_metadata(const std::string& category) const;

    void reset() { received_.clear(); }

private:
    std::vector<MetaData> received_;
};

}  // namespace sdk
