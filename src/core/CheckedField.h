#pragma once

#include <string>
#include <utility>

#include "platform/data/Reflection.h"

/// An authored value on its way in or out of data, loaded only when `Check` finds no problem with it. `Check`
/// takes the value and returns the problem ("must be 0 or more, found -1"), or an empty text.
template <class T, auto Check>
struct CheckedValue {
    T value;
};

template <class T, auto Check>
struct engine::FieldCodec<CheckedValue<T, Check>> {
    static bool Read(const Json& json, CheckedValue<T, Check>& out, ReadContext& context) {
        T value{};
        if (!FieldCodec<T>::Read(json, value, context)) return false;
        if (const std::string problem = Check(value); !problem.empty()) return context.Fail(problem);
        out.value = std::move(value);
        return true;
    }
    static Json Write(const CheckedValue<T, Check>& checked, WriteContext& context) {
        return FieldCodec<T>::Write(checked.value, context);
    }
};

/// Declares `member` as an authored field whose values `Check` must accept: the load of a file that gives it
/// any other value fails, naming the file, the field and the problem, so code may rely on the checked
/// property.
template <auto Check, class T, class M>
engine::TypeBuilder<T>& CheckedField(engine::TypeBuilder<T>& type, std::string name, M T::*member) {
    using Value = CheckedValue<M, Check>;
    return type.template Property<Value>(
        std::move(name), [member](const T& owner) { return Value{owner.*member}; },
        [member](T& owner, Value checked) { owner.*member = std::move(checked.value); });
}
