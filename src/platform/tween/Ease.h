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

inline float InCurve(EaseFamily family, float t) {
    switch (family) {
        case EaseFamily::Sine:
            return 1 - std::cos(t * kEasePi / 2);
        case EaseFamily::Quad:
            return t * t;
        case EaseFamily::Cubic:
            return t * t * t;
        case EaseFamily::Quart:
            return t * t * t * t;
        case EaseFamily::Quint:
            return t * t * t * t * t;
        case EaseFamily::Expo:
            return std::pow(2.0f, 10 * t - 10);
        case EaseFamily::Circ:
            return 1 - std::sqrt(1 - t * t);
        case EaseFamily::Back: {
            constexpr float overshoot = 1.70158f;
            return (overshoot + 1) * t * t * t - overshoot * t * t;
        }
        case EaseFamily::Elastic:
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kEasePi / 3));
        case EaseFamily::Bounce:
            return 1 - OutBounceCurve(1 - t);
    }
    return t;
}

}  // namespace detail

/// Eased progress for linear progress `t`: exactly 0 at or below 0 and exactly 1 at or above 1, so every tween
/// starts and lands on its exact values. Back and Elastic overshoot in between. Inline: every tween step of every
/// flight calls it.
//
// Each family is written once, as its "in" curve; "out" is its mirror and "in-out" runs the two halves, so the
// three variants of a family agree with each other by construction.
inline float EaseEvaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<detail::EaseFamily>(index / 3);
    switch (index % 3) {
        case 0:
            return detail::InCurve(family, t);
        case 1:
            return 1 - detail::InCurve(family, 1 - t);
        default:
            return t < 0.5f ? detail::InCurve(family, 2 * t) / 2 : 1 - detail::InCurve(family, 2 - 2 * t) / 2;
    }
}

}  // namespace engine::tween
