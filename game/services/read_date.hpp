#pragma once
// The remote ad setting: "Priority" of the remote configuration becomes MyAdSettingValue,
// raised from 1 to 2 on Saturdays and Sundays (local time), and 2 in a debug build.
// 0 until the first configuration of the run arrives.

#include "engine/game_object.hpp"
#include "sdk/remote_config.hpp"

namespace game {

class read_date : public engine::Component {
public:
    static int MyAdSettingValue;

    // Empty records sent with every fetch.
    sdk::UserAttributes userAttributes;
    sdk::AppAttributes appAttributes;

    void awake() override;
    void on_disable() override;
    void FetchCompleted(const sdk::ConfigResponse& response);
    void Check_For_Release() {}
    void compare_to_release() {}

    // The setting for a fetched Priority on a weekday (0 = Sunday ... 6 = Saturday).
    static int setting_for(int priority, int weekday, bool debug_build);
    static void reset_statics() { MyAdSettingValue = 0; }

    const engine::OpTable& operations() const override;
};

}  // namespace game
