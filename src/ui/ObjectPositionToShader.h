#pragma once

#include <string>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Material.h"

/// Feeds an object's world position to a material every frame, as the vector property `_propertyName`
/// (x, y, z, 0), for shaders that react to where something is.
class ObjectPositionToShader : public engine::Component {
  public:
    engine::Ref<engine::Material> _material;
    /// A vector property of the material.
    std::string _propertyName;
    engine::Ref<engine::SceneObject> _targetObject;

    static void Reflect(engine::TypeBuilder<ObjectPositionToShader>& type) {
        type.Field("_material", &ObjectPositionToShader::_material)
            .Field("_propertyName", &ObjectPositionToShader::_propertyName)
            .Field("_targetObject", &ObjectPositionToShader::_targetObject);
    }

  protected:
    void Update() override;
};
