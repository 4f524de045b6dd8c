#pragma once

#include <type_traits>
#include <utility>

namespace engine {

template <class T, class Owner>
class PhysicsField;

namespace detail {

template <class T>
constexpr bool kIsPhysicsField = false;
template <class T, class Owner>
constexpr bool kIsPhysicsField<PhysicsField<T, Owner>> = true;

template <class T>
const auto& ValueOf(const T& operand) {
    if constexpr (kIsPhysicsField<T>) {
        return operand.Get();
    } else {
        return operand;
    }
}

}  // namespace detail

/// An authored setting of a physics component. It reads as its value, and every assignment tells the
/// component
/// (`Owner::OnFieldChanged`), so that the physics step looks at that component again instead of checking
/// every setting of every component in every step. Values are written whole (`collider.size = {1, 2, 3}`, or
/// through the compound assignments); lists also take appends.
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

    // The value's own operators, which are often templates (glm's) and so would not convert a field by
    // themselves. As friends they are found only through a field, so they never join the search for the
    // operators of other types. A field on either side reads as its value; `!=` and the reversed `==` come
    // from `==`.
    template <class U>
    friend auto operator==(const PhysicsField& field, const U& other)
        -> decltype(std::declval<const T&>() == detail::ValueOf(other)) {
        return field.Get() == detail::ValueOf(other);
    }
    template <class U>
    friend auto operator+(const PhysicsField& field, const U& other)
        -> decltype(std::declval<const T&>() + detail::ValueOf(other)) {
        return field.Get() + detail::ValueOf(other);
    }
    template <class U>
    requires(!detail::kIsPhysicsField<U>) friend auto operator+(const U& other, const PhysicsField& field)
        -> decltype(other + std::declval<const T&>()) {
        return other + field.Get();
    }
    template <class U>
    friend auto operator-(const PhysicsField& field, const U& other)
        -> decltype(std::declval<const T&>() - detail::ValueOf(other)) {
        return field.Get() - detail::ValueOf(other);
    }
    template <class U>
    requires(!detail::kIsPhysicsField<U>) friend auto operator-(const U& other, const PhysicsField& field)
        -> decltype(other - std::declval<const T&>()) {
        return other - field.Get();
    }
    template <class U>
    friend auto operator*(const PhysicsField& field, const U& other)
        -> decltype(std::declval<const T&>() * detail::ValueOf(other)) {
        return field.Get() * detail::ValueOf(other);
    }
    template <class U>
    requires(!detail::kIsPhysicsField<U>) friend auto operator*(const U& other, const PhysicsField& field)
        -> decltype(other * std::declval<const T&>()) {
        return other * field.Get();
    }
    template <class U>
    friend auto operator/(const PhysicsField& field, const U& other)
        -> decltype(std::declval<const T&>() / detail::ValueOf(other)) {
        return field.Get() / detail::ValueOf(other);
    }
    template <class U>
    requires(!detail::kIsPhysicsField<U>) friend auto operator/(const U& other, const PhysicsField& field)
        -> decltype(other / std::declval<const T&>()) {
        return other / field.Get();
    }

  private:
    T value_;
    Owner& owner_;
};

}  // namespace engine
