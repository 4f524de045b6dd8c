#pragma once

#include <array>

#include "platform/data/EnumReflection.h"

/// Where an interaction is in its run; an interaction controller advances at most one state per frame.
enum class InteractionState { None = 0, Begin = 1, TransitionIn = 2, Interacting = 3, TransitionOut = 4, End = 5 };

template <>
struct engine::EnumReflection<InteractionState> {
    static constexpr std::array members{
        EnumMember<InteractionState>{InteractionState::None, "None"},
        EnumMember<InteractionState>{InteractionState::Begin, "Begin"},
        EnumMember<InteractionState>{InteractionState::TransitionIn, "TransitionIn"},
        EnumMember<InteractionState>{InteractionState::Interacting, "Interacting"},
        EnumMember<InteractionState>{InteractionState::TransitionOut, "TransitionOut"},
        EnumMember<InteractionState>{InteractionState::End, "End"}};
};
