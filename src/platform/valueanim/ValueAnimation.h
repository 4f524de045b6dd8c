#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/data/EnumReflection.h"
#include "platform/data/Reflection.h"
#include "platform/object/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseReflection.h"
#include "platform/tween/Tween.h"

namespace engine {

/// The value a `ValueAnimation` drives.
enum class ValueAnimationKind {
    /// The world position, to `endValue`.
    Move,
    /// The local position, to `endValue`.
    LocalMove,
    /// Turns the world Euler angles by `endValue` degrees; a whole turn spins all the way round.
    Rotate,
    /// Turns the local Euler angles by `endValue` degrees.
    LocalRotate,
    /// The local scale, to `endValue`.
    Scale,
    /// Swings the local position out by `endValue` and back to rest.
    PunchPosition,
    /// Swings the local scale out by `endValue` and back to rest.
    PunchScale,
    /// The colour of the target's UI graphic, mesh renderer (its own material) or 3D text, to `endColor`.
    Color,
    /// The opacity of the target's canvas group, or else the alpha of its colour, to `endAlpha`.
    Fade,
};

/// How a pass after the first begins.
enum class ValueAnimationLoop {
    /// Every pass plays from the start.
    Restart,
    /// Every other pass plays backwards.
    Yoyo,
};

template <>
struct EnumReflection<ValueAnimationKind> {
    using E = ValueAnimationKind;
    static constexpr std::array members{EnumMember<E>{E::Move, "Move"},
                                        EnumMember<E>{E::LocalMove, "LocalMove"},
                                        EnumMember<E>{E::Rotate, "Rotate"},
                                        EnumMember<E>{E::LocalRotate, "LocalRotate"},
                                        EnumMember<E>{E::Scale, "Scale"},
                                        EnumMember<E>{E::PunchPosition, "PunchPosition"},
                                        EnumMember<E>{E::PunchScale, "PunchScale"},
                                        EnumMember<E>{E::Color, "Color"},
                                        EnumMember<E>{E::Fade, "Fade"}};
};

template <>
struct EnumReflection<ValueAnimationLoop> {
    using E = ValueAnimationLoop;
    static constexpr std::array members{EnumMember<E>{E::Restart, "Restart"}, EnumMember<E>{E::Yoyo, "Yoyo"}};
};

/// Checks of the numbers a value animation refuses to play with: each answers the problem or an empty text.
namespace value_animation_checks {
std::string Seconds(const float& seconds);
std::string Loops(const int& loops);
std::string Vibrato(const int& vibrato);
std::string Share(const float& share);
}  // namespace value_animation_checks

/// A value animation authored on a scene object: one kind of value, its end, duration, delay, ease and loops,
/// played on enable or when asked. The start value is read the first time it plays and kept, so every
/// `Restart` plays from the same place, also one cut short mid-way (a punch restarted while it swings still
/// swings about its rest); the end is taken from the settings at each start. It runs only while it is enabled
/// on an active object; switching it off stops it where it is.
class ValueAnimation : public Component {
  public:
    ValueAnimationKind kind = ValueAnimationKind::PunchScale;
    /// The transform whose object is animated; this object when unset.
    Ref<Transform> target;
    /// The end position, scale or turn, or the punch.
    glm::vec3 endValue{0.2f, 0.2f, 0.2f};
    /// A move's or scale's `endValue` is an offset from where it starts.
    bool relative = false;
    Color endColor;
    float endAlpha = 0;
    /// Seconds of one pass.
    float duration = 0.5f;
    /// Seconds before the first pass.
    float delay = 0;
    tween::Ease ease = tween::kDefaultEase;
    /// Passes to play: 1 or more, or -1 for ever.
    int loops = 1;
    ValueAnimationLoop loopType = ValueAnimationLoop::Restart;
    /// Swings of a punch, each smaller than the last.
    int vibrato = 10;
    /// How far a punch swings back past its rest, as a share of how far it swings out.
    float elasticity = 1;
    /// Runs in real time, so it goes on while the time scale is 0.
    bool ignoreTimeScale = false;
    bool playOnEnable = false;

    /// Resumes a paused animation; plays one that is not running from its start.
    void Play();
    /// Puts the value back at its start and plays from the beginning, delay included.
    void Restart();
    void Pause();
    /// Running and not paused.
    bool IsPlaying() const { return running_.IsPlaying(); }

    static void Reflect(TypeBuilder<ValueAnimation>& type) {
        namespace checks = value_animation_checks;
        type.Field("kind", &ValueAnimation::kind)
            .Field("target", &ValueAnimation::target)
            .Field("endValue", &ValueAnimation::endValue)
            .Field("relative", &ValueAnimation::relative)
            .Field("endColor", &ValueAnimation::endColor)
            .Field("endAlpha", &ValueAnimation::endAlpha, checks::Share)
            .Field("duration", &ValueAnimation::duration, checks::Seconds)
            .Field("delay", &ValueAnimation::delay, checks::Seconds)
            .Field("ease", &ValueAnimation::ease)
            .Field("loops", &ValueAnimation::loops, checks::Loops)
            .Field("loopType", &ValueAnimation::loopType)
            .Field("vibrato", &ValueAnimation::vibrato, checks::Vibrato)
            .Field("elasticity", &ValueAnimation::elasticity, checks::Share)
            .Field("ignoreTimeScale", &ValueAnimation::ignoreTimeScale)
            .Field("playOnEnable", &ValueAnimation::playOnEnable)
            .Method("Play", &ValueAnimation::Play)
            .Method("Restart", &ValueAnimation::Restart)
            .Method("Pause", &ValueAnimation::Pause);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    /// The problem with the settings (numbers set in code, an endless loop of no length), or an empty text.
    std::string Problem() const;
    /// Finds the value and reads its start, once for each kind and target; false, logged, when there is no
    /// such value.
    bool Bind();
    /// Where it ends when it starts at `start`.
    glm::vec4 EndFrom(glm::vec4 start) const;
    /// Plays up to a run of passes as one tween, so passes follow each other without losing time.
    void Run(bool withDelay);
    /// Writes the value `seconds` into a run of `passes` passes.
    void Show(float seconds, int passes);
    glm::vec4 ValueAt(float eased) const;
    /// The punch's offset, as a share of the punch, at linear progress `t`: 0 at both ends.
    float Swing(float t) const;

    std::function<glm::vec4()> read_;
    std::function<void(glm::vec4)> write_;
    glm::vec4 start_{};
    glm::vec4 end_{};
    // What the reader and writer were made for.
    ValueAnimationKind boundKind_ = ValueAnimationKind::Move;
    Ref<Transform> boundTarget_;
    tween::Tween running_;
    /// Passes played by the runs before the current one.
    int64_t passesDone_ = 0;
};

}  // namespace engine
