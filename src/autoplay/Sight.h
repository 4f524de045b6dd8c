#pragma once

#include <optional>
#include <string>
#include <vector>

#include "combat/BossHurtController.h"
#include "combat/EnemyController.h"
#include "combat/WeaponButton.h"
#include "core/GameManager.h"
#include "platform/object/Ref.h"
#include "platform/path/SplinePath.h"
#include "runner/BrickCounterController.h"
#include "runner/StoneInteractionController.h"

namespace engine {
class World;
}

namespace autoplay {

/// What a gate's labels say it does to the player's power or roller.
struct GateEffect {
    enum class Operation { Sum, Subtract, Mult, Divide };

    bool changesPower = true;
    Operation operation = Operation::Sum;
    /// The value the label shows (a size gate's percentage as shown).
    float value = 0;

    /// Reads a gate's number label ("+10", "x2", "/1.5", "-1.234568E+07") and its description ("Power",
    /// "Size"); none when the label says nothing a player could read.
    static std::optional<GateEffect> Read(const std::string& number, const std::string& description);
    /// The power after driving through the gate with `power`; a size gate leaves it as it is.
    float PowerAfter(float power) const;
    /// How much the gate grows the roller (negative when it shrinks it); 0 for a power gate.
    float RollerGrowth() const;
};

/// Places on the road: `distance` along the path in path units, `lane` sideways from its centre (right is
/// positive), both as the player sees them from the vehicle's seat.
struct GateSight {
    float lane = 0;
    GateEffect effect;
};

struct GateRowSight {
    float distance = 0;
    std::vector<GateSight> gates;
};

struct EnemySight {
    float distance = 0;
    float lane = 0;
    /// The power over its head.
    float power = 0;
};

/// What a weapon does to the boss, as a player learns it by using it.
struct WeaponSight {
    /// The power one hit takes from the boss.
    float hitPower = 0;
    /// Seconds between two shots; 0 for a melee weapon, which strikes once as the boss walks into it.
    float shotInterval = 0;
    /// A shot flies along the line to the boss, so a boss walking toward the vehicle walks into it; an arcing
    /// shell falls where the boss stood when it was fired.
    bool flatShots = false;
    /// Seconds a shot is in the air, and how far it reaches around its centre.
    float flightSeconds = 0;
    float shotRadius = 0;
};

/// One offer of the shop: the button to tap, what its price label says and whether it can be bought.
struct OfferSight {
    std::string button;
    float price = 0;
    bool interactable = false;
    WeaponSight weapon;
};

/// The shop that opens before the boss fight, and the boss it arms the vehicle against.
struct ShopSight {
    /// The offers on the screen, empty while the shop is closed.
    std::vector<OfferSight> offers;
    /// The brick counter's number; 0 while it is hidden. The numbers are 0 while the shop is closed.
    float bricks = 0;
    /// Seconds the boss needs to walk up to the vehicle once the fight starts.
    float bossArrival = 0;
    /// How fast the boss walks, and how far behind where it stands its hurt zone reaches: an arcing shell
    /// still hits a boss that walks less than that (and the shell's own reach) while the shell is in the air.
    float bossSpeed = 0;
    float bossReach = 0;
};

/// What the bot sees in one frame of play. Each kind of thing on the road has its own list, filled by `Eyes`,
/// so a new kind adds a list and the look that fills it.
struct Sight {
    float power = 0;
    float distance = 0;
    float lane = 0;
    /// Gate rows the vehicle has not reached yet, nearest first.
    std::vector<GateRowSight> gateRows;
    /// Living enemies and whole stones the vehicle has not passed yet, nearest first: both are met by power
    /// (a weaker stone is mined, a stronger one stops the vehicle and blows it up).
    std::vector<EnemySight> enemies;
    ShopSight shop;
};

/// Looks at the road from the player's vehicle. What stands still (the gate rows with their labels) is read
/// once per level, what moves (the vehicle, the enemies) every frame, so that looking costs little.
class Eyes {
  public:
    /// Null until the run has started and while there is no living player; the sight stays valid until the
    /// next look (its lists keep their memory from frame to frame).
    const Sight* Look(engine::World& world);

  private:
    void LearnLevel(engine::World& world, const engine::SplinePath& path);
    void LookAtShop(const PlayerController& player);

    engine::Ref<GameManager> level_;
    Sight sight_;
    std::vector<GateRowSight> gateRows_;
    std::vector<engine::Ref<RunnerBuilder::EnemyController>> enemies_;
    std::vector<engine::Ref<StoneInteractionController>> stones_;
    std::vector<engine::Ref<WeaponButton>> offers_;
    engine::Ref<BrickCounterController> brickCounter_;
    engine::Ref<RunnerBuilder::EnemyController> boss_;
    engine::Ref<BossHurtController> hurt_;
};

}  // namespace autoplay
