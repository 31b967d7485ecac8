/*
 * Keeps scene builders by name and settles at the end of a frame which scene comes next. load()
 * and load_async() only record a request; take_switch() turns it into a name, and build() runs
 * that scene's builder. An immediate request wins over a background one, which is then dropped.
 */
#include "engine/scene.hpp"

#include "engine/runtime.hpp"

namespace engine {

void SceneManager::add(std::string name, Builder build) {
    // A known name gets the new builder in its old place, so first() still returns the same scene.
    for (auto& e : scenes_)
        if (e.name == name) {
            e.build = std::move(build);
            return;
        }
    scenes_.push_back({std::move(name), std::move(build)});
}

const SceneManager::Entry* SceneManager::entry(std::string_view name) const {
    for (auto& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::has(std::string_view name) const { return entry(name) != nullptr; }

std::vector<std::string> SceneManager::names() const {
    std::vector<std::string> out;
    for (auto& e : scenes_) out.push_back(e.name);
    return out;
}

const std::string& SceneManager::first() const {
    static const std::string none;
    return scenes_.empty() ? none : scenes_.front().name;
}

bool SceneManager::load(std::string_view name) {
    if (!has(name)) {
        log().error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added");
        return false;
    }
    requested_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(std::string_view name) {
    if (!has(name)) {
        log().error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added");
        return nullptr;
    }
    pending_ = std::make_shared<AsyncLoad>();
    pending_->scene_ = std::string(name);
    pending_->allow_activation = true;
    return pending_;
}

std::string SceneManager::take_switch() {
    if (!requested_.empty()) {
        std::string next = std::move(requested_);
        // A moved-from string has unspecified contents, and changing() tests this one for
        // emptiness.
        requested_.clear();
        if (pending_) pending_.reset();
        return next;
    }
    if (!pending_) return {};
    AsyncLoad& op = *pending_;
    // With 10 load frames, calls 1 to 10 raise progress by 0.09 each and return nothing; call 11
    // returns the scene if activation is allowed.
    if (op.frames_loaded_ < load_frames_) {
        ++op.frames_loaded_;
        op.progress_ = 0.9f * float(op.frames_loaded_) / float(load_frames_);
        if (op.frames_loaded_ == load_frames_) op.progress_ = 0.9f;
        return {};
    }
    if (!op.allow_activation) return {};
    // Copied before the reset, which destroys op when no caller holds the handle.
    std::string next = op.scene_;
    op.progress_ = 1.0f;
    op.done_ = true;
    pending_.reset();
    return next;
}

void SceneManager::build(const std::string& name) {
    const Entry* e = entry(name);
    if (!e) return;
    // Set before the builder runs, so code in it already sees the new active name.
    active_ = name;
    e->build();
}

}  // namespace engine
