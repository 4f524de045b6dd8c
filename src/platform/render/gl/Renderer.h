#pragma once

#include <memory>
#include <span>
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
    /// One sub-mesh of one renderer. Draws in a row with the same program, material, mesh and sub-mesh go out as
    /// one instanced draw; the shadow pass leaves program and material null.
    struct MeshDraw {
        const ShadedProgram* program;
        const Material* material;
        const GpuMesh* mesh;
        uint32_t subMesh;
        /// Sort keys that stay the same from run to run: the program's place, the material's and mesh's ids.
        size_t programOrder;
        uint64_t materialOrder;
        uint64_t meshOrder;
        /// From the camera to the bounds' centre, for back-to-front order.
        float distance;
        const glm::mat4* model;

        bool SameBatch(const MeshDraw& other) const;
        /// Grouped by program, then material, then mesh, so that each changes as seldom as it can.
        static bool StateOrder(const MeshDraw& a, const MeshDraw& b);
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
    /// Draws each batch of `draws`, whose instances start at `firstInstance` of the uploaded ones.
    void DrawBatches(std::span<const MeshDraw> draws, uint32_t firstInstance, const ViewUniforms& view,
                     RenderStats& stats);
    /// Adds the instances of `draws`, in their order, to the ones the next upload sends.
    void AppendInstances(std::span<const MeshDraw> draws);
    void DrawBillboards(World& world, const Camera& camera, const ViewUniforms& view, RenderStats& stats);
    void DrawOverlay(const Batch2D& overlay, RenderStats& stats);
    const ShadedProgram& ProgramFor(const ShaderInfo& shader) const;
    /// The program's place among the mesh programs.
    size_t ProgramOrder(const ShadedProgram& program) const;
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
    std::vector<MeshDraw> opaque_;
    std::vector<MeshDraw> transparent_;
    std::vector<MeshDraw> shadowCasters_;
    std::vector<GpuInstance> instances_;
    InstanceBuffer instanceBuffer_;
    /// One instance at the origin, for the billboards and the overlay, whose vertices are in world or screen space.
    InstanceBuffer identity_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TextLabel3D*> labels_;
    std::vector<GpuVertex> overlayVertices_;
};

}  // namespace engine::gl
