#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class PromiseState { Pending, Resolved, Rejected };

template <class T = void>
class Promise;

namespace detail {

/// Logs a second settlement, which is ignored.
void ReportSettledTwice(PromiseState current, PromiseState attempted);

template <class R>
struct ThenResult {
    using Type = Promise<R>;
    static constexpr bool kWaits = false;
};
/// A callback that returns a promise makes the chain wait for that promise.
template <class U>
struct ThenResult<Promise<U>> {
    using Type = Promise<U>;
    static constexpr bool kWaits = true;
};

}  // namespace detail

/// A value (or, for Promise<void>, an event) that arrives later, or an error instead. Copies share one state.
/// Callbacks run on the thread that settles the promise: at once when it is already settled, else when it settles.
/// A callback that throws rejects the promise it returned, with the exception's message.
template <class T>
class Promise {
public:
    /// What a resolved promise holds; an empty placeholder for Promise<void>.
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    /// A pending promise.
    Promise() : state_(std::make_shared<State>()) {}

    static Promise Resolved(Value value) requires(!std::is_void_v<T>) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }
    static Promise Resolved() requires std::is_void_v<T> {
        Promise promise;
        promise.Resolve();
        return promise;
    }
    static Promise Rejected(std::string error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }

    /// Settling a promise that is settled already is logged and ignored.
    void Resolve(Value value) const requires(!std::is_void_v<T>) {
        Settle(PromiseState::Resolved, std::move(value), {});
    }
    void Resolve() const requires std::is_void_v<T> { Settle(PromiseState::Resolved, Value{}, {}); }
    void Reject(std::string error) const { Settle(PromiseState::Rejected, std::nullopt, std::move(error)); }

    PromiseState GetState() const { return state_->state; }
    /// The error of a rejected promise; empty otherwise.
    const std::string& Error() const { return state_->error; }

    /// Calls `onResolved` with the value once this resolves and returns a promise of what it returns; when it
    /// returns a promise, the returned one settles with it. A rejection skips the callback and passes on.
    template <class F>
    auto Then(F onResolved) const {
        using Raw = decltype(Call(onResolved, std::declval<const State&>()));
        using Result = detail::ThenResult<Raw>;
        typename Result::Type next;
        OnSettled([next, callback = std::move(onResolved)](const State& state) mutable {
            if (state.state == PromiseState::Rejected) return next.Reject(state.error);
            Guarded(next, [&] {
                if constexpr (Result::kWaits) {
                    Call(callback, state).Forward(next);
                } else if constexpr (std::is_void_v<Raw>) {
                    Call(callback, state);
                    next.Resolve();
                } else {
                    next.Resolve(Call(callback, state));
                }
            });
        });
        return next;
    }

    /// Calls `onRejected` with the error once this rejects. The returned promise resolves when this resolves or
    /// once the callback has handled the rejection.
    Promise<> Catch(std::function<void(const std::string&)> onRejected) const {
        Promise<> next;
        OnSettled([next, callback = std::move(onRejected)](const State& state) {
            if (state.state == PromiseState::Resolved) return next.Resolve();
            Guarded(next, [&] {
                callback(state.error);
                next.Resolve();
            });
        });
        return next;
    }

private:
    template <class>
    friend class Promise;

    struct State {
        PromiseState state = PromiseState::Pending;
        std::optional<Value> value;
        std::string error;
        // Held only while pending and cleared on settling. Callbacks get the state as an argument rather than
        // holding it, so a promise that never settles is not kept alive by its own callbacks.
        std::vector<std::function<void(const State&)>> waiting;
    };

    template <class F>
    static decltype(auto) Call(F& callback, const State& state) {
        if constexpr (std::is_void_v<T>) {
            return callback();
        } else {
            return callback(*state.value);
        }
    }

    template <class P, class Body>
    static void Guarded(const P& next, Body body) {
        try {
            body();
        } catch (const std::exception& failure) {
            next.Reject(failure.what());
        }
    }

    void Settle(PromiseState to, std::optional<Value> value, std::string error) const {
        const std::shared_ptr<State> keep = state_;  // a callback may drop the last other handle
        if (keep->state != PromiseState::Pending) return detail::ReportSettledTwice(keep->state, to);
        keep->state = to;
        keep->value = std::move(value);
        keep->error = std::move(error);
        auto waiting = std::move(keep->waiting);
        keep->waiting.clear();
        for (auto& callback : waiting) callback(*keep);
    }

    void OnSettled(std::function<void(const State&)> callback) const {
        if (state_->state == PromiseState::Pending) {
            state_->waiting.push_back(std::move(callback));
        } else {
            callback(*state_);
        }
    }

    /// Settles `target` the way this settles.
    void Forward(const Promise& target) const {
        OnSettled([target](const State& state) {
            if (state.state == PromiseState::Rejected) return target.Reject(state.error);
            if constexpr (std::is_void_v<T>) {
                target.Resolve();
            } else {
                target.Resolve(*state.value);
            }
        });
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
