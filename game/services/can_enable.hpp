#pragma once
// Hides an interface item that only makes sense while adverts are live: with no internet, the
// advert-removal offer once adverts are removed, any other such item while the remote ad
// setting is 0 or once adverts are removed.

#include "engine/game_object.hpp"

namespace game {

class can_enable : public engine::Component {
public:
    bool is_remove_button = false;

    void start() override { check(); }
    void on_enable() override { check(); }
    void disable_obj();

    const engine::OpTable& operations() const override;

private:
    void check();
};

}  // namespace game
