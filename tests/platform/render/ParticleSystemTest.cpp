/*
 * Drives ParticleSystem components through world frames, or directly through Emit and Simulate,
 * and checks particle counts, lifetimes, motion and blending against values worked out by hand.
 * Effect builds a one-second, non-looping system that emits nothing, and the tests then set the
 * bursts, rates and ranges they need before stepping. Step lengths are chosen to land clearly on
 * one side of a lifetime or loop end, so the results don't hang on a single frame.
 */
#include <gmock/gmock.h>

#include "platform/render/ParticleSystem.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

class ParticleSystemTest : public WorldFixture {
protected:
    // Plays on creation; the fields set here take effect from the first frame.
    ParticleSystem& Effect(std::string name = "effect") {
        auto& effect = Create(std::move(name)).AddComponent<ParticleSystem>();
        effect.looping = false;
        effect.duration = 1;
        effect.emissionRate = 0;
        // Both ends of the range are equal, so a particle lives exactly half a second and its
        // death can be timed.
        effect.startLifetime = {0.5f, 0.5f};
        return effect;
    }
};

TEST_F(ParticleSystemTest, ABurstLivesItsLifetimeAndTheEffectIsDeadOnceTheLastParticleDies) {
    ParticleSystem& effect = Effect();
    effect.bursts = {{0, 20}};
    EXPECT_TRUE(effect.IsAlive()) << "playing on awake counts before anything is emitted";
    StepFrames(1);
    EXPECT_EQ(effect.Particles().size(), 20u);
    StepSeconds(0.6);
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_TRUE(effect.IsAlive()) << "still emitting until the one-second loop ends";
    // One frame plus 0.6 and 0.45 seconds is about 1.07, just past the one-second duration; the
    // particles were gone at about 0.5.
    StepSeconds(0.45);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLivingParticlesFinish) {
    ParticleSystem& effect = Effect();
    effect.looping = true;
    effect.emissionRate = 60;
    effect.startLifetime = {1, 1};
    StepSeconds(0.5);
    effect.Stop();
    const size_t living = effect.Particles().size();
    // 60 a second for half a second is 30; the slack of one covers where the frame boundaries
    // fall.
    EXPECT_NEAR(static_cast<double>(living), 30, 1);
    StepSeconds(0.25);
    EXPECT_GT(effect.Particles().size(), 0u);
    EXPECT_LE(effect.Particles().size(), living);
    EXPECT_TRUE(effect.IsAlive());
    // 0.25 + 0.8 puts this 1.05 seconds after Stop, longer than the one-second lifetime of the
    // last particle emitted.
    StepSeconds(0.8);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryDurationAndRateEmitsSteadily) {
    ParticleSystem& bursts = Effect("bursts");
    bursts.looping = true;
    bursts.duration = 0.5f;
    bursts.startLifetime = {10, 10};
    bursts.bursts = {{0, 5}};
    ParticleSystem& steady = Effect("steady");
    steady.looping = true;
    steady.emissionRate = 30;
    steady.startLifetime = {10, 10};
    StepSeconds(1.05);
    EXPECT_EQ(bursts.Particles().size(), 15u) << "bursts at 0, 0.5 and 1.0 s";
    EXPECT_NEAR(static_cast<double>(steady.Particles().size()), 31, 1);
}

TEST_F(ParticleSystemTest, ChildEffectsPlayStopAndStayAliveWithTheirParent) {
    ParticleSystem& parent = Effect("parent");
    ParticleSystem& child = Effect("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    child.startLifetime = {2, 2};
    child.bursts = {{0, 3}};
    StepFrames(1);
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
    StepSeconds(1);
    // Passing false leaves children out of the answer: the parent has no particles, while the
    // child's live for two seconds.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive()) << "the child's particles are still alive";
    StepSeconds(1.1);
    EXPECT_FALSE(parent.IsAlive());

    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    // Play starts the child over, so its burst at time 0 fires a second time.
    StepFrames(1);
    EXPECT_EQ(child.Particles().size(), 3u);
}

TEST_F(ParticleSystemTest, ParticlesFlyFromTheConeFallWithGravityAndBlendColourAndSizeOverLife) {
    ParticleSystem& effect = Effect();
    effect.GetTransform().SetPosition({0, 10, 0});
    effect.shapeAngle = 0;
    effect.startSpeed = {2, 2};
    effect.startSize = {1, 1};
    effect.endSizeScale = 3;
    effect.gravityModifier = 1;
    effect.startLifetime = {1, 1};
    effect.startColor = {1, 0, 0, 1};
    effect.endColor = {0, 0, 1, 0};
    effect.Emit(1);
    effect.Simulate(0.5f);
    const ParticleSystem::Particle& particle = effect.Particles().front();
    EXPECT_NEAR(particle.position.z, 1, 1e-4f);
    // One step of 0.5 s updates the velocity first and then moves by it: 9.81 * 0.5 = 4.905, times
    // 0.5 is 2.4525, so y is 7.5475. Many small steps would approach half that fall.
    EXPECT_NEAR(particle.position.y, 10 - 9.81f * 0.25f, 1e-3f);
    EXPECT_EQ(effect.ColorOf(particle), (Color{0.5f, 0, 0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(effect.SizeOf(particle), 2);
}

TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleCapAndDisablingClears) {
    ParticleSystem& effect = Effect();
    effect.maxParticles = 7;
    effect.Emit(20);
    EXPECT_EQ(effect.Particles().size(), 7u);
    effect.SetEnabled(false);
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleSystemTest, TheWorldSeedDecidesWhereParticlesGo) {
    auto positions = [&] {
        ParticleSystem& effect = Effect();
        effect.shape = ParticleShape::Sphere;
        effect.startSpeed = {1, 3};
        effect.Emit(5);
        effect.Simulate(0.1f);
        std::vector<glm::vec3> out;
        for (const auto& particle : effect.Particles()) out.push_back(particle.position);
        return out;
    };
    const std::vector<glm::vec3> first = positions();
    // Guards the comparison below: if all particles went the same way, equal lists would say
    // nothing about the seed.
    EXPECT_NE(first[0], first[1]);
    RestartWorld();
    EXPECT_EQ(positions(), first);
}

}  // namespace
}  // namespace engine::testing
