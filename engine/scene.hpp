#pragma once
// Named scenes. A scene is a builder that creates its objects; loading a scene replaces every
// object that is not marked to survive scene loads. Loads take effect at the end of the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A background load. Progress runs from 0 to 0.9 while the scene "loads" (a set number of
// frames) and stays at 0.9 while activation is held back; once allowed, the switch happens at
// the end of that frame and the load is done.
class AsyncLoad {
public:
    const std::string& scene() const { return scene_; }
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool allow_activation = true;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    int frames_loaded_ = 0;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers a scene; the first one registered is the start-up scene.
    void add(std::string name, Builder build);
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;
    const std::string& first() const;

    // Switches to `name` at the end of this frame. False (and a log line) for an unknown name.
    bool load(std::string_view name);
    // Begins a background load; nullptr (and a log line) for an unknown name. A second
    // background load while one is pending replaces it.
    std::shared_ptr<AsyncLoad> load_async(std::string_view name);

    const std::string& active_name() const { return active_; }
    // Whether a scene change is under way (a load requested or loading in the background).
    bool changing() const { return pending_ != nullptr || !requested_.empty(); }
    // Frames a background load takes to reach 0.9 (tunable for tests).
    void set_load_frames(int frames) { load_frames_ = frames < 1 ? 1 : frames; }
    int load_frames() const { return load_frames_; }

    // Called by the runtime at the end of each frame: advances a background load and returns
    // the scene to switch to, if any.
    std::string take_switch();
    // Runs the builder of `name` and records it as active (the runtime calls this).
    void build(const std::string& name);

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    const Entry* entry(std::string_view name) const;
    std::vector<Entry> scenes_;
    std::string active_;
    std::string requested_;
    std::shared_ptr<AsyncLoad> pending_;
    int load_frames_ = 10;
};

}  // namespace engine
