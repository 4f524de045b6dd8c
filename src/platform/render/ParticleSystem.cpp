/*
 * Runs a particle effect on the CPU: each update ages and moves the living particles, drops the
 * expired ones, then emits new ones for the time that passed. Simulate() cuts that time at the
 * loop's end, EmitOver() turns each piece into bursts and steady emission, and Emit() spawns up to
 * the particle limit. Play, Stop, Clear and IsAlive go through Family(), which gathers this system
 * and, if asked, those on child objects.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// A range whose max lies below its min yields min.
float Pick(Random& random, FloatRange range) { return random.Range(range.min, std::max(range.min, range.max)); }

// A unit vector within `halfAngle` radians of +z, uniform over the spherical cap.
glm::vec3 InCone(Random& random, float halfAngle) {
    // Equal steps in the cosine cover equal areas of a sphere, so picking it evenly between
    // cos(halfAngle) and 1 avoids crowding at the axis. A half-angle of pi spans -1 to 1, the
    // whole sphere.
    const float cosTheta = 1 - random.Value() * (1 - std::cos(halfAngle));
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (system->emitting_) continue;
        system->emitting_ = true;
        system->playTime_ = 0;
        system->emissionDebt_ = 0;
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) system->particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Random& random = GetWorld().GetRandom();
    for (int i = 0; i < count && particles_.size() < static_cast<size_t>(std::max(maxParticles, 0)); ++i) {
        Spawn(random);
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const std::vector<ParticleSystem*> family = Family(withChildren);
    return std::any_of(family.begin(), family.end(), [](const ParticleSystem* system) {
        return system->emitting_ || !system->particles_.empty();
    });
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return Color::Lerp(startColor, endColor, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.size * (1 + (endSizeScale - 1) * t);
}

void ParticleSystem::Simulate(float seconds) {
    const glm::vec3 gravity(0, -kGravity * gravityModifier * seconds, 0);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        // Velocity changes before position, so gravity already counts in this step's movement.
        particle.velocity += gravity;
        particle.position += particle.velocity * seconds;
    }
    // Expired particles go before emission, which frees their places under maxParticles for this
    // step.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    // The floor keeps a zero duration from giving steps of no length, which would never use up the
    // remaining time.
    const float loop = std::max(duration, 1e-3f);
    float remaining = seconds;
    // With duration 5, playTime_ 4.9 and 0.3 seconds to run, a looping system emits over 4.9 to 5,
    // wraps to 0, then emits over 0 to 0.2. A system that does not loop stops at the wrap.
    while (emitting_ && remaining > 0) {
        const float step = std::min(remaining, loop - playTime_);
        EmitOver(playTime_, playTime_ + step);
        playTime_ += step;
        remaining -= step;
        if (playTime_ < loop) break;
        playTime_ = 0;
        emitting_ = looping;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() { Simulate(GetTime().DeltaTime()); }

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    std::vector<ParticleSystem*> family;
    if (withChildren) {
        GetSceneObject().GetComponentsInChildren(family);
    }
    if (std::find(family.begin(), family.end(), this) == family.end()) {
        family.insert(family.begin(), const_cast<ParticleSystem*>(this));  // the caller owns this system
    }
    return family;
}

// Bursts whose time lies in [from, to) and the steady emission of that span.
void ParticleSystem::EmitOver(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    // The fraction of a particle carries over between steps: at 10 per second, steps of 0.04 s add
    // 0.4 each, so the third reaches 1.2, spawns one and keeps 0.2.
    emissionDebt_ += std::max(emissionRate, 0.0f) * (to - from);
    const auto whole = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::Spawn(Random& random) {
    const Transform& transform = GetTransform();
    const glm::vec3 local = shape == ParticleShape::Cone
                                ? InCone(random, glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)))
                                : InCone(random, glm::pi<float>());
    const glm::vec3 direction = transform.TransformDirection(local);
    const glm::vec3 offset = shapeRadius > 0 ? direction * (shapeRadius * random.Value()) : glm::vec3(0);
    // The lifetime floor keeps ColorOf() and SizeOf() from dividing by zero.
    particles_.push_back({transform.Position() + offset, direction * Pick(random, startSpeed), 0,
                          std::max(Pick(random, startLifetime), 1e-3f), Pick(random, startSize)});
}

}  // namespace engine
