/*
 * Checks how promises chain and settle: callbacks run inside the Resolve or Reject call that
 * settles their source, or inside Then or Catch if it is already settled. Callbacks append strings
 * to a list in the fixture, so comparing that list checks both the order and the number of calls.
 * The promises are settled by hand, and no frame or event loop is stepped.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/promise/Promise.h"

using ::testing::ElementsAre;

namespace engine {
namespace {

class PromiseTest : public ::testing::Test {
protected:
    LogCapture log_;
    std::vector<std::string> calls;
};

TEST_F(PromiseTest, ThenChainsCarryEachResultToTheNextOnceResolved) {
    Promise<int> source;
    // The callback's return type picks the type of the next promise: int, then std::string, then
    // nothing for `done`. Resolving with 21 travels as 42, "42" and finally "text 42".
    Promise<std::string> text = source.Then([](int value) { return value * 2; }).Then([&](int doubled) {
        calls.push_back("doubled");
        return std::to_string(doubled);
    });
    Promise<> done = text.Then([&](const std::string& value) { calls.push_back("text " + value); });
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(done.GetState(), PromiseState::Pending);
    source.Resolve(21);
    EXPECT_THAT(calls, ElementsAre("doubled", "text 42"));
    EXPECT_EQ(done.GetState(), PromiseState::Resolved);
}

TEST_F(PromiseTest, ACallbackReturningAPromiseMakesTheChainWaitForIt) {
    Promise<> first;
    Promise<int> inner;
    // The returned promise is unwrapped, so `chained` is a Promise<int> that settles with the
    // value of `inner`, not with `inner` itself.
    Promise<int> chained = first.Then([&] {
        calls.push_back("first");
        return inner;
    });
    chained.Then([&](int value) { calls.push_back("got " + std::to_string(value)); });
    first.Resolve();
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_EQ(chained.GetState(), PromiseState::Pending);
    inner.Resolve(7);
    EXPECT_THAT(calls, ElementsAre("first", "got 7"));

    Promise<> failing;
    // The outer promise is already resolved, so the callback runs inside Then and `waited` is left
    // waiting on `failing`, whose error text it later takes over.
    Promise<> waited = Promise<>::Resolved().Then([&] { return failing; });
    failing.Reject("no network");
    EXPECT_EQ(waited.Error(), "no network");
}

TEST_F(PromiseTest, CallbacksOnASettledPromiseRunAtOnce) {
    Promise<int>::Resolved(5).Then([&](int value) { calls.push_back(std::to_string(value)); });
    Promise<>::Resolved().Then([&] { calls.push_back("void"); });
    Promise<int>::Rejected("gone").Catch([&](const std::string& error) { calls.push_back(error); });
    EXPECT_THAT(calls, ElementsAre("5", "void", "gone"));
}

TEST_F(PromiseTest, ARejectionSkipsThenCallbacksUntilACatchAndAThrowingCallbackRejects) {
    Promise<int> source;
    Promise<> handled = source.Then([&](int) { calls.push_back("skipped"); }).Catch([&](const std::string& error) {
        calls.push_back("caught " + error);
    });
    source.Reject("broken");
    EXPECT_THAT(calls, ElementsAre("caught broken"));
    EXPECT_EQ(handled.GetState(), PromiseState::Resolved) << "a handled rejection resolves the catch";

    // The explicit int return type is needed: a body that only throws would be deduced as void and
    // give a Promise<>. The text of what() becomes the error.
    Promise<int> thrown = Promise<int>::Resolved(1).Then([](int) -> int { throw std::runtime_error("bad data"); });
    EXPECT_EQ(thrown.GetState(), PromiseState::Rejected);
    EXPECT_EQ(thrown.Error(), "bad data");
    Promise<int>::Resolved(1).Catch([&](const std::string&) { calls.push_back("not rejected"); });
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PromiseTest, SettlingTwiceIsLoggedAndIgnoredAndCopiesShareTheState) {
    Promise<int> promise;
    Promise<int> copy = promise;
    promise.Then([&](int value) { calls.push_back(std::to_string(value)); });
    copy.Resolve(1);
    promise.Resolve(2);
    copy.Reject("late");
    EXPECT_THAT(calls, ElementsAre("1"));
    EXPECT_EQ(promise.GetState(), PromiseState::Resolved);
    EXPECT_TRUE(log_.Contains("promise settled twice: resolved after it was resolved; the second call is ignored"));
    EXPECT_TRUE(log_.Contains("promise settled twice: rejected after it was resolved; the second call is ignored"));
    // The value is still 1, so the refused Resolve(2) did not overwrite it.
    promise.Then([&](int value) { calls.push_back("still " + std::to_string(value)); });
    EXPECT_THAT(calls, ElementsAre("1", "still 1"));
}

}  // namespace
}  // namespace engine
