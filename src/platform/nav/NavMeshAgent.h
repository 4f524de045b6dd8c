#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/object/Component.h"

struct dtCrowdAgentParams;

namespace engine {

template <class T>
class TypeBuilder;

class NavigationSystem;

/// Walks its object along the world's navigation mesh to a destination, avoiding other agents. It keeps the object
/// on the mesh; moving the transform by hand places the agent where the transform went.
class NavMeshAgent final : public Component {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<NavMeshAgent>& type);

    /// Top speed, units per second.
    float speed = 3.5f;
    /// Fastest turn, degrees per second.
    float angularSpeed = 120;
    /// Units per second squared.
    float acceleration = 8;
    /// The agent stops once its path has this much left.
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    /// Holds the agent where it is, keeping its destination for when it goes on.
    bool isStopped = false;
    /// Turns the object to face where it walks (about the up axis).
    bool updateRotation = true;

    /// Plans a path to the mesh point nearest `target`. False when the agent or the target is off the mesh.
    bool SetDestination(glm::vec3 target);
    glm::vec3 Destination() const { return destination_; }
    bool HasPath() const { return hasPath_; }
    void ResetPath();
    /// Puts the agent at the mesh point nearest `position`, dropping its path; false when there is none near.
    bool Warp(glm::vec3 position);
    bool IsOnNavMesh() const;
    glm::vec3 Velocity() const;
    /// Along the path to the destination (straight once arrived); 0 without a path, infinity while one is planned.
    float RemainingDistance() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    static constexpr float kUnknown = std::numeric_limits<float>::infinity();

    dtCrowdAgentParams CrowdParams() const;
    /// Out of the crowd, with no path.
    void Detach();
    void RequestMove();
    /// Before the crowd moves: follow hand-made transform moves, settings and the stop flag.
    void BeforeCrowdUpdate();
    /// After it: write the transform, turn, and stop on arrival.
    void AfterCrowdUpdate(float deltaTime);
    void TurnTowards(glm::vec3 velocity, float deltaTime);

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    unsigned int destinationPolygon_ = 0;
    glm::vec3 destination_{0};
    glm::vec3 writtenPosition_{std::numeric_limits<float>::quiet_NaN()};
    bool hasPath_ = false;
    /// The crowd is walking it towards the destination.
    bool moving_ = false;
    bool arrived_ = false;
    float appliedSpeed_ = -1;
    float appliedAcceleration_ = -1;
    float appliedRadius_ = -1;
    float appliedHeight_ = -1;
};

}  // namespace engine
