#pragma once
// Paired timing: each benchmark times the engine's way and the direct C++ way of doing the same
// work in alternation, inside one benchmark loop, so both see the same machine state and their
// ratio holds on a noisy machine. Each run is timed on its own and the figures are medians of
// the runs, so a run cut short by another process on a shared machine does not count. Each
// benchmark reports, per operation:
//   ns        the engine's cost
//   base_ns   the direct baseline's cost
//   ratio     ns / base_ns
//   target    1 when the target set for this path is met, 0 when missed
//   allocs    heap allocations per engine operation (from the counting allocator)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    std::string what;
    double ns, base_ns, allocs;
    std::string target;
    bool met;
};
// Keeps the last figures filed under each name (the final, longest run of a benchmark).
void record(Figure figure);
// The summary of every figure filed, one line each.
void print_summary();

// Heap allocations made by this process so far (operator new is replaced in alloc_count.cpp).
std::uint64_t allocations();

class Paired {
public:
    // `ops` is the number of operations one engine or baseline call performs.
    Paired(benchmark::State& state, double ops) : state_(state), ops_(ops) {}

    template <class F>
    void engine(F&& f) {
        const std::uint64_t a = allocations();
        const auto t0 = Clock::now();
        f();
        const auto t1 = Clock::now();
        allocs_ += allocations() - a;
        engine_.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }
    template <class F>
    void baseline(F&& f) {
        const auto t0 = Clock::now();
        f();
        const auto t1 = Clock::now();
        base_.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
    }

    double ns() const { return median(engine_) / ops_; }
    double base_ns() const { return median(base_) / ops_; }

    // Publishes the counters and files the figures under `what` for the summary table;
    // `met` says whether `target` holds for them.
    void report(const std::string& what, const std::string& target, bool met) {
        state_.counters["ns"] = ns();
        state_.counters["base_ns"] = base_ns();
        state_.counters["ratio"] = ratio();
        state_.counters["allocs"] = allocs_per_op();
        state_.counters["target"] = met ? 1 : 0;
        record({what, ns(), base_ns(), allocs_per_op(), target, met});
    }
    double ratio() const { return base_ns() > 0 ? ns() / base_ns() : 0; }
    double allocs_per_op() const { return engine_.empty() ? 0 : double(allocs_) / (double(engine_.size()) * ops_); }

private:
    using Clock = std::chrono::steady_clock;
    benchmark::State& state_;
    double ops_;
    static double median(std::vector<double> runs) {
        if (runs.empty()) return 0;
        auto mid = runs.begin() + std::ptrdiff_t(runs.size() / 2);
        std::nth_element(runs.begin(), mid, runs.end());
        return *mid;
    }
    std::vector<double> engine_, base_;  // nanoseconds of each run
    std::uint64_t allocs_ = 0;
};

}  // namespace bench
