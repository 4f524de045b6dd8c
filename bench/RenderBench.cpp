// Drawing cost on the software GL driver (llvmpipe) through SDL's off-screen driver: frames per second of a
// 1280x720 frame with many lit meshes and particles, lit meshes beside a plain GL program drawing the same, and
// the cost of rewriting a deformable mesh and sending it to the GPU again (a stone being dented).
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <epoxy/gl.h>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/render/gl/GpuResources.h"
#include "platform/window/WindowedLoop.h"
#include "PlainBaseline.h"
#include "support/AllocationCounter.h"

namespace {

// A 1280x720 world drawn off screen; false when no GL context can be made here.
bool PrepareWorld(engine::World& world) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The size must match the 1280 x 720 written out in PlainLitMeshes, or the two sides of
    // BM_LitMeshes would fill different numbers of pixels.
    world.GetApplication().screenWidth = 1280;
    world.GetApplication().screenHeight = 720;
    // On failure the camera and sun are not created, and callers have to stop before their first
    // GL call, since there is no context to take it.
    if (!engine::AttachOffscreenGraphics(world)) return false;
    engine::SceneObject& eye = world.CreateSceneObject("camera");
    eye.GetTransform().SetPosition({0, 14, -22});
    eye.GetTransform().LookAt({0, 0, 8});
    eye.AddComponent<engine::Camera>();
    // BM_LitMeshes looks this light and the camera up again by type, so it relies on the scene
    // holding one of each.
    world.CreateSceneObject("sun").AddComponent<engine::Light>().GetTransform().SetEulerAngles({45, 40, 0});
    engine::RenderSettings::Of(world).fog = true;
    return true;
}

// Rows of 25 run along x from -19 to 19.4, 1.6 apart. i / 25 is divided as integers before the
// cast, so a whole row shares one z: i = 27 gives x = 2 * 1.6 - 19 = -15.8 and z = 1.6.
// PlainLitMeshes calls this too, which keeps both sides' layouts the same.
glm::vec3 GridPosition(int i) { return {static_cast<float>(i % 25) * 1.6f - 19, 0, static_cast<float>(i / 25) * 1.6f}; }

// `count` meshes on a grid in view: boxes and faceted stones (returned in that order), five materials.
std::array<const engine::Mesh*, 2> AddMeshes(engine::World& world, int count) {
    engine::Mesh& box = world.CreateAsset<engine::Mesh>("box");
    engine::MeshPrimitives::Box(box);
    engine::Mesh& stone = world.CreateAsset<engine::Mesh>("stone");
    engine::MeshPrimitives::Icosphere(stone, {0.5f, 1, 0.15f, 1, true});
    std::vector<engine::Material*> materials;
    for (int i = 0; i < 5; ++i) {
        materials.push_back(&world.CreateAsset<engine::Material>("material"));
        // Red rises and blue falls with i, from (0, 0.6, 1) for the first material to (0.8, 0.6,
        // 0.2) for the fifth.
        materials.back()->SetMainColor({0.2f * static_cast<float>(i), 0.6f, 1 - 0.2f * static_cast<float>(i), 1});
    }
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = world.CreateSceneObject("mesh");
        object.GetTransform().SetPosition(GridPosition(i));
        // Mesh goes by i % 2 and material by i % 5, so the pairing repeats every 10 objects and
        // each of the ten combinations turns up once in that span: i = 7 is a stone with material
        // 2. The PlainLitMeshes constructor repeats this rule in its group index, so the two must
        // change together.
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(i % 2 == 0 ? &box : &stone);
        object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(materials[static_cast<size_t>(i) % 5]);
    }
    return {&box, &stone};
}

// Four effects holding `count` living particles between them for the whole run.
void AddParticles(engine::World& world, int count) {
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& object = world.CreateSceneObject("effect");
        object.GetTransform().SetPosition({static_cast<float>(i) * 6 - 9, 3, 10});
        auto& effect = object.AddComponent<engine::ParticleSystem>();
        // With no steady emission and lifetimes of a million seconds, the particles from the
        // single Emit below are the only ones, and their number stays constant. At 1/60 s a frame
        // they would last 60 million frames.
        effect.emissionRate = 0;
        effect.shape = engine::ParticleShape::Sphere;
        effect.startSpeed = {0.05f, 0.2f};
        effect.startLifetime = {1e6f, 1e6f};
        effect.startSize = {0.3f, 0.6f};
        effect.maxParticles = count;
        // Integer division: 2000 gives 500 per effect, and a count that is not a multiple of 4
        // loses its remainder. With 0 the four effects still exist but hold nothing.
        effect.Emit(count / 4);
    }
}

void BM_Frame(benchmark::State& state) {
    engine::World world(BenchSettings());
    if (!PrepareWorld(world)) {
        state.SkipWithError("no GL 3.3 context through SDL's offscreen driver");
        return;
    }
    AddMeshes(world, static_cast<int>(state.range(0)));
    AddParticles(world, static_cast<int>(state.range(1)));
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);  // uploads and first-frame steps out of the way

    // Read after the warm-up frames, so that building the scene and the first uploads do not count
    // towards the per-frame figure.
    const long allocationsBefore = engine::testing::AllocationCount();
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        glFinish();  // the software driver draws asynchronously; count the whole frame
    }
    const double frames = static_cast<double>(state.iterations());
    // kIsRate divides the frame count by the measured time, which is wall time because of
    // UseRealTime below.
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - allocationsBefore) / frames;
}
// Meshes alone, particles alone, then both, so the combined cost can be set against its parts.
// Wall time is needed because work on the driver's own threads would not show in this thread's CPU
// time.
BENCHMARK(BM_Frame)
    ->ArgNames({"meshes", "particles"})
    ->Args({500, 0})
    ->Args({0, 2000})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// What a program without the engine would do to draw the same lit meshes: the same shaders and meshes, the
/// objects' matrices sent once a frame, and one instanced draw for each pair of mesh and material, into a
/// multisampled target of the same size, resolved at the end as the engine's is.
class PlainLitMeshes {
public:
    // Needs a current GL context, and the meshes in the order AddMeshes returns them: groups 0 to
    // 4 draw the first, groups 5 to 9 the second.
    PlainLitMeshes(const std::array<const engine::Mesh*, 2>& meshes, int count) {
        program_ = Link(engine::gl::kMeshVertexSource, engine::gl::kLitFragmentSource);
        for (const engine::Mesh* mesh : meshes) shapes_.push_back(Upload(*mesh));
        // The engine's grid: meshes alternate, materials go round five; group by both.
        for (int i = 0; i < count; ++i) {
            // i = 7 goes to group 1 * 5 + 2 = 7 and i = 12 to group 0 * 5 + 2 = 2. Frame undoes
            // this with group / 5 for the mesh and group % 5 for the material.
            groups_[static_cast<size_t>((i % 2) * 5 + i % 5)].push_back(GridPosition(i));
        }
        glGenBuffers(1, &instanceBuffer_);
        glGenFramebuffers(2, framebuffers_);
        glGenRenderbuffers(3, renderbuffers_);
        // Attach works on whichever framebuffer is bound, so each bind has to come before its
        // attachments. Colour and depth both take 4 samples, as attachments of one framebuffer
        // must agree on the sample count.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
        Attach(GL_COLOR_ATTACHMENT0, renderbuffers_[0], GL_RGBA8, 4);
        Attach(GL_DEPTH_ATTACHMENT, renderbuffers_[1], GL_DEPTH_COMPONENT24, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1]);
        // Zero samples gives ordinary single-sample storage, which the resolve needs as its
        // destination. It has no depth because only colour is copied into it.
        Attach(GL_COLOR_ATTACHMENT0, renderbuffers_[2], GL_RGBA8, 0);
    }
    // The GL context must still be current here. BM_LitMeshes declares its PlainLitMeshes after
    // the world, so it is destroyed first.
    ~PlainLitMeshes() {
        for (const Shape& shape : shapes_) {
            glDeleteVertexArrays(1, &shape.vertexArray);
            glDeleteBuffers(2, shape.buffers);
        }
        glDeleteBuffers(1, &instanceBuffer_);
        glDeleteRenderbuffers(3, renderbuffers_);
        glDeleteFramebuffers(2, framebuffers_);
        glDeleteProgram(program_);
    }

    /// Draws one frame; returns the draw calls made.
    int Frame(const glm::mat4& viewProjection, glm::vec3 eye) {
        // The engine draws on the same context between two calls, so the target, viewport, depth
        // test, culling and program are set again each time instead of being assumed from the last
        // call.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
        glViewport(0, 0, 1280, 720);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(glGetUniformLocation(program_, "uCameraPosition"), 1, glm::value_ptr(eye));
        glUniform3f(glGetUniformLocation(program_, "uLightColor"), 1, 1, 1);
        glUniform1f(glGetUniformLocation(program_, "uFogDensity"), 0.01f);
        // clear() keeps the capacity, so frames after the first refill memory that is already
        // there.
        instances_.clear();
        // Instances are written group by group, which makes each group one unbroken run in the
        // buffer that a single instanced draw can cover.
        for (const std::vector<glm::vec3>& group : groups_) {
            for (const glm::vec3& position : group) {
                const glm::mat4 model = glm::translate(glm::mat4(1), position);
                instances_.push_back({model, glm::transpose(glm::inverse(glm::mat3(model)))});
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Giving the buffer new storage each frame lets the driver avoid waiting for earlier draws
        // that may still read the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                     instances_.data(), GL_STREAM_DRAW);
        const GLint color = glGetUniformLocation(program_, "_Color");
        int draws = 0;
        // Index of the current group's first instance. With 500 objects each group holds 50, so
        // group 3 starts at 150.
        size_t first = 0;
        for (size_t group = 0; group < groups_.size(); ++group) {
            const Shape& shape = shapes_[group / 5];
            glBindVertexArray(shape.vertexArray);
            // GL 3.3 draws have no base instance, so the attribute pointers are moved to the
            // group's start instead. The vertex array must be bound first, because it is what
            // records those pointers.
            PointInstances(first);
            glUniform4f(color, 0.2f * static_cast<float>(group % 5), 0.6f, 1, 1);
            glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(groups_[group].size()));
            first += groups_[group].size();
            ++draws;
        }
        // Blitting from a multisampled to a single-sample framebuffer averages the samples. Source
        // and destination rectangles must be the same size for such a resolve.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers_[0]);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[1]);
        glBlitFramebuffer(0, 0, 1280, 720, 0, 0, 1280, 720, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return draws;
    }

private:
    // Twelve packed floats, 48 bytes. The order and sizes have to match the component list in
    // Upload.
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // The model matrix takes 64 bytes and the normal matrix the next 36, 100 in all.
    // PointInstances computes its offsets from this layout.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix;
    };
    // buffers[0] holds the vertices and buffers[1] the indices.
    struct Shape {
        GLuint vertexArray = 0;
        GLuint buffers[2] = {0, 0};
        GLsizei indexCount = 0;
    };

    static void Attach(GLenum attachment, GLuint renderbuffer, GLenum format, int samples) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, 1280, 720);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
    }

    static GLuint Link(std::string_view vertex, std::string_view fragment) {
        const GLuint program = glCreateProgram();
        for (const auto& [stage, body] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            // GLSL wants the version directive ahead of any other code, so it is put in front of
            // the body.
            const std::string source = "#version 330 core\n" + std::string(body);
            const char* text = source.c_str();
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            // A shader still attached is only marked for deletion, and goes when the program is
            // deleted in the destructor.
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        return program;
    }

    static Shape Upload(const engine::Mesh& mesh) {
        std::vector<Vertex> vertices;
        for (size_t i = 0; i < mesh.Vertices().size(); ++i) {
            // Missing normals or texture coordinates become zero, and every vertex is white, so
            // the layout is the same for every mesh.
            vertices.push_back({mesh.Vertices()[i], i < mesh.Normals().size() ? mesh.Normals()[i] : glm::vec3(0),
                                i < mesh.Uvs().size() ? mesh.Uvs()[i] : glm::vec2(0), glm::vec4(1)});
        }
        const std::vector<uint32_t>& indices = mesh.Triangles(0);
        Shape shape;
        shape.indexCount = static_cast<GLsizei>(indices.size());
        glGenVertexArrays(1, &shape.vertexArray);
        glGenBuffers(2, shape.buffers);
        glBindVertexArray(shape.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, shape.buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        // The element buffer binding is stored in the bound vertex array, which is why Frame binds
        // only the vertex array before drawing.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        // Floats per attribute at locations 0 to 3, giving byte offsets 0, 12, 24 and 32.
        const GLint components[] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint location = 0; location < 4; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components[location], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
            offset += static_cast<size_t>(components[location]) * sizeof(float);
        }
        // A matrix attribute takes one location per column, so 4 + 3 columns fill locations 4 to
        // 10. Divisor 1 advances them once per instance instead of per vertex; their pointers are
        // left to PointInstances.
        for (GLuint location = 4; location < 11; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        return shape;
    }

    /// Points the instance attributes (model columns at 4 to 7, normal-matrix columns at 8 to 10) at `first`.
    void PointInstances(size_t first) const {
        // glVertexAttribPointer captures the buffer bound at the time of the call, so this bind
        // must come first.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // For first = 50 the base is 5000 bytes, and model column 2 then starts at 5000 + 32 =
        // 5032.
        const size_t base = first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        }
        for (GLuint column = 0; column < 3; ++column) {
            glVertexAttribPointer(8 + column, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + sizeof(glm::mat4) + column * 3 * sizeof(float)));
        }
    }

    GLuint program_ = 0;
    std::vector<Shape> shapes_;
    // The boxes in each of the five materials, then the stones in the same five.
    std::array<std::vector<glm::vec3>, 10> groups_;
    std::vector<Instance> instances_;
    GLuint instanceBuffer_ = 0;
    /// The multisampled target and the one it resolves into.
    GLuint framebuffers_[2] = {0, 0};
    // Multisampled colour, multisampled depth, then the resolved colour.
    GLuint renderbuffers_[3] = {0, 0, 0};
};

/// Seconds of this thread's CPU time `work` takes.
template <class Work>
double ThreadCpuSecondsOf(Work&& work) {
    // This clock advances only while the calling thread runs, so neither the driver's worker
    // threads nor time spent blocked is counted.
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

// `count` lit meshes without shadows or particles, beside the plain program above drawing the same; the time
// includes the software driver finishing the frame.
void BM_LitMeshes(benchmark::State& state) {
    engine::World world(BenchSettings());
    if (!PrepareWorld(world)) {
        state.SkipWithError("no GL 3.3 context through SDL's offscreen driver");
        return;
    }
    const auto count = static_cast<int>(state.range(0));
    const auto meshes = AddMeshes(world, count);
    engine::Light* sun = world.FindObjectOfType<engine::Light>();
    // The plain program has no shadow pass, so the engine's is switched off, and before the
    // warm-up so that the warmed frames are like the measured ones.
    sun->shadows = false;
    engine::RenderSettings::Of(world).fog = false;
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
    const engine::Camera& camera = *world.FindObjectOfType<engine::Camera>();
    PlainLitMeshes plain(meshes, count);
    int plainDraws = 0;
    double engineCpu = 0;
    double plainCpu = 0;
    // On each side the outer timer takes wall time including glFinish, while the inner one takes
    // the thread's CPU time without it. Finishing inside both parts also keeps one side's pending
    // drawing from running into the other's measurement.
    bench::CompareWithPlain(
        state,
        [&] {
            return bench::SecondsOf([&] {
                engineCpu += ThreadCpuSecondsOf([&] { world.Frame(1.0f / 60.0f); });
                glFinish();
            });
        },
        [&] {
            return bench::SecondsOf([&] {
                plainCpu += ThreadCpuSecondsOf(
                    [&] { plainDraws = plain.Frame(camera.ViewProjectionMatrix(), camera.GetTransform().Position()); });
                glFinish();
            });
        });
    // What the frame costs the calling thread before it waits for the driver.
    state.counters["cpu_per_frame"] = benchmark::Counter(engineCpu, benchmark::Counter::kAvgIterations);
    state.counters["plain_cpu_per_frame"] = benchmark::Counter(plainCpu, benchmark::Counter::kAvgIterations);
    const engine::RenderStats& stats = engine::RenderSystem::Of(world).Stats();
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    // This is 10 for any object count: one draw for each of two meshes times five materials.
    state.counters["plain_draw_calls"] = plainDraws;
    state.counters["meshes_drawn"] = static_cast<double>(stats.meshes);
}
// UseManualTime is required because CompareWithPlain reports the engine's seconds through
// SetIterationTime.
BENCHMARK(BM_LitMeshes)->Arg(500)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Moves every vertex of a 50 x 50 grid (2,500 vertices), recomputes its normals and uploads it again.
void BM_RewriteAndUploadMesh(benchmark::State& state) {
    engine::World world(BenchSettings());
    if (!PrepareWorld(world)) {
        state.SkipWithError("no GL 3.3 context through SDL's offscreen driver");
        return;
    }
    engine::Mesh& mesh = world.CreateAsset<engine::Mesh>("grid");
    // 49 cells along a side make 50 vertices along it.
    engine::MeshPrimitives::Plane(mesh, {10, 10}, 49);
    engine::gl::GpuResources resources;
    // A working copy that lives across iterations. Only y is overwritten, from x and the phase, so
    // the waves do not build up and heights stay within 0.2 of zero.
    std::vector<glm::vec3> vertices = mesh.Vertices();
    float phase = 0;
    for (auto _ : state) {
        phase += 0.1f;
        for (glm::vec3& vertex : vertices) vertex.y = std::sin(vertex.x + phase) * 0.2f;
        // The order matters: normals are computed from the new positions, and the upload has to
        // come after both.
        mesh.SetVertices(vertices);
        mesh.RecalculateNormals();
        resources.MeshFor(mesh);
        // Waits for the driver, so that the upload's cost falls in the iteration that caused it.
        glFinish();
    }
    state.counters["vertices"] = static_cast<double>(mesh.Vertices().size());
}
BENCHMARK(BM_RewriteAndUploadMesh)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

// The default flags are inserted ahead of the caller's own, so the same flag given on the command
// line is read later and wins.
BRICKROAD_BENCHMARK_MAIN();
