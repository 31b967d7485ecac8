/*
 * Collects scenes, commands and named values before a runtime exists, then copies them into a
 * runtime on install.
 */
#include "engine/registrations.hpp"

#include "engine/runtime.hpp"

namespace engine {

Registrations::Registrations() { scenario::add_engine_commands(commands_); }

void Registrations::add_scene(std::string name, SceneManager::Builder build) {
    // Replacing a builder in place keeps the scene's position, so re-registering the first scene
    // leaves it the start-up scene.
    for (std::size_t i = 0; i < scene_names_.size(); ++i)
        if (scene_names_[i] == name) {
            scene_builders_[i] = std::move(build);
            return;
        }
    scene_names_.push_back(std::move(name));
    scene_builders_.push_back(std::move(build));
}

void Registrations::add_value(std::string name, Values::Entry entry) {
    for (auto& [n, e] : values_)
        if (n == name) {
            e = std::move(entry);
            return;
        }
    values_.emplace_back(std::move(name), std::move(entry));
}

void Registrations::install(Runtime& runtime) const {
    // Installers run last because they may rely on the scenes and values added here.
    for (std::size_t i = 0; i < scene_names_.size(); ++i) runtime.scenes().add(scene_names_[i], scene_builders_[i]);
    for (auto& [name, entry] : values_) runtime.values().add(name, entry);
    for (const auto& installer : installers_) installer(runtime);
}

}  // namespace engine
