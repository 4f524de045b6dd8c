/*
 * Answers name questions about actor types by reading two tables at the same position: the
 * enumeration's member names and the display names of a settings asset loaded on demand. Position
 * 0 stands for None and is skipped throughout. Both lookups go through Settings(), which may
 * return null: the list then keeps only the meaningful member names, while the name search finds
 * nothing.
 */
#include "interaction/InteractionManager.h"

#include <algorithm>

#include "interaction/InteractionManagerUtility.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace {
constexpr size_t kLastActorTypePosition = 31;
constexpr std::string_view kPlaceholderPrefix = "InteractionActorType";
}  // namespace

engine::Ref<InteractionManagerSettings> InteractionManager::settings;

// Held by handle, so a new world (a test, an engine restart) loads its own copy.
InteractionManagerSettings* InteractionManager::Settings() {
    if (settings) return settings.Get();
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    std::string error;
    settings = engine::AssetDatabase::Of(*world).Load<InteractionManagerSettings>(kSettingsPath, error);
    // A failed load leaves the handle empty, so the next call tries again and logs again.
    if (!settings) engine::Log::Error("InteractionManager: cannot load the interaction settings: {}", error);
    return settings.Get();
}

std::vector<std::string> InteractionManager::actorTypes() {
    const auto& names = InteractionManagerUtility::actorTypeNames;
    const InteractionManagerSettings* loaded = Settings();
    std::vector<std::string> types;
    for (size_t position = 1; position <= kLastActorTypePosition && position < names.size(); ++position) {
        if (names[position].find(kPlaceholderPrefix) == std::string::npos) {
            types.push_back(names[position]);
        } else if (loaded != nullptr && position < loaded->actorTypes.size() && !loaded->actorTypes[position].empty()) {
            types.push_back(loaded->actorTypes[position]);
        }
    }
    return types;
}

int InteractionManager::NameToActorType(std::string_view name) {
    if (name.empty()) return -1;
    const InteractionManagerSettings* loaded = Settings();
    if (loaded == nullptr || loaded->actorTypes.size() < 2) return -1;
    const auto& names = InteractionManagerUtility::actorTypeNames;
    // Bounded by the shorter table, so a member name beyond the end of the settings list is not
    // found either.
    const size_t end = std::min(loaded->actorTypes.size(), names.size());
    for (size_t position = 1; position < end; ++position) {
        // Position 1 is bit 0, so a match at position 3 returns 2. The lowest matching position
        // wins, and blank display names cannot match because an empty name was turned away above.
        if (name == loaded->actorTypes[position] || name == names[position]) return static_cast<int>(position) - 1;
    }
    return -1;
}
