// The level's voice cue player and its clips, named in content/voice_cues.json: single clips
// under "clips", lists of clips (one picked at random) under "lists". A missing or malformed
// file, or one naming anything but plain clip names, leaves the level without voice cues, with
// a line in the log naming the field.

#include "engine/audio.hpp"
#include "engine/json_check.hpp"
#include "engine/runtime.hpp"
#include "game/audio/interactive_sound_player.hpp"
#include "game/hud/InGameGUI.hpp"
#include "game/scenes/level_build.hpp"
#include "game/scenes/menu_parts.hpp"

namespace game::level_build {

namespace {

// Clip names are plain names of files in content/audio: never a path.
bool voice_plain_name(const std::string& name) {
    // A name of exactly 64 characters passes and one of 65 does not, the same figure
    // voice_checked_name gives to w.text.
    if (name.size() > 64) return false;
    for (char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-'))
            return false;
    // An empty name gets here as well, since the loop finds nothing to reject in it;
    // voice_clip_named turns such a name into a null clip.
    return true;
}

// The place w travels with the value so that a refusal can name the field. Dots and slashes are
// not in the allowed set, so "shot_1" passes while "shot_1.wav" or "sub/shot_1" is refused.
std::string voice_checked_name(const engine::json_check::Where& w, const engine::json_check::json& v) {
    std::string name = w.text(v, 64);
    if (!voice_plain_name(name)) w.refuse("not a plain clip name (letters, digits, _ and -)");
    return name;
}

// An empty name gives a null clip without asking the audio system for anything.
engine::Clip voice_clip_named(const std::string& name) {
    if (name.empty()) return nullptr;
    return engine::runtime().audio().clip(name);
}

// A field absent from "clips" gives a null clip with no log line, so a misspelt key in the JSON
// shows up only as a cue that stays null.
engine::Clip voice_single(const VoiceCueNames& c, const char* field) {
    auto it = c.clips.find(field);
    return it == c.clips.end() ? nullptr : voice_clip_named(it->second);
}

// A missing list comes back empty. Otherwise there is one entry for each name in file order, and
// an empty name becomes a null entry, not a skipped one, so code that picks from the list can meet
// a null clip.
std::vector<engine::Clip> voice_list(const VoiceCueNames& c, const char* field) {
    std::vector<engine::Clip> out;
    auto it = c.lists.find(field);
    if (it == c.lists.end()) return out;
    for (const auto& name : it->second) out.push_back(voice_clip_named(name));
    return out;
}

}  // namespace

// The result is all or nothing: cues is local and returned only after both sections have been
// read. One bad name under "lists" therefore also drops the clips already accepted. Both sections
// are optional, and a document with neither gives empty cues with no warning.
VoiceCueNames load_voice_cues() {
    namespace jc = engine::json_check;
    const jc::Where top{"content/voice_cues.json"};
    try {
        const jc::json doc = jc::read_file(engine::runtime().content_dir() / "voice_cues.json", top, 1 << 20);
        VoiceCueNames cues;
        if (const jc::json* clips = top.optional(doc, "clips")) {
            const jc::Where w = top.field("clips");
            for (auto& [field, name] : w.object(*clips).items()) cues.clips[field] = voice_checked_name(w.field(field), name);
        }
        if (const jc::json* lists = top.optional(doc, "lists")) {
            const jc::Where w = top.field("lists");
            for (auto& [field, list] : w.object(*lists).items()) {
                const jc::Where lw = w.field(field);
                const jc::json& names = lw.list(list, 100);
                // Indexing creates the entry before its names are read, so an empty JSON list
                // leaves a key with an empty vector, which voice_list returns just as it does a
                // missing key.
                auto& out = cues.lists[field];
                for (std::size_t i = 0; i < names.size(); ++i) out.push_back(voice_checked_name(lw.item(i), names[i]));
            }
        }
        return cues;
    } catch (const jc::Refused& refused) {
        engine::log().warning(std::string(refused.what()) + ": the level has no voice cues");
        return {};
    }
}

// The object and its player are created even when the cues could not be loaded; the clips are then
// null and the lists empty. Each string here must match its JSON key exactly, so renaming a cue
// means changing both.
void build_voice_cues(InGameGUI& gui) {
    const VoiceCueNames c = load_voice_cues();
    engine::GameObject& o = engine::create_object("interactive_sound");
    o.add<engine::AudioSource>();
    follow_sound_settings(o);
    auto& p = o.add<interactive_sound_player>();
    p.head_shot = voice_single(c, "head_shot");
    p.looser = voice_single(c, "looser");
    p.open_fire = voice_single(c, "open_fire");
    p.random_military_sound = voice_single(c, "random_military_sound");
    p.request_air_support = voice_single(c, "request_air_support");
    p.shoot_for_head = voice_single(c, "shoot_for_head");
    p.try_again = voice_single(c, "try_again");
    p.try_some_time = voice_single(c, "try_some_time");
    p.under_heavy_fire = voice_single(c, "under_heavy_fire");
    p.you_are_notgood = voice_single(c, "you_are_notgood");
    p.you_not_forjob = voice_single(c, "you_not_forjob");
    p.spotted_sound = voice_single(c, "spotted_sound");
    p.fire_sound = voice_single(c, "fire_sound");
    p.barrel_blast = voice_single(c, "barrel_blast");
    p.fail_music = voice_single(c, "fail_music");
    p.success_music = voice_single(c, "success_music");
    p.heli_destroy_sound = voice_single(c, "heli_destroy_sound");
    p.mans_left = voice_list(c, "mans_left");
    p.dont_waste_bullet = voice_list(c, "dont_waste_bullet");
    p.golden_bullet = voice_list(c, "golden_bullet");
    p.kill_them_all = voice_list(c, "kill_them_all");
    p.mission_accom = voice_list(c, "mission_accom");
    p.you_are_spotted = voice_list(c, "you_are_spotted");
    p.generic_mission_fail = voice_list(c, "generic_mission_fail");
    p.wave_sounds = voice_list(c, "wave_sounds");
    p.enemy_die_sound = voice_list(c, "enemy_die_sound");
    // This list goes to the interface itself, while the cues above stay on the player.
    gui.GoodJobVocals = voice_list(c, "GoodJobVocals");
}

}  // namespace game::level_build
