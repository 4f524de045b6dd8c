#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/object/Ref.h"

namespace engine {

/// The one argument an authored event or animation event may pass to the method it names.
using MethodArgument = std::variant<std::monostate, float, int, bool, std::string, Ref<Object>>;

/// A method of a component type that data may name. Types declare these next to their authored fields; a name in
/// data is resolved to one of these once, at load, and never searched for at call time.
struct MethodInfo {
    std::string name;
    /// Which alternative of MethodArgument the method takes; 0 (monostate) for none.
    size_t parameter = 0;
    std::function<void(Object& target, const MethodArgument& argument)> invoke;
};

/// An event whose callbacks are bound in data (a target object and one of its declared methods), plus listeners
/// added in code. Raising calls the bound methods in order, then the code listeners; a binding whose target is gone
/// is skipped. A binding without an argument of its own takes the argument the event is raised with.
class AuthoredEvent {
public:
    struct Binding {
        Ref<Object> target;
        const MethodInfo* method = nullptr;
        MethodArgument argument;
    };

    void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& Bindings() const { return bindings_; }
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Asks the memory for the listeners a few steps before a walk raises the event on many objects. Only a hint.
    void PrefetchListeners() const {
        if (!listeners_.empty()) __builtin_prefetch(listeners_.data());
    }

    void Invoke(const MethodArgument& raisedWith = {}) const {
        for (const Binding& binding : bindings_) {
            if (Object* target = binding.target.Get(); target != nullptr && binding.method != nullptr) {
                binding.method->invoke(*target, binding.argument.index() != 0 ? binding.argument : raisedWith);
            }
        }
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) listeners_[i]();
    }

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
