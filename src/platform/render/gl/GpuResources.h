#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "platform/object/ObjectId.h"
#include "platform/object/Ref.h"
#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Geometry.h"

namespace engine::gl {

/// A mesh as the GPU holds it: one index buffer with each sub-mesh's range.
struct GpuMesh {
    Geometry geometry;
    /// (first index, index count) per sub-mesh.
    std::vector<std::pair<uint32_t, uint32_t>> subMeshes;
    uint64_t version = 0;
    Ref<const Mesh> mesh;
};

/// GPU copies of meshes, textures and font atlases, made on first draw and refreshed when the CPU side's
/// version moves; copies of assets that are gone are freed by Sweep.
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    const GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture& texture);
    GLuint FontAtlas(const Font& font);
    GLuint White() const { return white_; }
    /// A white disc whose alpha falls off toward the rim, for particles.
    GLuint SoftDisc() const { return softDisc_; }
    /// Frees the copies of destroyed meshes and textures.
    void Sweep();
    /// Mesh uploads since the last call.
    size_t TakeUploadCount() { return std::exchange(uploads_, 0); }

private:
    struct GpuTexture {
        GLuint id = 0;
        uint64_t version = 0;
        Ref<const Texture> texture;
    };

    void Upload(GpuMesh& gpu, const Mesh& mesh);

    std::unordered_map<ObjectId, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<ObjectId, GpuTexture> textures_;
    std::unordered_map<const Font*, GLuint> fonts_;
    std::vector<GpuVertex> scratchVertices_;
    std::vector<uint32_t> scratchIndices_;
    GLuint white_ = 0;
    GLuint softDisc_ = 0;
    size_t uploads_ = 0;
};

}  // namespace engine::gl
