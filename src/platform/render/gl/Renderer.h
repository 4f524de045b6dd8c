#pragma once

#include <memory>
#include <vector>

#include "platform/render/Batch2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/Billboards.h"
#include "platform/render/gl/FrameTarget.h"
#include "platform/render/gl/GpuResources.h"
#include "platform/render/gl/ShadedProgram.h"
#include "platform/render/gl/ShadowMap.h"

namespace engine {
class World;
}

namespace engine::gl {

/// Draws a world's cameras and the overlay into the frame target. Lives only while a GL context is current.
class Renderer {
public:
    /// Null (logged) when the built-in shaders do not build. `shadowResolution` is the side of the shadow map.
    static std::unique_ptr<Renderer> Create(int samples, int shadowResolution);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world, const RenderSettings& settings, const Batch2D& overlay, RenderStats& stats);
    void Present(int windowWidth, int windowHeight) const { target_.Present(windowWidth, windowHeight); }
    void Read(Image& out) const { target_.Read(out); }

private:
    struct Programs {
        /// One per built-in shader, in the library's order.
        std::vector<std::unique_ptr<ShadedProgram>> meshes;
        /// Unlit, reading a one-channel atlas as alpha: text.
        std::unique_ptr<ShadedProgram> unlitAlpha;
        std::unique_ptr<Program> sky;
        std::unique_ptr<ShadowMap> shadows;
    };
    struct TransparentDraw {
        float distance;
        const GpuMesh* mesh;
        size_t subMesh;
        const Material* material;
        glm::mat4 model;
    };

    Renderer(int samples, Programs programs);
    /// The settings' sun when it is on, else the first enabled light.
    const Light* FindSun(World& world, const RenderSettings& settings);
    void DrawCamera(World& world, const Camera& camera, const Light* sun, const RenderSettings& settings,
                    RenderStats& stats);
    /// The renderers the camera can draw: enabled, with a mesh, on its layers.
    void CollectRenderers(World& world, const Camera& camera);
    /// Draws the sun's depth around the camera's view and fills in the view's shadow terms.
    void DrawShadows(const Camera& camera, const Light& sun, const RenderSettings& settings, ViewUniforms& view,
                     RenderStats& stats);
    void Clear(const Camera& camera, const RenderSettings& settings) const;
    void DrawSky(const Camera& camera, const RenderSettings& settings) const;
    void DrawMeshes(const ViewUniforms& view, RenderStats& stats);
    void DrawTransparent(const ViewUniforms& view, RenderStats& stats);
    void DrawBillboards(World& world, const Camera& camera, const ViewUniforms& view, RenderStats& stats);
    void DrawOverlay(const Batch2D& overlay, RenderStats& stats);
    const ShadedProgram& ProgramFor(const ShaderInfo& shader) const;
    const ShadedProgram& Unlit() const;

    FrameTarget target_;
    GpuResources resources_;
    Programs programs_;
    Geometry billboardGeometry_;
    Geometry overlayGeometry_;
    /// Bound while the sky's buffer-less triangle is drawn (a core context draws nothing without one).
    GLuint emptyVertexArray_ = 0;
    Billboards billboards_;
    // Reused every frame so that drawing does not allocate once the scene settles.
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<TransparentDraw> transparent_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TextLabel3D*> labels_;
    std::vector<GpuVertex> overlayVertices_;
};

}  // namespace engine::gl
