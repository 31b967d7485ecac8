/*
 * Holds the one full-screen advert and its finish callback; open() stamps the start from the
 * service clock, and close(), complete() and skip() all end in finish(), which reports the outcome
 * once.
 */
#include "sdk/advert_screen.hpp"

#include "engine/statics.hpp"
#include "sdk/services.hpp"

namespace sdk {

namespace {
const engine::StaticReset reset_screen{[] { AdvertScreen::instance().reset(); }};
}

AdvertScreen& AdvertScreen::instance() {
    static AdvertScreen s;
    return s;
}

void AdvertScreen::reset() {
    current_.reset();
    on_finish_ = nullptr;
    banner_.reset();
}

bool AdvertScreen::open(ShownAdvert advert, Finish on_finish) {
    if (current_) return false;
    ensure_pump();
    advert.opened_at = service_clock();
    current_ = std::move(advert);
    on_finish_ = std::move(on_finish);
    return true;
}

double AdvertScreen::remaining() const {
    if (!current_) return 0;
    double left = current_->opened_at + current_->length - service_clock();
    return left > 0 ? left : 0;
}

bool AdvertScreen::finish(bool completed) {
    if (!current_) return false;
    // The callback is moved out and the screen emptied before it runs, so it already sees no
    // advert and may open the next one.
    auto done = std::move(on_finish_);
    current_.reset();
    on_finish_ = nullptr;
    if (done) done(completed);
    return true;
}

void AdvertScreen::close() { finish(remaining() <= 0); }
bool AdvertScreen::complete() { return finish(true); }
bool AdvertScreen::skip() { return finish(false); }

}  // namespace sdk
