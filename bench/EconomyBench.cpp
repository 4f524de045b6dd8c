// The idle economy at the scale of a large idle game: 200 currencies, each followed by five dependent
// entities (1,000 in all), with a save manager whose entities the changes mark dirty. Reports one frame in
// which every currency's balance changes, so every data asset mirrors it and every dependent revalidates, and
// the heap allocations of that frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "economy/currency/CurrencyController.h"
#include "economy/currency/CurrencyData.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "save/SaveManager.h"
#include "save/SavedEntity.h"
#include "support/AllocationCounter.h"

namespace {

using IdleFramework::CurrencyController;
using IdleFramework::IdleEntityController;

constexpr int kCurrencies = 200;
constexpr int kDependentsPerCurrency = 5;
constexpr float kFrame = 1.0f / 60;

/// An entity whose derived value follows one currency.
class Follower : public IdleEntityController {
  public:
    void Bind(CurrencyController& currency) {
        source = &currency;
        DependOn(currency);
    }
    void Validate() override {
        if (source != nullptr) derived = source->Amount() * 2;
        IdleEntityController::Validate();
    }
    float derived = 0;

  private:
    CurrencyController* source = nullptr;
};

/// A currency given its data asset in code.
class BenchCurrency : public CurrencyController {
  public:
    void Use(IdleFramework::CurrencyData& data) { currencyData = &data; }
};

/// Changes every currency's balance once per frame.
class Spender : public engine::Component {
  public:
    std::vector<CurrencyController*> currencies;

  protected:
    void Update() override {
        for (CurrencyController* currency : currencies) currency->AddAmount(1);
    }
};

class EconomyScene {
  public:
    EconomyScene() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        world_ = std::make_unique<engine::World>(engine::WorldSettings{});
        world_->CreateSceneObject("Save").AddComponent<EntitySaveSystem::SaveManager>().savingEnabled = false;
        auto& spender = world_->CreateSceneObject("Spender").AddComponent<Spender>();
        for (int i = 0; i < kCurrencies; ++i) {
            engine::SceneObject& object = world_->CreateSceneObject("currency");
            object.SetActive(false);
            object.AddComponent<EntitySaveSystem::SavedEntity>().RegenerateId();
            auto& currency = object.AddComponent<BenchCurrency>();
            currency.Use(world_->CreateAsset<IdleFramework::CurrencyData>());
            object.SetActive(true);
            spender.currencies.push_back(&currency);
            for (int d = 0; d < kDependentsPerCurrency; ++d) {
                world_->CreateSceneObject("dependent").AddComponent<Follower>().Bind(currency);
            }
        }
        world_->Frame(kFrame);
        world_->Frame(kFrame);
    }
    void Frame() { world_->Frame(kFrame); }

  private:
    std::unique_ptr<engine::World> world_;
};

void BM_InvalidateFrame(benchmark::State& state) {
    EconomyScene scene;
    long allocations = 0;
    for (auto _ : state) {
        const long before = engine::testing::AllocationCount();
        scene.Frame();
        allocations = engine::testing::AllocationCount() - before;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations);
}
BENCHMARK(BM_InvalidateFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
