/*
 * Keeps three consumable counts in fields, in step with the stored preferences and the interface.
 * awake() seeds missing preferences before start() reads them into the fields. Using an item
 * changes the field, writes it to storage and then calls set_gui_values(). Shields are seeded,
 * read and displayed here, but not spent.
 */
#include "game/level/store_item_controller.hpp"

#include "engine/runtime.hpp"
#include "fps/player_controller.hpp"
#include "game/core/PrefKeys.hpp"
#include "game/core/Tags.hpp"
#include "game/hud/InGameGUI.hpp"

namespace game {

void store_item_controller::awake() { set_player_prefs(); }

void store_item_controller::start() {
    calculate_variable_values();
    set_gui_values();
}

// Seeds only keys that are absent, so a count that was spent down to 0 stays 0 at the next start
// instead of being refilled to 1.
void store_item_controller::set_player_prefs() {
    auto& prefs = engine::prefs();
    if (!prefs.has(keys::air_strike_count)) prefs.set_int(keys::air_strike_count, 1);
    if (!prefs.has(keys::medic_pack_count)) prefs.set_int(keys::medic_pack_count, 1);
    if (!prefs.has(keys::shield_count)) prefs.set_int(keys::shield_count, 0);
}

// The fields do not follow the preferences by themselves: code that changes a stored count
// elsewhere has to run this before the new number is used or displayed here.
void store_item_controller::calculate_variable_values() {
    auto& prefs = engine::prefs();
    air_strike_count = prefs.get_int(keys::air_strike_count);
    medic_pack_count = prefs.get_int(keys::medic_pack_count);
    shield_count = prefs.get_int(keys::shield_count);
    if (gui_script) set_gui_values();
}

void store_item_controller::set_gui_values() {
    if (InGameGUI* gui = gui_script.get()) gui->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

void store_item_controller::bombard_enemies() {
    // The aim point is the player, else the main camera, else the world origin.
    engine::Vec3 p{0};
    if (engine::GameObject* target = engine::find_with_tag(tags::Player))
        p = target->transform().position();
    else if (engine::GameObject* cam = engine::main_camera())
        p = cam->transform().position();
    if (jet) {
        // The jet appears 10 units to the -x side and 2 below the aim point, then turns to face
        // it.
        engine::GameObject& copy = engine::instantiate(jet, p + engine::Vec3(-10, -2, 0), engine::Quat(1, 0, 0, 0));
        copy.transform().look_at(p);
    }
    consume_air_strike();
}

void store_item_controller::consume_air_strike() {
    // The guard keeps both the field and the stored count from dropping below 0.
    if (air_strike_count > 0) {
        air_strike_count -= 1;
        engine::prefs().set_int(keys::air_strike_count, air_strike_count);
    }
    set_gui_values();
}

void store_item_controller::use_medic_kit() {
    fps::PlayerController* pc = player ? player->get_in_children<fps::PlayerController>(true) : nullptr;
    if (!pc) {
        engine::log().warning("store_item_controller: no player controller for the medic kit");
        return;
    }
    // A maximum of 0 counts as 0 % health, which avoids the division and leads to the healing
    // branch.
    const float h = pc->max_hit_points > 0 ? pc->hit_points / pc->max_hit_points * 100 : 0;
    engine::log().write(std::to_string(h));
    // The limit is strict: exactly 75 shows the message and uses up no kit.
    if (h < 75) {
        pc->heal(50, false);
        medic_pack_count -= 1;
        engine::prefs().set_int(keys::medic_pack_count, medic_pack_count);
        set_gui_values();
    } else {
        if (MedicMessagePanel) MedicMessagePanel->set_active(true);
        // The method is named by a string, so renaming OffOanel means changing this text and the
        // entry in operations() as well.
        invoke("OffOanel", 2);
    }
}

void store_item_controller::OffOanel() {
    if (MedicMessagePanel) MedicMessagePanel->set_active(false);
}

const engine::OpTable& store_item_controller::operations() const {
    static const engine::OpTable table{
        {"bombard_enemies", &store_item_controller::bombard_enemies},
        {"use_medic_kit", &store_item_controller::use_medic_kit},
        {"consume_air_strike", &store_item_controller::consume_air_strike},
        {"calculate_variable_values", &store_item_controller::calculate_variable_values},
        {"set_gui_values", &store_item_controller::set_gui_values},
        {"set_player_prefs", &store_item_controller::set_player_prefs},
        {"OffOanel", &store_item_controller::OffOanel},
    };
    return table;
}

}  // namespace game
