#pragma once

#include <string>
#include <vector>

#include "interaction/InteractionActorType.h"
#include "interaction/InteractionType.h"

/// The member names and values of InteractionType and InteractionActorType, each in the enumeration's declared
/// order of values (None first).
class InteractionManagerUtility {
public:
    static const std::vector<std::string> interactionTypeNames;
    static const std::vector<InteractionType> interactionTypeValues;
    static const std::vector<std::string> actorTypeNames;
    static const std::vector<InteractionActorType> actorTypeValues;
};
