// Scenario commands about the world: where objects are, which way they face, how far apart and
// how large they are; turning the view; making and removing objects.

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/render/camera.hpp"
#include "engine/runtime.hpp"
#include "engine/scenario/command.hpp"
#include "engine/scenario/expect.hpp"

namespace engine::scenario {

namespace {

// Degrees between two directions (0 when either has no length: the caller checks that).
float world_angle_between(Vec3 a, Vec3 b) {
    // The angle comes from the dot product divided by both lengths, so the inputs need not be unit
    // vectors: (1,0,0) and (1,1,0) give 1 / 1.414 = 0.707, or 45 degrees.
    float la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    float c = glm::dot(a, b) / (la * lb);
    // Rounding can push the cosine of two parallel directions slightly past 1, where acos gives
    // NaN. A NaN compares false with any tolerance, so without the clamp the caller's "off > tol"
    // test would pass on it.
    return glm::degrees(std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))));
}

// Reads three words starting at i and returns a unit vector, so a script may write any length: 0 0
// 5 becomes 0 0 1. A direction of almost no length is refused first, because normalizing it would
// divide by zero or by next to nothing.
Vec3 world_direction(const Args& a, std::size_t i) {
    Vec3 d = a.vec3(i, "the direction");
    if (glm::length(d) <= 1e-6f) a.malformed("the direction " + describe(d) + " has no length");
    return glm::normalize(d);
}

std::string world_within(float tol, const char* unit = "") { return " (within " + number(tol) + unit + ")"; }

// One path against many (a tag names them all): which one, when it matters.
std::string world_which(const std::vector<GameObject*>& all, const GameObject& o) {
    // Empty for a single object, whose path the message already gives; for a tag that names
    // several, the path of the one that failed is added.
    return all.size() > 1 ? " (" + o.path() + ")" : "";
}

// Looked up at the moment of the call, so a moving object gives its current place.
Vec3 world_point_of(Context& ctx, const std::string& path) { return object_at(ctx, path).transform().position(); }

// Turns the view to face `target`: the registry's view turner (a look controller), else the
// main camera itself.
void world_aim(Context& ctx, Vec3 target) {
    // A registry, a turner in it and a true result are all needed to stop here. A turner that
    // returns false leaves the view to the camera below.
    if (const Registry* r = ctx.commands(); r && r->view_turner() && r->view_turner()(ctx.runtime(), target)) return;
    GameObject* camera = ctx.runtime().main_camera();
    if (!camera) ctx.expected("a main camera to aim (an active object tagged MainCamera)", "none");
    // look_at() needs a direction, and there is none when the target coincides with the camera, so
    // that case fails with its own message.
    if (glm::length(target - camera->transform().position()) <= 1e-5f)
        ctx.expected("a point away from the camera", "the camera's own position " + describe(target));
    camera->transform().look_at(target);
}

// These commands only read the world and run no frames. Those that take a tag's objects through
// objects_at() require every one of them to satisfy the check, and the first that does not ends
// the step.
void add_world_expectations(Registry& r) {
    r.add({"expect position", "expect position PATH X Y Z [TOL]",
           "the object's world position is within TOL (default 0.01) of X Y Z", 4, 5, [](const Args& a) -> Step {
               std::string path = a.path(0);
               Vec3 want = a.vec3(1, "the position");
               // X, Y and Z take words 1 to 3, so a tolerance, if given, is word 4.
               float tol = a.size() > 4 ? a.tolerance(4, "TOL") : 0.01f;
               return [path, want, tol](Context& ctx) {
                   auto all = objects_at(ctx, path);
                   for (GameObject* o : all) {
                       Vec3 got = o->transform().position();
                       // The straight-line distance, not a per-axis one. Being 0.008 off on all
                       // three axes makes about 0.014, which fails with the default 0.01 although
                       // each axis alone would pass.
                       float off = glm::length(got - want);
                       if (off > tol)
                           ctx.expected(path + " at " + describe(want) + world_within(tol),
                                        describe(got) + ", " + number(off) + " away" + world_which(all, *o));
                   }
               };
           }});
    r.add({"expect facing", "expect facing PATH X Y Z|TARGET [DEG]",
           "the object's forward axis points along X Y Z, or at the object TARGET, within DEG degrees (default 2)", 2, 5,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               // The second word picks the form: a number starts X Y Z, anything else is the path
               // of a target.
               bool towards_object = !a.is_number(1);
               std::string target;
               Vec3 want{0, 0, 1};
               float tol = 2;
               if (towards_object) {
                   target = a.path(1);
                   // The registry's limits of 2 to 5 words cover both forms together, so each form
                   // checks its own count: 2 or 3 words with a target, 4 or 5 with coordinates.
                   if (a.size() > 3) a.malformed("expect facing takes PATH TARGET [DEG] or PATH X Y Z [DEG] (usage: " + a.usage() + ")");
                   if (a.size() > 2) tol = a.tolerance(2, "DEG");
               } else {
                   if (a.size() < 4) a.malformed("expect facing needs three numbers X Y Z, or the path of an object (usage: " + a.usage() + ")");
                   // Turned into a unit vector here once; with a target the direction is worked
                   // out anew for each object when the step runs.
                   want = world_direction(a, 1);
                   if (a.size() > 4) tol = a.tolerance(4, "DEG");
               }
               return [path, towards_object, target, want, tol](Context& ctx) {
                   auto all = objects_at(ctx, path);
                   for (GameObject* o : all) {
                       Vec3 dir = want;
                       std::string what = path + " facing " + describe(want);
                       if (towards_object) {
                           // Each object is measured from its own position, so several objects
                           // facing one target each need a different direction.
                           Vec3 from = o->transform().position(), to = world_point_of(ctx, target);
                           // Two objects in the same place have no direction between them. This is
                           // reported as such, since normalizing the zero vector would give no
                           // usable angle.
                           if (glm::length(to - from) <= 1e-5f)
                               ctx.expected(path + " and " + target + " apart", "both at " + describe(from));
                           dir = glm::normalize(to - from);
                           what = path + " facing " + target;
                       }
                       Vec3 forward = o->transform().forward();
                       // Compared as an angle in space, so a difference in height counts too. From
                       // the origin with forward 0 0 1, a target at 0.2 0 10 is about 1.1 degrees
                       // off and passes the default of 2; one at 1 0 10 is about 5.7 off and
                       // fails.
                       float off = world_angle_between(forward, dir);
                       if (off > tol)
                           ctx.expected(what + world_within(tol, " degrees"),
                                        "facing " + describe(forward) + ", " + number(off) + " degrees off" + world_which(all, *o));
                   }
               };
           }});
    r.add({"expect distance", "expect distance PATH PATH MIN MAX",
           "the world distance between the two objects is within MIN to MAX (each object a tag names)", 4, 4,
           [](const Args& a) -> Step {
               std::string from = a.path(0), to = a.path(1);
               float lo = a.tolerance(2, "MIN"), hi = a.tolerance(3, "MAX");
               // Equal limits are allowed and ask for exactly that distance; only a reversed pair
               // is malformed.
               if (lo > hi) a.malformed("MIN " + number(lo) + " is more than MAX " + number(hi));
               return [from, to, lo, hi](Context& ctx) {
                   auto froms = objects_at(ctx, from);
                   auto tos = objects_at(ctx, to);
                   // Every pair is tested, so tags naming two and three objects give six
                   // distances, all of which must fit. If both paths are the same tag, an object
                   // is also paired with itself at distance 0, and a MIN above 0 then fails.
                   for (GameObject* f : froms)
                       for (GameObject* t : tos) {
                           float d = glm::length(t->transform().position() - f->transform().position());
                           if (d < lo || d > hi) {
                               // The pair is named as soon as either side has more than one
                               // object, since the two script paths alone would not identify it.
                               std::string which = froms.size() > 1 || tos.size() > 1 ? " (" + f->path() + " to " + t->path() + ")" : "";
                               ctx.expected("the distance from " + from + " to " + to + " within " + number(lo) + " to " + number(hi),
                                            number(d) + which);
                           }
                       }
               };
           }});
    r.add({"expect scale", "expect scale PATH X Y Z [TOL]", "the object's world scale is within TOL (default 0.01) of X Y Z", 4,
           5, [](const Args& a) -> Step {
               std::string path = a.path(0);
               Vec3 want = a.vec3(1, "the scale");
               float tol = a.size() > 4 ? a.tolerance(4, "TOL") : 0.01f;
               return [path, want, tol](Context& ctx) {
                   auto all = objects_at(ctx, path);
                   for (GameObject* o : all) {
                       Vec3 got = o->transform().lossy_scale();
                       Vec3 off = glm::abs(got - want);
                       // Unlike "expect position", the largest difference on one axis decides:
                       // 0.008 off on all three axes passes with the default 0.01.
                       if (std::fmax(off.x, std::fmax(off.y, off.z)) > tol)
                           ctx.expected(path + " scaled " + describe(want) + world_within(tol), describe(got) + world_which(all, *o));
                   }
               };
           }});
    r.add({"expect fov", "expect fov PATH DEG [TOL]",
           "the camera at PATH has a vertical field of view of DEG degrees, within TOL (default 0.1)", 2, 3,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               float want = a.tolerance(1, "DEG");
               float tol = a.size() > 2 ? a.tolerance(2, "TOL") : 0.1f;
               return [path, want, tol](Context& ctx) {
                   Camera& cam = component_at<Camera>(ctx, path, "a camera");
                   if (std::fabs(cam.field_of_view - want) > tol)
                       ctx.expected("a field of view of " + number(want) + " degrees at " + path, number(cam.field_of_view));
               };
           }});
}

// These commands act on the world. Of them only "destroy" runs a frame itself; after "aim",
// "aim-at" or "spawn" the script has to run frames if it wants per-frame work to follow.
void add_world_hands(Registry& r) {
    r.add({"aim", "aim PATH", "turn the view (the player's look, else the main camera) to face the object", 1, 1,
           [](const Args& a) -> Step {
               std::string path = a.path(0);
               // The object is located when the step runs and its position is used once: the view
               // does not follow it if it moves later.
               return [path](Context& ctx) { world_aim(ctx, world_point_of(ctx, path)); };
           }});
    r.add({"aim-at", "aim-at X Y Z", "turn the view to face the world point X Y Z", 3, 3, [](const Args& a) -> Step {
               Vec3 target = a.vec3(0, "the point");
               return [target](Context& ctx) { world_aim(ctx, target); };
           }});
    r.add({"spawn", "spawn TEMPLATE [PATH]",
           "make a copy of a registered template (TEMPLATE(Clone) unless it names itself) at the object at PATH, as its child, or at the origin", 1, 2,
           [](const Args& a) -> Step {
               const std::string& name = a.text(0);
               // The template is resolved while the script is checked, so an unknown name is a
               // malformed line and not a failure halfway through a run. Without a registry, no
               // name can be found.
               const Prefab* prefab = a.registry() ? a.registry()->find_template(name) : nullptr;
               if (!prefab) {
                   // The message lists the registered names, or says that there are none, so a
                   // misspelling can be put right from the message alone.
                   std::vector<std::string> names = a.registry() ? a.registry()->template_names() : std::vector<std::string>{};
                   std::string list;
                   for (auto& n : names) list += (list.empty() ? "" : ", ") + n;
                   a.malformed("no template '" + name + "' (" + (list.empty() ? "this build registers none" : "templates: " + list) + ")");
               }
               std::optional<std::string> parent;
               if (a.size() > 1) parent = a.path(1);
               // The step keeps its own copy of the prefab and no pointer into the registry.
               // malformed() must not return for a missing template, as prefab is dereferenced
               // here.
               return [copy = *prefab, parent](Context& ctx) {
                   // The parent is looked up only now, so it may be an object that an earlier step
                   // spawned.
                   GameObject* under = parent ? &object_at(ctx, *parent) : nullptr;
                   Vec3 at = under ? under->transform().position() : Vec3(0);
                   // The quaternion takes w first, so 1 0 0 0 is the identity: no rotation is
                   // asked for. With no parent given, `at` is the origin and `under` is null.
                   ctx.runtime().instantiate(copy, at, Quat(1, 0, 0, 0), under);
               };
           }});
    r.add({"destroy", "destroy PATH", "destroy the object and its children, then run the frame at whose end they are torn down",
           1, 1, [](const Args& a) -> Step {
               std::string path = a.path(0);
               return [path](Context& ctx) {
                   // Marked now, freed at the end of the frame: until then references to it
                   // still reach it, so the frame runs before the script goes on.
                   ctx.runtime().destroy(object_at(ctx, path));
                   ctx.run_frames(1);
               };
           }});
}

}  // namespace

void add_world_commands(Registry& r) {
    add_world_expectations(r);
    add_world_hands(r);
}

}  // namespace engine::scenario
