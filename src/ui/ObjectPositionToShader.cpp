/*
 * Looks both references up afresh on each update, so while either is unset or gone the material is
 * simply left as it was.
 */
#include "ui/ObjectPositionToShader.h"

#include <glm/vec4.hpp>

#include "platform/object/Transform.h"

void ObjectPositionToShader::Update() {
    engine::SceneObject* object = _targetObject.Get();
    engine::Material* material = _material.Get();
    if (object == nullptr || material == nullptr) return;
    material->SetVector(_propertyName, glm::vec4(object->GetTransform().Position(), 0));
}
