#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "platform/tween/TweenCore.h"

namespace engine::tween::detail {

/// Reaches a value through a getter and a setter: the shape of a tween of any value on any object.
template <class T>
class FunctionAccess {
public:
    FunctionAccess(std::function<T()> getter, std::function<void(T)> setter)
        : getter_(std::move(getter)), setter_(std::move(setter)) {}

    T Read(const TweenCore&) const { return getter_(); }
    void Write(const TweenCore&, T value) const { setter_(value); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
};

/// A value read through `Access` when the tween starts and written through it every step: every tween of a
/// float, a vector or a colour. An `Access` has `T Read(const TweenCore&)` and `void Write(const TweenCore&, T)`.
template <class T, class Access = FunctionAccess<T>>
class ValueCore : public TweenCore {
public:
    /// A `relative` end is an offset from the start value, resolved when the tween starts.
    ValueCore(Access access, T end, bool relative = false)
        : access_(std::move(access)), end_(end), relative_(relative) {}
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end, bool relative = false)
        requires std::is_same_v<Access, FunctionAccess<T>>
        : ValueCore(FunctionAccess<T>(std::move(getter), std::move(setter)), end, relative) {}

protected:
    void Startup() override {
        start_ = access_.Read(*this);
        if (relative_) end_ = start_ + end_;
    }
    void Apply(float, float eased) override { Write(Lerp(eased)); }

    T Lerp(float eased) const { return glm::mix(start_, end_, eased); }

    void Write(T value) const {
        if (!State().snapping) {
            access_.Write(*this, value);
        } else if constexpr (std::is_same_v<T, float>) {
            access_.Write(*this, std::round(value));
        } else {
            access_.Write(*this, glm::round(value));
        }
    }
    const T& StartValue() const { return start_; }

private:
    Access access_;
    T start_{};
    T end_;
    bool relative_;
};

}  // namespace engine::tween::detail
