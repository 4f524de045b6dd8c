#pragma once

#include <string>
#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/DataAsset.h"

/// The display names of the members of InteractionType and InteractionActorType, by position in each
/// enumeration; editor tools show these in place of the placeholder names. The game's built-in asset of this type
/// is "settings/InteractionManagerSettings.asset.json".
class InteractionManagerSettings : public engine::DataAsset {
public:
    static constexpr size_t kNameCount = 32;

    std::vector<std::string> interactionTypes = std::vector<std::string>(kNameCount);
    std::vector<std::string> actorTypes = std::vector<std::string>(kNameCount);

    static void Reflect(engine::TypeBuilder<InteractionManagerSettings>& type) {
        type.Field("interactionTypes", &InteractionManagerSettings::interactionTypes)
            .Field("actorTypes", &InteractionManagerSettings::actorTypes);
    }
};
