#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

/// Carries the camera behind the runner. Every frame, after everything that moves the runner, the rig's
/// object moves toward the runner and turns toward its heading (about the vertical only), each damped on its
/// own; the camera is a child of the rig, placed and tilted in the scene, so the framing is data. Damping
/// times are the seconds in which about two thirds of a gap closes, at any frame rate; 0 follows at once.
class CameraRig : public engine::Component {
  public:
    /// After the frame steps that move the runner and its path follower.
    int ExecutionOrder() const override { return 1000; }

    engine::Ref<engine::Transform> target;
    /// Along the runner's heading (and up and down).
    float followTime = 0.05f;
    /// Across the heading: the camera eases after a steer instead of jerking with it.
    float sideTime = 0.25f;
    float turnTime = 0.25f;
    /// The share of the runner's sideways offset from its path that the rig follows, when the runner has a
    /// path follower: below 1 the road stays framed and the runner moves across the screen, less than it
    /// moves on the road.
    float sideFollow = 1;
    /// A jump of the goal farther than this in one frame (a placement, a restart) is followed at once.
    float snapDistance = 8;

    /// Puts the rig on its goal at once, without damping.
    void Snap();

    static void Reflect(engine::TypeBuilder<CameraRig>& type) {
        type.Field("target", &CameraRig::target)
            .Field("followTime", &CameraRig::followTime)
            .Field("sideTime", &CameraRig::sideTime)
            .Field("turnTime", &CameraRig::turnTime)
            .Field("sideFollow", &CameraRig::sideFollow)
            .Field("snapDistance", &CameraRig::snapDistance)
            .Method("Snap", &CameraRig::Snap);
    }

  protected:
    void Start() override { Snap(); }
    void Update() override;

  private:
    struct Goal {
        glm::vec3 position;
        /// About the vertical, in radians, 0 facing +z.
        float heading;
    };

    /// Where the rig would sit with no damping; none without a target.
    bool FindGoal(Goal& goal) const;
};
