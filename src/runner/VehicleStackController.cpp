/*
 * Chooses which brick pile to fill or empty next, and spends the carried bricks after a purchase.
 * The shop's signal leads to SpendAllResources, which schedules one delayed call per brick; each
 * call pops a brick and plays its vanishing animation. The scheduled calls are kept in
 * pendingSpends so that they can be cancelled when the component is destroyed.
 */
#include "runner/VehicleStackController.h"

#include "platform/tween/DelayedCall.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "runner/PurchaseAnnouncer.h"

namespace {

constexpr glm::vec3 kShakeStrength{0.2f, 0.2f, 0.2f};
constexpr float kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

}  // namespace

void VehicleStackController::Start() {
    PurchaseAnnouncer* shop = PurchaseAnnouncer::Find();
    if (shop == nullptr) return;
    // OnDestroy does not remove this handler, so it holds a reference and does nothing once the
    // component is gone.
    shop->PurchaseDone().Add([self = engine::Ref<VehicleStackController>(this)] {
        if (VehicleStackController* stacks = self.Get()) stacks->SpendAllResources();
    });
}

void VehicleStackController::OnDestroy() {
    for (engine::tween::Tween& call : pendingSpends) call.Kill();
    pendingSpends.clear();
}

template <class Better>
ResourceStackController* VehicleStackController::ChooseStack(Better better) const {
    ResourceStackController* best = nullptr;
    for (const auto& entry : resourcesStacks) {
        ResourceStackController* stack = entry.Get();
        if (stack == nullptr) continue;
        // The comparisons passed in are strict, so the earlier pile wins a tie: with counts 2, 1,
        // 1 the second is filled next. The result is null when no entry resolves.
        if (best == nullptr || better(stack->Count(), best->Count())) best = stack;
    }
    return best;
}

ResourceStackController* VehicleStackController::GetNextStack() const {
    return ChooseStack([](int count, int best) { return count < best; });
}

ResourceStackController* VehicleStackController::GetInverseNextStack() const {
    return ChooseStack([](int count, int best) { return count > best; });
}

void VehicleStackController::SpendAllResources() {
    int total = 0;
    for (const auto& entry : resourcesStacks) {
        if (const ResourceStackController* stack = entry.Get()) total += stack->Count();
    }
    // Drops calls that have finished, so the list does not grow with every purchase.
    std::erase_if(pendingSpends, [](const engine::tween::Tween& call) { return !call.IsActive(); });
    for (int i = 0; i < total; ++i) {
        // The first brick has no delay; at a stoneRate of 0.1, three bricks go at 0, 0.1 and 0.2
        // seconds.
        pendingSpends.push_back(engine::tween::DelayedCall(
            GetWorld(), stoneRate * static_cast<float>(i),
            [self = engine::Ref<VehicleStackController>(this)] {
                if (VehicleStackController* stacks = self.Get()) stacks->SpendOne();
            },
            /*realTime=*/true));
    }
}

void VehicleStackController::SpendOne() {
    // The pile is chosen when the call fires and not when it was scheduled, so taking from the
    // fullest evens the piles out: 3 and 1 become 2 and 1, then 1 and 1.
    ResourceStackController* stack = GetInverseNextStack();
    // Something else may have emptied the piles since the spending was scheduled.
    ResourceController* brick = stack != nullptr ? stack->Pop() : nullptr;
    if (brick != nullptr) AnimateDissapear(*brick);
}

void VehicleStackController::AnimateDissapear(ResourceController& brick) const {
    engine::Transform* look = brick.content ? brick.content.Get() : &brick.GetTransform();
    auto sequence = engine::tween::Sequence::Create(brick.GetWorld());
    // The rise takes half of `duration`, the shake and the shrink a quarter each, so the whole
    // sequence lasts exactly `duration`.
    sequence.Append(engine::tween::MoveY(*look, look->Position().y + 1, duration * 0.5f))
        .Append(engine::tween::ShakePosition(*look, duration * 0.25f, kShakeStrength, kShakeVibrato,
                                             kShakeRandomness))
        .Append(engine::tween::Scale(*look, 0.0f, duration * 0.25f));
    sequence.SetTarget(&brick);
}
