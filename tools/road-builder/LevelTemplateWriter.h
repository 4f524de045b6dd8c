#pragma once

#include <string>

#include "platform/data/Json.h"
#include "runner/RunnerRoadData.h"

namespace roadbuilder {

/// Lays a level's road data out along its path into the level's object template: the road, its segments with
/// their gates, the finish and the platform past it, posts along the edges and trees and rocks off the road.
/// The same road data always gives the same document.
class LevelTemplateWriter {
  public:
    /// `roadDataPath` is the road data's asset path, which the built level names. False, with `error` naming
    /// the segment or gate, when the road data cannot be laid out.
    static bool Write(const RunnerBuilder::RunnerRoadData& road, const std::string& roadDataPath,
                      engine::Json& out, std::string& error);
};

}  // namespace roadbuilder
