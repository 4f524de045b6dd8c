#pragma once

#include "platform/data/Reflection.h"

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Mesh.h"

namespace engine {

/// Says which mesh an object draws. Many filters may share one mesh; the first write access gives this filter a
/// copy of its own, so deforming one stone never dents the others that share its model.
class MeshFilter : public Component {
public:
    /// The authored fields, for scene and asset files.
    static void Reflect(TypeBuilder<MeshFilter>& type);

    /// The mesh as assigned, possibly shared with other filters; null when none is set or it is gone.
    Mesh* SharedMesh() const { return sharedMesh_.Get(); }
    /// Assigns a mesh to share; a copy this filter owned is let go.
    void SetSharedMesh(Mesh* mesh);
    /// This filter's own mesh for writing: on first use a copy of the shared mesh (or an empty mesh when none is
    /// set), which then also becomes the shared mesh. Owned copies go with the filter.
    Mesh& GetMesh();
    /// True once GetMesh made a copy that this filter owns.
    bool OwnsMesh() const { return sharedMesh_ && sharedMesh_ == ownedMesh_; }

protected:
    void OnDestroy() override;

private:
    void ReleaseOwnedMesh();

    Ref<Mesh> sharedMesh_;
    Ref<Mesh> ownedMesh_;
};

}  // namespace engine
