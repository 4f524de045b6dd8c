#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/DataAsset.h"
#include "platform/path/SplinePath.h"
#include "runner/Environments.h"
#include "runner/GateSizePowerController.h"

namespace RunnerBuilder {

/// What a segment carries. Stones join as they arrive; each kind is laid out by the road builder.
enum class SegmentKind { Gates = 0, Enemies = 1 };

/// One gate of a row, as authored.
struct GateData {
    std::string name;
    GateSizePowerController::GateType gateType = GateSizePowerController::GateType::Power;
    GateSizePowerController::Orientation orientation = GateSizePowerController::Orientation::None;
    GateSizePowerController::Operation operation = GateSizePowerController::Operation::Sum;
    float value = 0;

    static void Reflect(engine::TypeBuilder<GateData>& type);
};

/// One enemy of a group, as authored.
struct EnemyData {
    std::string name;
    float power = 5;
    /// Across the segment from its centre, right positive.
    float x = 0;
    /// Along the road from the segment's centre.
    float z = 0;

    static void Reflect(engine::TypeBuilder<EnemyData>& type);
};

/// One stretch of road as authored: what it carries, how big it is and where on the path it sits.
struct Segment {
    /// The name of the segment's object in the built level.
    std::string name;
    SegmentKind kind = SegmentKind::Gates;
    /// Across the road, up, and along the road.
    glm::vec3 size{1, 1, 1};
    /// Where the segment sits on the level's path (by percent).
    engine::PathNode node;
    /// Sideways shift from the path.
    float offset = 0;
    /// Left to right.
    std::vector<GateData> gates;
    /// The group of an "Enemies" segment.
    std::vector<EnemyData> enemies;

    /// The name followed by " Gates " or " Enemies " and their number when there are any.
    std::string DisplayName() const;

    static void Reflect(engine::TypeBuilder<Segment>& type);
};

/// Posts along the road's edges and trees and rocks scattered off it, from a seed.
struct RoadProps {
    /// Distance between posts along the road; 0 places none.
    float postSpacing = 12;
    /// Gap between the road's edge and the posts.
    float postMargin = 1;
    int trees = 0;
    int rocks = 0;
    /// How far from the road's edge trees and rocks may stand.
    float scatterWidth = 30;
    /// Nothing scattered stands closer than this to the road's edge.
    float scatterMargin = 3;
    int seed = 1;

    static void Reflect(engine::TypeBuilder<RoadProps>& type);
};

/// A level's road as authored: the path, the road's look, and its segments. The road builder lays it out into
/// the level's object template; while the game runs it only holds data.
class RunnerRoadData : public engine::DataAsset {
  public:
    const std::vector<Segment>& Segments() const { return segments; }

    /// The name of the level's root object.
    std::string levelName;
    /// Control points of the level's path; the vehicle starts at the first and the finish stands at the last.
    std::vector<glm::vec3> path;
    float roadWidth = 6;
    /// Gap between the gates of a row.
    float spacing = 1;
    /// Length of the platform the road runs on to past the finish; 0 for none.
    float endPlatformLength = 0;
    /// The power of the boss standing on the end platform; 0 for no boss.
    float bossPower = 0;
    RoadProps props;
    /// The level's look, applied by an environment object under the level's root.
    Backgrounds environment = Backgrounds::None;

    static void Reflect(engine::TypeBuilder<RunnerRoadData>& type);

  private:
    std::vector<Segment> segments;
};

}  // namespace RunnerBuilder

template <>
struct engine::EnumReflection<RunnerBuilder::SegmentKind> {
    static constexpr std::array members{
        EnumMember<RunnerBuilder::SegmentKind>{RunnerBuilder::SegmentKind::Gates, "Gates"},
        EnumMember<RunnerBuilder::SegmentKind>{RunnerBuilder::SegmentKind::Enemies, "Enemies"}};
};
