/*
 * Each update asks a replaceable function whether an interstitial is showing; an empty function
 * counts as no.
 */
#include "game/core/check.hpp"

#include "engine/anim/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/statics.hpp"
#include "game/services/Custom_Interstitial.hpp"

namespace game {

namespace {
bool interstitial_on_screen() { return Custom_Interstitial::custom_ins_started; }
// A statics reset puts the default function back, so a replacement does not outlast it.
const engine::StaticReset reset_check{[] { check::custom_ins_started = interstitial_on_screen; }};
}  // namespace

std::function<bool()> check::custom_ins_started = interstitial_on_screen;

void check::awake() { anim = game_object().get<engine::Animator>(); }

void check::update() {
    const bool interstitial = custom_ins_started && custom_ins_started();
    if (auto* a = anim.get(); a && !interstitial && !a->enabled()) a->set_enabled(true);
}

}  // namespace game
