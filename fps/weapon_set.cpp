/*
 * Keeps one slot of the gun list in hand and passes fire requests to that gun. start_weapons()
 * picks the slot from the preferences, switch_to() changes and stores it, and show_only_current()
 * makes the active objects match. Each frame update() handles switch keys first and fires last,
 * leaving the rate of fire to the gun itself.
 */
#include "fps/weapon_set.hpp"

#include "engine/runtime.hpp"
#include "fps/controls.hpp"
#include "fps/iron_sights.hpp"
#include "fps/player_controller.hpp"
#include "fps/player_walker.hpp"
#include "fps/weapon.hpp"

namespace fps {

namespace {
constexpr const char* slot_key = "MyWeapon";
}

Weapon* WeaponSet::current_weapon() const {
    // Covers both -1, which means no gun in hand, and a slot beyond the end of the list.
    if (current_ < 0 || current_ >= int(weapons.size())) return nullptr;
    return weapons[std::size_t(current_)].get();
}

void WeaponSet::awake() {
    if (!engine::prefs().has(slot_key)) engine::prefs().set_int(slot_key, 0);
    start_weapons();
}

void WeaponSet::start_weapons() {
    if (!engine::prefs().has(slot_key)) engine::prefs().set_int(slot_key, 0);
    for (auto& w : weapons)
        if (w) w->reset();
    held_ = false;
    if (auto* s = sights.get()) s->scope_out();
    int slot = engine::prefs().get_int(slot_key, 0);
    auto carried = [&](int i) { return i >= 0 && i < int(weapons.size()) && weapons[std::size_t(i)] && weapons[std::size_t(i)]->carried; };
    // The fallback changes only the slot in hand, not the preference. With 1 stored and only gun 0
    // carried, slot 0 is taken while 1 stays stored; with nothing carried, the slot is -1 and
    // every gun is hidden.
    if (!carried(slot)) {
        slot = -1;
        for (int i = 0; i < int(weapons.size()); ++i)
            if (carried(i)) {
                slot = i;
                break;
            }
    }
    current_ = slot;
    show_only_current();
}

bool WeaponSet::switch_to(int slot) {
    if (slot < 0 || slot >= int(weapons.size())) return false;
    Weapon* w = weapons[std::size_t(slot)].get();
    if (!w || !w->carried) return false;
    if (auto* s = sights.get()) s->scope_out();
    current_ = slot;
    // Ends an on-screen hold, so that button must be pressed again for the new gun; the fire key
    // is polled each frame and carries on.
    held_ = false;
    show_only_current();
    engine::prefs().set_int(slot_key, slot);
    if (auto* wk = walker.get()) wk->adjust_speed();
    if (on_switched) on_switched(*this);
    return true;
}

void WeaponSet::next_weapon() {
    int n = int(weapons.size());
    for (int step = 1; step <= n; ++step) {
        // With three guns and slot 1 in hand, the steps try 2, then 0, and stop at 1. From -1 they
        // try 0, 1, 2. An empty list never enters the loop, so there is no modulo by zero.
        int slot = ((current_ < 0 ? -1 : current_) + step) % n;
        if (slot == current_) break;
        if (weapons[std::size_t(slot)] && weapons[std::size_t(slot)]->carried) {
            switch_to(slot);
            return;
        }
    }
}

bool WeaponSet::can_fire() const {
    auto* o = owner.get();
    return !o || o->alive();
}

void WeaponSet::fire() {
    if (!can_fire()) return;
    if (Weapon* w = current_weapon()) w->fire();
}

void WeaponSet::hold_fire(bool held) { held_ = held; }

void WeaponSet::toggle_scope() {
    if (auto* s = sights.get()) s->toggle();
}

void WeaponSet::show_only_current() {
    // Being active is also a condition of Weapon::ready(), so this keeps the other guns from
    // firing.
    for (int i = 0; i < int(weapons.size()); ++i)
        if (Weapon* w = weapons[std::size_t(i)].get()) w->game_object().set_active(i == current_);
}

void WeaponSet::update() {
    // Copied before the switch keys are read, so a switch that clears held_ still lets the new gun
    // fire this frame.
    bool fire_now = held_;
    if (read_input) {
        const engine::Input& in = engine::input();
        if (in.action_held(actions::fire)) fire_now = true;
        for (std::size_t i = 0; i < actions::gun_slots.size(); ++i)
            if (in.action_down(actions::gun_slots[i])) {
                if (int(i) != current_) switch_to(int(i));
                if (on_switch_key) on_switch_key(int(i));
            }
        if (in.action_down(actions::next_gun)) {
            next_weapon();
            if (on_switch_key) on_switch_key(-1);
        }
    }
    if (fire_now) fire();
}

const engine::OpTable& WeaponSet::operations() const {
    static const engine::OpTable table{
        {"start_weapons", &WeaponSet::start_weapons},
        {"switch_to", &WeaponSet::switch_to},
        {"next_weapon", &WeaponSet::next_weapon},
        {"fire", &WeaponSet::fire},
        {"hold_fire", &WeaponSet::hold_fire},
        {"toggle_scope", &WeaponSet::toggle_scope},
    };
    return table;
}

}  // namespace fps
