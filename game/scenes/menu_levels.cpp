// The menu's map selection (three open maps and the fourth still locked) and level selection
// (a scrolling row of level buttons per map, open and locked, with a pager).

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/ui/build.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/LevelSelectionScroll.hpp"
#include "game/frontend/LevelUnlockedHandler.hpp"
#include "game/frontend/level_next_controller.hpp"
#include "game/frontend/level_selection_locking.hpp"
#include "game/frontend/campaign_strip.hpp"
#include "game/frontend/levelSelection_Scroll.hpp"
#include "game/frontend/main_menu_1.hpp"
#include "game/frontend/mission_sel_locking.hpp"
#include "game/frontend/texture_no.hpp"
#include "game/frontend/texture_switch.hpp"
#include "game/scenes/menu_build.hpp"

namespace game::menu_build {

using engine::GameObject;
using engine::Vec2;

namespace {

void menu_levels_pulse(GameObject& o) {
    auto& a = o.add<engine::Animator>();
    a.add_state("pulse", 0.8f, true, "pulse");
}

}  // namespace

namespace {
void map_card_caption(engine::Button& card) {
    engine::Text* caption = kit::caption_of(card);
    if (!caption) return;
    caption->color = menu_text;
    if (auto* r = caption->game_object().get<engine::RectTransform>()) {
        r->set_anchored_position({0, -126});
        r->size = {250, 56};
    }
}
}  // namespace

namespace {

// Under the map cards, every level of the campaign in one row, map after map ("2-3" is map 2's
// third level), which scrolls itself until the newest open level meets the middle. The global
// counter counts the levels opened, so its level k is the k-th mark when the maps are played
// in order. Level 1 starts in the middle; a tap on an open mark opens its map's levels.
void build_campaign_row(Menu& m, GameObject& p, std::vector<engine::Ref<engine::Button>> cards) {
    constexpr float mark = 46, step = 52;
    const int per_map = m.t->levels_per_map;
    const int levels = per_map * static_cast<int>(m.t->maps.size());
    const Vec2 view{900, 56};
    engine::ScrollRect& row = engine::make_scroll_view("campaign_row", p, {0, -186}, view,
                                                       {step * static_cast<float>(levels - 1) + mark, mark});
    row.vertical = false;
    row.inertia = false;
    row.movement = engine::ScrollMovement::unrestricted;  // the row keeps itself inside its ends
    GameObject& self = row.game_object();
    GameObject& content = row.content->game_object();
    auto& scroll = self.add<levelSelection_Scroll>();
    auto& paint = self.add<campaign_strip>();
    paint.cards = std::move(cards);
    scroll.panel = row.content;
    GameObject& middle = engine::make_rect("mid_coll", row.viewport->game_object(), {0, 0}, {10, 10});
    auto& mid = middle.add<engine::BoxCollider2D>(Vec2{10, 10});
    mid.is_trigger = true;
    scroll.mid_coll = &mid;
    scroll.center = middle.get<engine::RectTransform>();
    // Entry 0 stands for no level, as in the level rows.
    GameObject& none = engine::make_rect("campaign_0", content, {0, 0}, {10, 10});
    none.set_active(false);
    scroll.unlocked.emplace_back(&none);
    for (int k = 1; k <= levels; ++k) {
        const int map = (k - 1) / per_map;
        // Its middle on the content's top edge, which starts at the view's middle.
        engine::Button& b = kit::button("campaign_" + std::to_string(k), content, {step * static_cast<float>(k - 1), 0},
                                        {mark, mark}, {}, menu_symbol_look, &self, "open_map", map);
        GameObject& o = b.game_object();
        kit::text("Text", o, {0, 0}, {mark, 24},
                  std::to_string(map + 1) + "-" + std::to_string((k - 1) % per_map + 1), 14, menu_text);
        // Kinematic trigger bodies: the newest one finds the middle without pushing the row.
        o.add<engine::Rigidbody2D>().is_kinematic = true;
        o.add<engine::BoxCollider2D>(Vec2{mark, mark}).is_trigger = true;
        scroll.unlocked.emplace_back(&o);
        scroll.bttn.emplace_back(&b);
        paint.marks.emplace_back(&b);
    }
    // One glow, which the painter puts on the newest open level's mark.
    GameObject& glow = engine::make_image("glow", content, {0, 0}, {mark + 10, mark + 10}, "level_glow").game_object();
    glow.get<engine::Image>()->raycast_target = false;
    glow.set_active(false);
    paint.glow = glow;
    // A drag holds the row's own easing back inside its ends until let go.
    auto& hooks = self.add<engine::EventTrigger>();
    hooks.add(engine::PointerEventType::begin_drag, {&self, "StartDrag"});
    hooks.add(engine::PointerEventType::end_drag, {&self, "EndDrag"});
}

}  // namespace

void build_map_selection(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    kit::label("map_title", p, {0, 280}, {800, 80}, "SELECT MAP", 48, menu_text);
    auto& locks = p.add<mission_sel_locking>();
    std::vector<engine::Ref<engine::Button>> cards;
    // A map's button also relays its number to the level page's picture of the map (set there).
    m.map_relay = &p.add<texture_no>();
    for (int i = 0; i < 4; ++i) {
        const Vec2 pos{-450.0f + 300.0f * static_cast<float>(i), 20};
        const auto& map = m.t->maps[static_cast<std::size_t>(i)];
        engine::Button& open =
            kit::button("MapSelected_" + std::to_string(i), p, pos, {260, 320}, map.name, menu_look, ctl, "MapSelected", i);
        open.game_object().get<engine::Image>()->set_picture(map.picture);
        open.on_click.add(&p, "texture_is", i);
        cards.emplace_back(&open);
        engine::Button& shut =
            kit::button("map_locked_" + std::to_string(i), p, pos, {260, 320}, map.name, menu_look, ctl, "LockButtonPressed");
        shut.game_object().get<engine::Image>()->set_picture(map.picture + "_locked");
        // The card shows the map; its name stands along the card's shaded foot, the padlock of a
        // locked one above it.
        for (engine::Button* card : {&open, &shut}) map_card_caption(*card);
        kit::icon("lock", shut.game_object(), {0, 50}, {96, 96}, "icon_lock");
        kit::label("locked_hint", shut.game_object(), {0, -40}, {240, 40}, "LOCKED", 22, menu_text);
        locks.mission_unlocked.emplace_back(&open.game_object());
        locks.mission_locked.emplace_back(&shut.game_object());
    }
    kit::button("back_of_Map_selection_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, ctl,
                "back_of_Map_selection_pressed")
        .cancel = true;
    build_campaign_row(m, p, std::move(cards));
    engine::Text& tut = kit::label("Missiontut", p, {0, -240}, {700, 50}, "CHOOSE A MAP", 26, menu_text);
    tut.game_object().set_active(false);
    m.menu->Missiontut = &tut.game_object();
}

void build_level_selection(Menu& m, GameObject& p) {
    GameObject* ctl = m.menu_object;
    auto& locking = p.add<level_selection_locking>();
    // The pager sits below the screen that holds the rows: its per-map refresh finds them there,
    // while its page refresh (drawn from the global counter, which would overwrite each map's own
    // progress on a long drag across a row) looks on its own object only and finds none.
    auto& pager = engine::make_rect("level_pager", p, {0, 0}, {10, 10}).add<level_next_controller>();
    pager.how_many_level_in_one_panel = m.t->levels_per_page;
    kit::label("level_title", p, {0, 290}, {800, 70}, "SELECT LEVEL", 44, menu_text);
    // The stars of every map's levels together (the three star strings).
    value_display("stars_value", p, {480, 300}, value_type::stars, "star");
    const int levels = m.t->levels_per_map;
    const float step = 180;
    for (int map = 0; map < 4; ++map) {
        GameObject& page = kit::fill_parent(engine::make_rect("LevelPanel_" + std::to_string(map), p, {0, 0}, kit::full_screen));
        kit::label("map_name", page, {0, 230}, {800, 50}, m.t->maps[static_cast<std::size_t>(map)].name, 30, menu_text);
        const Vec2 view{1100, 300};
        engine::ScrollRect& row = engine::make_scroll_view("level_row_" + std::to_string(map), page, {0, 20}, view,
                                                           {step * static_cast<float>(levels) + 920, 300});
        row.vertical = false;
        GameObject& content = row.content->game_object();
        GameObject& holder = engine::make_rect("placeholders", content, {0, 0}, {10, 10});
        holder.set_active(false);
        auto& open_row = locking.unlocked(map);
        auto& shut_row = locking.locked(map);
        for (int k = 0; k <= levels; ++k) {
            GameObject& parent = k == 0 ? holder : content;
            const Vec2 pos{90 + step * static_cast<float>(k - 1), -150};
            engine::Button& open = kit::button("LevelButtonPressed_" + std::to_string(k), parent, pos, {150, 150}, {},
                                               menu_symbol_look, ctl, "LevelButtonPressed");
            GameObject& o = open.game_object();
            o.get<engine::Image>()->set_picture("level_open");
            open.on_click.bindings.back().argument = engine::Value(o);
            // The glow is the first child: the second pulse animation.
            GameObject& glow = engine::make_image("glow", o, {0, 0}, {170, 170}, "level_glow").game_object();
            glow.get<engine::Image>()->raycast_target = false;
            menu_levels_pulse(o);
            menu_levels_pulse(glow);
            auto& handler = o.add<LevelUnlockedHandler>();
            handler.MyLevel = k;
            handler.MyText = &kit::text("Text", o, {0, 0}, {150, 60}, std::to_string(k), 30, menu_text);
            engine::Button& shut = kit::button("LockButtonPressed_" + std::to_string(k), parent, pos, {150, 150}, {},
                                               menu_symbol_look, ctl, "LockButtonPressed");
            GameObject& s = shut.game_object();
            s.get<engine::Image>()->set_picture("level_locked");
            kit::icon("glow", s, {0, 0}, {10, 10}, {});
            kit::text("Text", s, {0, -40}, {150, 40}, std::to_string(k), 24, menu_text);
            kit::icon("lock", s, {0, 20}, {60, 60}, "icon_lock");
            open_row.emplace_back(&o);
            shut_row.emplace_back(&s);
        }
        // The reference slot the newest level is brought to: where level 1 sits.
        GameObject& slot = engine::make_rect("Com1", row.viewport->game_object(), {-view.x / 2 + 90, 0}, {10, 10});
        auto& scroller = page.add<LevelSelectionScroll>();
        scroller.MissionNum = map;
        scroller.Com1 = &slot;
        scroller.panel = &content;
        m.menu->LevelPanels.emplace_back(&page);
        if (map == 0) pager.scrollrect = &row;
        pager.rows.emplace_back(&row);
        // A drag of the row stops its own scrolling to the newest level.
        row.game_object().add<engine::EventTrigger>().add(engine::PointerEventType::begin_drag, {&page, "StartDrag"});
        page.set_active(false);
    }
    // The pager's pages: entry 0 is a placeholder; page 1 is the frame the page change animates,
    // with the page's levels; the rest only count the pages. The arrows page the row.
    GameObject& page0 = engine::make_rect("page_0", p, {0, 0}, {10, 10});
    page0.set_active(false);
    GameObject& frame = engine::make_rect("page_frame", p, {0, -190}, {400, 40});
    pager.page_label = kit::text("page_label", frame, {0, 0}, {400, 40}, "", 22, menu_text);
    auto& slide = frame.add<engine::Animator>();
    slide.add_state("idle", 1, true);
    slide.add_state("slide_pre", 0.3f, false, "slide_right");
    slide.add_state("slide_next", 0.3f, false, "slide_left");
    slide.add_transition("", "slide_pre").when_trigger("pre");
    slide.add_transition("", "slide_next").when_trigger("next");
    slide.add_transition("slide_pre", "idle").at_end = true;
    slide.add_transition("slide_next", "idle").at_end = true;
    pager.panels = {&page0, &frame};
    const int per_page = std::max(m.t->levels_per_page, 1);
    for (int k = 2; k <= (levels + per_page - 1) / per_page; ++k)
        pager.panels.emplace_back(&kit::hidden(engine::make_rect("page_" + std::to_string(k), p, {0, 0}, {10, 10})));
    GameObject* pager_object = &pager.game_object();
    // Paging takes the row over from its own scroll to the newest level, as a drag does.
    for (const char* op : {"pre_btn_click", "next_btn_click"}) {
        const bool pre = op[0] == 'p';
        engine::Button& arrow = kit::button(op, p, {pre ? -600.0f : 600.0f, 20}, {70, 120}, pre ? "<" : ">",
                                            menu_symbol_look, pager_object, op);
        for (const auto& page : m.menu->LevelPanels) arrow.on_click.add(page, "StartDrag");
    }
    // The picture of the map chosen on the map selection (its buttons relay the map's number).
    engine::Image& picture = kit::icon("map_picture", p, {-500, 250}, {104, 128}, m.t->maps.front().picture);
    auto& pictures = picture.game_object().add<texture_switch>();
    for (const auto& map : m.t->maps) pictures.textures.push_back(map.picture);
    if (m.map_relay) m.map_relay->obj = picture.game_object();
    kit::button("back_of_level_selection_pressed", p, {-520, -300}, {200, 70}, "BACK", menu_look, ctl,
                "back_of_level_selection_pressed")
        .cancel = true;
    engine::Text& tut = kit::label("Leveltut", p, {0, -240}, {700, 50}, "TAP A LEVEL TO PLAY", 26, menu_text);
    tut.game_object().set_active(false);
    m.menu->Leveltut = &tut.game_object();
}

}  // namespace game::menu_build
