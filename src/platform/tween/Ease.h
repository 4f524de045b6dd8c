#pragma once

#include <cmath>
#include <numbers>

namespace engine::tween {

/// The shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// What a tween eases with unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace detail {

inline constexpr float kEasePi = std::numbers::pi_v<float>;

// The families in the order the enumeration lists them after Linear, three variants each.
enum class EaseFamily { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

inline float OutBounceCurve(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        const float u = t - 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (t < 2.5f / d) {
        const float u = t - 2.25f / d;
        return n * u * u + 0.9375f;
    }
    const float u = t - 2.625f / d;
    return n * u * u + 0.984375f;
}

template <EaseFamily family>
float InCurve(float t) {
    if constexpr (family == EaseFamily::Sine) {
        return 1 - std::cos(t * kEasePi / 2);
    } else if constexpr (family == EaseFamily::Quad) {
        return t * t;
    } else if constexpr (family == EaseFamily::Cubic) {
        return t * t * t;
    } else if constexpr (family == EaseFamily::Quart) {
        return t * t * t * t;
    } else if constexpr (family == EaseFamily::Quint) {
        return t * t * t * t * t;
    } else if constexpr (family == EaseFamily::Expo) {
        return std::pow(2.0f, 10 * t - 10);
    } else if constexpr (family == EaseFamily::Circ) {
        return 1 - std::sqrt(1 - t * t);
    } else if constexpr (family == EaseFamily::Back) {
        constexpr float overshoot = 1.70158f;
        return (overshoot + 1) * t * t * t - overshoot * t * t;
    } else if constexpr (family == EaseFamily::Elastic) {
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kEasePi / 3));
    } else {
        return 1 - OutBounceCurve(1 - t);
    }
}

// Each family is written once, as its "in" curve; "out" is its mirror and "in-out" runs the two halves, so the
// three variants of a family agree with each other by construction.
template <EaseFamily family>
float OutCurve(float t) {
    return 1 - InCurve<family>(1 - t);
}
template <EaseFamily family>
float InOutCurve(float t) {
    return t < 0.5f ? InCurve<family>(2 * t) / 2 : 1 - InCurve<family>(2 - 2 * t) / 2;
}

/// The curve of `ease` at `t` strictly between 0 and 1, one case per ease, each compiled to its own curve.
inline float EaseCurve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InCurve<EaseFamily::Sine>(t);
        case Ease::OutSine:
            return OutCurve<EaseFamily::Sine>(t);
        case Ease::InOutSine:
            return InOutCurve<EaseFamily::Sine>(t);
        case Ease::InQuad:
            return InCurve<EaseFamily::Quad>(t);
        case Ease::OutQuad:
            return OutCurve<EaseFamily::Quad>(t);
        case Ease::InOutQuad:
            return InOutCurve<EaseFamily::Quad>(t);
        case Ease::InCubic:
            return InCurve<EaseFamily::Cubic>(t);
        case Ease::OutCubic:
            return OutCurve<EaseFamily::Cubic>(t);
        case Ease::InOutCubic:
            return InOutCurve<EaseFamily::Cubic>(t);
        case Ease::InQuart:
            return InCurve<EaseFamily::Quart>(t);
        case Ease::OutQuart:
            return OutCurve<EaseFamily::Quart>(t);
        case Ease::InOutQuart:
            return InOutCurve<EaseFamily::Quart>(t);
        case Ease::InQuint:
            return InCurve<EaseFamily::Quint>(t);
        case Ease::OutQuint:
            return OutCurve<EaseFamily::Quint>(t);
        case Ease::InOutQuint:
            return InOutCurve<EaseFamily::Quint>(t);
        case Ease::InExpo:
            return InCurve<EaseFamily::Expo>(t);
        case Ease::OutExpo:
            return OutCurve<EaseFamily::Expo>(t);
        case Ease::InOutExpo:
            return InOutCurve<EaseFamily::Expo>(t);
        case Ease::InCirc:
            return InCurve<EaseFamily::Circ>(t);
        case Ease::OutCirc:
            return OutCurve<EaseFamily::Circ>(t);
        case Ease::InOutCirc:
            return InOutCurve<EaseFamily::Circ>(t);
        case Ease::InBack:
            return InCurve<EaseFamily::Back>(t);
        case Ease::OutBack:
            return OutCurve<EaseFamily::Back>(t);
        case Ease::InOutBack:
            return InOutCurve<EaseFamily::Back>(t);
        case Ease::InElastic:
            return InCurve<EaseFamily::Elastic>(t);
        case Ease::OutElastic:
            return OutCurve<EaseFamily::Elastic>(t);
        case Ease::InOutElastic:
            return InOutCurve<EaseFamily::Elastic>(t);
        case Ease::InBounce:
            return InCurve<EaseFamily::Bounce>(t);
        case Ease::OutBounce:
            return OutCurve<EaseFamily::Bounce>(t);
        case Ease::InOutBounce:
            return InOutCurve<EaseFamily::Bounce>(t);
    }
    return t;
}

}  // namespace detail

/// Eased progress for linear progress `t`: exactly 0 at or below 0 and exactly 1 at or above 1, so every
/// tween starts and lands on its exact values. Back and Elastic overshoot in between. Every tween step of
/// every flight calls it: out-quad (the default) and linear, the eases of most flights, are written out here
/// so that the step inlines them; only the others go through the table of curves, too large to inline.
inline float EaseEvaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::OutQuad) return detail::OutCurve<detail::EaseFamily::Quad>(t);
    if (ease == Ease::Linear) return t;
    return detail::EaseCurve(ease, t);
}

}  // namespace engine::tween
