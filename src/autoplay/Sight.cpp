/*
 * Builds the bot's per-frame picture of the game by placing objects on the player's spline path
 * and reading numbers from on-screen labels. Look first checks that a run is under way, then calls
 * LearnLevel when the GameManager instance differs from the remembered one. LearnLevel caches
 * sorted gate rows and references to enemies, stones, shop buttons and the boss, and the rest of
 * Look filters those caches against the vehicle's current place. LookAtShop runs last and fills
 * the shop part of the same reused Sight, so the returned pointer refers to storage the next look
 * overwrites.
 */
#include "autoplay/Sight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/glm.hpp>

#include "combat/BossHurtController.h"
#include "combat/EnemyController.h"
#include "combat/ProjectileShooterController.h"
#include "combat/WeaponControlller.h"
#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/object/World.h"
#include "platform/path/SplineFollower.h"
#include "platform/path/SplinePath.h"
#include "platform/render/TextLabel3D.h"
#include "runner/GateController.h"
#include "runner/SegmentController.h"
#include "runner/VehicleController.h"

namespace autoplay {
namespace {

struct RoadPlace {
    float distance = 0;
    float lane = 0;
};

// Projects the point onto the path and scales the resulting fraction by the path's length: 0.25 on
// a path 200 long gives distance 50. The lane is the offset from the sampled centre measured along
// the sample's right vector, so a point to the left comes out negative.
RoadPlace PlaceOnRoad(const engine::SplinePath& path, glm::vec3 point) {
    const double percent = path.Project(point);
    const engine::PathSample sample = path.Evaluate(percent);
    return {static_cast<float>(percent) * path.Length(), glm::dot(point - sample.position, sample.right)};
}

// A missing child or a child without a text component both give an empty text, which
// GateEffect::Read turns down, so callers need no separate check.
std::string LabelText(const engine::Transform& gate, std::string_view label) {
    const engine::Transform* child = gate.Find(label);
    const auto* text =
        child != nullptr ? child->GetSceneObject().GetComponent<engine::TextLabel3D>() : nullptr;
    return text != nullptr ? text->text : std::string();
}

std::optional<GateRowSight> LookAtRow(const engine::SplinePath& path,
                                      const RunnerBuilder::SegmentController& row) {
    // The row's distance comes from the segment's own position, while each gate adds only its
    // lane, so all gates of a row share one distance.
    GateRowSight sight{PlaceOnRoad(path, row.GetTransform().Position()).distance, {}};
    for (const engine::Ref<RunnerBuilder::GateController>& gate : row.Gates()) {
        if (!gate || !gate->GetSceneObject().ActiveInHierarchy()) continue;
        const engine::Transform& transform = gate->GetTransform();
        const std::optional<GateEffect> effect =
            GateEffect::Read(LabelText(transform, "Number"), LabelText(transform, "Description"));
        if (effect) sight.gates.push_back({PlaceOnRoad(path, transform.Position()).lane, *effect});
    }
    // A row without a single active, readable gate is left out entirely, so every row in the list
    // offers at least one gate.
    if (sight.gates.empty()) return std::nullopt;
    return sight;
}

/// A number as a label shows it ("25"); none when the label shows anything else.
std::optional<float> ReadNumber(const engine::Text* label) {
    // The empty text has to be refused here: strtof would consume nothing, leave the end pointer
    // at the text's end and pass the check below as 0.
    if (label == nullptr || label->text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(label->text.c_str(), &end);
    // The whole label must be the number, so "25 left" is refused because parsing stops at the
    // space. The finite check turns down "inf", "nan" and values too large for a float.
    if (end != label->text.c_str() + label->text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// What the weapon an offer mounts does; none when the vehicle has no such weapon or it cannot hit.
std::optional<WeaponSight> LookAtWeapon(const engine::Transform* weapon) {
    if (weapon == nullptr) return std::nullopt;
    const engine::SceneObject& object = weapon->GetSceneObject();
    // Offered weapons hang on the vehicle unmounted, so inactive parts count.
    if (const auto* shooter = object.GetComponentInChildren<ProjectileShooterController>(true)) {
        const WeaponControlller* shot = shooter->Projectile();
        if (shot == nullptr) return std::nullopt;
        const auto* ball = shot->GetComponent<engine::SphereCollider>();
        const glm::vec3 scale = shot->GetTransform().LossyScale();
        // The collider's radius is in local units, so it is scaled by the largest axis: radius 0.5
        // under a scale of (1, 2, 1) reaches 1. A projectile without a sphere collider counts as a
        // point.
        const float radius = ball != nullptr ? ball->radius * std::max({scale.x, scale.y, scale.z}) : 0;
        return WeaponSight{shot->Power(), shooter->Timeout(), shooter->Trajectory() == trajectoryType::Straight,
                           shooter->FlightSeconds(), radius};
    }
    if (const auto* melee = object.GetComponentInChildren<WeaponControlller>(true))
        return WeaponSight{melee->Power()};
    return std::nullopt;
}

/// How far past `from`, along `away`, the hurt zone's boxes reach: the farthest of their corners.
float ReachBehind(const BossHurtController& hurt, glm::vec3 from, glm::vec3 away) {
    std::vector<engine::BoxCollider*> boxes;
    hurt.GetSceneObject().GetComponents(boxes);
    float reach = 0;
    for (const engine::BoxCollider* box : boxes) {
        const glm::mat4& toWorld = box->GetTransform().LocalToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number pick the sign on x, y and z: corner 5 is binary
            // 101 and gives (0.5, -0.5, 0.5). Scaled by the box's size and added to its centre,
            // that is a corner in local space, which the matrix then carries into the world with
            // rotation and scale.
            const glm::vec3 side(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f);
            const glm::vec3 at(toWorld * glm::vec4(box->center + side * box->size, 1));
            reach = std::max(reach, glm::dot(at - from, away));
        }
    }
    return reach;
}

}  // namespace

std::optional<GateEffect> GateEffect::Read(const std::string& number, const std::string& description) {
    GateEffect effect;
    if (description == "Power") {
        effect.changesPower = true;
    } else if (description == "Size") {
        effect.changesPower = false;
    } else {
        return std::nullopt;
    }
    // An operator needs something after it. For "+" alone strtof would stop at the end of the text
    // and the check below would accept the value 0.
    if (number.size() < 2) return std::nullopt;
    switch (number.front()) {
        case '+':
            effect.operation = Operation::Sum;
            break;
        case '-':
            effect.operation = Operation::Subtract;
            break;
        case 'x':
            effect.operation = Operation::Mult;
            break;
        case '/':
            effect.operation = Operation::Divide;
            break;
        default:
            return std::nullopt;
    }
    // Parsing starts behind the operator, so the sign is held by the operation and not by the
    // value: "-40" becomes Subtract with 40.
    const char* digits = number.c_str() + 1;
    char* end = nullptr;
    effect.value = std::strtof(digits, &end);
    if (end != number.c_str() + number.size() || !std::isfinite(effect.value)) return std::nullopt;
    return effect;
}

// With power 30, "+10" gives 40, "x2" gives 60 and "/1.5" gives 20. The result is not clamped, so
// "-40" gives -10, and a zero divisor leaves the power unchanged.
float GateEffect::PowerAfter(float power) const {
    if (!changesPower) return power;
    switch (operation) {
        case Operation::Sum:
            return power + value;
        case Operation::Subtract:
            return power - value;
        case Operation::Mult:
            return power * value;
        case Operation::Divide:
            return value != 0 ? power / value : power;
    }
    return power;
}

// Growth is a fraction of the present size. Sums and differences are percentages, so "+25" gives
// 0.25 and "-25" gives -0.25. Factors are taken relative to 1, so "x1.5" gives 0.5 and "/2" gives
// -0.5.
float GateEffect::RollerGrowth() const {
    if (changesPower) return 0;
    switch (operation) {
        case Operation::Sum:
            return value / 100;
        case Operation::Subtract:
            return -value / 100;
        case Operation::Mult:
            return value - 1;
        case Operation::Divide:
            return value != 0 ? 1 / value - 1 : 0;
    }
    return 0;
}

const Sight* Eyes::Look(engine::World& world) {
    GameManager* manager = GameManager::Instance();
    const PlayerController* player = manager != nullptr ? manager->player.Get() : nullptr;
    if (player == nullptr || !player->IsAlive() || !manager->gameStarted()) return nullptr;
    const auto* follower = player->GetComponent<engine::SplineFollower>();
    const engine::SplinePath* path = follower != nullptr ? follower->Path().Get() : nullptr;
    if (path == nullptr) return nullptr;
    // The GameManager instance stands for the level: the caches are rebuilt when it changes and
    // kept otherwise, so gate labels are not read again in between.
    if (level_.Get() != manager) {
        level_ = manager;
        LearnLevel(world, *path);
    }

    const RoadPlace place = PlaceOnRoad(*path, player->GetTransform().Position());
    Sight& sight = sight_;
    sight.power = player->Power();
    sight.distance = place.distance;
    sight.lane = place.lane;
    // The cached rows are sorted by distance, so everything from the first row ahead onward is
    // still to come. A row exactly level with the vehicle is dropped: with rows at 20, 60 and 100
    // and the vehicle at 60, only 100 remains.
    const auto ahead = std::find_if(gateRows_.begin(), gateRows_.end(),
                                    [&](const GateRowSight& row) { return row.distance > sight.distance; });
    sight.gateRows.assign(ahead, gateRows_.end());
    sight.enemies.clear();
    // An enemy level with the vehicle is still coming at it.
    constexpr float kBeside = 0.5f;
    for (const engine::Ref<RunnerBuilder::EnemyController>& enemy : enemies_) {
        if (!enemy || !enemy->IsAlive()) continue;
        const RoadPlace at = PlaceOnRoad(*path, enemy->GetTransform().Position());
        // With the vehicle at distance 50, an enemy at 49.6 is still listed and one at 49.5 is
        // not.
        if (at.distance > sight.distance - kBeside)
            sight.enemies.push_back({at.distance, at.lane, enemy->Power()});
    }
    for (const engine::Ref<StoneInteractionController>& stone : stones_) {
        if (!stone || !stone->GetSceneObject().ActiveInHierarchy()) continue;
        const RoadPlace at = PlaceOnRoad(*path, stone->GetTransform().Position());
        if (at.distance > sight.distance - kBeside) sight.enemies.push_back({at.distance, at.lane, stone->Power()});
    }
    // Enemies and stones were appended one list after the other, so nearest-first order holds only
    // after this sort.
    std::sort(sight.enemies.begin(), sight.enemies.end(),
              [](const EnemySight& a, const EnemySight& b) { return a.distance < b.distance; });
    LookAtShop(*player);
    return &sight;
}

void Eyes::LookAtShop(const PlayerController& player) {
    ShopSight& shop = sight_.shop;
    // The old values are cleared before any early return, so a missing vehicle, boss or offer
    // leaves the shop reading as closed and not as it was last frame.
    shop.offers.clear();
    shop.bricks = shop.bossArrival = shop.bossSpeed = shop.bossReach = 0;
    const auto* vehicle = dynamic_cast<const VehicleController*>(&player);
    const RunnerBuilder::EnemyController* boss = boss_.Get();
    if (vehicle == nullptr || boss == nullptr) return;
    for (const engine::Ref<WeaponButton>& entry : offers_) {
        const WeaponButton* offer = entry.Get();
        if (offer == nullptr || !offer->GetSceneObject().ActiveInHierarchy() || offer->Btn() == nullptr)
            continue;
        const std::optional<float> price = ReadNumber(offer->PriceLabel());
        const std::optional<WeaponSight> weapon = LookAtWeapon(vehicle->Weapon(offer->Index()));
        // An offer is listed only when both its price and its weapon can be read. One that cannot
        // be bought now stays listed with interactable false.
        if (price && weapon)
            shop.offers.push_back({offer->Name(), *price, offer->Btn()->interactable, *weapon});
    }
    if (shop.offers.empty()) return;
    const BrickCounterController* counter = brickCounter_.Get();
    const engine::Text* count = counter != nullptr ? counter->Counter() : nullptr;
    // A hidden counter (after a purchase) tells nothing.
    if (count != nullptr && count->GetSceneObject().ActiveInHierarchy())
        shop.bricks = ReadNumber(count).value_or(0);
    const auto* legs = boss->GetComponent<engine::NavMeshAgent>();
    shop.bossSpeed = legs != nullptr ? legs->speed : 0;
    const glm::vec3 bossAt = boss->GetTransform().Position();
    const float distance = glm::distance(bossAt, player.GetTransform().Position());
    // Straight-line distance over speed: 30 units at speed 5 give 6 seconds. A boss with no speed
    // gets infinity, meaning it does not arrive.
    shop.bossArrival = shop.bossSpeed > 0 ? distance / shop.bossSpeed : INFINITY;
    // The distance check guards the division that makes the direction unit length, as ReachBehind
    // needs. The direction points from the vehicle through the boss, so the reach is measured on
    // the boss's far side.
    if (const BossHurtController* hurt = hurt_.Get(); hurt != nullptr && distance > 0)
        shop.bossReach = ReachBehind(*hurt, bossAt, (bossAt - player.GetTransform().Position()) / distance);
}

void Eyes::LearnLevel(engine::World& world, const engine::SplinePath& path) {
    gateRows_.clear();
    std::vector<RunnerBuilder::SegmentController*> segments;
    world.FindObjectsOfType(segments);
    for (const RunnerBuilder::SegmentController* segment : segments) {
        if (std::optional<GateRowSight> row = LookAtRow(path, *segment)) gateRows_.push_back(std::move(*row));
    }
    std::sort(gateRows_.begin(), gateRows_.end(),
              [](const GateRowSight& a, const GateRowSight& b) { return a.distance < b.distance; });

    enemies_.clear();
    std::vector<RunnerBuilder::EnemyController*> enemies;
    world.FindObjectsOfType(enemies);
    for (RunnerBuilder::EnemyController* enemy : enemies) {
        // The boss is kept out of the road enemies and is reached through its hurt zone below.
        if (!enemy->IsBoss()) enemies_.emplace_back(*enemy);
    }
    stones_.clear();
    std::vector<StoneInteractionController*> stones;
    world.FindObjectsOfType(stones);
    for (StoneInteractionController* stone : stones) stones_.emplace_back(*stone);

    offers_.clear();
    std::vector<WeaponButton*> offers;
    // Hidden buttons are collected too, because the shop may open long after this single search;
    // LookAtShop checks each frame which ones are showing.
    world.FindObjectsOfType(offers, true);
    for (WeaponButton* offer : offers) offers_.emplace_back(*offer);
    brickCounter_ = world.FindObjectOfType<BrickCounterController>();
    hurt_ = world.FindObjectOfType<BossHurtController>();
    // Without a hurt zone there is no boss reference either, and LookAtShop then reports a closed
    // shop.
    boss_ = hurt_ ? hurt_->Boss() : nullptr;
}

}  // namespace autoplay
