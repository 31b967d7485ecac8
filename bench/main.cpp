// Runs the benchmarks, then prints one table of the figures against their targets.

#include <cstdio>
#include <vector>

#include "bench/paired.hpp"

namespace bench {

namespace {
// Built on the first call and shared by record and print_summary; rows keep the order in which
// their names were first filed.
std::vector<Figure>& figures() {
    static std::vector<Figure> list;
    return list;
}
}  // namespace

void record(Figure figure) {
    for (Figure& f : figures())
        if (f.what == figure.what) {
            // Overwriting in place keeps the row's position when a benchmark reports again under
            // the same name.
            f = std::move(figure);
            return;
        }
    figures().push_back(std::move(figure));
}

void print_summary() {
    // Without this, a run that filed no figures would print a bare header.
    if (figures().empty()) return;
    std::printf("\n%-36s %12s %12s %8s %8s  %-40s %s\n", "path", "engine ns", "direct ns", "ratio", "allocs",
                "target", "met");
    for (const Figure& f : figures())
        std::printf("%-36s %12.1f %12.1f %8.2f %8.2f  %-40s %s\n", f.what.c_str(), f.ns, f.base_ns,
                    f.base_ns > 0 ? f.ns / f.base_ns : 0.0, f.allocs, f.target.c_str(), f.met ? "yes" : "NO");
}

}  // namespace bench

int main(int argc, char** argv) {
    // Strips the flags the library knows from argv, so the check below sees only leftovers.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::print_summary();
    return 0;
}
