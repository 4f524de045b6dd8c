#include "platform/render/gl/Renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

glm::vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }

ViewUniforms ViewFor(const Camera& camera, const Light* sun, const RenderSettings& settings) {
    ViewUniforms view;
    view.viewProjection = camera.ViewProjectionMatrix();
    view.cameraPosition = camera.GetTransform().Position();
    if (sun != nullptr) {
        view.lightDirection = sun->Direction();
        view.lightColor = Rgb(sun->color) * sun->intensity;
    }
    view.ambient = Rgb(settings.ambientLight) * settings.ambientIntensity;
    view.fogColor = Rgb(settings.fogColor);
    view.fogDensity = settings.fog ? std::max(settings.fogDensity, 0.0f) : 0.0f;
    return view;
}

// True unless the box lies wholly outside one of the six planes of the view volume.
bool InView(const glm::mat4& viewProjection, const Bounds& bounds) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            const glm::vec4 plane = rows[3] + sign * rows[axis];
            const float reach = glm::dot(glm::abs(glm::vec3(plane)), bounds.extents);
            if (glm::dot(glm::vec3(plane), bounds.center) + plane.w + reach < 0) return false;
        }
    }
    return true;
}

bool OnLayer(const Component& component, const Camera& camera) {
    return (camera.cullingMask >> (component.GetSceneObject().Layer() & 31) & 1u) != 0;
}

void UseBlending(bool blend) {
    if (blend) {
        glEnable(GL_BLEND);
        // Alpha keeps the opaque 1 of the background, so a read-back frame is opaque wherever it was cleared.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(blend ? GL_FALSE : GL_TRUE);
}

template <class T>
void SortFarthestFirst(std::vector<T*>& items, glm::vec3 eye) {
    std::sort(items.begin(), items.end(), [eye](const T* a, const T* b) {
        return glm::distance(a->GetTransform().Position(), eye) > glm::distance(b->GetTransform().Position(), eye);
    });
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(int samples) {
    Programs programs;
    programs.lit = ShadedProgram::Build(*Shaders::Find(Shaders::Lit), kLitFragmentSource, "");
    programs.litTransparent =
        ShadedProgram::Build(*Shaders::Find(Shaders::LitTransparent), kLitFragmentSource, "#define TRANSPARENT\n");
    programs.unlit = ShadedProgram::Build(*Shaders::Find(Shaders::Unlit), kUnlitFragmentSource, "");
    programs.unlitAlpha =
        ShadedProgram::Build(*Shaders::Find(Shaders::Unlit), kUnlitFragmentSource, "#define ALPHA_TEXTURE\n");
    if (!programs.lit || !programs.litTransparent || !programs.unlit || !programs.unlitAlpha) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(samples, std::move(programs)));
}

Renderer::Renderer(int samples, Programs programs) : target_(samples), programs_(std::move(programs)) {}

void Renderer::Render(World& world, const RenderSettings& settings, const Batch2D& overlay, RenderStats& stats) {
    stats = {};
    resources_.Sweep();
    const Application& application = world.GetApplication();
    target_.Resize(application.screenWidth, application.screenHeight);
    target_.Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the left-handed world's front faces turn clockwise on screen
    glCullFace(GL_BACK);

    cameras_.clear();
    world.FindObjectsOfType(cameras_);
    std::erase_if(cameras_, [](const Camera* camera) { return !camera->IsEnabled(); });
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    const Light* sun = FindSun(world, settings);
    for (const Camera* camera : cameras_) DrawCamera(world, *camera, ViewFor(*camera, sun, settings), stats);
    DrawOverlay(overlay, stats);
    target_.Resolve();
    stats.cameras = cameras_.size();
    stats.meshUploads = resources_.TakeUploadCount();
}

const Light* Renderer::FindSun(World& world, const RenderSettings& settings) {
    if (const Light* sun = settings.sun.Get(); sun != nullptr && sun->IsActiveAndEnabled()) return sun;
    lights_.clear();
    world.FindObjectsOfType(lights_);
    const auto enabled = std::find_if(lights_.begin(), lights_.end(), [](const Light* light) { return light->IsEnabled(); });
    return enabled != lights_.end() ? *enabled : nullptr;
}

void Renderer::DrawCamera(World& world, const Camera& camera, const ViewUniforms& view, RenderStats& stats) {
    const Rect pixels = camera.PixelRect();
    const auto x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
    const auto width = static_cast<GLsizei>(pixels.width), height = static_cast<GLsizei>(pixels.height);
    glViewport(x, y, width, height);
    if (camera.clearFlags != CameraClear::Nothing) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        glDepthMask(GL_TRUE);
        const Color background = camera.backgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_DEPTH_BUFFER_BIT | (camera.clearFlags == CameraClear::SolidColor ? GL_COLOR_BUFFER_BIT : 0));
        glDisable(GL_SCISSOR_TEST);
    }
    DrawMeshes(world, camera, view, stats);
    DrawTransparent(view, stats);
    DrawBillboards(world, camera, view, stats);
}

void Renderer::DrawMeshes(World& world, const Camera& camera, const ViewUniforms& view, RenderStats& stats) {
    UseBlending(false);
    glEnable(GL_CULL_FACE);
    renderers_.clear();
    transparent_.clear();
    world.FindObjectsOfType(renderers_);
    const ShadedProgram* current = nullptr;
    for (const MeshRenderer* renderer : renderers_) {
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        const Mesh* mesh = filter != nullptr ? filter->SharedMesh() : nullptr;
        if (mesh == nullptr || !renderer->IsEnabled() || !OnLayer(*renderer, camera)) continue;
        const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        const Bounds bounds = mesh->GetBounds().Transformed(model);
        if (!InView(view.viewProjection, bounds)) continue;
        const GpuMesh& gpu = resources_.MeshFor(*mesh);
        ++stats.meshes;
        for (size_t subMesh = 0; subMesh < gpu.subMeshes.size(); ++subMesh) {
            const Material* material = renderer->SharedMaterial(subMesh);
            if (material == nullptr) continue;
            if (material->Shader().transparent) {
                transparent_.push_back(
                    {glm::distance(bounds.center, view.cameraPosition), &gpu, subMesh, material, model});
                continue;
            }
            const ShadedProgram& program = ProgramFor(material->Shader());
            if (&program != current) program.Use(view);
            current = &program;
            program.SetModel(model);
            program.SetMaterial(material, resources_, resources_.White());
            gpu.geometry.Draw(gpu.subMeshes[subMesh].first, gpu.subMeshes[subMesh].second);
            ++stats.drawCalls;
            stats.triangles += gpu.subMeshes[subMesh].second / 3;
        }
    }
}

void Renderer::DrawTransparent(const ViewUniforms& view, RenderStats& stats) {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentDraw& a, const TransparentDraw& b) { return a.distance > b.distance; });
    UseBlending(true);
    for (const TransparentDraw& draw : transparent_) {
        const ShadedProgram& program = ProgramFor(draw.material->Shader());
        program.Use(view);
        program.SetModel(draw.model);
        program.SetMaterial(draw.material, resources_, resources_.White());
        const auto [first, count] = draw.mesh->subMeshes[draw.subMesh];
        draw.mesh->geometry.Draw(first, count);
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
}

void Renderer::DrawBillboards(World& world, const Camera& camera, const ViewUniforms& view, RenderStats& stats) {
    const Transform& eye = camera.GetTransform();
    particleSystems_.clear();
    labels_.clear();
    world.FindObjectsOfType(particleSystems_);
    world.FindObjectsOfType(labels_);
    std::erase_if(particleSystems_, [&](const ParticleSystem* system) {
        return !system->IsEnabled() || system->Particles().empty() || !OnLayer(*system, camera);
    });
    std::erase_if(labels_, [&](const TextLabel3D* label) { return !label->IsEnabled() || !OnLayer(*label, camera); });
    SortFarthestFirst(particleSystems_, eye.Position());
    SortFarthestFirst(labels_, eye.Position());

    billboards_.Clear();
    for (const ParticleSystem* system : particleSystems_) {
        billboards_.AddParticles(*system, eye.Right(), eye.Up());
        stats.particles += system->Particles().size();
    }
    for (const TextLabel3D* label : labels_) billboards_.AddLabel(*label, eye.Right(), eye.Up());
    stats.labels += labels_.size();
    if (billboards_.Indices().empty()) return;

    billboardGeometry_.Upload(billboards_.Vertices(), billboards_.Indices(), true);
    UseBlending(true);
    glDisable(GL_CULL_FACE);
    for (const Billboards::Range& range : billboards_.Ranges()) {
        const ShadedProgram& program = range.font != nullptr ? *programs_.unlitAlpha : *programs_.unlit;
        program.Use(view);
        program.SetModel(glm::mat4(1));
        program.SetMaterial(nullptr, resources_,
                            range.font != nullptr ? resources_.FontAtlas(*range.font) : resources_.SoftDisc());
        billboardGeometry_.Draw(range.firstIndex, range.indexCount);
        ++stats.drawCalls;
    }
}

void Renderer::DrawOverlay(const Batch2D& overlay, RenderStats& stats) {
    if (overlay.Empty()) return;
    overlayVertices_.clear();
    for (const Vertex2D& vertex : overlay.Vertices()) {
        overlayVertices_.push_back({glm::vec3(vertex.position, 0), {0, 0, -1}, vertex.uv, vertex.color.ToVec4()});
    }
    overlayGeometry_.Upload(overlayVertices_, overlay.Indices(), true);
    glViewport(0, 0, target_.Width(), target_.Height());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    UseBlending(true);
    ViewUniforms view;
    view.viewProjection = glm::ortho(0.0f, static_cast<float>(target_.Width()), 0.0f,
                                     static_cast<float>(target_.Height()), -1.0f, 1.0f);
    for (const Batch2D::Range& range : overlay.Ranges()) {
        const bool text = range.source.font != nullptr;
        const ShadedProgram& program = text ? *programs_.unlitAlpha : *programs_.unlit;
        const GLuint texture = text                            ? resources_.FontAtlas(*range.source.font)
                               : range.source.texture != nullptr ? resources_.TextureFor(*range.source.texture)
                                                                 : resources_.White();
        program.Use(view);
        program.SetModel(glm::mat4(1));
        program.SetMaterial(nullptr, resources_, texture);
        overlayGeometry_.Draw(range.firstIndex, range.indexCount);
        ++stats.drawCalls;
    }
    glEnable(GL_DEPTH_TEST);
}

const ShadedProgram& Renderer::ProgramFor(const ShaderInfo& shader) const {
    if (!shader.lit) return *programs_.unlit;
    return shader.transparent ? *programs_.litTransparent : *programs_.lit;
}

}  // namespace engine::gl
