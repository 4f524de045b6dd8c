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

void StoneData::Reflect(engine::TypeBuilder<StoneData>& type) {
    type.Field("name", &StoneData::name)
        .Field("power", &StoneData::power)
        .Field("across", &StoneData::across)
        .Field("radius", &StoneData::radius)
        .Field("timeout", &StoneData::timeout);
}

std::string Segment::DisplayName() const {
    return gates.empty() ? name : fmt::format("{} Gates {}", name, gates.size());
}

void Segment::Reflect(engine::TypeBuilder<Segment>& type) {
    type.Field("name", &Segment::name)
        .Field("kind", &Segment::kind)
        .Field("size", &Segment::size)
        .Field("node", &Segment::node)
        .Field("offset", &Segment::offset)
        .Field("gates", &Segment::gates)
        .Field("stones", &Segment::stones);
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

void RunnerRoadData::Reflect(engine::TypeBuilder<RunnerRoadData>& type) {
    type.Field("levelName", &RunnerRoadData::levelName)
        .Field("path", &RunnerRoadData::path)
        .Field("roadWidth", &RunnerRoadData::roadWidth)
        .Field("spacing", &RunnerRoadData::spacing)
        .Field("endPlatformLength", &RunnerRoadData::endPlatformLength)
        .Field("props", &RunnerRoadData::props)
        .Field("segments", &RunnerRoadData::segments);
}

}  // namespace RunnerBuilder
