#pragma once

#include <functional>
#include <string>

#include "platform/data/Json.h"
#include "runner/RunnerRoadData.h"

namespace roadbuilder {

/// A character's template (an enemy's, the boss's) as a template's objects list, root first, with ids numbered from `firstId`.
using EnemyObjects = std::function<engine::Json(int firstId)>;

/// Lays a level's road data out along its path into the level's object template: the road, its segments with
/// their gates or enemies, the finish and the platform past it, posts along the edges and trees and rocks off
/// the road. The same road data always gives the same document.
class LevelTemplateWriter {
  public:
    /// `roadDataPath` is the road data's asset path, which the built level names. False, with `error` naming
    /// the segment or gate, when the road data cannot be laid out. Enemies are copies of `enemyObjects`,
    /// which only roads with enemies need, and the boss is a copy of `bossObjects`, which only roads with a
    /// boss need.
    static bool Write(const RunnerBuilder::RunnerRoadData& road, const std::string& roadDataPath,
                      engine::Json& out, std::string& error, const EnemyObjects& enemyObjects = {},
                      const EnemyObjects& bossObjects = {});
};

}  // namespace roadbuilder
