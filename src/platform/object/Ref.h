#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/object/Object.h"

namespace engine {

/// A typed weak handle to an engine object. It reads as null once the object is destroyed, however and wherever it
/// is held (the alive test); it never keeps the object alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) Bind(*object);
    }
    Ref(T& object) { Bind(object); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (table_ == nullptr) return nullptr;
        Object* object = table_->Resolve(id_);
        if (object == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    /// The alive test.
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object != nullptr && "dereferenced a handle whose object is gone");
        return object;
    }
    T& operator*() const { return *operator->(); }

    /// The object as another type, or null when it is gone or is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    ObjectId Id() const { return id_; }
    void Reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id_ == other.Id() && table_ == other.Table();
    }
    bool operator==(const T* other) const { return Get() == other; }

    ObjectTable* Table() const { return table_; }
    /// Asks the memory for the table slot the handle resolves through, a few steps before a long walk over
    /// handles resolves it. Only a hint.
    void PrefetchSlot() const {
        if (table_ != nullptr) table_->PrefetchSlot(id_);
    }

private:
    void Bind(T& object) {
        const Object* base;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = &object;
        } else {
            base = dynamic_cast<const Object*>(&object);  // an interface that some engine object implements
        }
        if (base == nullptr) return;
        table_ = base->Table();
        id_ = base->Id();
    }

    ObjectTable* table_ = nullptr;
    ObjectId id_;
};

}  // namespace engine
