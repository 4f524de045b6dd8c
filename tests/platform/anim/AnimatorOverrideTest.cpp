/*
 * Checks that an override controller swaps a clip for one animator while another on the same
 * controller keeps the original. The fixture writes all assets before the test body runs, with the
 * override pair taken from the test parameter. Clips are compared by address, which relies on
 * repeated loads of a path returning the same asset.
 */
#include <gmock/gmock.h>

#include "AnimTestFixture.h"

using testing::ElementsAre;

namespace animtest {
namespace {

struct OverrideCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* label;
    // JSON object placed as it stands in the override asset's clip list.
    const char* pair;
};

void PrintTo(const OverrideCase& test, std::ostream* out) {
    *out << test.label;
}

// The same replacement named two ways: by the clip asset, and by the clip's name.
const OverrideCase kOverrides[] = {
    {"ByIdentity", R"({"original": "clips/attack.asset.json", "replacement": "clips/heavy.asset.json"})"},
    {"ByName", R"({"originalName": "attack", "replacement": "clips/heavy.asset.json"})"},
};

class AnimatorOverrideTest : public AnimFixture, public testing::WithParamInterface<OverrideCase> {
  protected:
    AnimatorOverrideTest() {
        WriteIdleAttack();
        WriteClip("clips/heavy.asset.json",
                  R"({"length": 0.8, "events": [{"time": 0.25, "method": "Shout", "argument": "heavy"}]})");
        // No state uses a clip of this name. Its pair is listed first, so the search must pass
        // over a pair that does not match and go on to the next.
        WriteClip("clips/decoy.asset.json", R"({"length": 0.5})");
        WriteAsset("overrides/brute.asset.json",
                   fmt::format(R"({{"type": "AnimatorOverrideController", "fields": {{"clips": [
                     {{"originalName": "decoy", "replacement": "clips/decoy.asset.json"}}, {}]}}}})",
                               GetParam().pair));
    }
};

TEST_P(AnimatorOverrideTest, ReplacesTheAttackClipOfThatAnimatorOnly) {
    Rig brute = MakeRig("controllers/enemy.asset.json", "Brute");
    Rig plain = MakeRig("controllers/enemy.asset.json", "Plain");
    auto& heavy = Load<engine::AnimationClip>("clips/heavy.asset.json");
    brute.animator.SetOverrides(&Load<engine::AnimatorOverrideController>("overrides/brute.asset.json"));
    EXPECT_EQ(brute.animator.CurrentClip(), &Load<engine::AnimationClip>("clips/idle.asset.json"))
        << "clips no pair names play as they are";

    for (Rig* rig : {&brute, &plain}) rig->animator.SetTrigger("Attack");
    StepFrames(1);
    EXPECT_EQ(brute.animator.CurrentClip(), &heavy);
    EXPECT_EQ(plain.animator.CurrentClip(), &Load<engine::AnimationClip>("clips/attack.asset.json"));
    // 0.6 s is past the end of the 0.5 s attack but short of the 0.8 s replacement, so just one of
    // the two has left Attack. Another 0.3 s takes the replacement past its end as well.
    StepSeconds(0.6);
    EXPECT_THAT(brute.receiver.calls, ElementsAre("Shout(heavy)"));
    EXPECT_THAT(plain.receiver.calls, ElementsAre("AttackHit"));
    EXPECT_TRUE(brute.animator.IsInState("Attack")) << "the exit time follows the longer replacement";
    EXPECT_TRUE(plain.animator.IsInState("Idle"));
    StepSeconds(0.3);
    EXPECT_TRUE(brute.animator.IsInState("Idle"));

    // Null removes the overrides, and the state plays the controller's own clip again.
    brute.animator.SetOverrides(nullptr);
    brute.animator.Play("Attack");
    EXPECT_EQ(brute.animator.CurrentClip(), &Load<engine::AnimationClip>("clips/attack.asset.json"));
}

INSTANTIATE_TEST_SUITE_P(Pairs, AnimatorOverrideTest, testing::ValuesIn(kOverrides),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace animtest
