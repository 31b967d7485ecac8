#pragma once
// The release-date and country check: once today has reached the expected release date and
// the country is "Pakistan" (or the start-up scene ignores the country), "dev_rel" becomes 1
// and later runs skip the test.

#include "engine/game_object.hpp"

namespace game {

class read_date_starter : public engine::Component {
public:
    static bool dev_release;

    int expected_date = 1;
    int expected_month = 1;
    int expected_year = 2020;
    int date = 0;
    int month = 0;
    int year = 0;

    void awake() override;
    void compare_to_release();

    const engine::OpTable& operations() const override;
};

}  // namespace game
