/*
 * Copies the reflection tables of the two enumerations into vectors once, during static
 * initialisation. Names and values come from the same table in the same order, so an index found
 * in one vector is valid in its partner. Static initialisers in other source files must not rely
 * on them being filled yet.
 */
#include "interaction/InteractionManagerUtility.h"

namespace {

template <class E>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (const auto& member : engine::EnumReflection<E>::members) names.emplace_back(member.name);
    return names;
}

template <class E>
std::vector<E> ValuesOf() {
    std::vector<E> values;
    for (const auto& member : engine::EnumReflection<E>::members) values.push_back(member.value);
    return values;
}

}  // namespace

const std::vector<std::string> InteractionManagerUtility::interactionTypeNames = NamesOf<InteractionType>();
const std::vector<InteractionType> InteractionManagerUtility::interactionTypeValues = ValuesOf<InteractionType>();
const std::vector<std::string> InteractionManagerUtility::actorTypeNames = NamesOf<InteractionActorType>();
const std::vector<InteractionActorType> InteractionManagerUtility::actorTypeValues = ValuesOf<InteractionActorType>();
