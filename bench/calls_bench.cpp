// Named messages, deferred calls and routine resumes, each against the direct C++ call.

#include <coroutine>
#include <vector>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

constexpr int kBatch = 1000;

RuntimeConfig quiet() {
    RuntimeConfig cfg;
    cfg.log_echo = false;
    return cfg;
}

class Target : public Component {
public:
    int health = 100000000;
    int ticks = 0;
    // Out of line, as a call into another component's code would be.
    [[gnu::noinline]] void take_damage(int amount) { health -= amount; }
    [[gnu::noinline]] void tick() { ++ticks; }
    Routine every_frame() {
        for (;;) {
            ++ticks;
            co_await next_frame();
        }
    }
    const OpTable& operations() const override {
        static const OpTable table{
            {"take_damage", &Target::take_damage},
            {"tick", &Target::tick},
            {"every_frame", &Target::every_frame},
        };
        return table;
    }
};

// Another component on the same object, with operations of its own but not the one sent.
class Bystander : public Component {
public:
    void ping() {}
    void pong() {}
    const OpTable& operations() const override {
        static const OpTable table{{"ping", &Bystander::ping}, {"pong", &Bystander::pong}};
        return table;
    }
};

void BM_NamedMessage(benchmark::State& state) {
    Runtime rt(quiet());
    GameObject& o = create_object("enemy");
    for (int i = 0; i < state.range(0) - 1; ++i) o.add<Bystander>();
    Target& t = o.add<Target>();
    Target* direct = &t;
    benchmark::DoNotOptimize(direct);

    bench::Paired p(state, kBatch);
    for (auto _ : state) {
        p.engine([&] {
            for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(rt.send_message(o, "take_damage", 1));
        });
        p.baseline([&] {
            for (int i = 0; i < kBatch; ++i) direct->take_damage(1);
            benchmark::ClobberMemory();
        });
    }
    p.report(state.range(0) == 1 ? "named message, 1 component" : "named message, 3 components",
             "<= 100 ns and <= 20x a direct call", p.ns() <= 100 && p.ratio() <= 20);
}
// 1: the object has only the receiving component; 3: two more components without the operation.
BENCHMARK(BM_NamedMessage)->Arg(1)->Arg(3);

void BM_DeferredCall(benchmark::State& state) {
    Runtime rt(quiet());
    Target& t = create_object("timer").add<Target>();
    Target* direct = &t;
    benchmark::DoNotOptimize(direct);
    rt.frame(1.0 / 60);

    bench::Paired p(state, kBatch);
    for (auto _ : state) {
        // Scheduled now, run by the next frame's deferred phase.
        p.engine([&] {
            for (int i = 0; i < kBatch; ++i) t.invoke("tick", 0);
            rt.frame(1.0 / 60);
        });
        p.baseline([&] {
            for (int i = 0; i < kBatch; ++i) direct->tick();
            benchmark::ClobberMemory();
        });
    }
    if (t.ticks < kBatch) state.SkipWithError("the deferred calls did not run");
    p.report("deferred call (schedule + run)", "<= 100 ns", p.ns() <= 100);
}
BENCHMARK(BM_DeferredCall);

// The baseline: a bare coroutine resumed by hand.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};
Bare bare_loop(int& ticks) {
    for (;;) {
        ++ticks;
        co_await std::suspend_always{};
    }
}

void BM_RoutineResume(benchmark::State& state) {
    Runtime rt(quiet());
    std::vector<Target*> owners;
    for (int i = 0; i < 10; ++i) owners.push_back(&create_object("runner" + std::to_string(i)).add<Target>());
    for (int i = 0; i < kBatch; ++i) owners[std::size_t(i % 10)]->start_routine(owners[std::size_t(i % 10)]->every_frame());
    rt.frame(1.0 / 60);
    if (rt.routine_count() != std::size_t(kBatch)) state.SkipWithError("routines did not start");

    int bare_ticks = 0;
    std::vector<std::coroutine_handle<>> bare;
    for (int i = 0; i < kBatch; ++i) bare.push_back(bare_loop(bare_ticks).h);

    // The whole frame counts against the resumes; its fixed cost is small beside a thousand.
    bench::Paired p(state, kBatch);
    for (auto _ : state) {
        p.engine([&] { rt.frame(1.0 / 60); });
        p.baseline([&] {
            for (auto h : bare) h.resume();
            benchmark::ClobberMemory();
        });
    }
    for (auto h : bare) h.destroy();
    if (owners[0]->ticks < 2) state.SkipWithError("the routines did not resume");
    p.report("routine resume", "<= 100 ns", p.ns() <= 100);
}
BENCHMARK(BM_RoutineResume);

}  // namespace
