/*
 * Switches a filter between a mesh shared with others and a private copy made on first write,
 * destroying the copy when it is replaced or the filter goes.
 */
#include "platform/render/MeshFilter.h"

#include "platform/object/World.h"

namespace engine {

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    // Passing the owned copy back in keeps it alive.
    if (mesh != ownedMesh_.Get()) ReleaseOwnedMesh();
    sharedMesh_ = mesh;
}

Mesh& MeshFilter::GetMesh() {
    if (OwnsMesh()) return *ownedMesh_;
    ReleaseOwnedMesh();
    const Mesh* shared = sharedMesh_.Get();
    Mesh& copy = GetWorld().CreateAsset<Mesh>((shared != nullptr ? shared->Name() : Name()) + " (Instance)");
    if (shared != nullptr) copy.CopyFrom(*shared);
    ownedMesh_ = copy;
    sharedMesh_ = copy;
    return copy;
}

void MeshFilter::OnDestroy() { ReleaseOwnedMesh(); }

void MeshFilter::ReleaseOwnedMesh() {
    if (Mesh* owned = ownedMesh_.Get()) GetWorld().Destroy(*owned);
    ownedMesh_.Reset();
}

}  // namespace engine
