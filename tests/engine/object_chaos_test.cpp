// Random sequences of creation, destruction, moves, activation, components, routines, deferred
// calls, tags, colliders, bodies and ray casts, started from every callback the runtime makes:
// after each frame the object lists and the hierarchy agree, and nothing freed is reached
// (AddressSanitizer checks that).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

struct Chaos;

// The shared state of one run: its own generator (the runtime's stays untouched), the objects
// seen so far by handle, and a bound on callbacks nested inside callbacks.
struct World {
    // World{seed} is aggregate initialisation, so the seed lands in the first member: state must
    // stay first.
    std::uint64_t state;
    std::vector<Ref<GameObject>> seen;
    int depth = 0;
    long actions = 0;
    // A 64-bit linear congruential step whose overflow wraps, as unsigned arithmetic does. The
    // result is taken from bit 33 upwards because the low bits of such a generator repeat after
    // short periods. n must not be 0, since it is the divisor.
    unsigned next(unsigned n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned((state >> 33) % n);
    }
    // Handles of destroyed objects read null, so up to four draws are made before giving up. The
    // result may be null, and callers check it. Testing for an empty list also keeps next() from
    // dividing by zero.
    GameObject* pick() {
        for (int tries = 0; tries < 4 && !seen.empty(); ++tries)
            if (GameObject* o = seen[next(unsigned(seen.size()))].get()) return o;
        return nullptr;
    }
    void act();
};

World* g_world = nullptr;

struct Chaos : Component {
    void awake() override { g_world->act(); }
    void on_enable() override { g_world->act(); }
    void start() override { g_world->act(); }
    void update() override {
        if (g_world->next(4) == 0) g_world->act();
    }
    void late_update() override {
        if (g_world->next(8) == 0) g_world->act();
    }
    void on_disable() override { g_world->act(); }
    void on_destroy() override { g_world->act(); }
    void on_trigger_enter(Collider&) override { g_world->act(); }
    void on_trigger_exit(Collider&) override { g_world->act(); }
    void poke() { g_world->act(); }
    // After each of five random waits the routine acts, so changes also start from resumed
    // coroutines. The wait_until condition draws from the same generator, so polling it moves the
    // random sequence on too.
    Routine wander() {
        for (int i = 0; i < 5; ++i) {
            switch (g_world->next(3)) {
                case 0: co_await next_frame(); break;
                case 1: co_await wait_seconds(0.05); break;
                default: co_await wait_until([] { return g_world->next(3) == 0; }); break;
            }
            g_world->act();
        }
    }
    const OpTable& operations() const override {
        static const OpTable table{{"poke", &Chaos::poke}, {"wander", &Chaos::wander}};
        return table;
    }
};

const Prefab kPrefab{"piece", [](GameObject& root) {
                         root.add<Chaos>();
                         create_object("bit", &root).add<Chaos>();
                     }};

// Makes one random change. Creation, activation and the like can run callbacks at once, which come
// back here: the outermost call sees depth 0, the fourth in the chain sees 3 and still acts, the
// fifth sees 4 and returns. The second limit bounds the work of a whole run.
void World::act() {
    if (depth > 3 || actions > 20000) return;
    ++depth;
    ++actions;
    Runtime& rt = Runtime::current();
    // The two may be null, the same object, or ancestor and descendant, so the reparenting below
    // also asks for links that would form a cycle.
    GameObject* a = pick();
    GameObject* b = pick();
    const unsigned live = unsigned(rt.objects().size());
    auto spot = [&] { return Vec3(float(next(5)) - 2, float(next(5)) - 2, float(next(5)) - 2); };
    switch (next(18)) {
        case 0:
        case 1:
            if (live < 80) {
                GameObject& o = create_object("o", next(2) ? b : nullptr);
                seen.emplace_back(o);
                if (next(2)) o.add<Chaos>();
            }
            break;
        case 2:
            if (live < 80) seen.emplace_back(instantiate(kPrefab, Vec3(0), Quat(1, 0, 0, 0), next(2) ? b : nullptr));
            break;
        case 3:
            if (a) destroy(*a);
            break;
        case 4:
            // 0.03 s is just under two frames of 1/60 s, so other changes can hit the object
            // between the request and its destruction.
            if (a) destroy(*a, 0.03f);
            break;
        case 5:
            if (a) a->transform().set_parent(next(3) ? b : nullptr, next(2) == 0);
            break;
        case 6:
        case 7:
            if (a) a->set_active(next(2) == 0);
            break;
        case 8:
            if (a && a->components().size() < 4) a->add<Chaos>();
            break;
        case 9:
            if (a)
                if (auto* c = a->get<Chaos>()) destroy(*c);
            break;
        case 10:
            if (a)
                if (auto* c = a->get<Chaos>()) next(2) ? c->set_enabled(!c->enabled()) : c->invoke("poke", 0.02f);
            break;
        case 11:
            if (a) a->send_message(next(2) ? "wander" : "poke");
            break;
        case 12:
            if (a) a->set_tag(next(2) ? "Enemy" : "Untagged");
            break;
        case 13:
            if (a && next(4) == 0) rt.dont_destroy_on_load(*a);
            else if (next(40) == 0) rt.scenes().load("arena");
            break;
        case 14:
            if (a && !a->get<BoxCollider>()) a->add<BoxCollider>().set_trigger(next(2) == 0);
            break;
        case 15:
            if (a) a->transform().set_position(spot());
            break;
        case 16:
            if (a && !a->get<Rigidbody>()) a->add<Rigidbody>().set_use_gravity(next(2) == 0);
            break;
        case 17:
            // spot() gives whole numbers from -2 to 2; adding 0.5 makes each part of the direction
            // run from -1.5 to 2.5 and never 0, so the ray is never without a direction.
            if (auto hit = physics().raycast(spot(), spot() + Vec3(0.5f), 10, all_layers, next(2) == 0))
                if (GameObject* o = hit->game_object()) next(2) ? o->set_active(false) : destroy(*o);
            break;
    }
    --depth;
}

// The runtime's own view after a frame: every listed object's links lead to listed objects and
// its activity follows its chain; tag lookups give listed, active objects. Objects marked after
// this frame's destruction (by the next scene's builder, say) are returned; they must be gone
// after the next frame.
void check_consistent(const Runtime& rt, std::vector<Ref<GameObject>>& marked) {
    for (auto& r : marked) ASSERT_FALSE(r.alive()) << r->path() << " outlived the frame after its destruction";
    marked.clear();
    // Filled in full before any link is checked, as a parent may stand later in the list than its
    // child.
    std::unordered_set<const GameObject*> listed;
    for (auto& o : rt.objects()) listed.insert(o.get());
    for (auto& o : rt.objects()) {
        if (o->pending_destroy()) marked.emplace_back(*o);
        if (GameObject* p = o->parent()) {
            ASSERT_TRUE(listed.count(p)) << o->path();
            const auto& siblings = p->transform().children();
            ASSERT_EQ(std::count(siblings.begin(), siblings.end(), o.get()), 1) << o->path();
            ASSERT_EQ(o->active_in_hierarchy(), o->active_self() && p->active_in_hierarchy()) << o->path();
        } else {
            ASSERT_EQ(o->active_in_hierarchy(), o->active_self()) << o->path();
        }
        for (GameObject* c : o->transform().children()) ASSERT_TRUE(listed.count(c)) << o->path();
    }
    for (GameObject* o : rt.find_all_with_tag("Enemy")) {
        ASSERT_TRUE(listed.count(o));
        ASSERT_TRUE(o->active_in_hierarchy() && o->compare_tag("Enemy"));
    }
}

TEST(ObjectChaos, RandomChangesFromEveryCallbackLeaveTheRuntimeConsistent) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        World world{seed};
        std::vector<Ref<GameObject>> marked;
        g_world = &world;
        {
            // The enclosing scope ends the runtime while world and g_world are still valid,
            // because teardown runs callbacks that call act().
            Runtime rt{RuntimeConfig{.log_echo = false}};
            rt.scenes().add("arena", [] {
                for (int i = 0; i < 6; ++i) g_world->seen.emplace_back(instantiate(kPrefab, Vec3(0), Quat(1, 0, 0, 0)));
            });
            rt.scenes().load("arena");
            for (int f = 0; f < 120; ++f) {
                rt.frame(1.0 / 60);
                check_consistent(rt, marked);
                // Leaves the loop rather than the test, so the runtime is torn down and g_world
                // cleared before the return below.
                if (testing::Test::HasFatalFailure()) break;
                std::erase_if(world.seen, [](const Ref<GameObject>& r) { return !r.alive(); });
                // Random destruction could empty the scene; topping it up keeps callbacks coming.
                if (rt.find_all_of_type<Chaos>().size() < 8) world.seen.emplace_back(instantiate(kPrefab, Vec3(0), Quat(1, 0, 0, 0)));
            }
            // Guards against a run that passes because hardly anything happened.
            EXPECT_GT(world.actions, 500);
        }
        g_world = nullptr;
        if (testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
