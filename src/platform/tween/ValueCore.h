#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "platform/tween/TweenCore.h"

namespace engine::tween::detail {

/// A value read through a getter when the tween starts and written through a setter every step: the shape of
/// every tween of a float, a vector or a colour, on whatever object owns the value.
template <class T>
class ValueCore : public TweenCore {
public:
    /// A `relative` end is an offset from the start value, resolved when the tween starts.
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end, bool relative = false)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), relative_(relative) {}

protected:
    void Startup() override {
        start_ = getter_();
        if (relative_) end_ = start_ + end_;
    }
    void Apply(float, float eased) override { Write(Lerp(eased)); }

    T Lerp(float eased) const { return glm::mix(start_, end_, eased); }

    void Write(T value) const {
        if (!snapping) {
            setter_(value);
        } else if constexpr (std::is_same_v<T, float>) {
            setter_(std::round(value));
        } else {
            setter_(glm::round(value));
        }
    }
    const T& StartValue() const { return start_; }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    bool relative_;
};

}  // namespace engine::tween::detail
