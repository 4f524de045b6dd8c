#pragma once

#include <string>
#include <utility>
#include <vector>

#include "economy/EconomyFixture.h"
#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"
#include "interaction/InteractionTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "ui/WidgetTypes.h"
#include "unlockables/CostList.h"
#include "unlockables/CostProxyController.h"
#include "unlockables/UnlockableTypes.h"

namespace unlockabletest {

using IdleFramework::CurrencyAmount;
using IdleFramework::CurrencyController;
using IdleFramework::CurrencyData;
using savetest::SavedEntityData;
using savetest::SaveManager;

/// A cost proxy whose costs are authored, as a game's own pay zone would fill them.
class AuthoredCostProxy : public CostProxyController {
  public:
    static void Reflect(engine::TypeBuilder<AuthoredCostProxy>& type) {
        type.Base<CostProxyController>().Field("price", &AuthoredCostProxy::price);
    }

  protected:
    void UpdateCosts() override {
        costs = CostList::Clones(price);
        CostProxyController::UpdateCosts();
    }

  private:
    std::vector<CurrencyAmount> price;
};

/// A saved game world with money, triggers and the player's interaction actor (no vehicle), one physics step
/// per frame so that an actor moved before a frame meets the trigger in that frame's step.
class UnlockablesFixture : public economytest::EconomyFixture {
  protected:
    static constexpr glm::vec3 kOutside{-10, 0, 0};

    UnlockablesFixture() {
        RegisterInteractionTypes();
        RegisterWidgetTypes();
        RegisterUnlockableTypes();
        engine::TypeRegistry::Global().Add<AuthoredCostProxy>();
        GetWorld().GetTime().fixedDeltaTime = kFrameDelta;
    }

    /// The save manager, a saved currency per entry (prefix and id = the currency's name) and an idle manager
    /// listing them, in order.
    std::vector<CurrencyController*> Wallet(const std::vector<std::pair<std::string, float>>& balances) {
        AddManager();
        std::vector<CurrencyController*> currencies;
        for (const auto& [id, balance] : balances) {
            currencies.push_back(
                &AddCurrency(&Data(id), {{"id", id}, {"prefix", id}, {"amount", balance}}, "wallet_" + id));
        }
        AddIdleManager(currencies);
        return currencies;
    }
    CurrencyData& DataOf(CurrencyController& currency) { return *currency.CurrencyData(); }

    /// An inactive object with a saved entity of `savedId`, to be filled and activated by the caller.
    engine::SceneObject& SavedObject(const std::string& name, const std::string& savedId) {
        engine::SceneObject& object = Create(name);
        object.SetActive(false);
        Author(object.AddComponent<EntitySaveSystem::SavedEntity>(), {{"id", savedId}});
        return object;
    }
    /// A trigger box on `object` that drives `controller` for the player.
    void AddTrigger(engine::SceneObject& object, InteractionController& controller,
                    glm::vec3 size = {2, 2, 2}) {
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        Author(object.AddComponent<InteractionTrigger>(),
               engine::Json{{"controller", 1}, {"actorType", "Player"}},
               std::vector<engine::Object*>{&controller});
    }
    /// The player's interaction actor, waiting outside every trigger.
    InteractionActor& Player() {
        engine::SceneObject& object = Create("player");
        object.SetActive(false);
        object.GetTransform().SetPosition(kOutside);
        object.AddComponent<engine::SphereCollider>().radius = 0.2f;
        Author(object.AddComponent<InteractionActor>(), {{"actorType", "Player"}});
        object.SetActive(true);
        return *object.GetComponent<InteractionActor>();
    }
    static void MoveTo(engine::Component& component, glm::vec3 position) {
        component.GetTransform().SetPosition(position);
    }
    /// A trip into a zone that ends before its first step, so that the next one starts its ramp at the
    /// minimum.
    void WarmUp(engine::Component& player, glm::vec3 zone) {
        MoveTo(player, zone);
        StepFrames(10);
        MoveTo(player, kOutside);
        StepFrames(3);
    }

    /// A cost of `value` in `currency`, as a scene file writes it (reference 1 = the currency's data).
    static engine::Json Cost(float value) { return {{"currencyData", 1}, {"value", value}}; }

    /// The save document as it would be written now.
    static std::string Document() { return Text(*SaveManager::Instance()); }
};

}  // namespace unlockabletest
