// A whole Runtime::frame over N objects with one updating component each, against N direct
// virtual calls of the same components' update.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    int ticks = 0;
    void update() override { ++ticks; }
};

RuntimeConfig quiet() {
    RuntimeConfig cfg;
    cfg.log_echo = false;
    return cfg;
}

// Whole-frame costs of the 1,000-object run, for the linearity figure of the 10,000-object run.
struct {
    double engine = 0, direct = 0;
} g_frame_1000;

void BM_Frame(benchmark::State& state) {
    const int n = int(state.range(0));
    Runtime rt(quiet());
    std::vector<Component*> direct;
    for (int i = 0; i < n; ++i) direct.push_back(&create_object("spinner" + std::to_string(i)).add<Spinner>());
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60);  // all started; steady from here
    for (Component*& c : direct) benchmark::DoNotOptimize(c);  // the types are unknown to the loop below

    bench::Paired p(state, n);
    for (auto _ : state) {
        p.engine([&] { rt.frame(1.0 / 60); });
        p.baseline([&] {
            for (Component* c : direct) c->update();
            benchmark::ClobberMemory();
        });
    }
    if (n == 1000) {
        g_frame_1000 = {p.ns() * n, p.base_ns() * n};
        p.report("frame, 1,000 objects (per object)", "<= 2x direct virtual calls", p.ratio() <= 2);
    } else if (g_frame_1000.engine > 0) {
        // Linear: ten times the objects cost ten times as much, give or take what the direct calls
        // themselves lose to the larger working set.
        const double grew = p.ns() * n / g_frame_1000.engine, direct_grew = p.base_ns() * n / g_frame_1000.direct;
        state.counters["x_vs_1k"] = grew;
        state.counters["direct_x_vs_1k"] = direct_grew;
        char target[64];
        std::snprintf(target, sizeof target, "~10x 1k frame: %.1fx (direct %.1fx)", grew, direct_grew);
        p.report("frame, 10,000 objects (per object)", target, p.ratio() <= 2 && grew <= 1.15 * std::max(10.0, direct_grew));
    }
    state.counters["frame_us"] = p.ns() * n / 1000;
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000);

}  // namespace
