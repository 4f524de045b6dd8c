#pragma once

#include <type_traits>
#include <utility>

namespace engine {

/// An authored setting of a physics component. It reads as its value, and every assignment tells the component
/// (`Owner::OnFieldChanged`), so that the physics step looks at that component again instead of checking every
/// setting of every component in every step. Values are written whole (`collider.size = {1, 2, 3}`, or through
/// the compound assignments); lists also take appends.
template <class T, class Owner>
class PhysicsField {
public:
    using ValueType = T;

    PhysicsField(Owner& owner, T value) : value_(std::move(value)), owner_(owner) {}
    PhysicsField(const PhysicsField&) = delete;
    PhysicsField& operator=(const PhysicsField& other) { return *this = other.value_; }
    PhysicsField& operator=(T value) {
        value_ = std::move(value);
        owner_.OnFieldChanged();
        return *this;
    }

    operator const T&() const { return value_; }
    /// The value, where a template would not convert the field (`glm::length(collider.center.Get())`).
    const T& Get() const { return value_; }
    /// The parts of the value, to read: `collider.center->x`, `hull.points->size()`.
    const T* operator->() const { return &value_; }

    template <class U>
    PhysicsField& operator+=(const U& change) {
        return *this = value_ + change;
    }
    template <class U>
    PhysicsField& operator-=(const U& change) {
        return *this = value_ - change;
    }
    template <class U>
    PhysicsField& operator*=(const U& factor) {
        return *this = value_ * factor;
    }
    template <class U>
    PhysicsField& operator/=(const U& divisor) {
        return *this = value_ / divisor;
    }

    template <class... Args>
        requires requires(T& list, Args&&... args) { list.emplace_back(std::forward<Args>(args)...); }
    void emplace_back(Args&&... args) {
        value_.emplace_back(std::forward<Args>(args)...);
        owner_.OnFieldChanged();
    }

private:
    T value_;
    Owner& owner_;
};

namespace detail {

template <class T>
constexpr bool kIsPhysicsField = false;
template <class T, class Owner>
constexpr bool kIsPhysicsField<PhysicsField<T, Owner>> = true;

template <class T>
concept WithPhysicsField = kIsPhysicsField<T>;

template <class T>
const auto& ValueOf(const T& operand) {
    if constexpr (kIsPhysicsField<T>) {
        return operand.Get();
    } else {
        return operand;
    }
}

}  // namespace detail

// The value's own operators, which are often templates (glm's) and so would not convert a field by themselves.
template <class A, class B>
    requires(detail::WithPhysicsField<A> || detail::WithPhysicsField<B>)
auto operator==(const A& a, const B& b) -> decltype(detail::ValueOf(a) == detail::ValueOf(b)) {
    return detail::ValueOf(a) == detail::ValueOf(b);
}
template <class A, class B>
    requires(detail::WithPhysicsField<A> || detail::WithPhysicsField<B>)
auto operator+(const A& a, const B& b) -> decltype(detail::ValueOf(a) + detail::ValueOf(b)) {
    return detail::ValueOf(a) + detail::ValueOf(b);
}
template <class A, class B>
    requires(detail::WithPhysicsField<A> || detail::WithPhysicsField<B>)
auto operator-(const A& a, const B& b) -> decltype(detail::ValueOf(a) - detail::ValueOf(b)) {
    return detail::ValueOf(a) - detail::ValueOf(b);
}
template <class A, class B>
    requires(detail::WithPhysicsField<A> || detail::WithPhysicsField<B>)
auto operator*(const A& a, const B& b) -> decltype(detail::ValueOf(a) * detail::ValueOf(b)) {
    return detail::ValueOf(a) * detail::ValueOf(b);
}
template <class A, class B>
    requires(detail::WithPhysicsField<A> || detail::WithPhysicsField<B>)
auto operator/(const A& a, const B& b) -> decltype(detail::ValueOf(a) / detail::ValueOf(b)) {
    return detail::ValueOf(a) / detail::ValueOf(b);
}

}  // namespace engine
