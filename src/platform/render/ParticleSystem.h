#pragma once

#include "platform/data/Reflection.h"

#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Color.h"
#include "platform/object/Component.h"

namespace engine {

class Random;

/// A value picked uniformly between two bounds for each new particle.
struct FloatRange {
    float min = 1;
    float max = 1;

    static void Reflect(TypeBuilder<FloatRange>& type) {
        type.Field("min", &FloatRange::min).Field("max", &FloatRange::max);
    }
};

/// `count` particles at once when the playback time reaches `time` seconds (every loop).
struct ParticleBurst {
    float time = 0;
    int count = 10;

    static void Reflect(TypeBuilder<ParticleBurst>& type) {
        type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
    }
};

enum class ParticleShape {
    /// Out along any direction.
    Sphere,
    /// Along the transform's forward, within `shapeAngle` degrees of it.
    Cone,
};

/// CPU particles simulated in world space and drawn as camera-facing soft discs. It runs in the every-frame step,
/// so effects play and finish the same with or without a window. Play, Stop and IsAlive include the effects on
/// child objects unless told otherwise.
class ParticleSystem : public Component {
public:
    /// The authored fields, for scene and asset files.
    static void Reflect(TypeBuilder<ParticleSystem>& type);

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    bool playOnAwake = true;
    bool looping = true;
    /// Seconds of one loop: bursts repeat and steady emission runs for this long.
    float duration = 5;
    FloatRange startLifetime{5, 5};
    FloatRange startSpeed{5, 5};
    FloatRange startSize{1, 1};
    /// Colour over the life of a particle, from birth to death.
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    /// Size at death as a fraction of the start size, reached linearly.
    float endSizeScale = 1;
    /// Times the standard gravity (9.81 m/s² down).
    float gravityModifier = 0;
    /// Particles per second while emitting.
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    /// Cone half-angle in degrees.
    float shapeAngle = 25;
    /// Particles start this far from the centre at most (0 = at the centre).
    float shapeRadius = 0;
    int maxParticles = 1000;

    /// Starts emitting from the beginning of the loop; a system already emitting goes on.
    void Play(bool withChildren = true);
    /// Stops emitting; living particles finish their lives.
    void Stop(bool withChildren = true);
    /// Removes the living particles.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    bool IsEmitting() const { return emitting_; }
    /// Emitting, or with living particles, here or (by default) in a child effect.
    bool IsAlive(bool withChildren = true) const;

    const std::vector<Particle>& Particles() const { return particles_; }
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    /// Advances by `seconds`; the every-frame step calls it with the frame's scaled delta.
    void Simulate(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void EmitOver(float from, float to);
    void Spawn(Random& random);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float playTime_ = 0;
    float emissionDebt_ = 0;
};

}  // namespace engine
