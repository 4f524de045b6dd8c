#include "platform/render/gl/Renderer.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ShadowFit.h"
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
    view.ambientSky = Rgb(settings.ambientLight) * settings.ambientIntensity;
    view.ambientGround = Rgb(settings.ambientGroundColor) * settings.ambientIntensity;
    view.fogColor = Rgb(settings.fogColor);
    view.fogDensity = settings.fog ? std::max(settings.fogDensity, 0.0f) : 0.0f;
    return view;
}

// Where the sky meets the ground: the fog colour, so that fogged distance and sky are one colour.
Color HorizonColor(const Camera& camera, const RenderSettings& settings) {
    return settings.fog ? settings.fogColor : camera.backgroundColor;
}

// Maps clip space (-1 to 1) onto texture coordinates and depth (0 to 1).
const glm::mat4 kClipToTexture =
    glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));

bool CastsShadows(const Light* sun, const RenderSettings& settings) {
    return sun != nullptr && sun->shadows && sun->shadowStrength > 0 && settings.shadowDistance > 0;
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

uint64_t OrderOf(const Object& object) {
    return uint64_t{object.Id().index} << 32 | object.Id().generation;
}

/// Calls `visit` with the first draw, its index and the length of every run of draws that share a batch.
template <class Draws, class Visit>
void ForEachBatch(const Draws& draws, Visit&& visit) {
    for (size_t start = 0; start < draws.size();) {
        size_t end = start + 1;
        while (end < draws.size() && draws[end].SameBatch(draws[start])) ++end;
        visit(draws[start], static_cast<uint32_t>(start), static_cast<uint32_t>(end - start));
        start = end;
    }
}

template <class T>
void SortFarthestFirst(std::vector<T*>& items, glm::vec3 eye) {
    std::sort(items.begin(), items.end(), [eye](const T* a, const T* b) {
        return glm::distance(a->GetTransform().Position(), eye) > glm::distance(b->GetTransform().Position(), eye);
    });
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(int samples, int shadowResolution) {
    Programs programs;
    for (const ShaderInfo& shader : Shaders::All()) {
        std::string_view defines;
        if (shader.name == Shaders::LitTransparent) defines = "#define TRANSPARENT\n";
        if (shader.name == Shaders::Road) defines = "#define ROAD_MARKINGS\n";
        if (shader.name == Shaders::Ground) defines = "#define GROUND_BANDS\n";
        programs.meshes.push_back(
            ShadedProgram::Build(shader, shader.lit ? kLitFragmentSource : kUnlitFragmentSource, defines));
        if (!programs.meshes.back()) return nullptr;
    }
    programs.unlitAlpha =
        ShadedProgram::Build(*Shaders::Find(Shaders::Unlit), kUnlitFragmentSource, "#define ALPHA_TEXTURE\n");
    programs.sky = Program::Build("sky", kSkyVertexSource, kSkyFragmentSource);
    programs.shadows = ShadowMap::Create(shadowResolution);
    if (!programs.unlitAlpha || !programs.sky || !programs.shadows) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(samples, std::move(programs)));
}

Renderer::Renderer(int samples, Programs programs) : target_(samples), programs_(std::move(programs)) {
    glGenVertexArrays(1, &emptyVertexArray_);
    const GpuInstance origin = GpuInstance::At(glm::mat4(1));
    identity_.Upload({&origin, 1});
}

bool Renderer::MeshDraw::SameBatch(const MeshDraw& other) const {
    return program == other.program && material == other.material && mesh == other.mesh && subMesh == other.subMesh;
}

bool Renderer::MeshDraw::StateOrder(const MeshDraw& a, const MeshDraw& b) {
    return std::tie(a.programOrder, a.materialOrder, a.meshOrder, a.subMesh) <
           std::tie(b.programOrder, b.materialOrder, b.meshOrder, b.subMesh);
}

Renderer::~Renderer() { glDeleteVertexArrays(1, &emptyVertexArray_); }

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
    for (const Camera* camera : cameras_) DrawCamera(world, *camera, sun, settings, stats);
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

void Renderer::DrawCamera(World& world, const Camera& camera, const Light* sun, const RenderSettings& settings,
                          RenderStats& stats) {
    ViewUniforms view = ViewFor(camera, sun, settings);
    CollectRenderers(world, camera);
    if (CastsShadows(sun, settings)) DrawShadows(camera, *sun, settings, view, stats);
    target_.Bind();
    const Rect pixels = camera.PixelRect();
    glViewport(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(pixels.width),
               static_cast<GLsizei>(pixels.height));
    Clear(camera, settings);
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, programs_.shadows->Texture());
    glActiveTexture(GL_TEXTURE0);
    DrawMeshes(view, stats);
    DrawBillboards(world, camera, view, stats);
}

void Renderer::CollectRenderers(World& world, const Camera& camera) {
    renderers_.clear();
    world.FindObjectsOfType(renderers_);
    std::erase_if(renderers_, [&](const MeshRenderer* renderer) {
        const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
        return filter == nullptr || filter->SharedMesh() == nullptr || !renderer->IsEnabled() ||
               !OnLayer(*renderer, camera);
    });
}

void Renderer::DrawShadows(const Camera& camera, const Light& sun, const RenderSettings& settings,
                           ViewUniforms& view, RenderStats& stats) {
    const ShadowMap& map = *programs_.shadows;
    const ShadowProjection fit =
        FitShadowProjection(camera, sun.Direction(), settings.shadowDistance, map.Resolution());
    shadowCasters_.clear();
    for (const MeshRenderer* renderer : renderers_) {
        if (!renderer->castShadows) continue;
        const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->SharedMesh();
        const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        if (!InView(fit.viewProjection, mesh.GetBounds().Transformed(model))) continue;
        const GpuMesh& gpu = resources_.MeshFor(mesh);
        for (uint32_t subMesh = 0; subMesh < gpu.subMeshes.size(); ++subMesh) {
            const Material* material = renderer->SharedMaterial(subMesh);
            // Effects and fading objects cast nothing.
            if (material == nullptr || !material->Shader().lit || material->Shader().transparent) continue;
            shadowCasters_.push_back({nullptr, nullptr, &gpu, subMesh, 0, 0, OrderOf(mesh), 0, &model});
        }
    }
    std::sort(shadowCasters_.begin(), shadowCasters_.end(), MeshDraw::StateOrder);
    instances_.clear();
    AppendInstances(shadowCasters_);
    instanceBuffer_.Upload(instances_);
    map.Begin(fit.viewProjection);
    ForEachBatch(shadowCasters_, [&](const MeshDraw& draw, uint32_t start, uint32_t instances) {
        const auto [first, count] = draw.mesh->subMeshes[draw.subMesh];
        draw.mesh->geometry.Draw(first, count, instanceBuffer_.Range(start, instances));
        ++stats.shadowDrawCalls;
    });
    map.End();
    view.shadowMatrix = kClipToTexture * fit.viewProjection;
    view.shadowStrength = std::clamp(sun.shadowStrength, 0.0f, 1.0f);
    view.shadowTexel = fit.texelSize;
    view.shadowDistance = settings.shadowDistance;
}

void Renderer::Clear(const Camera& camera, const RenderSettings& settings) const {
    if (camera.clearFlags == CameraClear::Nothing) return;
    const Rect pixels = camera.PixelRect();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), static_cast<GLsizei>(pixels.width),
              static_cast<GLsizei>(pixels.height));
    glDepthMask(GL_TRUE);
    const Color background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_DEPTH_BUFFER_BIT | (camera.clearFlags == CameraClear::SolidColor ? GL_COLOR_BUFFER_BIT : 0));
    glDisable(GL_SCISSOR_TEST);
    if (camera.clearFlags == CameraClear::Sky) DrawSky(camera, settings);
}

void Renderer::DrawSky(const Camera& camera, const RenderSettings& settings) const {
    const Program& sky = *programs_.sky;
    sky.Use();
    const glm::mat4 inverse = glm::inverse(camera.ViewProjectionMatrix());
    const glm::vec3 eye = camera.GetTransform().Position();
    const glm::vec3 horizon = Rgb(HorizonColor(camera, settings));
    const glm::vec3 top = Rgb(settings.skyColor);
    glUniformMatrix4fv(sky.Location("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(sky.Location("uCameraPosition"), 1, &eye[0]);
    glUniform3fv(sky.Location("uHorizonColor"), 1, &horizon[0]);
    glUniform3fv(sky.Location("uSkyColor"), 1, &top[0]);
    UseBlending(false);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the triangle turns counter-clockwise
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawMeshes(const ViewUniforms& view, RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    for (const MeshRenderer* renderer : renderers_) {
        const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->SharedMesh();
        const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        const Bounds bounds = mesh.GetBounds().Transformed(model);
        if (!InView(view.viewProjection, bounds)) continue;
        const GpuMesh& gpu = resources_.MeshFor(mesh);
        ++stats.meshes;
        for (uint32_t subMesh = 0; subMesh < gpu.subMeshes.size(); ++subMesh) {
            const Material* material = renderer->SharedMaterial(subMesh);
            if (material == nullptr) continue;
            const ShadedProgram& program = ProgramFor(material->Shader());
            const MeshDraw draw{&program,
                                material,
                                &gpu,
                                subMesh,
                                ProgramOrder(program),
                                OrderOf(*material),
                                OrderOf(mesh),
                                glm::distance(bounds.center, view.cameraPosition),
                                &model};
            (material->Shader().transparent ? transparent_ : opaque_).push_back(draw);
        }
    }
    std::sort(opaque_.begin(), opaque_.end(), MeshDraw::StateOrder);
    std::sort(transparent_.begin(), transparent_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
    instances_.clear();
    AppendInstances(opaque_);
    AppendInstances(transparent_);
    instanceBuffer_.Upload(instances_);

    UseBlending(false);
    glEnable(GL_CULL_FACE);
    DrawBatches(opaque_, 0, view, stats);
    UseBlending(true);
    DrawBatches(transparent_, static_cast<uint32_t>(opaque_.size()), view, stats);
}

void Renderer::AppendInstances(std::span<const MeshDraw> draws) {
    for (const MeshDraw& draw : draws) instances_.push_back(GpuInstance::At(*draw.model));
}

void Renderer::DrawBatches(std::span<const MeshDraw> draws, uint32_t firstInstance, const ViewUniforms& view,
                           RenderStats& stats) {
    const ShadedProgram* program = nullptr;
    const Material* material = nullptr;
    ForEachBatch(draws, [&](const MeshDraw& draw, uint32_t start, uint32_t instances) {
        if (draw.program != program) {
            program = draw.program;
            program->Use(view);
            material = nullptr;
        }
        if (draw.material != material) {
            material = draw.material;
            program->SetMaterial(material, resources_, resources_.White());
        }
        const auto [first, count] = draw.mesh->subMeshes[draw.subMesh];
        draw.mesh->geometry.Draw(first, count, instanceBuffer_.Range(firstInstance + start, instances));
        ++stats.drawCalls;
        stats.triangles += count / 3 * instances;
    });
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
        const ShadedProgram& program = range.font != nullptr ? *programs_.unlitAlpha : Unlit();
        program.Use(view);
        program.SetMaterial(nullptr, resources_,
                            range.font != nullptr ? resources_.FontAtlas(*range.font) : resources_.SoftDisc());
        billboardGeometry_.Draw(range.firstIndex, range.indexCount, identity_.Range(0, 1));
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
        const ShadedProgram& program = text ? *programs_.unlitAlpha : Unlit();
        const GLuint texture = text                            ? resources_.FontAtlas(*range.source.font)
                               : range.source.texture != nullptr ? resources_.TextureFor(*range.source.texture)
                                                                 : resources_.White();
        program.Use(view);
        program.SetMaterial(nullptr, resources_, texture);
        overlayGeometry_.Draw(range.firstIndex, range.indexCount, identity_.Range(0, 1));
        ++stats.drawCalls;
    }
    glEnable(GL_DEPTH_TEST);
}

const ShadedProgram& Renderer::ProgramFor(const ShaderInfo& shader) const {
    for (const std::unique_ptr<ShadedProgram>& program : programs_.meshes) {
        if (&program->Shader() == &shader) return *program;
    }
    return *programs_.meshes.front();
}

size_t Renderer::ProgramOrder(const ShadedProgram& program) const {
    for (size_t i = 0; i < programs_.meshes.size(); ++i) {
        if (programs_.meshes[i].get() == &program) return i;
    }
    return programs_.meshes.size();
}

const ShadedProgram& Renderer::Unlit() const { return ProgramFor(*Shaders::Find(Shaders::Unlit)); }

}  // namespace engine::gl
