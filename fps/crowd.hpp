#pragma once
// Moves soldiers over the NavMesh of its object. Each agent follows a path corridor (Detour) to
// its target, steers round the agents it is about to meet and is pushed apart from those it
// touches, and stays on the walkable ground, so nobody walks through a prop or another soldier.
// The crowd steps once a frame, after every soldier has decided where to go (late update, scaled
// time), and puts each soldier where its agent is.
//
// Two agents never stand closer than the sum of their radii (up to a few centimetres while a jam
// is being sorted out against a wall). A standing agent gives way to a walking one; a pinned
// agent (a sniper at his post) gives way to nobody. Paths are searched for at most
// `paths_per_frame` agents a frame; the others keep their old path, or stand, until their turn.

#include <memory>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/transform.hpp"

class dtNavMeshQuery;
class dtPathCorridor;

namespace fps {

class EnemyAI;
class NavMesh;

class Crowd : public engine::Component {
public:
    int max_agents = 256;
    float max_acceleration = 16;  // metres per second per second
    int paths_per_frame = 8;

    Crowd();
    ~Crowd() override;

    // Adds a soldier standing near `at` (the walkable point nearest it); -1 when the crowd is
    // full or nothing walkable is near. The soldier is put on that point.
    int add(EnemyAI& soldier, engine::Vec3 at, float radius, float speed);
    void remove(int agent);
    bool has(int agent) const;
    int count() const { return count_; }

    // Walks to the walkable point nearest `target` (as near as the mesh allows).
    bool move_to(int agent, engine::Vec3 target);
    void stop(int agent);
    void set_speed(int agent, float speed);
    void set_pinned(int agent, bool pinned);
    engine::Vec3 position(int agent) const;
    engine::Vec3 velocity(int agent) const;
    // The agent has a target it has not reached yet.
    bool moving(int agent) const;

    // The navigation mesh it moves on (the NavMesh of this object, built on first use).
    NavMesh* nav_mesh();

    void late_update() override;
    void on_destroy() override;

private:
    struct Agent;
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };
    bool ready();
    void find_paths();
    void build_grid();
    template <class F>
    void for_neighbours(engine::Vec3 at, F&& f);
    void steer(Agent& a, int index, float dt);
    void separate();

    engine::Ref<NavMesh> nav_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::vector<Agent> agents_;
    std::vector<int> waiting_;  // agents whose path is to be searched for, oldest first
    std::vector<int> grid_head_, grid_next_;
    std::vector<std::pair<int, int>> pairs_;  // agents that may touch this frame
    int count_ = 0;
    bool failed_ = false;
};

}  // namespace fps
