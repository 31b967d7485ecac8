#pragma once
// The settings panel's pages (general, controls, keys, video): one shows at a time, picked by
// its tab, whose button is lit; the panel opens on the first page. The down arrow goes from the
// tabs to the page's first control.

#include <vector>

#include "engine/component.hpp"

namespace engine {
class Image;
}

namespace game {

class settings_tabs : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> pages;
    std::vector<engine::Ref<engine::Image>> tabs;  // by page
    // The pictures of a lit and of a plain choice, shared by every choice of the pages.
    static constexpr const char* lit_picture = "button_green";
    static constexpr const char* plain_picture = "button";

    void show_page(int page);
    // A tab's button: shows its page, with the click.
    void pick_page(int page);
    int page() const { return page_; }
    // Lights the chosen one of a row of choices.
    static void light(const std::vector<engine::Ref<engine::Image>>& choices, int chosen);

    void on_enable() override;
    const engine::OpTable& operations() const override;

private:
    int page_ = 0;
};

}  // namespace game
