/*
 * Shows one settings page at a time, lights its tab and links the tabs to the page for arrow
 * navigation. Both opening the screen and picking a tab go through show_page.
 */
#include "game/frontend/settings_tabs.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "game/core/Messages.hpp"

namespace game {

namespace {
// Searches depth first: the object itself, then each child's whole subtree in order.
engine::Selectable* settings_tabs_first(engine::GameObject& o) {
    if (auto* s = o.get<engine::Selectable>()) return s;
    for (engine::GameObject* child : o.transform().children())
        if (engine::Selectable* s = settings_tabs_first(*child)) return s;
    return nullptr;
}
}  // namespace

// A `chosen` that matches no index leaves all pictures plain.
void settings_tabs::light(const std::vector<engine::Ref<engine::Image>>& choices, int chosen) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (engine::Image* img = choices[i].get()) img->set_picture(int(i) == chosen ? lit_picture : plain_picture);
}

void settings_tabs::show_page(int page) {
    // A bad index keeps the current page and its links.
    if (page < 0 || page >= int(pages.size())) return;
    page_ = page;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* p = pages[i].get()) p->set_active(int(i) == page);
    light(tabs, page);
    // The down arrow goes from any tab to the page's first control.
    engine::Selectable* first = pages[std::size_t(page)] ? settings_tabs_first(*pages[std::size_t(page)]) : nullptr;
    // A page without controls gives an empty link, which clears the one left by the previous page.
    const engine::Ref<engine::Selectable> down = first ? engine::Ref<engine::Selectable>(*first) : engine::Ref<engine::Selectable>();
    for (const auto& t : tabs)
        if (engine::Image* img = t.get())
            if (auto* b = img->game_object().get<engine::Selectable>()) b->next_down = down;
}

// Reopening starts at the first page, without a click.
void settings_tabs::on_enable() { show_page(0); }

void settings_tabs::pick_page(int page) {
    show_page(page);
    engine::send_to_main_camera(msg::Click);
}

const engine::OpTable& settings_tabs::operations() const {
    static const engine::OpTable table{
        {"pick_page", &settings_tabs::pick_page},
    };
    return table;
}

}  // namespace game
