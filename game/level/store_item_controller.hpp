#pragma once
// The in-level stock of air strikes, medic kits and shields: kept in step with the stored counts
// ("air_strike_count", "medic_pack_count", "shield_count") and pushed to the interface. An air
// strike sends a jet over the player that kills every soldier present, one per 0.1 s; a medic
// kit heals 50 hit points, but only below 75 % health (else a message shows for 2 s).
//
// Its object is tagged "store_item_controller", so the interface and the stores find it.

#include "engine/component.hpp"
#include "engine/prefab.hpp"

namespace game {

class InGameGUI;

class store_item_controller : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;  // carries the player controller
    engine::Ref<InGameGUI> gui_script;
    int air_strike_count = 0;
    int medic_pack_count = 0;
    int shield_count = 0;
    engine::Prefab jet;  // carries an air_strike_movement
    engine::Ref<engine::GameObject> MedicMessagePanel;

    void bombard_enemies();
    void use_medic_kit();
    void consume_air_strike();
    void calculate_variable_values();
    void set_gui_values();
    void set_player_prefs();
    void OffOanel();

    void awake() override;
    void start() override;
    const engine::OpTable& operations() const override;
};

}  // namespace game
