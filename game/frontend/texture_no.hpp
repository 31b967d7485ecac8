#pragma once
// Relays a texture number to `obj` as the named message "change_tex".

#include "engine/component.hpp"

namespace game {

class texture_no : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj;

    void texture_is(int no);
    const engine::OpTable& operations() const override;
};

}  // namespace game
