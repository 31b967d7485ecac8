#pragma once
// An animator: named states, each with a length, and transitions between them driven by
// parameters (bools, ints, floats and triggers). It keeps the books (which state is playing and
// for how long); what a state looks like is left to the painter, which reads the current
// state's `effect` and normalized time.
//
// Switching the component off (set_enabled(false)) stops it; switching it on again restarts
// the first state. Parameters keep their values either way. A trigger stays set until a
// transition that uses it fires, or until it is reset.
//
//   auto& a = obj.add<engine::Animator>();
//   a.add_state("idle", 1, true);
//   a.add_state("slide_next", 0.3f, false, "slide_left");
//   a.add_transition("idle", "slide_next").when_trigger("next");
//   a.add_transition("slide_next", "idle").at_end = true;
//   a.set_trigger("next");

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.hpp"

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::string effect;  // what the painter shows ("pulse", "slide_left", ...); empty: nothing
    // An animation event: the named message sent to the animator's own object once the state
    // has played its length (a state that does not loop; once each time it is entered).
    std::string end_message;
};

struct AnimatorCondition {
    enum class Mode { trigger, is_true, is_false, greater, less, equals, not_equal };
    std::string parameter;
    Mode mode = Mode::trigger;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool at_end = false;                        // also wait until the state has played its length

    AnimatorTransition& when_trigger(std::string name);
    AnimatorTransition& when_bool(std::string name, bool value);
    AnimatorTransition& when(std::string name, AnimatorCondition::Mode mode, float threshold);
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;  // the first one is where the animator starts
    std::vector<AnimatorTransition> transitions;
    float speed = 1;
    bool unscaled_time = false;  // keep playing while the game is paused

    AnimatorState& add_state(std::string name, float length = 1, bool loop = false, std::string effect = {});
    AnimatorTransition& add_transition(std::string from, std::string to);

    // --- parameters (made on first use; unknown ones read as false / 0) ---
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool trigger_set(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // --- playing ---
    // Jumps to a state from its start; false (and a log line) when there is no such state.
    bool play(std::string_view state);
    // Empty when the animator has no states.
    std::string_view current_state() const;
    const AnimatorState* current() const;
    bool is_in_state(std::string_view state) const { return current_state() == state; }
    float state_time() const { return state_time_; }
    // Time over the state's length (a looping state keeps counting: 2.5 is halfway through the third pass).
    float normalized_time() const;

    // A state with an effect is playing (a looping one, or one not yet at its end).
    bool animating() const override;

    void on_enable() override;
    void update() override;

private:
    enum class Kind { boolean, integer, real, trigger };
    struct Parameter {
        std::string name;
        Kind kind = Kind::boolean;
        float number = 0;  // bools and triggers as 0 / 1, ints exactly
    };
    Parameter& param(std::string_view name, Kind kind);
    const Parameter* find(std::string_view name) const;
    bool holds(const AnimatorTransition& t) const;
    int state_index(std::string_view name) const;

    std::vector<Parameter> params_;
    int current_ = -1;
    float state_time_ = 0;
    bool end_sent_ = false;  // the current state's end message has gone
};

}  // namespace engine
