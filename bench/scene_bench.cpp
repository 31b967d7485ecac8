// Loading a scene of 2,000 objects (the switch destroys the previous copy and builds a new one),
// against building and freeing the same number of plain C++ objects of the same shape.

#include <memory>
#include <string>
#include <vector>

#include "bench/paired.hpp"
#include "engine/runtime.hpp"

namespace {

using namespace engine;

// The quotient kObjects / (kChildren + 1) is the number of roots, so kObjects must stay a multiple
// of kChildren + 1. With 2001 the division would still give 200 roots, and the object count check
// after the loop would fail.
constexpr int kObjects = 2000;
constexpr int kChildren = 9;  // 200 roots with 9 children each

class Marker : public Component {
public:
    int value = 0;
    void awake() override { value = 1; }
};

// The plain shape: a named node owning its component and its children.
struct PlainPart {
    virtual ~PlainPart() = default;
    int value = 0;
};
struct PlainNode {
    std::string name;
    std::vector<std::unique_ptr<PlainPart>> parts;
    // Plain links that own nothing: the flat vector in the benchmark owns roots and children
    // alike, and no destructor follows these pointers, so nodes may be freed in any order.
    std::vector<PlainNode*> children;
    PlainNode* parent = nullptr;
};

void build_scene() {
    for (int r = 0; r < kObjects / (kChildren + 1); ++r) {
        GameObject& root = create_object("group" + std::to_string(r));
        root.add<Marker>();
        // Tags 20 of the 200 roots (0, 10, ... 190) as enemies.
        root.set_tag(r % 10 == 0 ? "Enemy" : "Untagged");
        for (int c = 0; c < kChildren; ++c) {
            GameObject& child = create_object("part" + std::to_string(c), &root);
            child.transform().set_local_position({float(c), 0, 0});
            child.add<Marker>();
        }
    }
}

void BM_SceneLoad2000(benchmark::State& state) {
    RuntimeConfig cfg;
    cfg.log_echo = false;
    Runtime rt(cfg);
    rt.scenes().add("big", build_scene);
    // Loaded once outside the timing, so the first timed load already has an old copy to replace,
    // like the later ones.
    rt.scenes().load("big");
    rt.frame(1.0 / 60);

    std::vector<std::unique_ptr<PlainNode>> plain;
    bench::Paired p(state, 1);
    for (auto _ : state) {
        p.engine([&] {
            rt.scenes().load("big");
            rt.frame(1.0 / 60);
        });
        p.baseline([&] {
            // Frees the nodes of the previous pass inside the timed part, to match the engine
            // side, which also tears down its old scene.
            plain.clear();
            for (int r = 0; r < kObjects / (kChildren + 1); ++r) {
                auto root = std::make_unique<PlainNode>();
                root->name = "group" + std::to_string(r);
                root->parts.push_back(std::make_unique<PlainPart>());
                // Taken before the move; the node itself stays put on the heap while `plain`
                // grows, so the pointer stays good for the children.
                PlainNode* rp = root.get();
                plain.push_back(std::move(root));
                for (int c = 0; c < kChildren; ++c) {
                    auto child = std::make_unique<PlainNode>();
                    child->name = "part" + std::to_string(c);
                    child->parts.push_back(std::make_unique<PlainPart>());
                    child->parent = rp;
                    rp->children.push_back(child.get());
                    plain.push_back(std::move(child));
                }
            }
            benchmark::ClobberMemory();
        });
    }
    // A load that built too little would look fast, and leftovers of the old scene would push the
    // count above 2000; either way the result is marked as an error.
    if (rt.objects().size() != std::size_t(kObjects)) state.SkipWithError("the scene did not load whole");
    p.report("scene load, 2,000 objects", "<= 5 ms", p.ns() <= 5e6);
    state.counters["load_ms"] = p.ns() / 1e6;
}
BENCHMARK(BM_SceneLoad2000)->Unit(benchmark::kMillisecond);

}  // namespace
