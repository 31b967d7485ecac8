#include "game/frontend/settings_tabs.hpp"

#include "engine/runtime.hpp"
#include "engine/ui/image.hpp"
#include "game/core/Messages.hpp"

namespace game {

void settings_tabs::light(const std::vector<engine::Ref<engine::Image>>& choices, int chosen) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (engine::Image* img = choices[i].get()) img->set_picture(int(i) == chosen ? lit_picture : plain_picture);
}

void settings_tabs::show_page(int page) {
    if (page < 0 || page >= int(pages.size())) return;
    page_ = page;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (engine::GameObject* p = pages[i].get()) p->set_active(int(i) == page);
    light(tabs, page);
}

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
