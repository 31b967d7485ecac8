/*
 * Runs a state machine over named states. Setters store parameters as plain numbers; update()
 * advances the time of the current state, sends its end message if due, then looks for a
 * transition whose conditions holds() accepts. The current state is an index into the public
 * `states` vector, so it is checked against the size before use. Entering a state by play(), by a
 * transition or by on_enable() resets the index, the state time and the end message flag together.
 */
#include "engine/anim/animator.hpp"

#include "engine/runtime.hpp"

namespace engine {

AnimatorTransition& AnimatorTransition::when_trigger(std::string name) {
    conditions.push_back({std::move(name), AnimatorCondition::Mode::trigger, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::when_bool(std::string name, bool value) {
    conditions.push_back(
        {std::move(name), value ? AnimatorCondition::Mode::is_true : AnimatorCondition::Mode::is_false, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::when(std::string name, AnimatorCondition::Mode mode, float threshold) {
    conditions.push_back({std::move(name), mode, threshold});
    return *this;
}

AnimatorState& Animator::add_state(std::string name, float length, bool loop, std::string effect) {
    states.push_back({std::move(name), length, loop, std::move(effect)});
    // The first state added becomes current at once, so current_state() has an answer before the
    // component is switched on.
    if (current_ < 0) current_ = 0;
    return states.back();
}

// The reference lets the caller chain conditions or set `at_end`; use it before adding another
// transition, which may move the vector's contents.
AnimatorTransition& Animator::add_transition(std::string from, std::string to) {
    transitions.push_back({std::move(from), std::move(to), {}, false});
    return transitions.back();
}

// Finds or creates the parameter. The kind follows the latest setter, so set_bool() on a trigger's
// name turns it into a bool that trigger conditions no longer accept. The reference lasts only
// until another parameter is added.
Animator::Parameter& Animator::param(std::string_view name, Kind kind) {
    for (auto& p : params_)
        if (p.name == name) {
            p.kind = kind;
            return p;
        }
    params_.push_back({std::string(name), kind, 0});
    return params_.back();
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::set_bool(std::string_view name, bool value) { param(name, Kind::boolean).number = value ? 1.f : 0.f; }
bool Animator::get_bool(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->number != 0;
}
void Animator::set_integer(std::string_view name, int value) { param(name, Kind::integer).number = float(value); }
int Animator::get_integer(std::string_view name) const {
    const Parameter* p = find(name);
    // Getters ignore the kind: a parameter set to 2.7 as a float reads here as 2, and as true from
    // get_bool().
    return p ? int(p->number) : 0;
}
void Animator::set_float(std::string_view name, float value) { param(name, Kind::real).number = value; }
float Animator::get_float(std::string_view name) const {
    const Parameter* p = find(name);
    return p ? p->number : 0.f;
}
void Animator::set_trigger(std::string_view name) { param(name, Kind::trigger).number = 1; }
void Animator::reset_trigger(std::string_view name) { param(name, Kind::trigger).number = 0; }
bool Animator::trigger_set(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->kind == Kind::trigger && p->number != 0;
}
bool Animator::has_parameter(std::string_view name) const { return find(name) != nullptr; }

int Animator::state_index(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

bool Animator::play(std::string_view state) {
    int i = state_index(state);
    if (i < 0) {
        runtime().log().error("animator on '" + game_object().name() + "' has no state " + std::string(state));
        return false;
    }
    current_ = i;
    state_time_ = 0;
    end_sent_ = false;
    return true;
}

const AnimatorState* Animator::current() const {
    return current_ >= 0 && std::size_t(current_) < states.size() ? &states[std::size_t(current_)] : nullptr;
}

std::string_view Animator::current_state() const {
    const AnimatorState* s = current();
    return s ? std::string_view(s->name) : std::string_view();
}

float Animator::normalized_time() const {
    const AnimatorState* s = current();
    // A missing state or one without length counts as finished, which also avoids dividing by
    // zero.
    if (!s || s->length <= 0) return 1;
    return state_time_ / s->length;
}

bool Animator::animating() const {
    const AnimatorState* s = current();
    return is_active_and_enabled() && s && !s->effect.empty() && (s->loop || normalized_time() < 1);
}

// Starts over from the first state, so a state picked with play() before the component was
// switched on does not survive.
void Animator::on_enable() {
    current_ = states.empty() ? -1 : 0;
    state_time_ = 0;
    end_sent_ = false;
}

// A transition with no conditions and no `at_end` holds at once. For a looping state `at_end` is
// met from the end of the first pass onwards, since its time is never wrapped.
bool Animator::holds(const AnimatorTransition& t) const {
    if (t.at_end) {
        const AnimatorState* s = current();
        if (s && state_time_ < s->length) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter* p = find(c.parameter);
        // A parameter never set counts as 0, so is_false holds for it, and so does `less` with a
        // threshold of 5. A trigger condition needs the parameter to exist.
        float v = p ? p->number : 0.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::trigger: ok = p && p->kind == Kind::trigger && v != 0; break;
            case AnimatorCondition::Mode::is_true: ok = v != 0; break;
            case AnimatorCondition::Mode::is_false: ok = v == 0; break;
            case AnimatorCondition::Mode::greater: ok = v > c.threshold; break;
            case AnimatorCondition::Mode::less: ok = v < c.threshold; break;
            case AnimatorCondition::Mode::equals: ok = v == c.threshold; break;
            case AnimatorCondition::Mode::not_equal: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::update() {
    if (states.empty()) return;
    if (current_ < 0 || std::size_t(current_) >= states.size()) current_ = 0;
    const float dt = (unscaled_time ? time().unscaled_delta_time() : time().delta_time()) * speed;
    state_time_ += dt;
    {
        const AnimatorState& s = states[std::size_t(current_)];
        // Stops the clock exactly at the end: a 0.3 s state at 0.29 s plus a frame of 0.02 s stays
        // at 0.3, so normalized_time() gives 1 and `at_end` passes.
        if (!s.loop && s.length > 0 && state_time_ > s.length) state_time_ = s.length;
        if (!s.loop && !end_sent_ && !s.end_message.empty() && state_time_ >= s.length) {
            // Set before sending, because the receiver may call play(), which clears the flag for
            // the new state; setting it afterwards would swallow that state's own end message.
            end_sent_ = true;
            const std::string message = s.end_message;  // the receiver may change the states
            send_message(game_object(), message);
            // The receiver may have switched the animator off or removed states.
            if (!is_active_and_enabled() || current_ < 0 || std::size_t(current_) >= states.size()) return;
        }
    }
    // Fetched anew, since the message may have changed the current state or moved the vector.
    // Transitions are then judged from whatever state is current now.
    const AnimatorState& s = states[std::size_t(current_)];

    // One transition a frame: those from any state first, then those from this state, in order.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : transitions) {
            if (pass == 0 ? !t.from.empty() : t.from != s.name) continue;
            // Otherwise a condition that stays true, such as a bool, would restart the state every
            // frame. A transition that names its own state in `from` may still restart it.
            if (t.to == s.name && t.from.empty()) continue;  // "any state" does not restart itself
            if (!holds(t)) continue;
            int to = state_index(t.to);
            // Skipped before any trigger is reset, so a transition to an unknown state does not
            // use up its triggers.
            if (to < 0) continue;
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == AnimatorCondition::Mode::trigger) reset_trigger(c.parameter);
            current_ = to;
            state_time_ = 0;
            end_sent_ = false;
            // Leaves at once because `s` still refers to the state just left, and further
            // transitions would be matched against its name.
            return;
        }
}

}  // namespace engine
