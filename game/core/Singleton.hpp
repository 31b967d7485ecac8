#pragma once
// A scene singleton over a component type T: one live instance per process, found in the loaded
// scenes or created (and kept across scene loads) on first use.

#include <string>

#include "engine/runtime.hpp"
#include "engine/statics.hpp"

namespace game {

template <class T>
class Singleton : public engine::Component {
public:
    // The live instance: the stored one, else the only T in the loaded scenes, else a new
    // persistent object named after T. Several Ts in the scene are all destroyed first.
    static T* mInstance() {
        (void)&reset_;  // instantiates the reset of this T's static
        if (T* live = _mInstance.get(); live && !live->game_object().pending_destroy()) return live;
        auto& rt = engine::runtime();
        std::vector<T*> found = rt.find_all_of_type<T>();
        const std::string type_name(engine::type_name_of<T>());
        if (found.size() == 1) {
            _mInstance = found.front();
            found.front()->game_object().set_name(type_name);
            return found.front();
        }
        if (found.size() > 1) {
            rt.log().error("You have more than one " + type_name + " in the scene. You only need 1, it's a singleton!");
            for (T* t : found) rt.destroy(t->game_object());
        }
        engine::GameObject& object = rt.create_object(type_name);
        T& created = object.add<T>();
        rt.dont_destroy_on_load(object);
        _mInstance = &created;
        return &created;
    }
    static void mInstance(T* instance) { _mInstance = instance; }

private:
    inline static engine::Ref<T> _mInstance;
    inline static const engine::StaticReset reset_{[] { _mInstance.reset(); }};
};

}  // namespace game
