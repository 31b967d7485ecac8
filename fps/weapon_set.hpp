#pragma once
// The guns the player holds, one active at a time. The current slot is kept in the preference
// "MyWeapon" (written 0 when missing, rewritten on every switch). Input in a level, through the
// key map (fps/controls.hpp): "fire" fires while held (the left mouse button while the pointer
// is captured), "gun_1" and "gun_2" pick a slot, "next_gun" the next carried gun. The interface's buttons call the same operations: "fire", "hold_fire",
// "next_weapon", "switch_to" (slot), "toggle_scope".
//
// The object carrying it is tagged "gun" and also receives the zoom control's
// "fov_radial_slider_value" (through IronSights on the same object).

#include <functional>
#include <vector>

#include "engine/component.hpp"

namespace fps {

class Weapon;
class IronSights;
class PlayerController;
class PlayerWalker;

class WeaponSet : public engine::Component {
public:
    // Slot order; inactive objects except the current one.
    std::vector<engine::Ref<Weapon>> weapons;
    engine::Ref<IronSights> sights;
    engine::Ref<PlayerController> owner;  // a dead owner cannot fire
    engine::Ref<PlayerWalker> walker;     // told to re-adjust its speed on a switch
    bool read_input = true;

    // Runs after every switch (the game's `WeaponSitched`).
    std::function<void(WeaponSet&)> on_switched;
    // Runs when a switch key is pressed, after the switch it made (if any): the slot a number
    // key picks (key 1 is slot 0), or -1 for Q.
    std::function<void(int slot)> on_switch_key;

    // Start operation ("start_weapons"): every gun reloaded, and the slot of "MyWeapon" taken
    // (the first carried gun when that one is not carried).
    void start_weapons();
    // Selects a carried gun; false (and nothing changes) for an unknown or uncarried slot.
    bool switch_to(int slot);
    // The next carried gun after the current one, wrapping around.
    void next_weapon();
    // Fires the current gun once (the fire button; the crosshair's auto-fire).
    void fire();
    // Fire held down (on-screen fire button pressed / released): fires every ready frame.
    void hold_fire(bool held);
    void toggle_scope();

    int current_slot() const { return current_; }
    // The current gun, or nullptr when the player holds none.
    Weapon* current_weapon() const;

    void awake() override;
    void update() override;
    const engine::OpTable& operations() const override;

private:
    void show_only_current();
    bool can_fire() const;
    int current_ = -1;
    bool held_ = false;
};

}  // namespace fps
