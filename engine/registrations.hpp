#pragma once
// What a program adds to the engine: its scenes, scenario commands, autoplay bot and named
// values. The program fills one Registrations by one explicit call at start-up (the game's is
// game::register_game) and installs it in each runtime it creates. Nothing registers itself
// from a static initialiser: a registrar in a file that nothing else names is dropped by the
// linker without a word, and its scene or command is simply missing.
//
// Static fields keep their resets beside them (engine/statics.hpp): a reset is linked exactly
// when its fields are.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scenario/command.hpp"
#include "engine/scenario/hooks.hpp"
#include "engine/scene.hpp"
#include "engine/values.hpp"

namespace engine {

class Runtime;

class Registrations {
public:
    Registrations();  // holds the engine's own scenario commands, nothing else

    // Scenes in the order of registration; the first is the start-up scene.
    void add_scene(std::string name, SceneManager::Builder build);
    // A command of the same name replaces the earlier one.
    void add_command(scenario::Command command) { commands_.add(std::move(command)); }
    // The bot behind --autoplay N (and a plain launch without a window).
    void set_autoplay(scenario::AutoplayHook bot) { autoplay_ = std::move(bot); }
    // A named value scripts read and set ("value set GameManager.level_no 3").
    void add_value(std::string name, Values::Entry entry);
    void bind_value(std::string name, int& field) { add_value(std::move(name), Values::of(field)); }
    void bind_value(std::string name, float& field) { add_value(std::move(name), Values::of(field)); }
    void bind_value(std::string name, bool& field) { add_value(std::move(name), Values::of(field)); }
    void bind_value(std::string name, std::string& field) { add_value(std::move(name), Values::of(field)); }
    // Runs as the parts are installed in a runtime, after its scenes and values (settings the
    // runtime's services take from the stored preferences, say).
    void add_installer(std::function<void(Runtime&)> installer) { installers_.push_back(std::move(installer)); }

    const std::vector<std::string>& scene_names() const { return scene_names_; }
    const scenario::Registry& commands() const { return commands_; }
    scenario::Registry& commands() { return commands_; }
    const scenario::AutoplayHook& autoplay() const { return autoplay_; }  // empty when none

    // Gives `runtime` the scenes and the named values, then runs the installers.
    void install(Runtime& runtime) const;

private:
    std::vector<std::string> scene_names_;
    std::vector<SceneManager::Builder> scene_builders_;
    scenario::Registry commands_;
    scenario::AutoplayHook autoplay_;
    std::vector<std::pair<std::string, Values::Entry>> values_;
    std::vector<std::function<void(Runtime&)>> installers_;
};

}  // namespace engine
