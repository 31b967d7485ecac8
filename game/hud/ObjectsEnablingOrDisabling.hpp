#pragma once
// Shows and hides other objects together with its own object: shown with it, `EnableWithThis`
// objects appear and `DisableWithThis` ones go; with `NeedOnDisable`, hiding it reverses that
// (without it, hiding changes nothing).

#include <vector>

#include "engine/component.hpp"

namespace game {

class ObjectsEnablingOrDisabling : public engine::Component {
public:
    engine::Ref<engine::GameObject> EnableWithThis, DisableWithThis;
    std::vector<engine::Ref<engine::GameObject>> EnableWithThisMultiple, DisableWithThisMultiple;
    bool NeedOnDisable = false;

    void on_enable() override;
    void on_disable() override;
};

}  // namespace game
