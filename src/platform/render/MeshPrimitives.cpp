/*
 * Generates procedural shapes as vertices and triangles and writes them into a mesh. Each shape
 * function clamps its inputs, collects corners in a local Builder and hands them over with Into,
 * which replaces what the mesh held. Spheres and capsules share Revolve, while boxes, icospheres,
 * cylinders and planes place their corners themselves. Ribbon takes finished arrays instead, so it
 * bypasses the Builder and validates them on a scratch mesh first.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <map>
#include <random>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "platform/log/Log.h"

namespace engine::MeshPrimitives {
namespace {

// Collects vertices and triangles. Triangles are turned to face the way their corners' normals point, so each
// shape only has to say which corners make a face, not in which order.
class Builder {
public:
    // Never merges: corners at one position stay separate when they need different normals or uvs,
    // which is what keeps hard edges hard.
    uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        positions_.push_back(position);
        normals_.push_back(normal);
        uvs_.push_back(uv);
        return static_cast<uint32_t>(positions_.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        // Compares the squared length of the cross product, so a triangle is dropped when twice
        // its area is below about 1e-7. A dropped triangle leaves its vertices in place, so index
        // arithmetic in the callers still holds.
        if (glm::dot(face, face) < 1e-14f) return;  // the pinched corners of a pole
        if (glm::dot(face, normals_[a] + normals_[b] + normals_[c]) < 0) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }

    // The corners must go around the outline, in either direction, because the split runs along a
    // to c. Where two corners coincide at a pole, one half is dropped and the other still closes
    // the surface.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Empties the builder, so it is good for one mesh. Clear also removes old colours and extra
    // sub-meshes; the vertices must go in before the triangles, whose setter checks indices
    // against them and computes the bounds.
    void Into(Mesh& mesh) {
        mesh.Clear();
        mesh.SetVertices(std::move(positions_));
        mesh.SetNormals(std::move(normals_));
        mesh.SetUvs(std::move(uvs_));
        mesh.SetTriangles(std::move(indices_));
    }

    const std::vector<glm::vec3>& Positions() const { return positions_; }

private:
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<uint32_t> indices_;
};

// One ring of a surface of revolution about y: the polar angle of its normal and its height offset.
struct Ring {
    // 0 points straight up, half pi sideways and pi straight down.
    float polar;
    // Added after scaling by the radius, so it moves the ring without changing its normal.
    float offsetY;
    float v;
};

// Rings from top to bottom joined into quads; spheres and capsules differ only in their rings.
void Revolve(Builder& builder, float radius, int segments, const std::vector<Ring>& rings) {
    // One column more than there are segments: the first and last lie at the same place but carry
    // u 0 and u 1, so the texture does not run backwards across the last segment.
    const auto columns = static_cast<uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            const float azimuth = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 normal(std::sin(ring.polar) * std::cos(azimuth), std::cos(ring.polar),
                                   std::sin(ring.polar) * std::sin(azimuth));
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            builder.Add(normal * radius + glm::vec3(0, ring.offsetY, 0), normal, {u, ring.v});
        }
    }
    // The index arithmetic expects a builder that was empty before the rings were added. With 24
    // segments there are 25 columns, so ring 1, column 2 is vertex 27 and the one below it is 52.
    // Writing the test as i + 1 avoids unsigned wrap-around for an empty list.
    for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            const uint32_t top = i * columns + j;
            const uint32_t bottom = top + columns;
            builder.Quad(bottom, top, top + 1, bottom + 1);
        }
    }
}

// Adds its own rim vertices instead of reusing those of the side, since the flat cap needs normals
// along y. The sign of y decides which way it faces.
void Cap(Builder& builder, float radius, float y, int segments) {
    const glm::vec3 normal(0, y > 0 ? 1 : -1, 0);
    const uint32_t center = builder.Add({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t previous = 0;
    for (int j = 0; j <= segments; ++j) {
        const float azimuth = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const glm::vec2 around(std::cos(azimuth), std::sin(azimuth));
        // The uv maps the circle's -1 to 1 range onto 0 to 1, with the centre at 0.5.
        const uint32_t at = builder.Add({around.x * radius, y, around.y * radius}, normal, around * 0.5f + 0.5f);
        if (j > 0) builder.Triangle(center, previous, at);
        previous = at;
    }
}

// Expects a unit vector: +x gives (0.5, 0.5) and +y gives v = 1. The clamp keeps a y that rounding
// pushed just past 1 from making asin return NaN.
glm::vec2 SphericalUv(glm::vec3 direction) {
    return {0.5f + std::atan2(direction.z, direction.x) / glm::two_pi<float>(),
            0.5f + std::asin(std::clamp(direction.y, -1.0f, 1.0f)) / glm::pi<float>()};
}

// The icosahedron, then each triangle split in four with the new corners pushed out to the sphere.
std::vector<glm::vec3> IcosphereCorners(int subdivisions, std::vector<glm::uvec3>& faces) {
    // The golden ratio, about 1.618, which makes all edges of the icosahedron equally long.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> corners = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                      {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (glm::vec3& corner : corners) corner = glm::normalize(corner);
    faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},   {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int step = 0; step < subdivisions; ++step) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // Ordering the pair lets the two triangles on either side of an edge find the same
            // midpoint, whichever way each one walks it. Corners therefore stay shared: the first
            // step adds one for each of the 30 edges, going from 12 to 42.
            const auto key = std::minmax(a, b);
            // The size is read before the push, so it is the index the new corner is about to get.
            auto [found, added] = midpoints.try_emplace(key, static_cast<uint32_t>(corners.size()));
            if (added) corners.push_back(glm::normalize(corners[a] + corners[b]));
            return found->second;
        };
        std::vector<glm::uvec3> split;
        split.reserve(faces.size() * 4);
        for (const glm::uvec3& face : faces) {
            const uint32_t ab = midpoint(face.x, face.y), bc = midpoint(face.y, face.z), ca = midpoint(face.z, face.x);
            // Three triangles at the old corners, then the middle one.
            split.insert(split.end(), {{face.x, ab, ca}, {face.y, bc, ab}, {face.z, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(split);
    }
    return corners;
}

void SquareBox(Builder& builder, glm::vec3 size) {
    struct Face {
        glm::vec3 normal;
        glm::vec3 up;
    };
    static constexpr Face kFaces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                                      {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& face : kFaces) {
        // Right as seen from in front of the face, in a left-handed world.
        const glm::vec3 right = glm::cross(face.normal, face.up);
        auto corner = [&](float u, float v) {
            // Works on a unit cube and scales last. For size (2, 1, 1), corner (0, 0) of the +x
            // face is (0.5, -0.5, -0.5) before scaling and (1, -0.5, -0.5) after.
            const glm::vec3 unit = face.normal * 0.5f + right * (u - 0.5f) + face.up * (v - 0.5f);
            return builder.Add(unit * size, face.normal, {u, v});
        };
        const uint32_t a = corner(0, 0), b = corner(0, 1), c = corner(1, 1), d = corner(1, 0);
        builder.Quad(a, b, c, d);
    }
}

// Faces inset by the bevel, a flat strip along each edge and a triangle at each corner, every one with its own
// normal: edges that catch the light.
void BevelledBox(Builder& builder, glm::vec3 size, float bevel) {
    const glm::vec3 half = size * 0.5f;
    // The bevel must be smaller than half of each side, which Box ensures; otherwise the inset
    // faces would turn inside out. A side of 1 with a bevel of 0.1 gives half 0.5 and inner 0.4.
    const glm::vec3 inner = half - glm::vec3(bevel);
    auto axis = [](int index, float sign) {
        glm::vec3 v(0);
        v[index] = sign;
        return v;
    };
    auto add = [&](glm::vec3 position, glm::vec3 normal) { return builder.Add(position, normal, {0, 0}); };
    for (int a = 0; a < 3; ++a) {
        // Strips are built only towards axis b, never c, so each edge is made once: 3 axes times 2
        // signs times 2 signs gives the 12 edges of a box.
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (const float sign : {-1.0f, 1.0f}) {
            // The face across axis a.
            const glm::vec3 normal = axis(a, sign);
            auto facePoint = [&](float sb, float sc) {
                glm::vec3 p = normal * half[a];
                p[b] = sb * inner[b];
                p[c] = sc * inner[c];
                return add(p, normal);
            };
            // C++ leaves the evaluation order of these arguments open, but each call returns the
            // index of its own vertex, so the outline is right either way.
            builder.Quad(facePoint(-1, -1), facePoint(-1, 1), facePoint(1, 1), facePoint(1, -1));
            // The edge strips between this face and the faces across axis b.
            for (const float signB : {-1.0f, 1.0f}) {
                const glm::vec3 edgeNormal = glm::normalize(normal + axis(b, signB));
                // The strip's two long sides lie on the two faces it joins: `onFaceA` picks the
                // one on the face across a, otherwise the one across b.
                auto edgePoint = [&](bool onFaceA, float sc) {
                    glm::vec3 p(0);
                    p[a] = sign * (onFaceA ? half[a] : inner[a]);
                    p[b] = signB * (onFaceA ? inner[b] : half[b]);
                    p[c] = sc * inner[c];
                    return add(p, edgeNormal);
                };
                builder.Quad(edgePoint(true, -1), edgePoint(true, 1), edgePoint(false, 1), edgePoint(false, -1));
            }
        }
    }
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            for (const float sz : {-1.0f, 1.0f}) {
                const glm::vec3 signs(sx, sy, sz);
                const glm::vec3 normal = glm::normalize(signs);
                uint32_t corners[3];
                // Each corner of the triangle touches one of the three faces that meet here. With
                // half 0.5 and inner 0.4 they are (0.5, 0.4, 0.4), (0.4, 0.5, 0.4) and (0.4, 0.4,
                // 0.5), times the signs.
                for (int a = 0; a < 3; ++a) {
                    glm::vec3 p = signs * inner;
                    p[a] = signs[a] * half[a];
                    corners[a] = add(p, normal);
                }
                builder.Triangle(corners[0], corners[1], corners[2]);
            }
        }
    }
}

}  // namespace

void Box(Mesh& mesh, glm::vec3 size, float bevel) {
    Builder builder;
    const float smallestHalf = std::min({size.x, size.y, size.z}) * 0.5f;
    if (bevel > 0 && smallestHalf > 0) {
        // The cap leaves a sliver of each face: a unit cube asked for a bevel of 0.6 gets 0.475. A
        // box with a zero or negative side takes the square path instead.
        BevelledBox(builder, size, std::min(bevel, smallestHalf * 0.95f));
    } else {
        SquareBox(builder, size);
    }
    builder.Into(mesh);
}

void Sphere(Mesh& mesh, float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Ring> list;
    // Runs to `rings` inclusive, so 16 gives 17 entries counting both poles. Entry 4 of 16 has f =
    // 0.25: 45 degrees from the top, with v = 0.75.
    for (int i = 0; i <= rings; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(rings);
        list.push_back({glm::pi<float>() * f, 0, 1 - f});
    }
    Builder builder;
    Revolve(builder, radius, segments, list);
    builder.Into(mesh);
}

void Icosphere(Mesh& mesh, const IcosphereOptions& options) {
    std::vector<glm::uvec3> faces;
    // The upper limit bounds the work, as 6 steps already give 81,920 faces.
    std::vector<glm::vec3> corners = IcosphereCorners(std::clamp(options.subdivisions, 0, 6), faces);
    std::mt19937 random(options.seed);
    std::uniform_real_distribution<float> bump(-options.noise, options.noise);
    // Moves the shared corners before flat shading duplicates them, so neighbouring faces still
    // meet without gaps. A radius of 0.5 with noise 0.2 puts corners between 0.4 and 0.6 from the
    // centre. Draws follow corner order, so reordering the corners changes the stone a seed gives.
    for (glm::vec3& corner : corners) corner *= options.radius * (1 + (options.noise > 0 ? bump(random) : 0.0f));

    Builder builder;
    if (options.flat) {
        for (const glm::uvec3& face : faces) {
            const glm::vec3 a = corners[face.x], b = corners[face.y], c = corners[face.z];
            const glm::vec3 outward = glm::normalize(a + b + c);
            glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
            // The normal has to point outwards before the corners are added, since Builder turns
            // the triangle to match it.
            if (glm::dot(normal, outward) < 0) normal = -normal;
            auto add = [&](glm::vec3 p) { return builder.Add(p, normal, SphericalUv(glm::normalize(p))); };
            builder.Triangle(add(a), add(b), add(c));
        }
    } else {
        for (const glm::vec3& corner : corners) {
            const glm::vec3 direction = glm::normalize(corner);
            builder.Add(corner, direction, SphericalUv(direction));
        }
        for (const glm::uvec3& face : faces) builder.Triangle(face.x, face.y, face.z);
    }
    builder.Into(mesh);
    // Bumps tilt the surface away from the radial normals given above, so shared corners are
    // smoothed again. This needs the triangles already in the mesh. Flat faces have their true
    // normals and keep them.
    if (!options.flat && options.noise > 0) mesh.RecalculateNormals();
}

void Cylinder(Mesh& mesh, float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    Builder builder;
    for (int j = 0; j <= segments; ++j) {
        const float f = static_cast<float>(j) / static_cast<float>(segments);
        const float azimuth = glm::two_pi<float>() * f;
        const glm::vec3 normal(std::cos(azimuth), 0, std::sin(azimuth));
        // Vertices alternate bottom and top, so column j has its bottom at 2j and its top at 2j +
        // 1. The quad for j = 1 below uses 2, 3, 5 and 4.
        builder.Add(normal * radius + glm::vec3(0, -half, 0), normal, {f, 0});
        builder.Add(normal * radius + glm::vec3(0, half, 0), normal, {f, 1});
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        const uint32_t bottom = j * 2;
        builder.Quad(bottom, bottom + 1, bottom + 3, bottom + 2);
    }
    // The caps come after the side, whose indices count from 0.
    Cap(builder, radius, half, segments);
    Cap(builder, radius, -half, segments);
    builder.Into(mesh);
}

void Capsule(Mesh& mesh, float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // The straight part that is left once both half-spheres are taken off: radius 0.5 and height 2
    // leave 0.5 on each side of the centre. A height below twice the radius gives 0, a plain
    // sphere that is taller than asked for.
    const float halfBody = std::max(height * 0.5f - radius, 0.0f);
    const float total = 2 * halfBody + 2 * radius;
    std::vector<Ring> list;
    // The equator appears twice, as the last ring of the upper half and the first of the lower, at
    // different offsets. Revolve joins those two into the straight body; with no body they
    // coincide and Builder drops the empty triangles.
    for (int half = 0; half < 2; ++half) {
        const float offset = half == 0 ? halfBody : -halfBody;
        for (int i = 0; i <= rings; ++i) {
            const float polar = glm::half_pi<float>() * (static_cast<float>(i) / static_cast<float>(rings) + half);
            const float y = std::cos(polar) * radius + offset;
            // Here v follows height, not angle, so the texture stretches evenly along y: with the
            // default sizes the upper equator, at y = 0.5, gets 0.75.
            list.push_back({polar, offset, (y + total * 0.5f) / total});
        }
    }
    Builder builder;
    Revolve(builder, radius, segments, list);
    builder.Into(mesh);
}

void Plane(Mesh& mesh, glm::vec2 size, int segments) {
    segments = std::max(segments, 1);
    const auto columns = static_cast<uint32_t>(segments + 1);
    Builder builder;
    for (int row = 0; row <= segments; ++row) {
        for (int column = 0; column <= segments; ++column) {
            const glm::vec2 uv(static_cast<float>(column) / static_cast<float>(segments),
                               static_cast<float>(row) / static_cast<float>(segments));
            builder.Add({(uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    }
    for (uint32_t row = 0; row < static_cast<uint32_t>(segments); ++row) {
        for (uint32_t column = 0; column < static_cast<uint32_t>(segments); ++column) {
            // Vertices lie row by row: 2 segments make 3 columns, so row 1, column 1 is vertex 4.
            const uint32_t at = row * columns + column;
            builder.Quad(at, at + columns, at + columns + 1, at + 1);
        }
    }
    builder.Into(mesh);
}

bool Ribbon(Mesh& mesh, std::span<const glm::vec3> positions, std::span<const glm::vec3> normals,
            std::span<const glm::vec2> uvs, std::span<const uint32_t> indices) {
    if (normals.size() != positions.size() || uvs.size() != positions.size()) {
        Log::Error("ribbon mesh '{}': {} positions but {} normals and {} uvs", mesh.Name(), positions.size(),
                   normals.size(), uvs.size());
        return false;
    }
    // Building on a scratch mesh keeps the target untouched if the indices are refused. It borrows
    // the name so that errors logged by SetTriangles name the right mesh.
    Mesh checked;
    checked.SetName(mesh.Name());
    checked.SetVertices({positions.begin(), positions.end()});
    if (!checked.SetTriangles({indices.begin(), indices.end()})) return false;
    checked.SetNormals({normals.begin(), normals.end()});
    checked.SetUvs({uvs.begin(), uvs.end()});
    // Replaces everything, so colours and extra sub-meshes of the target are gone too.
    mesh.CopyFrom(checked);
    return true;
}

}  // namespace engine::MeshPrimitives
