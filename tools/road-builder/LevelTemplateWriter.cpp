/*
 * Turns a road description into a level template, a JSON list of objects with their components.
 * Write first runs the checks, which stop at the first problem and describe it in the error text.
 * Only then does a Builder lay out the road, its segments, the finish, posts, scattered props and
 * the environment. The Builder asks Road for positions and headings along the curve and hands
 * every object to one Document, which gives out the ids that components use to refer to each
 * other. The order of the steps matters, because later ones use ids stored by earlier ones. All
 * fractions go through the same rounding and all randomness comes from seeds, so the same input
 * gives the same file.
 */
#include "LevelTemplateWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "platform/data/EnumReflection.h"
#include "platform/path/CatmullRomCurve.h"

namespace roadbuilder {

namespace {

using engine::Json;
using RunnerBuilder::EnemyData;
using RunnerBuilder::GateData;
using RunnerBuilder::RunnerRoadData;
using RunnerBuilder::Segment;
using RunnerBuilder::SegmentKind;
using Operation = GateSizePowerController::Operation;

// The look of what the builder lays out: asset paths and the sizes of the road furniture.
constexpr const char* kRoadMaterial = "materials/road.asset.json";
constexpr const char* kFinishMaterial = "materials/finish.asset.json";
constexpr const char* kPlatformMaterial = "materials/platform.asset.json";
constexpr const char* kPostMaterial = "materials/post.asset.json";
constexpr const char* kGateMaterial = "materials/gate.asset.json";
constexpr const char* kGateNegativeMaterial = "materials/gate_negative.asset.json";
constexpr const char* kGateFrameMaterial = "materials/gate_frame.asset.json";
constexpr const char* kTrunkMaterial = "materials/trunk.asset.json";
constexpr const char* kLeavesMaterial = "materials/leaves.asset.json";
constexpr const char* kRockMaterial = "materials/rock.asset.json";
constexpr const char* kGateAnimator = "animations/gate.controller.asset.json";
constexpr const char* kStoneMaterial = "materials/stone.asset.json";
constexpr const char* kStrongStoneMaterial = "materials/stone_strong.asset.json";
constexpr const char* kBrickTemplate = "resources/brick.template.json";
// Enough faces for dents to read, few enough vertices to mine every frame (960 with flat faces).
constexpr int kStoneSubdivisions = 2;
constexpr float kStoneNoise = 0.18f;
// A stone this strong or more is drawn as the dangerous kind.
constexpr float kStrongStonePower = 20;
// An embedded enemy or boss gets its power from the road through the component of this type on its
// root object. A template whose root has none keeps whatever it was written with.
constexpr const char* kEnemyController = "RunnerBuilder::EnemyController";
constexpr const char* kEnvironments = "environments/environments.asset.json";
/// How far along the end platform the boss stands.
constexpr float kBossPlatformShare = 0.7f;
// Length of the strip between the finish line and the end platform. The platform's place, the
// boss's place and the stretch kept free of props all build on it.
constexpr float kRunoutLength = 8;
// Added to the whole extent of the path, so half of it, 100, reaches past the path on each side.
constexpr float kGroundMargin = 200;
// Bounds on what a road may ask for, so that a slip of the keyboard cannot make a template of millions of
// objects.
constexpr float kClosestPosts = 1;
// Applies to trees and to rocks separately, so a road may ask for this many of both.
constexpr int kMostScattered = 5000;
// Counted along one edge; the two edges together can hold twice as many.
constexpr float kMostPosts = 5000;
// Compared with each coordinate on its own, not with the distance from the origin.
constexpr float kFarthestPoint = 100000;
constexpr float kWidestRoad = 1000;
constexpr float kFrameThickness = 0.2f;
constexpr float kNumberSize = 1.1f;
constexpr float kDescriptionSize = 0.55f;
/// How far a stone's power label floats over its top: clear of the vehicle's own label while it mines the stone
/// from right behind.
constexpr float kStoneLabelLift = 1.6f;
// Scattered props stay off the road before its start and past its end too.
constexpr float kScatterBefore = 15;
constexpr float kScatterAfter = 25;

/// Six decimals in the file: enough for placement, and free of float noise such as 0.20000000298. Going through
/// the decimal text gives the double nearest to it, which is written back as that text.
double Tidy(double value) {
    // For example 0.2f widened to a double is 0.20000000298; it prints as "0.200000", which reads
    // back as the double written 0.2.
    const double rounded = std::strtod(fmt::format("{:.6f}", value).c_str(), nullptr);
    // A tiny negative such as -0.0000001 prints as "-0.000000" and reads back as negative zero.
    // That equals 0, so the plain zero is returned and no "-0.0" gets into the file.
    return rounded == 0 ? 0.0 : rounded;
}

/// Every fraction in a copied document tidied the same way.
void TidyAll(Json& value) {
    // Whole numbers, such as ids and seeds, are not floats to the JSON library and stay exactly as
    // they are.
    if (value.is_number_float()) {
        value = Tidy(value.get<double>());
    } else if (value.is_structured()) {
        // Covers arrays and objects alike: iterating an object gives its values, so nested
        // documents are reached at any depth.
        for (Json& member : value) TidyAll(member);
    }
}

Json Vec(glm::vec3 v) {
    return Json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
}

/// Deterministic on every platform, unlike the standard distributions.
class SplitMix {
  public:
    explicit SplitMix(uint64_t seed) : state_(seed) {}
    /// In [0, 1).
    float Next() {
        // The state moves on by a fixed odd step and wraps around on overflow, which is well
        // defined for unsigned integers. The lines below only mix a copy of it.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // The shift by 40 keeps the top 24 bits, at most 16777215. A float holds such a number
        // exactly, so after the division by 16777216 the result cannot round up to 1.
        return static_cast<float>((z ^ (z >> 31)) >> 40) / static_cast<float>(1ull << 24);
    }
    // Takes exactly one draw, so a call moves the sequence on by the same amount whatever its
    // bounds.
    float Range(float low, float high) { return low + (high - low) * Next(); }

  private:
    uint64_t state_;
};

// Where an object stands relative to its parent. Only the turn about the up axis is carried, so
// pitch and roll are written as 0.
struct Pose {
    glm::vec3 position{0};
    /// Turn about the up axis, in degrees.
    float yaw = 0;
};

/// A template document under construction: objects and components with ids unique in the file, numbered in
/// the order they are added.
class Document {
  public:
    // Position and rotation are written only when they differ from the default, and an object with
    // neither gets no transform at all. Without a parent the object becomes a root.
    int AddObject(const std::string& name, std::optional<int> parent, const Pose& pose = {}) {
        const int id = nextId_++;
        Json object = {{"id", id}, {"name", name}};
        if (parent) object["parent"] = *parent;
        Json transform = Json::object();
        if (pose.position != glm::vec3(0)) transform["position"] = Vec(pose.position);
        if (Tidy(pose.yaw) != 0) transform["rotation"] = Json::array({0, Tidy(pose.yaw), 0});
        if (!transform.empty()) object["transform"] = transform;
        // Must be taken before the push, while the list's size is still the index the new object
        // is about to get.
        objectIndex_[id] = objects_.size();
        objects_.push_back(std::move(object));
        return id;
    }
    int AddComponent(int object, const std::string& type, Json fields = Json::object()) {
        const int id = nextId_++;
        // The first component creates the member as null, which push_back turns into an array. An
        // object id that was not added here makes at() throw.
        Json& components = objects_.at(objectIndex_.at(object))["components"];
        components.push_back({{"type", type}, {"id", id}, {"fields", std::move(fields)}});
        // Taken after the push, hence the minus one. Objects and components are not removed or
        // reordered while the document grows, so stored places stay right.
        componentPlace_[id] = {objectIndex_.at(object), components.size() - 1};
        return id;
    }
    int NextId() const { return nextId_; }
    /// The id of the object that holds `component`.
    int ObjectOf(int component) const {
        return objects_.at(componentPlace_.at(component).first)["id"].get<int>();
    }
    /// Adds a written objects list (root first, ids from NextId()) under `parent` with the root's name and
    /// pose replaced and its scale kept; answers the root's id.
    int Embed(Json objects, const std::string& name, int parent, const Pose& pose) {
        // The list is taken by value, so the rounding and the edits below work on this copy alone.
        // It must hold at least the root, or at(0) throws.
        TidyAll(objects);
        Json& root = objects.at(0);
        root["name"] = name;
        root["parent"] = parent;
        Json transform = {{"position", Vec(pose.position)}, {"rotation", Json::array({0, Tidy(pose.yaw), 0})}};
        // Runs after the rounding, so a scale that differs from 1 only by float noise counts as 1
        // and is dropped.
        if (root.contains("transform") && root["transform"].contains("scale") &&
            root["transform"]["scale"] != Vec(glm::vec3(1))) {
            transform["scale"] = root["transform"]["scale"];
        }
        root["transform"] = transform;
        const int rootId = root.at("id").get<int>();
        // The ids are kept as given, not renumbered, so they must start at NextId() or they would
        // take over entries of objects already added. The counter is then raised past the highest:
        // with NextId() at 40 and ids 40 to 46, the next one given out is 47.
        for (Json& object : objects) {
            const size_t place = objects_.size();
            objectIndex_[object.at("id").get<int>()] = place;
            nextId_ = std::max(nextId_, object.at("id").get<int>() + 1);
            // An object without components gets a null member here. Its size is 0, so the loop is
            // skipped, and FindComponent can still read the member.
            Json& components = object["components"];
            for (size_t index = 0; index < components.size(); ++index) {
                const int id = components[index].at("id").get<int>();
                componentPlace_[id] = {place, index};
                nextId_ = std::max(nextId_, id + 1);
            }
            objects_.push_back(std::move(object));
        }
        return rootId;
    }
    /// The first component of `type` on an object, or none.
    std::optional<int> FindComponent(int object, const std::string& type) const {
        // The object needs a components member, since at() throws without one. Objects from
        // AddShape and Embed have it.
        for (const Json& component : objects_.at(objectIndex_.at(object)).at("components")) {
            if (component.at("type") == type) return component.at("id").get<int>();
        }
        return std::nullopt;
    }
    /// The fields of a component added before, for references to what was made after it.
    Json& Fields(int component) {
        // The reference holds until another component is added to the same object, because that
        // can move the list it points into.
        const auto [object, index] = componentPlace_.at(component);
        return objects_.at(object).at("components").at(index).at("fields");
    }
    /// An object with a primitive mesh and one material; answers the renderer's id.
    int AddShape(const std::string& name, int parent, const Pose& pose, Json primitive,
                 const char* material) {
        // The returned renderer id suits fields that point at a renderer. A caller that needs the
        // mesh instead goes through ObjectOf and FindComponent, as AddFinish does.
        const int id = AddObject(name, parent, pose);
        AddComponent(id, "MeshPrimitive", std::move(primitive));
        return AddComponent(id, "MeshRenderer", {{"sharedMaterials", Json::array({material})}});
    }
    // Moves the objects out, so it is the last call on a document and is made once.
    Json Finish() {
        for (Json& object : objects_) {
            if (!object.contains("components")) continue;
            for (Json& component : object["components"]) {
                // Components added without fields, such as the MeshFilter, are written without the
                // member. Where an embedded component had none, the lookup creates a null, which
                // also counts as empty and is erased again.
                if (component["fields"].empty()) component.erase("fields");
            }
        }
        return {{"objects", std::move(objects_)}};
    }

  private:
    // Objects and components share this counter, so an id names one or the other and never both.
    // Starting at 1 leaves 0 free for "not made yet" in the Builder's members.
    int nextId_ = 1;
    Json objects_ = Json::array();
    // From an object's id to its index in the list.
    std::map<int, size_t> objectIndex_;
    // From a component's id to the index of its object and its own index within that object's
    // components.
    std::map<int, std::pair<size_t, size_t>> componentPlace_;
};

Json Box(glm::vec3 size) {
    return {{"shape", "Box"}, {"size", Vec(size)}};
}
Json Cylinder(float radius, float height) {
    return {{"shape", "Cylinder"}, {"radius", Tidy(radius)}, {"height", Tidy(height)}, {"segments", 12}};
}
Json Stone(float radius, float noise, int seed) {
    return {{"shape", "Icosphere"},
            {"radius", Tidy(radius)},
            {"subdivisions", 1},
            {"noise", Tidy(noise)},
            {"seed", seed}};
}

/// The road's frame at a distance along it, carried straight on beyond either end.
struct Frame {
    glm::vec3 position;
    // Unit length and level, even where the road climbs.
    glm::vec3 forward;
    glm::vec3 right;
    // Along +z the yaw is 0, along +x it is 90.
    float Yaw() const { return glm::degrees(std::atan2(forward.x, forward.z)); }
};

class Road {
  public:
    explicit Road(const std::vector<glm::vec3>& points) { curve_.Build(points, false); }
    float Length() const { return curve_.Length(); }
    Frame At(float distance) const {
        const float clamped = std::clamp(distance, 0.0f, Length());
        const engine::CatmullRomCurve::Point point = curve_.AtDistance(clamped);
        // Dropping the height keeps everything placed on a slope upright. The tangent needs some
        // horizontal part, or there is nothing to normalize.
        const glm::vec3 forward = glm::normalize(glm::vec3(point.tangent.x, 0, point.tangent.z));
        // Up crossed with forward: for a road along +z this gives +x, so positive offsets lie to
        // the right of the direction of travel.
        const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
        // Inside the curve the added term is 0. On a road of length 100, distance 110 gives the
        // end point moved 10 forward and distance -15 gives the start moved 15 back, both at the
        // height of that end.
        return {point.position + forward * (distance - clamped), forward, right};
    }
    /// How far `point` is from the nearest point of the road's centre line, ends carried on.
    float DistanceFromCentre(glm::vec3 point) const {
        glm::vec3 across = point - At(curve_.NearestDistance(point)).position;
        // Only the distance on the ground counts, so a difference in height cannot make a prop
        // seem clear of the road.
        across.y = 0;
        return glm::length(across);
    }

  private:
    engine::CatmullRomCurve curve_;
};

// Used for the object's name and for error messages, so a message names the gate as it appears in
// the template. Counting starts at 1: the second unnamed gate of "Row" is "Row Gate 2".
std::string GateName(const Segment& segment, size_t index, const GateData& gate) {
    return gate.name.empty() ? fmt::format("{} Gate {}", segment.name, index + 1) : gate.name;
}

std::string EnemyName(const Segment& segment, size_t index, const EnemyData& enemy) {
    return enemy.name.empty() ? fmt::format("{} Enemy {}", segment.name, index + 1) : enemy.name;
}

bool CheckProps(const RunnerBuilder::RoadProps& props, std::string& error) {
    // Zero means no posts. Asking for "not at least" instead of "less than" also turns away a
    // spacing that is not a number, which fails every comparison.
    if (props.postSpacing != 0 && !(props.postSpacing >= kClosestPosts)) {
        // The comma operator stores the message first and then yields false, so one statement both
        // explains the failure and returns it. The other checks use the same form.
        return error = fmt::format("posts must stand at least {} apart (postSpacing {})", kClosestPosts,
                                   props.postSpacing),
               false;
    }
    for (const auto& [count, what] : {std::pair{props.trees, "trees"}, std::pair{props.rocks, "rocks"}}) {
        if (count < 0 || count > kMostScattered) {
            return error =
                       fmt::format("{} {}: between 0 and {} can be scattered", count, what, kMostScattered),
                   false;
        }
    }
    return true;
}

bool CheckPath(const RunnerRoadData& road, std::string& error) {
    if (road.path.size() < 2) return error = "the path needs at least two points", false;
    for (const glm::vec3& point : road.path) {
        if (glm::any(glm::greaterThan(glm::abs(point), glm::vec3(kFarthestPoint)))) {
            return error = fmt::format("the path must stay within {} of the origin", kFarthestPoint), false;
        }
    }
    if (!(road.roadWidth > 0 && road.roadWidth <= kWidestRoad)) {
        return error = fmt::format("the road needs a width above 0 and up to {}", kWidestRoad), false;
    }
    const float spacing = road.props.postSpacing;
    // Needs the curve's length, so it comes after the points have been counted and bounded. A road
    // of length 12000 with posts 2 apart would need 6000 along each edge and is refused; 3 apart
    // gives 4000 and passes.
    if (spacing > 0 && Road(road.path).Length() / spacing > kMostPosts) {
        return error = fmt::format("more than {} posts along each edge: space them wider", kMostPosts), false;
    }
    return true;
}

std::string StoneName(const Segment& segment, size_t index) {
    const std::string& name = segment.stones[index].name;
    return name.empty() ? fmt::format("{} Stone {}", segment.name, index + 1) : name;
}

bool CheckStones(const Segment& segment, std::string& error) {
    if (segment.stones.empty()) return error = fmt::format("segment '{}' has no stones", segment.name), false;
    for (size_t index = 0; index < segment.stones.size(); ++index) {
        const RunnerBuilder::StoneData& stone = segment.stones[index];
        if (!(stone.radius > 0 && stone.radius <= segment.size.x)) {
            return error = fmt::format("stone '{}' has a radius of {} (more than 0, at most the segment's width)",
                                       StoneName(segment, index), stone.radius),
                   false;
        }
        // Only the centre is held inside the segment, so a wide stone near the edge may reach past
        // it. In a segment 6 wide, 3 across is still accepted.
        if (!(std::abs(stone.across) <= segment.size.x / 2)) {
            return error = fmt::format("stone '{}' stands outside its segment ({} across)", StoneName(segment, index),
                                       stone.across),
                   false;
        }
    }
    return true;
}

bool CheckEnemies(const Segment& segment, std::string& error) {
    if (segment.enemies.empty())
        return error = fmt::format("segment '{}' has no enemies", segment.name), false;
    for (size_t index = 0; index < segment.enemies.size(); ++index) {
        const EnemyData& enemy = segment.enemies[index];
        const std::string name = EnemyName(segment, index, enemy);
        // An infinite power would pass the first comparison, so finiteness is tested as well.
        if (!(enemy.power >= 0 && std::isfinite(enemy.power))) {
            return error = fmt::format("enemy '{}' needs a finite power of 0 or more", name), false;
        }
        // Positions are measured from the segment's centre, hence half the size on both axes.
        if (!(std::abs(enemy.x) <= segment.size.x / 2 && std::abs(enemy.z) <= segment.size.z / 2)) {
            return error = fmt::format("enemy '{}' stands outside its segment", name), false;
        }
    }
    return true;
}

bool CheckBoss(const RunnerRoadData& road, std::string& error) {
    // Zero is allowed and means a road without a boss.
    if (!(road.bossPower >= 0 && std::isfinite(road.bossPower)))
        return error = "the boss needs a finite power of 0 or more", false;
    // The boss is placed by a share of the platform's length, and AddFinish returns before
    // reaching it when there is no platform.
    if (road.bossPower > 0 && road.endPlatformLength <= 0)
        return error = "the boss needs an end platform to stand on", false;
    return true;
}

// The Builder repeats none of these tests; it relies on them for a path with points, positive gate
// widths and a post spacing that moves forward.
bool Check(const RunnerRoadData& road, std::string& error) {
    if (!CheckProps(road.props, error) || !CheckPath(road, error) || !CheckBoss(road, error)) return false;
    for (const Segment& segment : road.Segments()) {
        // The share of the path's length at which the segment stands, with both ends allowed.
        if (!(segment.node.percent >= 0 && segment.node.percent <= 1)) {
            return error = fmt::format("segment '{}' lies off the path (percent {})", segment.name,
                                       segment.node.percent),
                   false;
        }
        if (segment.kind == SegmentKind::Stones) {
            if (!CheckStones(segment, error)) return false;
            continue;
        }
        if (segment.kind == SegmentKind::Enemies) {
            if (!CheckEnemies(segment, error)) return false;
            continue;
        }
        if (segment.gates.empty())
            return error = fmt::format("segment '{}' has no gates", segment.name), false;
        // The test above rules out an empty list, for which the unsigned size minus one would wrap
        // to a huge number. Three gates with a spacing of 0.5 leave gaps of 1 in total, so the
        // segment must be wider than 1 for the gates to have any width.
        const float gaps = road.spacing * static_cast<float>(segment.gates.size() - 1);
        if (segment.size.x <= gaps) {
            return error = fmt::format("segment '{}' is too narrow for {} gates", segment.name,
                                       segment.gates.size()),
                   false;
        }
        for (size_t index = 0; index < segment.gates.size(); ++index) {
            const GateData& gate = segment.gates[index];
            if (gate.operation == Operation::Divide && gate.value == 0) {
                return error = fmt::format("gate '{}' divides by 0", GateName(segment, index, gate)), false;
            }
        }
    }
    return true;
}

// Lays out one level and is used once, since Build empties the document. It keeps references to
// the road and to both template sources, which must outlive it.
class Builder {
  public:
    Builder(const RunnerRoadData& road, const std::string& roadDataPath, const EnemyObjects& enemyObjects,
            const EnemyObjects& bossObjects)
        : road_(road),
          roadDataPath_(roadDataPath),
          enemyObjects_(enemyObjects),
          bossObjects_(bossObjects),
          path_(road.path) {}

    // AddRoad has to come before AddSegments, which refers to the path and the road mesh, and
    // before AddFinish, which adds to the navigation mesh's fields.
    Json Build() {
        // The first object and the only one without a parent; everything else hangs below it.
        root_ = document_.AddObject(road_.levelName, std::nullopt);
        AddRoad();
        AddSegments();
        AddFinish();
        AddPosts();
        AddScattered();
        AddEnvironment();
        return document_.Finish();
    }

  private:
    void AddRoad() {
        const int road = document_.AddObject("Road", root_);
        Json nodes = Json::array();
        for (const Segment& segment : road_.Segments()) {
            nodes.push_back({{"name", segment.name}, {"percent", Tidy(segment.node.percent)}});
        }
        Json points = Json::array();
        for (const glm::vec3& point : road_.path) points.push_back(Vec(point));
        pathComponent_ = document_.AddComponent(road, "SplinePath", {{"points", points}, {"nodes", nodes}});
        roadMesh_ = document_.AddComponent(road, "RoadMesh", {{"width", Tidy(road_.roadWidth)}});
        document_.AddComponent(road, "MeshFilter");
        document_.AddComponent(road, "MeshRenderer", {{"sharedMaterials", Json::array({kRoadMaterial})}});
        navMesh_ = document_.AddComponent(road, "RoadNavMesh");
        AddGroundCollider();
    }

    /// Something solid for what falls (a thrown ragdoll) to land on: a slab under the whole level.
    void AddGroundCollider() {
        // Both corners start at the first path point, which the path check guarantees, and then
        // grow to take in the others.
        glm::vec3 low = road_.path.front(), high = road_.path.front();
        for (const glm::vec3& point : road_.path) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        const glm::vec3 centre = (low + high) / 2.0f;
        // The slab is 1 thick and centred at -0.5, so its top lies at height 0 whatever the
        // heights of the path.
        const int ground = document_.AddObject("Ground Collider", root_, {{centre.x, -0.5f, centre.z}, 0});
        // A path from x = -10 to 30 gives a slab 240 wide centred on 10, so it runs from -110 to
        // 130.
        document_.AddComponent(
            ground, "BoxCollider",
            {{"size", Vec({high.x - low.x + kGroundMargin, 1, high.z - low.z + kGroundMargin})}});
    }

    void AddSegments() {
        const int container = document_.AddObject("Segments", root_);
        for (const Segment& segment : road_.Segments()) {
            if (segment.kind == SegmentKind::Stones) {
                AddStoneRow(segment, container);
            } else if (segment.kind == SegmentKind::Enemies) {
                AddEnemyGroup(segment, container);
            } else {
                AddGateRow(segment, container);
            }
        }
        // Added after the segments; its fields tie together the container, the path and the road
        // mesh by ids that are known by now.
        const int builder = document_.AddObject("Road Builder", root_);
        document_.AddComponent(builder, "RunnerBuilder::RunnnerRoadBuilder",
                               {{"roadData", roadDataPath_},
                                {"splineComputer", pathComponent_},
                                {"container", container},
                                {"splineMesh", roadMesh_},
                                {"spacing", Tidy(road_.spacing)}});
    }

    /// The segment's object on its node, turned with the road, with its controller; answers the controller's id.
    std::pair<int, int> AddSegment(const Segment& segment, int container, const char* controllerType) {
        // The share becomes a distance, so 0.25 on a path of length 200 stands at 50. The offset
        // then shifts the segment sideways, at right angles to the road there.
        const Frame frame = path_.At(static_cast<float>(segment.node.percent) * path_.Length());
        const int row = document_.AddObject(segment.name, container,
                                            {frame.position + frame.right * segment.offset, frame.Yaw()});
        const int controller = document_.AddComponent(
            row, controllerType,
            {{"size", Vec(segment.size)},
             {"node", {{"name", segment.name}, {"percent", Tidy(segment.node.percent)}}},
             {"offset", Tidy(segment.offset)}});
        // The object's id comes first, for hanging children under it, then the controller's, for
        // filling in fields later.
        return {row, controller};
    }

    void AddStoneRow(const Segment& segment, int container) {
        const auto [row, controller] = AddSegment(segment, container, "RunnerBuilder::StoneSegmentController");
        Json places = Json::array();
        for (size_t index = 0; index < segment.stones.size(); ++index) places.push_back(AddStone(segment, index, row));
        // Filled in last, because the stones get their ids only after the controller that lists
        // them.
        document_.Fields(controller)["objectPositions"] = places;
    }

    /// A rock inside a trigger for the roller; answers the stone object's id.
    int AddStone(const Segment& segment, size_t index, int row) {
        const RunnerBuilder::StoneData& stone = segment.stones[index];
        const float radius = stone.radius;
        const int object = document_.AddObject(StoneName(segment, index), row, {{stone.across, 0, 0}, 0});
        // A cube around the rock that rests on the road: radius 1.5 gives a box 3 on each side,
        // from height 0 to 3.
        document_.AddComponent(object, "BoxCollider",
                               {{"center", Vec({0, radius, 0})},
                                {"size", Vec(glm::vec3(2 * radius))},
                                {"isTrigger", true}});
        const int controller = document_.AddComponent(object, "StoneInteractionController",
                                                      {{"power", Tidy(stone.power)},
                                                       {"timeout", Tidy(stone.timeout)},
                                                       {"repeats", false},
                                                       {"stoneResource", kBrickTemplate}});
        document_.AddComponent(object, "InteractionTrigger",
                               {{"controller", controller}, {"actorType", Json::array({"Roller"})}});
        const bool strong = stone.power >= kStrongStonePower;
        // Seeds run 1, 2, 3 in the order the stones are added, so putting a new stone in front
        // changes the shape of those after it.
        Json rock = Stone(radius, kStoneNoise, static_cast<int>(nextStoneSeed_++));
        // Overrides the coarser value that Stone() writes for crowns and scattered rocks.
        rock["subdivisions"] = kStoneSubdivisions;
        // Centred at 0.8 of the radius, so the rock sinks a little into the road: before noise,
        // radius 1 reaches down to -0.2.
        document_.AddShape("Rock", object, {{0, radius * 0.8f, 0}, 0}, rock,
                           strong ? kStrongStoneMaterial : kStoneMaterial);
        // For radius 1 the label hangs at height 3.6, which is the top at 2 plus the lift.
        const int label = AddLabel("Power", object, 2 * radius + kStoneLabelLift, kNumberSize);
        document_.Fields(label)["color"] = strong ? "#FF5A4E" : "#FFFFFF";
        document_.AddComponent(object, "PowerStoneUIController", {{"Stone", controller}, {"powerText", label}});
        return object;
    }

    /// Enemies face the oncoming vehicle.
    void AddEnemyGroup(const Segment& segment, int container) {
        const int group = AddSegment(segment, container, "RunnerBuilder::SegmentController").first;
        for (size_t index = 0; index < segment.enemies.size(); ++index) {
            const EnemyData& enemy = segment.enemies[index];
            // The source is called again for each enemy with the next free id, so every copy has
            // ids of its own. The turn of 180 is relative to the segment, which faces along the
            // road.
            const int root =
                document_.Embed(enemyObjects_(document_.NextId()), EnemyName(segment, index, enemy), group,
                                {{enemy.x, 0, enemy.z}, 180});
            if (const auto controller = document_.FindComponent(root, kEnemyController)) {
                document_.Fields(*controller)["power"] = Tidy(enemy.power);
            }
        }
    }

    void AddGateRow(const Segment& segment, int container) {
        const int row = AddSegment(segment, container, "RunnerBuilder::SegmentController").first;
        const size_t count = segment.gates.size();
        // The gates share what the gaps leave over. A segment 8 wide with two gates and a spacing
        // of 0.5 gives gates 3.75 wide.
        const float width = (segment.size.x - road_.spacing * static_cast<float>(count - 1)) / count;
        for (size_t index = 0; index < count; ++index) {
            // The first centre lies half a gate in from the left edge, the next ones a gate and a
            // gap further. In the same example they are at -2.125 and 2.125.
            const float x =
                -segment.size.x / 2 + width / 2 + static_cast<float>(index) * (width + road_.spacing);
            AddGate(segment, index, row, x, width);
        }
    }

    void AddGate(const Segment& segment, size_t index, int row, float x, float width) {
        const GateData& gate = segment.gates[index];
        const glm::vec3 size = segment.size;
        const int object = document_.AddObject(GateName(segment, index, gate), row, {{x, 0, 0}, 0});
        document_.AddComponent(object, "BoxCollider",
                               {{"center", Vec({0, size.y / 2, 0})},
                                {"size", Vec({width, size.y, size.z})},
                                {"isTrigger", true}});
        const int animator = document_.AddComponent(object, "Animator", {{"controller", kGateAnimator}});
        // The enums are written by name, so the file does not depend on their numeric values.
        const int controller =
            document_.AddComponent(object, "GateSizePowerController",
                                   {{"value", Tidy(gate.value)},
                                    {"animator", animator},
                                    {"gateType", std::string(engine::EnumName(gate.gateType))},
                                    {"orientation", std::string(engine::EnumName(gate.orientation))},
                                    {"operation", std::string(engine::EnumName(gate.operation))}});
        document_.AddComponent(object, "InteractionTrigger",
                               {{"controller", controller}, {"actorType", Json::array({"Player"})}});
        // Taken only after the gate's last component, because one more on this object could move
        // the list under the reference. The panel, labels and frame below are objects of their own
        // and leave that list alone.
        Json& fields = document_.Fields(controller);
        const float height = size.y;
        fields["gateRenderer"] = document_.AddShape("Panel", object, {{0, height / 2, 0}, 0},
                                                    Box({width, height, 0.12f}), kGateMaterial);
        fields["negativeMaterials"] = Json::array({kGateNegativeMaterial});
        fields["number"] = AddLabel("Number", object, height + 0.9f, kNumberSize);
        fields["descrition"] = AddLabel("Description", object, height * 0.6f, kDescriptionSize);
        AddGateFrame(object, width, height);
    }

    // Answers the id of the label component, not of its object, because controllers refer to the
    // text itself. Stones use it too, despite the parameter's name.
    int AddLabel(const std::string& name, int gate, float height, float size) {
        const int label = document_.AddObject(name, gate, {{0, height, 0}, 0});
        return document_.AddComponent(label, "TextLabel3D", {{"size", Tidy(size)}});
    }

    void AddGateFrame(int gate, float width, float height) {
        for (const float side : {-1.0f, 1.0f}) {
            // The side bars are centred on the gate's edges and reach up to the top of the
            // crossbar. With width 3.75 they stand at 1.875 either way, with outer faces at 1.975.
            document_.AddShape(side < 0 ? "Frame Left" : "Frame Right", gate,
                               {{side * width / 2, (height + kFrameThickness) / 2, 0}, 0},
                               Box({kFrameThickness, height + kFrameThickness, 0.3f}), kGateFrameMaterial);
        }
        // Wider than the gate by one thickness, so its ends are flush with the outer faces of the
        // side bars.
        document_.AddShape("Frame Top", gate, {{0, height + kFrameThickness / 2, 0}, 0},
                           Box({width + kFrameThickness, kFrameThickness, 0.3f}), kGateFrameMaterial);
    }

    void AddFinish() {
        const Frame end = path_.At(path_.Length());
        const int finish = document_.AddObject("Finish", root_, {end.position, end.Yaw()});
        // Puts the arch's legs just off the road: for a width of 6 they are centred at 3.4 and,
        // being 0.5 wide, begin at 3.15.
        const float half = road_.roadWidth / 2 + 0.4f;
        document_.AddShape("Finish Arch Left", finish, {{-half, 2, 0}, 0}, Box({0.5f, 4, 0.5f}),
                           kFinishMaterial);
        document_.AddShape("Finish Arch Right", finish, {{half, 2, 0}, 0}, Box({0.5f, 4, 0.5f}),
                           kFinishMaterial);
        document_.AddShape("Finish Arch Top", finish, {{0, 4.2f, 0}, 0}, Box({2 * half + 0.5f, 0.5f, 0.5f}),
                           kFinishMaterial);
        // Without an end platform the level ends at the arch, with no runout and no boss.
        if (road_.endPlatformLength <= 0) return;
        // Begins at the finish line, which is why its centre is half its length along. Its top
        // lies at 0.01 and the platform's at 0.05.
        const int runout = document_.AddShape("Runout", finish, {{0, -0.04f, kRunoutLength / 2}, 0},
                                              Box({road_.roadWidth, 0.1f, kRunoutLength}), kRoadMaterial);
        // Three wider than the road on each side. OnEndPlatform adds the same 3, so the two must
        // change together.
        const float platformWidth = road_.roadWidth + 6;
        // Starts where the runout ends: a platform of length 20 is centred at 18 and runs from 8
        // to 28.
        const int platform = document_.AddShape("End Platform", finish,
                                                {{0, -0.1f, kRunoutLength + road_.endPlatformLength / 2}, 0},
                                                Box({platformWidth, 0.3f, road_.endPlatformLength}),
                                                kPlatformMaterial);
        if (road_.bossPower <= 0) return;
        // The boss walks from the platform over the runout to the vehicle.
        Json walkable = Json::array();
        for (const int shape : {runout, platform}) {
            // AddShape answered renderer ids, so the mesh is looked up on the same object. It is
            // always found, because AddShape puts one there.
            walkable.push_back(*document_.FindComponent(document_.ObjectOf(shape), "MeshPrimitive"));
        }
        document_.Fields(navMesh_)["walkable"] = walkable;
        AddBoss(finish);
    }

    /// The boss stands on the far half of the end platform, facing the vehicle.
    void AddBoss(int finish) {
        // Measured from the finish line: with a platform of length 20 the boss stands 8 + 14 = 22
        // along.
        const float along = kRunoutLength + road_.endPlatformLength * kBossPlatformShare;
        const int boss = document_.Embed(bossObjects_(document_.NextId()), "Boss", finish, {{0, 0, along}, 180});
        if (const auto controller = document_.FindComponent(boss, kEnemyController)) {
            document_.Fields(*controller)["power"] = Tidy(road_.bossPower);
        }
    }

    /// The level's look; a road without one keeps the scene's.
    void AddEnvironment() {
        if (road_.environment == Backgrounds::None) return;
        Json background = Json::array();
        for (const auto& member : engine::EnumReflection<Backgrounds>::members) {
            // A road can combine several backgrounds; each member whose bits are all set is
            // written by its name.
            if (member.value != Backgrounds::None && HasAllBits(road_.environment, member.value)) {
                background.push_back(std::string(member.name));
            }
        }
        const int environment = document_.AddObject("Environment", root_);
        document_.AddComponent(environment, "SetEnvironment",
                               {{"background", std::move(background)}, {"environments", kEnvironments}});
    }

    void AddPosts() {
        const float spacing = road_.props.postSpacing;
        // Also keeps the loop below from running forever, as a spacing of 0 would never move it
        // on.
        if (spacing <= 0) return;
        const float reach = road_.roadWidth / 2 + road_.props.postMargin;
        int count = 0;
        // The small allowance keeps the last pair when repeated addition lands just past the end.
        // Length 100 with spacing 10 gives 11 pairs, from 0 to 100.
        for (float distance = 0; distance <= path_.Length() + 1e-3f; distance += spacing) {
            const Frame frame = path_.At(distance);
            for (const float side : {-1.0f, 1.0f}) {
                // Numbers alternate left and right, so the first pair is Post 1 and Post 2. The
                // lift of 0.6 is half the post's height and puts its foot on the road.
                document_.AddShape(fmt::format("Post {}", ++count), root_,
                                   {frame.position + frame.right * (side * reach) + glm::vec3(0, 0.6f, 0), 0},
                                   Cylinder(0.25f, 1.2f), kPostMaterial);
            }
        }
    }

    void AddScattered() {
        // One generator serves all trees and then all rocks, so changing the number of trees also
        // moves every rock.
        SplitMix random(static_cast<uint64_t>(road_.props.seed));
        for (int index = 0; index < road_.props.trees; ++index) {
            // A refused place is skipped, not drawn again. The counts are therefore upper limits,
            // and the numbers in the names can have gaps.
            if (auto pose = ScatterPose(random)) AddTree(index + 1, *pose, random);
        }
        for (int index = 0; index < road_.props.rocks; ++index) {
            if (auto pose = ScatterPose(random)) AddRock(index + 1, *pose, random);
        }
    }

    /// A place off the road, or none when the one drawn comes too near another stretch of it (in a curve).
    std::optional<Pose> ScatterPose(SplitMix& random) {
        // The four draws are made in this order before either refusal, so a refused place uses up
        // as many as an accepted one. A path of 100 with a platform of 20 gives distances from -15
        // to 153.
        const float distance = random.Range(-kScatterBefore, path_.Length() + EndLength() + kScatterAfter);
        const float side = random.Next() < 0.5f ? -1.0f : 1.0f;
        const float margin = road_.roadWidth / 2 + road_.props.scatterMargin;
        // Measured from the centre line, so the margin already includes half the road's width.
        const float across = margin + random.Next() * road_.props.scatterWidth;
        const float yaw = random.Range(0, 360);
        const Frame frame = path_.At(distance);
        const glm::vec3 position = frame.position + frame.right * (side * across);
        if (path_.DistanceFromCentre(position) < margin) return std::nullopt;
        if (OnEndPlatform(position)) return std::nullopt;
        return Pose{position, yaw};
    }

    // Everything past the finish line, runout included: a platform of length 20 makes it 28.
    float EndLength() const {
        return road_.endPlatformLength > 0 ? kRunoutLength + road_.endPlatformLength : 0;
    }

    bool OnEndPlatform(glm::vec3 position) const {
        const Frame end = path_.At(path_.Length());
        // Split below into a part along the road's final direction and a part across it, so the
        // test works for a finish turned any way.
        const glm::vec3 offset = position - end.position;
        const float along = glm::dot(offset, end.forward);
        // Props keep 1 clear before the finish line and 2 past the far end. Without a platform the
        // length is 0, and only the strip from -1 to 2 is kept free.
        return along > -1 && along < EndLength() + 2 &&
               std::abs(glm::dot(offset, end.right)) < road_.roadWidth / 2 + 3 + road_.props.scatterMargin;
    }

    void AddTree(int number, const Pose& pose, SplitMix& random) {
        // One scale for trunk and crown keeps them joined. At scale 1 the trunk reaches 1.2 high
        // and the crown, centred at 1.9 with radius 1, starts at 0.9 and covers its top.
        const float scale = random.Range(0.8f, 1.4f);
        const int tree = document_.AddObject(fmt::format("Tree {}", number), root_, pose);
        document_.AddShape("Trunk", tree, {{0, 0.6f * scale, 0}, 0}, Cylinder(0.22f * scale, 1.2f * scale),
                           kTrunkMaterial);
        document_.AddShape("Crown", tree, {{0, 1.9f * scale, 0}, 0},
                           Stone(1.0f * scale, 0.12f, static_cast<int>(random.Next() * 1000)),
                           kLeavesMaterial);
    }

    void AddRock(int number, const Pose& pose, SplitMix& random) {
        const float radius = random.Range(0.35f, 0.9f);
        // The centre lies only 0.35 of the radius up, so more than half of the rock is below the
        // ground line.
        document_.AddShape(fmt::format("Rock {}", number), root_,
                           {pose.position + glm::vec3(0, radius * 0.35f, 0), pose.yaw},
                           Stone(radius, 0.3f, static_cast<int>(random.Next() * 1000)), kRockMaterial);
    }

    // A reference, not a copy: the road must stay alive and unchanged while the level is being
    // built.
    const RunnerRoadData& road_;
    std::string roadDataPath_;
    const EnemyObjects& enemyObjects_;
    const EnemyObjects& bossObjects_;
    Road path_;
    Document document_;
    int root_ = 0;
    int pathComponent_ = 0;
    /// Each stone its own shape, the same on every build.
    uint32_t nextStoneSeed_ = 1;
    int roadMesh_ = 0;
    int navMesh_ = 0;
};

}  // namespace

bool LevelTemplateWriter::Write(const RunnerRoadData& road, const std::string& roadDataPath, Json& out,
                                std::string& error, const EnemyObjects& enemyObjects,
                                const EnemyObjects& bossObjects) {
    // On any failure the output document is left as it was and only the error text is set.
    if (!Check(road, error)) return false;
    const auto& segments = road.Segments();
    const bool hasEnemies = std::any_of(segments.begin(), segments.end(), [](const Segment& segment) {
        return segment.kind == SegmentKind::Enemies;
    });
    // Tested before building, because the Builder calls the source without looking whether it is
    // set. A road with no enemies or no boss may leave the matching one empty.
    if (hasEnemies && !enemyObjects) return error = "the road has enemies but no enemy template", false;
    if (road.bossPower > 0 && !bossObjects) return error = "the road has a boss but no boss template", false;
    out = Builder(road, roadDataPath, enemyObjects, bossObjects).Build();
    return true;
}

}  // namespace roadbuilder
