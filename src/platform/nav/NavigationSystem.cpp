/*
 * Answers position and path queries on one navigation mesh and steps the crowd of agents on it.
 * Mesh, query and crowd are set and cleared together by SetNavMesh, so a check of one covers the
 * others. Agents are held as plain pointers with a back pointer to the system; they stay listed
 * without a mesh and are placed when one arrives. Each motion step lets the agents prepare,
 * updates the crowd once, then lets them take the result.
 */
#include "platform/nav/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <type_traits>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/object/World.h"

namespace engine {
namespace {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "agents keep polygon references as unsigned int");

constexpr int kSearchNodes = 2048;
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxCorners = 256;
constexpr float kSmallestPlacementRadius = 0.25f;

}  // namespace

// A default filter accepts polygons with any flag set, which matches the flag the builder gives
// walkable ones.
NavigationSystem::NavigationSystem() : filter_(std::make_unique<dtQueryFilter>()) {}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : agents_) {
        // Agents can outlive the system, so their back pointers are cleared before they detach.
        agent->system_ = nullptr;
        agent->Detach();
    }
}

NavigationSystem& NavigationSystem::Of(World& world) {
    if (auto* system = world.GetSystem<NavigationSystem>()) return *system;
    return world.AddSystem<NavigationSystem>();
}

bool NavigationSystem::SetNavMesh(std::shared_ptr<NavMeshData> data) {
    // Crowd and query keep raw pointers into the mesh, so they go before the data that owns it.
    // The old mesh is gone even if the new one then fails.
    crowd_.reset();
    query_.reset();
    data_.reset();
    for (NavMeshAgent* agent : agents_) agent->Detach();
    if (!data) return true;
    DetourPtr<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    DetourPtr<dtCrowd> crowd(dtAllocCrowd());
    // The crowd finds agents' polygons within twice this radius.
    const float placement = std::max(data->Settings().agentRadius, kSmallestPlacementRadius) * 2;
    if (!query || !crowd || dtStatusFailed(query->init(&data->Detour(), kSearchNodes)) ||
        !crowd->init(kMaxAgents, placement, &data->Detour())) {
        Log::Error("navigation mesh could not be used for queries and agents");
        return false;
    }
    data_ = std::move(data);
    query_ = std::move(query);
    crowd_ = std::move(crowd);
    for (NavMeshAgent* agent : agents_) Place(*agent, agent->GetTransform().Position());
    return true;
}

std::optional<glm::vec3> NavigationSystem::SamplePosition(glm::vec3 point, float maxDistance) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!query_ || !(maxDistance >= 0)) return std::nullopt;
    const glm::vec3 reach(maxDistance);
    dtPolyRef polygon = 0;
    glm::vec3 nearest;
    // Detour searches a box, whose corners lie beyond maxDistance: with a reach of 1, a point
    // offset by 0.9 in x and z is about 1.27 away and is rejected. The zero test comes first
    // because nearest is not set when nothing was found.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &reach.x, filter_.get(), &polygon, &nearest.x)) ||
        polygon == 0 || glm::distance(point, nearest) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

bool NavigationSystem::CalculatePath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    glm::vec3 startPoint;
    glm::vec3 endPoint;
    if (!query_ || !FindNearest(from, start, startPoint) || !FindNearest(to, end, endPoint)) return false;
    std::array<dtPolyRef, kMaxPathPolygons> path;
    int pathCount = 0;
    // Detour reports success for a partial path as well, so reaching the goal is proved only by
    // the last polygon. A route needing more than 256 polygons fails here too.
    if (dtStatusFailed(query_->findPath(start, end, &startPoint.x, &endPoint.x, filter_.get(), path.data(), &pathCount,
                                        kMaxPathPolygons)) ||
        pathCount == 0 || path[static_cast<size_t>(pathCount - 1)] != end) {
        return false;
    }
    std::array<float, kMaxCorners * 3> straight;
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&startPoint.x, &endPoint.x, path.data(), pathCount, straight.data(),
                                                nullptr, nullptr, &cornerCount, kMaxCorners))) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        corners.emplace_back(straight[static_cast<size_t>(i * 3)], straight[static_cast<size_t>(i * 3 + 1)],
                             straight[static_cast<size_t>(i * 3 + 2)]);
    }
    return !corners.empty();
}

void NavigationSystem::OnMotion(World&, const Time& time) {
    if (!crowd_ || time.deltaTime <= 0) return;
    for (NavMeshAgent* agent : agents_) agent->BeforeCrowdUpdate();
    crowd_->update(time.deltaTime, nullptr);
    for (NavMeshAgent* agent : agents_) agent->AfterCrowdUpdate(time.deltaTime);
}

void NavigationSystem::Add(NavMeshAgent& agent) {
    agent.system_ = this;
    agents_.push_back(&agent);
    if (crowd_) Place(agent, agent.GetTransform().Position());
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    std::erase(agents_, &agent);
    agent.system_ = nullptr;
    agent.Detach();
}

bool NavigationSystem::Place(NavMeshAgent& agent, glm::vec3 position) {
    const dtCrowdAgentParams params = agent.CrowdParams();
    // Needs a crowd, which the callers ensure. An agent away from the mesh still gets a slot, so
    // an index of 0 or more does not prove it stands on a polygon.
    agent.crowdIndex_ = crowd_->addAgent(&position.x, &params);
    agent.writtenPosition_ = position;
    agent.appliedSpeed_ = params.maxSpeed;
    agent.appliedAcceleration_ = params.maxAcceleration;
    agent.appliedRadius_ = params.radius;
    agent.appliedHeight_ = params.height;
    if (agent.crowdIndex_ < 0) {
        Log::Warning("navigation crowd is full ({} agents); '{}' stays where it is", kMaxAgents,
                     agent.GetSceneObject().Name());
        return false;
    }
    return true;
}

bool NavigationSystem::FindNearest(glm::vec3 point, unsigned int& polygon, glm::vec3& nearest) const {
    polygon = 0;
    // Finding nothing within reach still counts as success in Detour and leaves polygon at 0, so
    // both are tested.
    return dtStatusSucceed(
               query_->findNearestPoly(&point.x, crowd_->getQueryHalfExtents(), filter_.get(), &polygon, &nearest.x)) &&
           polygon != 0;
}

}  // namespace engine
