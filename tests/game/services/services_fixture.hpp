#pragma once
// A runtime with the advert object in a scene of its own, and quick service settings.

#include <gtest/gtest.h>

#include <functional>

#include "engine/runtime.hpp"
#include "game/services/AdManager.hpp"
#include "game/services/AdvertObject.hpp"
#include "game/services/IronSourceAdapter.hpp"
#include "game/services/UnityAdsAdapter.hpp"
#include "sdk/settings.hpp"

struct ServicesFixture : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{.log_echo = false}};
    engine::Ref<engine::GameObject> ads;

    ServicesFixture() {
        auto& s = sdk::settings();
        s.set("adverts.init_delay_seconds", "0.1");
        s.set("adverts.load_delay_seconds", "0.5");
        s.set("mediation.init_delay_seconds", "0.1");
        s.set("mediation.load_delay_seconds", "0.5");
        s.set("purchasing.init_delay_seconds", "0");
        s.set("remote_config.source", "");
        s.set("publisher.site_root_override", "http://127.0.0.1:1/");  // refused at once: no download
    }
    // Loads a scene holding the advert object plus whatever `extra` builds.
    void load(std::function<void()> extra = {}) {
        rt.scenes().add("s", [this, extra] {
            ads = &game::make_advert_object();
            if (extra) extra();
        });
        rt.scenes().load("s");
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    game::AdManager& manager() { return *ads->get<game::AdManager>(); }
    game::UnityAdsAdapter& network() { return *ads->get<game::UnityAdsAdapter>(); }
    // Starts the services and lets every first load finish.
    void start_adverts() {
        manager().InitializeAds();
        seconds(1.5);
    }
};
