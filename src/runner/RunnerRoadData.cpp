/*
 * Lists the authored fields of a road for reflection, from the asset through its segments down to
 * their gates and enemies, and composes a segment's display name. Each Field call pairs a text
 * name with a member, so a new member needs its own entry to be reflected.
 */
#include "runner/RunnerRoadData.h"

#include <fmt/format.h>

namespace RunnerBuilder {

void GateData::Reflect(engine::TypeBuilder<GateData>& type) {
    type.Field("name", &GateData::name)
        .Field("gateType", &GateData::gateType)
        .Field("orientation", &GateData::orientation)
        .Field("operation", &GateData::operation)
        .Field("value", &GateData::value);
}

void EnemyData::Reflect(engine::TypeBuilder<EnemyData>& type) {
    type.Field("name", &EnemyData::name)
        .Field("power", &EnemyData::power)
        .Field("x", &EnemyData::x)
        .Field("z", &EnemyData::z);
}

std::string Segment::DisplayName() const {
    // Only the list that matches the kind is counted, so gates left in an Enemies segment do not
    // show.
    if (kind == SegmentKind::Enemies) {
        // A segment named "S1" with 3 enemies gives "S1 Enemies 3"; an empty group gives just
        // "S1".
        return enemies.empty() ? name : fmt::format("{} Enemies {}", name, enemies.size());
    }
    return gates.empty() ? name : fmt::format("{} Gates {}", name, gates.size());
}

void Segment::Reflect(engine::TypeBuilder<Segment>& type) {
    // Both lists are reflected whatever the kind, so the unused one is kept as data too.
    type.Field("name", &Segment::name)
        .Field("kind", &Segment::kind)
        .Field("size", &Segment::size)
        .Field("node", &Segment::node)
        .Field("offset", &Segment::offset)
        .Field("gates", &Segment::gates)
        .Field("enemies", &Segment::enemies);
}

void RoadProps::Reflect(engine::TypeBuilder<RoadProps>& type) {
    type.Field("postSpacing", &RoadProps::postSpacing)
        .Field("postMargin", &RoadProps::postMargin)
        .Field("trees", &RoadProps::trees)
        .Field("rocks", &RoadProps::rocks)
        .Field("scatterWidth", &RoadProps::scatterWidth)
        .Field("scatterMargin", &RoadProps::scatterMargin)
        .Field("seed", &RoadProps::seed);
}

// Being a member, this can name the private segments, which other code reads through Segments().
void RunnerRoadData::Reflect(engine::TypeBuilder<RunnerRoadData>& type) {
    type.Field("levelName", &RunnerRoadData::levelName)
        .Field("path", &RunnerRoadData::path)
        .Field("roadWidth", &RunnerRoadData::roadWidth)
        .Field("spacing", &RunnerRoadData::spacing)
        .Field("endPlatformLength", &RunnerRoadData::endPlatformLength)
        .Field("bossPower", &RunnerRoadData::bossPower)
        .Field("props", &RunnerRoadData::props)
        .Field("environment", &RunnerRoadData::environment)
        .Field("segments", &RunnerRoadData::segments);
}

}  // namespace RunnerBuilder
