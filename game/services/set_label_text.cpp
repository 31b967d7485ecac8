#include "game/services/set_label_text.hpp"

#include <map>

#include "engine/statics.hpp"

namespace game {

// Until the interface widgets land, labels are kept here by object.
namespace {
std::map<std::uint32_t, std::pair<engine::Ref<engine::GameObject>, std::string>> texts;
const engine::StaticReset reset_set_label_text{[] { texts.clear(); }};
}  // namespace

void set_label_text(const engine::Ref<engine::GameObject>& label, const std::string& text) {
    if (!label) return;
    texts[label.handle().index] = {label, text};
}

std::string label_text(const engine::Ref<engine::GameObject>& label) {
    auto it = texts.find(label.handle().index);
    if (it == texts.end() || !(it->second.first == label)) return {};
    return it->second.second;
}

}  // namespace game
