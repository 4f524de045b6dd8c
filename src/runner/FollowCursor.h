#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

/// Moves an on-screen hand picture after the touch pointer (for play videos) and hides it while the secondary
/// pointer button is held. The hand is a UI element on a screen canvas: the pivot of its rectangle follows
/// the pointer and `scale` sizes the rectangle, which the pictures stretched over it (anchors 0 to 1) follow.
class FollowCursor : public engine::Component {
  public:
    enum class HandVisual { Female = 0, Cartoon3d = 1, Cartoon2d = 2 };

    /// An edit-time hook, which the engine never calls: of the hand's first three children it shows the one
    /// `handVisual` names and hides the other two.
    void OnValidate();

    static void Reflect(engine::TypeBuilder<FollowCursor>& type) {
        type.Field("speed", &FollowCursor::speed)
            .Field("scale", &FollowCursor::scale)
            .Field("handVisual", &FollowCursor::handVisual);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    /// Each frame the hand goes speed × frame time of the way to the pointer (all of it from 1 up), so 150
    /// keeps it on the pointer below 150 frames a second.
    float speed = 150;
    float scale = 1;
    /// The main camera, taken before the first frame; nothing reads it.
    engine::Ref<engine::Camera> _camera;
    HandVisual handVisual = HandVisual::Female;
    engine::Ref<engine::RectTransform> hand;
    /// The hand's size at scale 1, taken on creation.
    glm::vec2 handSize{0};
};

template <>
struct engine::EnumReflection<FollowCursor::HandVisual> {
    static constexpr std::array members{
        EnumMember<FollowCursor::HandVisual>{FollowCursor::HandVisual::Female, "Female"},
        EnumMember<FollowCursor::HandVisual>{FollowCursor::HandVisual::Cartoon3d, "Cartoon3d"},
        EnumMember<FollowCursor::HandVisual>{FollowCursor::HandVisual::Cartoon2d, "Cartoon2d"}};
};
