/*
 * Keeps a scene object and its Detour crowd agent in step. SetDestination snaps the target to the
 * mesh and asks the crowd to walk there; around each crowd update, BeforeCrowdUpdate carries
 * transform, setting and stop changes into the crowd, and AfterCrowdUpdate copies the result back
 * and detects arrival. hasPath_ says a destination is held, moving_ that the crowd is pursuing it,
 * and arrived_ that it was reached, so a stopped agent has a path without moving.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/nav/NavigationSystem.h"
#include "platform/object/World.h"

namespace engine {
namespace {

// The crowd eases into the target without quite reaching it; this close counts as there.
constexpr float kArrivalTolerance = 0.02f;
// Slower than this the agent keeps facing where it faced.
constexpr float kSlowestTurningSpeed = 0.1f;
constexpr int kMaxRemainingCorners = 32;

}  // namespace

void NavMeshAgent::OnEnable() { NavigationSystem::Of(GetWorld()).Add(*this); }

void NavMeshAgent::OnDisable() {
    if (system_ != nullptr) system_->Remove(*this);
}

dtCrowdAgentParams NavMeshAgent::CrowdParams() const {
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = speed;
    // Both ranges scale with the agent: a radius of 0.5 gives 6 units here and 15 for path
    // optimization.
    params.collisionQueryRange = radius * 12;
    params.pathOptimizationRange = radius * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    return params;
}

// Resets this object's state without calling the crowd, so removing the crowd agent is a separate
// step. destination_ keeps its last value.
void NavMeshAgent::Detach() {
    crowdIndex_ = -1;
    hasPath_ = false;
    moving_ = false;
    arrived_ = false;
}

bool NavMeshAgent::IsOnNavMesh() const {
    if (system_ == nullptr || crowdIndex_ < 0) return false;
    const dtCrowdAgent* agent = system_->crowd_->getAgent(crowdIndex_);
    return agent->active && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    unsigned int polygon = 0;
    glm::vec3 nearest;
    // On failure the previous path is left untouched, since nothing is reset until both checks
    // pass.
    if (!IsOnNavMesh() || !system_->FindNearest(target, polygon, nearest)) return false;
    ResetPath();
    destination_ = nearest;
    destinationPolygon_ = polygon;
    hasPath_ = true;
    RequestMove();
    return true;
}

void NavMeshAgent::RequestMove() {
    arrived_ = false;
    // While isStopped is set, or if the crowd refuses the request, moving_ stays false and
    // hasPath_ true, which makes BeforeCrowdUpdate try again on a later update.
    moving_ = !isStopped && system_->crowd_->requestMoveTarget(crowdIndex_, destinationPolygon_, &destination_.x);
}

void NavMeshAgent::ResetPath() {
    if (moving_) system_->crowd_->resetMoveTarget(crowdIndex_);
    hasPath_ = false;
    moving_ = false;
    arrived_ = false;
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    unsigned int polygon = 0;
    glm::vec3 nearest;
    if (system_ == nullptr || !system_->crowd_ || !system_->FindNearest(position, polygon, nearest)) return false;
    ResetPath();
    if (crowdIndex_ >= 0) system_->crowd_->removeAgent(crowdIndex_);
    if (!system_->Place(*this, nearest)) return false;
    Transform& transform = GetTransform();
    transform.SetPosition(nearest);
    writtenPosition_ = transform.Position();
    return true;
}

glm::vec3 NavMeshAgent::Velocity() const {
    if (!IsOnNavMesh()) return glm::vec3(0);
    const float* velocity = system_->crowd_->getAgent(crowdIndex_)->vel;
    return {velocity[0], velocity[1], velocity[2]};
}

float NavMeshAgent::RemainingDistance() const {
    if (!hasPath_) return 0;
    if (!IsOnNavMesh()) return kUnknown;
    dtCrowdAgent& agent = *system_->crowd_->getEditableAgent(crowdIndex_);
    const glm::vec3 position(agent.npos[0], agent.npos[1], agent.npos[2]);
    // Stopped or arrived agents have no crowd target to follow, so the straight line is measured.
    if (!moving_) return glm::distance(position, destination_);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) return kUnknown;
    float corners[kMaxRemainingCorners * 3];
    unsigned char flags[kMaxRemainingCorners];
    dtPolyRef polygons[kMaxRemainingCorners];
    // Sums the legs between corners: from (0,0,0) by (3,0,0) to (3,0,4) gives 3 + 4 = 7.
    const int count = agent.corridor.findCorners(corners, flags, polygons, kMaxRemainingCorners,
                                                 system_->query_.get(), system_->filter_.get());
    float distance = 0;
    glm::vec3 at = position;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        distance += glm::distance(at, corner);
        at = corner;
    }
    // Past the corners found, the rest is counted straight.
    if (count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) distance += glm::distance(at, destination_);
    return distance;
}

void NavMeshAgent::BeforeCrowdUpdate() {
    if (crowdIndex_ < 0) return;
    dtCrowd& crowd = *system_->crowd_;
    // A position other than the one last written means someone moved the object. The agent is
    // placed anew there, and clearing moving_ lets the end of this method request a held
    // destination again.
    if (GetTransform().Position() != writtenPosition_) {
        crowd.removeAgent(crowdIndex_);
        moving_ = false;
        if (!system_->Place(*this, GetTransform().Position())) return;
    }
    // Comparing with the values last applied lets the public fields be changed at any time and
    // reach the crowd on the next update.
    if (speed != appliedSpeed_ || acceleration != appliedAcceleration_ || radius != appliedRadius_ ||
        height != appliedHeight_) {
        const dtCrowdAgentParams params = CrowdParams();
        crowd.updateAgentParameters(crowdIndex_, &params);
        appliedSpeed_ = speed;
        appliedAcceleration_ = acceleration;
        appliedRadius_ = radius;
        appliedHeight_ = height;
    }
    if (isStopped && moving_) {
        crowd.resetMoveTarget(crowdIndex_);
        moving_ = false;
    } else if (!isStopped && hasPath_ && !arrived_ && !moving_) {
        RequestMove();
    }
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
    if (!IsOnNavMesh()) return;
    dtCrowdAgent& agent = *system_->crowd_->getEditableAgent(crowdIndex_);
    Transform& transform = GetTransform();
    transform.SetPosition({agent.npos[0], agent.npos[1], agent.npos[2]});
    // Read back from the transform, not taken from npos, so that the exact comparison in
    // BeforeCrowdUpdate does not mistake rounding for a move by hand.
    writtenPosition_ = transform.Position();
    if (updateRotation) TurnTowards({agent.vel[0], agent.vel[1], agent.vel[2]}, deltaTime);
    if (moving_ && agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
        RemainingDistance() <= std::max(stoppingDistance, kArrivalTolerance)) {
        system_->crowd_->resetMoveTarget(crowdIndex_);
        // Zeroing the velocities halts the agent at once instead of letting it drift on. hasPath_
        // stays true, and arrived_ is what prevents a new move request.
        for (float* velocity : {agent.vel, agent.dvel, agent.nvel}) std::fill_n(velocity, 3, 0.0f);
        moving_ = false;
        arrived_ = true;
    }
}

void NavMeshAgent::TurnTowards(glm::vec3 velocity, float deltaTime) {
    if (std::hypot(velocity.x, velocity.z) < kSlowestTurningSpeed) return;
    Transform& transform = GetTransform();
    const glm::vec3 forward = transform.Forward();
    const float current = std::atan2(forward.x, forward.z);
    const float wanted = std::atan2(velocity.x, velocity.z);
    const float most = glm::radians(std::max(angularSpeed, 0.0f)) * deltaTime;
    // The remainder picks the shorter way round: from 170 to -170 degrees the difference of -340
    // becomes 20, and at 120 degrees per second over 0.1 s the turn is held to 12.
    const float turn = std::clamp(std::remainder(wanted - current, 2 * std::numbers::pi_v<float>), -most, most);
    // Rebuilt from yaw alone, so any tilt the object had is dropped.
    transform.SetRotation(glm::angleAxis(current + turn, glm::vec3(0, 1, 0)));
}

}  // namespace engine
