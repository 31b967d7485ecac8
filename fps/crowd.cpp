/*
 * Moves a group of soldiers over a Detour navigation mesh without letting them walk through each
 * other. Agents live in an array sized once, on first use, and an agent's index is the handle
 * callers hold; a freed slot is used again. move_to only records a goal and queues a search, and
 * late_update does the rest in a fixed order: search paths, build the neighbour grid, steer, move,
 * push apart, then put each agent back on the mesh and place its soldier.
 */
#include "fps/crowd.hpp"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "fps/enemy_ai.hpp"
#include "fps/nav_mesh.hpp"

namespace fps {

using engine::Vec3;

namespace {
// Sizes both the search result in find_paths and each agent's corridor, which takes that result
// over.
constexpr int crowd_max_path = 256;
constexpr int crowd_grid_buckets = 1024;  // a power of two
// for_neighbours looks one cell to each side, so a cell must be at least as wide as the reach in
// separate(): 0.45 + 0.45 + 0.3 = 1.2 for two default agents.
constexpr float crowd_cell = 2.0f;        // metres: wider than two soldiers side by side
constexpr float crowd_avoid_seconds = 1.5f;
constexpr int crowd_separation_passes = 3;

float crowd_flat_length(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
Vec3 crowd_flat(Vec3 v) { return {v.x, 0, v.z}; }
// The casts make negative cells wrap in a defined way, and the mask keeps the result in 0 to 1023.
// Far-apart cells can share a bucket, so users of the grid must still check distances.
int crowd_bucket(int cx, int cz) {
    return int((std::uint32_t(cx) * 73856093u ^ std::uint32_t(cz) * 19349663u) & (crowd_grid_buckets - 1));
}
}  // namespace

struct Crowd::Agent {
    bool active = false;
    engine::Ref<EnemyAI> soldier;
    // `vel` is what steering asks for; `actual` is the distance really covered per second after
    // pushes and walls, and is what velocity() reports.
    Vec3 pos{0}, prev{0}, vel{0}, actual{0};
    float radius = 0.45f;
    float speed = 3.5f;
    bool pinned = false;
    bool target = false;   // has somewhere to go
    bool path = false;     // the corridor leads there
    bool arrived = false;
    bool waiting = false;  // a path search is due
    Vec3 goal{0};
    dtPolyRef goal_ref = 0;
    float optimize_left = 0;
    std::unique_ptr<dtPathCorridor> corridor;
    // How readily it is pushed aside: pinned not at all, standing a little, walking fully.
    float mobility() const { return pinned ? 0.0f : (target && !arrived) ? 1.0f : 0.35f; }
};

// Memory from dtAllocNavMeshQuery has to go back through Detour's own function, not delete.
void Crowd::FreeQuery::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

Crowd::Crowd() = default;
Crowd::~Crowd() = default;

NavMesh* Crowd::nav_mesh() {
    if (!nav_) nav_ = game_object().get<NavMesh>();
    NavMesh* nav = nav_.get();
    // Builds the mesh on first need. A mesh that already reports an error is not built again.
    if (nav && !nav->built() && nav->error().empty()) nav->build();
    return nav && nav->built() ? nav : nullptr;
}

// Sets everything up on the first call. A failure is remembered in failed_, so later calls return
// false at once and the warning is logged only once.
bool Crowd::ready() {
    if (query_) return true;
    if (failed_) return false;
    NavMesh* nav = nav_mesh();
    if (!nav) {
        failed_ = true;
        return false;
    }
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(nav->detour(), 2048))) {
        query_.reset();
        failed_ = true;
        engine::log().warning("crowd of '" + game_object().name() + "': out of memory; soldiers there stand still");
        return false;
    }
    // Sized once, so indices stay valid and later changes to max_agents have no effect. Corridors
    // are allocated here too, and add() only resets them.
    agents_.resize(std::size_t(std::max(1, max_agents)));
    for (Agent& a : agents_) {
        a.corridor = std::make_unique<dtPathCorridor>();
        a.corridor->init(crowd_max_path);
    }
    waiting_.reserve(agents_.size());
    pairs_.reserve(agents_.size() * 8);
    grid_head_.assign(crowd_grid_buckets, -1);
    grid_next_.assign(agents_.size(), -1);
    return true;
}

int Crowd::add(EnemyAI& soldier, Vec3 at, float radius, float speed) {
    if (!ready()) return -1;
    auto free = std::find_if(agents_.begin(), agents_.end(), [](const Agent& a) { return !a.active; });
    if (free == agents_.end()) return -1;
    const float ext[3] = {3, 2, 3};
    dtPolyRef ref = 0;
    float pt[3];
    // Passing &at.x as an array relies on x, y and z lying next to each other in Vec3. The extents
    // are half sizes: a start up to 3 m to the side and 2 m up or down still finds ground.
    if (dtStatusFailed(query_->findNearestPoly(&at.x, ext, &nav_->filter(), &ref, pt)) || !ref) return -1;
    Agent& a = *free;
    a.active = true;
    a.soldier = engine::Ref<EnemyAI>(&soldier);
    a.pos = a.prev = {pt[0], pt[1], pt[2]};
    a.vel = a.actual = Vec3(0);
    a.radius = std::max(0.05f, radius);
    a.speed = std::max(0.0f, speed);
    a.pinned = a.target = a.path = a.arrived = a.waiting = false;
    a.corridor->reset(ref, pt);
    ++count_;
    // The soldier is moved to the point found on the mesh, which may differ from `at`.
    soldier.place(a.pos);
    return int(free - agents_.begin());
}

bool Crowd::has(int agent) const { return agent >= 0 && agent < int(agents_.size()) && agents_[std::size_t(agent)].active; }

void Crowd::remove(int agent) {
    if (!has(agent)) return;
    Agent& a = agents_[std::size_t(agent)];
    a.active = false;
    a.soldier = {};
    // Drops the queued search as well; otherwise it would run later for whoever holds this slot by
    // then.
    if (a.waiting) std::erase(waiting_, agent);
    a.waiting = false;
    --count_;
}

bool Crowd::move_to(int agent, Vec3 target) {
    if (!has(agent)) return false;
    Agent& a = agents_[std::size_t(agent)];
    const float ext[3] = {2, 4, 2};
    dtPolyRef ref = 0;
    float pt[3];
    // A goal with no ground nearby is refused before anything changes, so the agent keeps its
    // earlier one.
    if (dtStatusFailed(query_->findNearestPoly(&target.x, ext, &nav_->filter(), &ref, pt)) || !ref) return false;
    a.target = true;
    a.arrived = false;
    a.goal = {pt[0], pt[1], pt[2]};
    a.goal_ref = ref;
    // If the end polygon differs, the agent goes on along its old corridor until the search is
    // done. A second call while waiting only replaces the goal, so an agent is queued at most
    // once.
    if (a.path && a.corridor->getLastPoly() == ref) {
        a.corridor->moveTargetPosition(pt, query_.get(), &nav_->filter());  // same end polygon: no search
    } else if (!a.waiting) {
        a.waiting = true;
        waiting_.push_back(agent);
    }
    return true;
}

void Crowd::stop(int agent) {
    if (!has(agent)) return;
    Agent& a = agents_[std::size_t(agent)];
    a.target = a.path = a.arrived = false;
    if (a.waiting) std::erase(waiting_, agent);
    a.waiting = false;
    // Shrinks the corridor to the polygon the agent stands on. `vel` is kept, so a walking agent
    // brakes over the next frames instead of halting at once.
    a.corridor->reset(a.corridor->getFirstPoly(), &a.pos.x);
}

void Crowd::set_speed(int agent, float speed) {
    if (has(agent)) agents_[std::size_t(agent)].speed = std::max(0.0f, speed);
}

void Crowd::set_pinned(int agent, bool pinned) {
    if (!has(agent)) return;
    // Pinning drops the destination too, and unpinning does not bring it back.
    if (pinned) stop(agent);
    agents_[std::size_t(agent)].pinned = pinned;
}

Vec3 Crowd::position(int agent) const { return has(agent) ? agents_[std::size_t(agent)].pos : Vec3(0); }
Vec3 Crowd::velocity(int agent) const { return has(agent) ? agents_[std::size_t(agent)].actual : Vec3(0); }

bool Crowd::moving(int agent) const {
    if (!has(agent)) return false;
    const Agent& a = agents_[std::size_t(agent)];
    return a.target && !a.arrived;
}

// Runs at most paths_per_frame searches, oldest request first; with 7 waiting and a limit of 3,
// they take three frames.
void Crowd::find_paths() {
    dtPolyRef path[crowd_max_path];
    int done = 0;
    for (; done < int(waiting_.size()) && done < paths_per_frame; ++done) {
        Agent& a = agents_[std::size_t(waiting_[std::size_t(done)])];
        a.waiting = false;
        int n = 0;
        dtPolyRef start = a.corridor->getFirstPoly();
        if (start && dtStatusSucceed(query_->findPath(start, a.goal_ref, &a.pos.x, &a.goal.x, &nav_->filter(), path, &n,
                                                      crowd_max_path)) && n > 0) {
            float end[3] = {a.goal.x, a.goal.y, a.goal.z};
            // Out of reach: as near as the mesh allows.
            if (path[n - 1] != a.goal_ref) query_->closestPointOnPoly(path[n - 1], &a.goal.x, end, nullptr);
            a.corridor->setCorridor(end, path, n);
            a.path = true;
        } else {
            // With no path, steer() lets the agent come to rest; `target` stays set until stop()
            // or a new goal.
            a.path = false;
        }
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + done);
}

// Each bucket is a linked list held in two arrays: its head, then one link per agent, ended by -1.
// If agents 2 and 5 share a bucket, the head is 5, its link is 2 and the link of 2 is -1.
void Crowd::build_grid() {
    std::fill(grid_head_.begin(), grid_head_.end(), -1);
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        const Agent& a = agents_[i];
        if (!a.active) continue;
        // Rounds down, not towards zero, so that x = -0.5 falls in cell -1 and not in cell 0 with
        // x = 0.5.
        int b = crowd_bucket(int(std::floor(a.pos.x / crowd_cell)), int(std::floor(a.pos.z / crowd_cell)));
        grid_next_[i] = grid_head_[std::size_t(b)];
        grid_head_[std::size_t(b)] = int(i);
    }
}

// Calls f for the agents listed around `at`, including the one standing there and strangers that
// share a bucket, so f must sort those out itself.
template <class F>
void Crowd::for_neighbours(Vec3 at, F&& f) {
    int cx = int(std::floor(at.x / crowd_cell)), cz = int(std::floor(at.z / crowd_cell));
    int seen[9];
    int nseen = 0;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
            int b = crowd_bucket(cx + dx, cz + dz);
            if (std::find(seen, seen + nseen, b) != seen + nseen) continue;  // two cells, one bucket
            seen[nseen++] = b;
            for (int j = grid_head_[std::size_t(b)]; j >= 0; j = grid_next_[std::size_t(j)]) f(j);
        }
}

// Works out a desired velocity along the corridor, bends it round others and moves `vel` towards
// it. Velocities are written in place, so agents with a higher index already see this frame's
// values of the lower ones.
void Crowd::steer(Agent& a, int index, float dt) {
    Vec3 desired(0);
    if (a.target && a.path && !a.arrived && !a.pinned) {
        float corners[9];
        unsigned char flags[3];
        dtPolyRef polys[3];
        int n = a.corridor->findCorners(corners, flags, polys, 3, query_.get(), &nav_->filter());
        if (n == 0) {
            a.arrived = true;
        } else {
            Vec3 c0{corners[0], corners[1], corners[2]};
            float d0 = crowd_flat_length(c0 - a.pos);
            bool end = n == 1 && (flags[0] & DT_STRAIGHTPATH_END);
            if (end && d0 < 0.1f) {
                a.arrived = true;
            } else {
                Vec3 dir = crowd_flat(c0 - a.pos);
                // Lean towards the corner after it, the more the farther this one is (close to a
                // corner it heads straight for it, so it never cuts round the prop's edge).
                if (n >= 2) {
                    Vec3 next = crowd_flat(Vec3{corners[3], corners[4], corners[5]} - a.pos);
                    float len = crowd_flat_length(next);
                    if (len > 1e-3f) dir -= next / len * (d0 * 0.5f);
                }
                float dl = crowd_flat_length(dir);
                dir = dl > 1e-5f ? dir / dl : Vec3(0);
                float speed = a.speed;
                // With radius 0.45 the slowing starts 0.9 m before the end; at 0.45 m a speed of
                // 3.5 is halved to 1.75.
                if (end && d0 < a.radius * 2) speed *= d0 / (a.radius * 2);  // slows to arrive
                desired = dir * speed;
            }
            a.optimize_left -= dt;
            if (a.optimize_left <= 0 && n > 0) {
                // Avoiding others may have left a shorter way open.
                a.corridor->optimizePathVisibility(&corners[(n - 1) * 3], 12.0f, query_.get(), &nav_->filter());
                a.optimize_left = 0.5f;
            }
        }
    }
    // Steer round the agents it would meet within the next moments.
    if (glm::dot(desired, desired) > 1e-4f) {
        Vec3 avoid(0);
        for_neighbours(a.pos, [&](int j) {
            if (j == index) return;
            const Agent& b = agents_[std::size_t(j)];
            Vec3 p = crowd_flat(b.pos - a.pos);
            Vec3 v = desired - crowd_flat(b.vel);
            float vv = glm::dot(v, v);
            if (vv < 1e-4f) return;
            // The time until the two are closest. Walking at 3.5 m/s towards someone standing 3 m
            // ahead gives 3 / 3.5 = 0.86 s; zero or less means they are already parting.
            float t = glm::dot(p, v) / vv;
            if (t <= 0 || t > crowd_avoid_seconds) return;
            Vec3 closest = p - v * t;  // where the other is then, seen from here
            float cd = crowd_flat_length(closest);
            float room = a.radius + b.radius + 0.15f;
            if (cd >= room) return;
            // Head-on there is no side to choose, so it turns at right angles to the relative
            // velocity. The other agent sees that velocity reversed, so the two turn to opposite
            // sides.
            Vec3 away = cd > 1e-3f ? -closest / cd : Vec3(v.z, 0, -v.x) / std::sqrt(vv);
            avoid += away * ((room - cd) / room) * (1 - t / crowd_avoid_seconds);
        });
        desired += avoid * (a.speed * 1.5f);
        float len = crowd_flat_length(desired);
        // Avoiding may turn or slow an agent but not push it above its own speed.
        if (len > a.speed && len > 0) desired *= a.speed / len;
    }
    Vec3 dv = desired - a.vel;
    float step = max_acceleration * dt, len = glm::length(dv);
    // Limits the change per frame: a max_acceleration of 10 and dt of 0.02 would allow 0.2 m/s.
    // When dv is zero the branch is not taken, so there is no division by zero.
    a.vel += len > step ? dv * (step / len) : dv;
}

void Crowd::separate() {
    // The pairs close enough to touch this frame, found once: an agent moves a few centimetres
    // a frame, well within the margin.
    pairs_.clear();
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        const Agent& a = agents_[i];
        if (!a.active) continue;
        for_neighbours(a.pos, [&](int j) {
            // Takes only higher indices, which leaves out the agent itself and lists each pair
            // once.
            if (j <= int(i)) return;
            const Agent& b = agents_[std::size_t(j)];
            float reach = a.radius + b.radius + 0.3f;
            Vec3 d = crowd_flat(b.pos - a.pos);
            if (glm::dot(d, d) < reach * reach) pairs_.emplace_back(int(i), j);
        });
    }
    // Parting one pair can press an agent into a third, so the list is gone through several times
    // with distances measured afresh.
    for (int pass = 0; pass < crowd_separation_passes; ++pass)
        for (auto [i, j] : pairs_) {
            Agent& a = agents_[std::size_t(i)];
            Agent& b = agents_[std::size_t(j)];
            Vec3 d = crowd_flat(b.pos - a.pos);
            float room = a.radius + b.radius;
            float d2 = glm::dot(d, d);
            if (d2 >= room * room) continue;
            float ma = a.mobility(), mb = b.mobility();
            // Two pinned agents stay as they are; sharing the overlap between them would divide by
            // zero.
            if (ma + mb <= 0) continue;
            float dist = std::sqrt(d2);
            // Exactly on top of each other: part them along a direction of their own.
            Vec3 n = dist > 1e-4f ? d / dist : Vec3(std::cos(float(i) * 2.4f), 0, std::sin(float(i) * 2.4f));
            float overlap = room - dist;
            // Shares the overlap by mobility: a walker against a stander yields 1 / 1.35, about 74
            // percent, and the stander 26. Against a pinned agent the other yields all of it.
            a.pos -= n * (overlap * ma / (ma + mb));
            b.pos += n * (overlap * mb / (ma + mb));
        }
}

void Crowd::late_update() {
    if (!query_ || count_ == 0) return;
    float dt = engine::time().delta_time();
    // A frame without time moves nobody, and `actual` is divided by dt below.
    if (dt <= 0) return;
    find_paths();
    build_grid();
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i].active) steer(agents_[i], int(i), dt);
    // A loop of its own, so that all agents steer by the positions at the start of the frame.
    for (Agent& a : agents_) {
        if (!a.active) continue;
        a.prev = a.pos;
        if (!a.pinned) a.pos += crowd_flat(a.vel) * dt;
    }
    separate();
    for (Agent& a : agents_) {
        if (!a.active) continue;
        // The soldier is gone, so its slot is freed here; the array itself does not change size
        // during the loop.
        if (!a.soldier) {
            remove(int(&a - agents_.data()));
            continue;
        }
        Vec3 moved = a.pos - a.prev;
        // An agent that has not moved skips the mesh query and the placing.
        if (std::abs(moved.x) + std::abs(moved.z) < 1e-6f) {
            a.pos = a.prev;
            a.actual = Vec3(0);
            continue;
        }
        // Kept on the walkable ground: a push into a wall slides along it.
        a.corridor->movePosition(&a.pos.x, query_.get(), &nav_->filter());
        // The corridor's answer replaces the position, height included, because the steps above
        // are flat.
        const float* p = a.corridor->getPos();
        a.pos = {p[0], p[1], p[2]};
        a.actual = (a.pos - a.prev) / dt;
        if (a.target && !a.arrived && a.path) {
            const float* t = a.corridor->getTarget();
            // The corridor's own target is tested, not `goal`: for a goal out of reach it is the
            // nearest point found, so the agent still arrives.
            if (crowd_flat_length(Vec3{t[0], t[1], t[2]} - a.pos) < 0.1f) a.arrived = true;
        }
        a.soldier->place(a.pos);
    }
}

// With the agents cleared, has() is false for old handles, and without a query late_update()
// returns at once.
void Crowd::on_destroy() {
    agents_.clear();
    waiting_.clear();
    query_.reset();
    count_ = 0;
}

}  // namespace fps
