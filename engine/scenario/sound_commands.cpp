// Scenario commands for what is heard: whether a clip sounds now, and the volume of a source.
// A clip "plays" when a voice of it is within its length (or loops) on a source that is active,
// not muted and above volume 0; otherwise it is silent, whatever the bookkeeping says.

#include <cmath>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/expect.hpp"

namespace engine::scenario {

namespace {

struct SoundHeard {
    int audible = 0;
    std::string why_silent;  // the voices of the clip that sound but cannot be heard
    std::string sources;     // where it is heard
};

SoundHeard sound_of_clip(Runtime& rt, const std::string& clip) {
    SoundHeard h;
    const double now = rt.time().real_time();
    for (const Audio::Voice& v : rt.audio().voices()) {
        if (!v.clip || v.clip->name() != clip || !Audio::sounding_at(v, now)) continue;
        const AudioSource* s = v.source.get();
        std::string where = s ? s->game_object().path() : std::string("a destroyed source");
        std::string reason;
        if (!s) reason = "its source is gone";
        else if (s->mute) reason = "muted";
        else if (const AudioSource* g = s->group.get(); g && g->mute) reason = "its group " + g->game_object().path() + " muted";
        else if (!(s->effective_volume() * v.volume_scale > 0)) reason = "at volume 0";
        else if (!s->is_active_and_enabled()) reason = "its source is off";
        if (reason.empty()) {
            ++h.audible;
            h.sources += (h.sources.empty() ? "" : ", ") + where + " at volume " + number(s->effective_volume() * v.volume_scale);
        } else {
            h.why_silent += (h.why_silent.empty() ? "" : ", ") + where + " " + reason;
        }
    }
    return h;
}

}  // namespace

void add_sound_commands(Registry& r) {
    r.add({"expect sound", "expect sound CLIP playing|silent",
           "the clip can (or cannot) be heard now: sounding on an active, unmuted source above volume 0 (its group's included)", 2, 2,
           [](const Args& a) -> Step {
               std::string clip = a.text(0);
               bool want = a.choice(1, "the state", {"playing", "silent"}) == 0;
               return [clip, want](Context& ctx) {
                   SoundHeard h = sound_of_clip(ctx.runtime(), clip);
                   if (want && h.audible == 0)
                       ctx.expected("clip " + clip + " playing",
                                    h.why_silent.empty() ? "it silent (not sounding)" : "it silent (" + h.why_silent + ")");
                   if (!want && h.audible > 0) ctx.expected("clip " + clip + " silent", "it playing on " + h.sources);
               };
           }});
    r.add({"expect volume", "expect volume PATH VALUE [TOL]",
           "the audio source at PATH is at VALUE (0 when muted), within TOL (default 0.01)", 2, 3,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               float want = a.tolerance(1, "VALUE");
               float tol = a.size() > 2 ? a.tolerance(2, "TOL") : 0.01f;
               return [path, want, tol](Context& ctx) {
                   AudioSource& s = component_at<AudioSource>(ctx, path, "an audio source");
                   float got = s.mute ? 0.0f : s.volume;
                   if (std::fabs(got - want) > tol)
                       ctx.expected("volume " + number(want) + " at " + path,
                                    s.mute ? "0 (muted; its volume is " + number(s.volume) + ")" : number(got));
               };
           }});
}

}  // namespace engine::scenario
