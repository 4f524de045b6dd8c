#include "platform/render/gl/GpuResources.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

GLuint CreateTexture(const Image& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = image.channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, image.width, image.height, 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

Image SoftDiscImage() {
    constexpr int kSize = 64;
    Image image{kSize, kSize, 4, std::vector<uint8_t>(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float edge = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
            image.pixels[static_cast<size_t>(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(edge * edge * 255);
        }
    }
    return image;
}

}  // namespace

GpuResources::GpuResources()
    : white_(CreateTexture({1, 1, 4, {255, 255, 255, 255}})), softDisc_(CreateTexture(SoftDiscImage())) {}

GpuResources::~GpuResources() {
    meshes_.clear();
    for (const auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
    for (const auto& [font, texture] : fonts_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &softDisc_);
}

const GpuMesh& GpuResources::MeshFor(const Mesh& mesh) {
    auto& slot = meshes_[mesh.Id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->mesh = mesh;
    }
    if (slot->version != mesh.Version()) Upload(*slot, mesh);
    return *slot;
}

GLuint GpuResources::TextureFor(const Texture& texture) {
    GpuTexture& slot = textures_[texture.Id()];
    if (slot.id != 0 && slot.version == texture.Version()) return slot.id;
    glDeleteTextures(1, &slot.id);
    // Texture coordinates have v up from the bottom row, as meshes' uvs expect.
    Image pixels = texture.Pixels().Empty() ? Image{1, 1, 4, {255, 255, 255, 255}} : texture.Pixels();
    pixels.FlipRows();
    slot = {CreateTexture(pixels), texture.Version(), texture};
    return slot.id;
}

GLuint GpuResources::FontAtlas(const Font& font) {
    auto [found, added] = fonts_.try_emplace(&font, 0);
    if (added) found->second = CreateTexture(font.Atlas());
    return found->second;
}

void GpuResources::Sweep() {
    std::erase_if(meshes_, [](const auto& entry) { return !entry.second->mesh; });
    std::erase_if(textures_, [](const auto& entry) {
        if (entry.second.texture) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

void GpuResources::Upload(GpuMesh& gpu, const Mesh& mesh) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    const auto& colors = mesh.Colors();
    scratchVertices_.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        scratchVertices_[i] = {positions[i], i < normals.size() ? normals[i] : glm::vec3(0),
                               i < uvs.size() ? uvs[i] : glm::vec2(0),
                               i < colors.size() ? colors[i].ToVec4() : glm::vec4(1)};
    }
    scratchIndices_.clear();
    gpu.subMeshes.clear();
    for (size_t subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const auto& triangles = mesh.Triangles(subMesh);
        gpu.subMeshes.emplace_back(static_cast<uint32_t>(scratchIndices_.size()), static_cast<uint32_t>(triangles.size()));
        scratchIndices_.insert(scratchIndices_.end(), triangles.begin(), triangles.end());
    }
    gpu.geometry.Upload(scratchVertices_, scratchIndices_, false);
    gpu.version = mesh.Version();
    ++uploads_;
}

}  // namespace engine::gl
