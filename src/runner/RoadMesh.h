#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/path/RoadRibbon.h"
#include "platform/path/SplinePath.h"

/// Draws the level's road: on creation it lays a ribbon mesh along the path on its object into the object's mesh
/// filter.
class RoadMesh : public engine::Component {
public:
    float width = 6;
    float segmentsPerUnit = 1;
    /// Texture repeats per unit of road length.
    float uvTiling = 0.25f;

    static void Reflect(engine::TypeBuilder<RoadMesh>& type) {
        type.Field("width", &RoadMesh::width)
            .Field("segmentsPerUnit", &RoadMesh::segmentsPerUnit,
                   engine::FieldRange<float>{0.001f, engine::kMaxRibbonSegmentsPerUnit})
            .Field("uvTiling", &RoadMesh::uvTiling);
    }

protected:
    void Awake() override;
};
