/*
 * Describes the fields of the colliders, the rigid body and the character controller to the
 * reflection system, and adds the concrete types to the global registry. Types built on Collider
 * name it as their base, so its shared fields are described once. The Reflect functions only list
 * names and member pointers; they read no values from any instance.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/data/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ConvexMeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// Gives the axis values their text names. C++ requires the specialisation to be declared before
// any use that would instantiate the primary template for this enum, so it stands ahead of the
// Reflect functions.
template <>
struct engine::EnumReflection<engine::CapsuleCollider::Axis> {
    using Axis = engine::CapsuleCollider::Axis;
    static constexpr std::array members{EnumMember<Axis>{Axis::X, "X"}, EnumMember<Axis>{Axis::Y, "Y"},
                                        EnumMember<Axis>{Axis::Z, "Z"}};
};

namespace engine {

// The strings are separate from the C++ member names: renaming a member leaves the authored name
// alone, while changing a string changes what scene and template files must say.
void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) { type.Base<Collider>().Field("size", &BoxCollider::size); }

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void ConvexMeshCollider::Reflect(TypeBuilder<ConvexMeshCollider>& type) {
    type.Base<Collider>().Field("points", &ConvexMeshCollider::points);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>()
        .Field("height", &CharacterController::height)
        .Field("radius", &CharacterController::radius)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth);
}

// Collider is not added itself, as it serves only as a base here. Describing a new type above is
// not enough; it also needs a line in this list.
void RegisterPhysicsTypes() {
    auto& registry = TypeRegistry::Global();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<ConvexMeshCollider>();
    registry.Add<Rigidbody>();
    registry.Add<CharacterController>();
}

}  // namespace engine
