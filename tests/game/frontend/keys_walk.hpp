#pragma once
// Walks the focus over the top layer's controls with the arrows, as a player without a mouse
// does: every control the layer offers must be reached from the one the first arrow focuses.
// A move into a scroll view scrolls it, so each control is left from the scroll it was reached
// with, as a player would find it.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/navigator.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"

namespace keys_walk {

using Scrolls = std::vector<std::pair<engine::RectTransform*, engine::Vec2>>;

// Where the contents of the scroll views holding any of `controls` are scrolled to now.
inline Scrolls scrolls_now(const std::vector<engine::Selectable*>& controls) {
    Scrolls now;
    for (engine::Selectable* s : controls)
        for (engine::GameObject* p = s->game_object().transform().parent(); p; p = p->transform().parent())
            if (auto* view = p->get<engine::ScrollRect>(); view && view->content) {
                engine::RectTransform* content = view->content.get();
                bool known = false;
                for (auto& [c, at] : now) known = known || c == content;
                if (!known) now.emplace_back(content, content->anchored_position());
            }
    return now;
}

inline void scroll_back(const Scrolls& to) {
    for (auto& [content, at] : to) content->set_anchored_position(at);
}

// The controls the arrows reach from the focus the first arrow shows.
inline std::set<engine::Selectable*> reached_by_arrows(engine::Navigator& nav) {
    using engine::NavDirection;
    const std::vector<engine::Selectable*> all = nav.candidates();
    std::set<engine::Selectable*> seen;
    nav.move(NavDirection::down);  // shows the first
    std::vector<std::pair<engine::Selectable*, Scrolls>> todo;
    if (engine::Selectable* first = nav.focused()) todo.emplace_back(first, scrolls_now(all));
    while (!todo.empty()) {
        auto [from, scrolled] = todo.back();
        todo.pop_back();
        if (!seen.insert(from).second) continue;
        for (NavDirection d : {NavDirection::up, NavDirection::down, NavDirection::left, NavDirection::right}) {
            scroll_back(scrolled);
            if (!nav.focus(*from)) break;
            nav.move(d);
            if (engine::Selectable* to = nav.focused(); to && !seen.count(to)) todo.emplace_back(to, scrolls_now(all));
        }
    }
    return seen;
}

// Every control of the top layer is reached by the arrows.
inline void expect_every_control_reached(engine::Navigator& nav) {
    const std::vector<engine::Selectable*> all = nav.candidates();
    ASSERT_FALSE(all.empty()) << "nothing to focus";
    const std::set<engine::Selectable*> reached = reached_by_arrows(nav);
    for (engine::Selectable* s : all)
        EXPECT_TRUE(reached.count(s)) << s->game_object().name() << " is never reached by the arrows";
}

}  // namespace keys_walk
