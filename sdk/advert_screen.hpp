#pragma once
// The advert on screen. One full-screen advert at a time, whichever service showed it: a
// countdown and a close button. Closing after the countdown counts as watched to the end,
// closing before it as skipped. Headless runs end it with complete() or skip() (the scenario
// commands "advert complete" and "advert skip"). The banner strip sits at the bottom centre.

#include <functional>
#include <optional>
#include <string>

namespace sdk {

struct ShownAdvert {
    std::string service;    // "network" or "mediation"
    std::string placement;
    bool rewarded = false;
    double opened_at = 0;   // service clock
    double length = 0;      // seconds of the countdown
};

class AdvertScreen {
public:
    using Finish = std::function<void(bool completed)>;

    static AdvertScreen& instance();

    // False when another advert is on screen.
    bool open(ShownAdvert advert, Finish on_finish);
    bool showing() const { return current_.has_value(); }
    const ShownAdvert* current() const { return current_ ? &*current_ : nullptr; }
    double remaining() const;
    // The close button: watched to the end once the countdown is over, else skipped.
    void close();
    // Ends the advert on screen as watched to the end / skipped; false when there is none.
    bool complete();
    bool skip();

    // The banner strip of the advert network.
    void show_banner(std::string placement) { banner_ = std::move(placement); }
    void hide_banner() { banner_.reset(); }
    const std::optional<std::string>& banner() const { return banner_; }

    void reset();

private:
    bool finish(bool completed);
    std::optional<ShownAdvert> current_;
    Finish on_finish_;
    std::optional<std::string> banner_;
};

}  // namespace sdk
