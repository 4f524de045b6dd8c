#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/DetourPtr.h"
#include "platform/object/EngineSystem.h"

class dtQueryFilter;

namespace engine {

class NavMeshAgent;
class NavMeshData;
class World;

/// The world's navigation: one navigation mesh at a time, path queries on it, and the crowd that moves every
/// enabled NavMeshAgent once a frame (step 5, after the routines), writing their transforms.
class NavigationSystem final : public EngineSystem {
public:
    static constexpr int kMaxAgents = 256;

    NavigationSystem();
    ~NavigationSystem() override;

    /// The world's navigation system, added on first use.
    static NavigationSystem& Of(World& world);

    /// Makes `data` the world's navigation mesh, replacing the one there (null removes it). Agents are placed on the
    /// new mesh where they stand and lose their paths. False, with a logged error, when Detour cannot use it.
    bool SetNavMesh(std::shared_ptr<NavMeshData> data);
    const NavMeshData* NavMesh() const { return data_.get(); }

    /// The nearest point of the mesh within `maxDistance` of `point`.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;
    /// Fills `corners` with the shortest path's corners, both ends included. False, with `corners` empty, when an
    /// end is off the mesh or the path cannot reach `to`.
    bool CalculatePath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;

    void OnMotion(World& world, const Time& time) override;

private:
    friend class NavMeshAgent;

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    /// Puts the agent into the crowd at `position`; false when the crowd is full.
    bool Place(NavMeshAgent& agent, glm::vec3 position);
    /// The nearest polygon within the crowd's placement reach, and the point on it.
    bool FindNearest(glm::vec3 point, unsigned int& polygon, glm::vec3& nearest) const;

    std::shared_ptr<NavMeshData> data_;
    DetourPtr<dtNavMeshQuery> query_;
    DetourPtr<dtCrowd> crowd_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
