#pragma once
// Moves a map's level row, once the menu tutorial is done, so that the newest open level's
// button comes to the reference object `Com1`, in `frames` frames. A drag stops it; switching
// the row off puts it back where it was. The newest open level is the keys' first focus on the
// page, the level a player comes to play.

#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"
#include "game/frontend/selectType.hpp"

namespace game {

class LevelSelectionScroll : public engine::Component {
public:
    selectType Scroll_Type = selectType::HORIZONTAL;
    float frames = 20;
    engine::Ref<engine::GameObject> Com1;
    engine::Ref<engine::GameObject> panel;
    engine::Vec3 OriginalPos_PanelObj{0};
    std::vector<engine::Ref<engine::GameObject>> Levels_Unlocked;
    int UnLocked_Level = 0;
    bool start = false;
    float distance = 0;
    int MissionNum = 0;
    engine::Vec3 InitalPos{0};
    engine::Vec3 DestPos{0};
    float time_Fac = 0.1f;

    engine::Routine StartScrolling();
    void StartDrag();
    float DistanceX(engine::GameObject& A, engine::GameObject& B) const;

    void on_enable() override;
    void update() override;
    void on_disable() override;
    const engine::OpTable& operations() const override;

private:
    void focus_newest_level();
    bool recorded_ = false;  // OriginalPos_PanelObj holds the row's place
};

}  // namespace game
