/*
 * Fills a bar from elapsed game time and, once the time is up, calls now_start() on the
 * controller. Enabling moves the set duration into originalTime and reuses timeToLoad as the
 * running count, so the duration must be in place before then.
 */
#include "game/core/loading_timer.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/preloadingscene.hpp"

namespace game {

void loading_timer::on_enable() {
    if (auto* bar = buttonToLoad.get()) {
        bar->type = engine::ImageType::filled;
        bar->set_fill_amount(0);
    }
    canRun = true;
    originalTime = timeToLoad;
    timeToLoad = 0;  // from now on the time spent
}

void loading_timer::update() {
    if (!canRun) return;
    timeToLoad += engine::time().delta_time();
    // The label follows the bar, which never shows more than full.
    const float fill = originalTime > 0 ? std::clamp(timeToLoad / originalTime, 0.0f, 1.0f) : 1.0f;
    if (auto* bar = buttonToLoad.get()) bar->set_fill_amount(fill);
    if (auto* label = PercentageText.get()) label->text = std::to_string(int(fill * 100)) + "%";
    // canRun drops before the call, so the controller is told once per enabling.
    if (timeToLoad > originalTime) {
        canRun = false;
        if (auto* controller = preloadingscene_script.get()) controller->now_start();
    }
}

}  // namespace game
