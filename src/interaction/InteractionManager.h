#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interaction/InteractionManagerSettings.h"
#include "platform/object/Ref.h"

/// The naming service editor tools use for actor types: member names where they are meaningful, the display
/// names of InteractionManagerSettings for the placeholders.
class InteractionManager {
public:
    static constexpr std::string_view kSettingsPath = "settings/InteractionManagerSettings.asset.json";

    /// The built-in settings of the current world, loaded on first use; null, logged, when they cannot be loaded.
    static InteractionManagerSettings* Settings();
    /// The names of the actor types at positions 1 to 31: a member name, or for a placeholder its display name;
    /// placeholders without one are left out.
    static std::vector<std::string> actorTypes();
    /// The bit number of the actor type named `name` (by display name or member name), or −1 when there is none,
    /// `name` is empty or the settings hold fewer than two names.
    static int NameToActorType(std::string_view name);

private:
    static engine::Ref<InteractionManagerSettings> settings;
};
