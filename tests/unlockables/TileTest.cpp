/*
 * Checks tiles that the player buys with money: where prices show, which edge walls stand, how a
 * price is paid in portions and what a restart keeps. Grid builds the wallet, then the optional
 * item generator, then the tiles, because each tile is authored with references to what came
 * before. Tests then pay through PayFor or unlock a tile directly, step frames and read labels,
 * walls and balances. A test that restarts the world clears the tile map and calls Grid again; the
 * tiles and the wallet find their saved state through their unchanged names.
 */
#include <array>
#include <map>

#include <gmock/gmock.h>

#include "UnlockablesFixture.h"
#include "platform/data/Instantiate.h"
#include "platform/object/Layers.h"
#include "platform/ui/Text.h"
#include "platform/valueanim/ValueAnimation.h"
#include "resources/CurrencyCollectAnimation.h"
#include "resources/ResourceGenerator.h"
#include "resources/ResourceTypes.h"
#include "unlockables/TileCollisionController.h"
#include "unlockables/TileController.h"
#include "unlockables/TileFeatureController.h"
#include "unlockables/TileUnlockInteractionTrigger.h"

namespace unlockabletest {
namespace {

/// Lets each generated item land when told to, noting what it carried and where it was headed.
class RecordedFlight : public GeneratorAnimation {
  public:
    struct Flight {
        const engine::Transform* from;
        const engine::Transform* to;
        // Read at launch, because the item itself is gone once it has landed.
        float value;
        const CurrencyData* currency;
        engine::Promise<> landed;
    };

    engine::Promise<> Animate(const GeneratorAnimationData& data) override {
        // Dereferenced unchecked: the flying object must carry a ResourceController, as the brick
        // made in Generator does.
        const IdleFramework::CurrencyAmount& amount =
            data.target->GetSceneObject().GetComponent<ResourceController>()->Amount();
        flights.push_back({data.from, data.to, amount.Value(), amount.CurrencyData(), {}});
        // The promise stays pending until LandAll resolves it, so the item remains in flight
        // however much time a test steps.
        return flights.back().landed;
    }
    void LandAll() {
        for (Flight& flight : flights) {
            // Flights that have already landed are skipped, so LandAll can be called again after
            // more items have set off.
            if (flight.landed.GetState() == engine::PromiseState::Pending) flight.landed.Resolve();
        }
    }

    std::vector<Flight> flights;
};

/// A 3×3 grid of unit tiles around the origin (x east, z north), each with four edge walls, a pay zone and
/// its price display. Only the centre starts unlocked.
class TileTest : public UnlockablesFixture {
  protected:
    TileTest() { RegisterResourceTypes(); }

    // Pointers into the current world. After RestartWorld they are stale until Grid fills the map
    // again.
    struct Tile {
        TileController* tile = nullptr;
        TileUnlockInteractionTrigger* trigger = nullptr;
        std::array<engine::SceneObject*, 4> edges{};  // N, E, S, W
        engine::SceneObject* cost = nullptr;
        engine::Text* label = nullptr;
        engine::SceneObject* coinIcon = nullptr;
        engine::SceneObject* tileIcon = nullptr;
        /// The unlocked look, which punches when the tile unlocks.
        engine::SceneObject* opened = nullptr;
    };
    struct Settings {
        float price = 150;
        float required = 0;
        // Starting balance of the "tiles" currency, which is held against `required`: 3 of 5 shows
        // "3/5" instead of the price.
        float collected = 0;
        float money = 1000;
        /// Flies the paid portions into the tiles when set.
        GeneratorAnimation* flight = nullptr;
    };

    void Grid(const Settings& settings) {
        // These amounts count for a first start. Where a balance was saved, the saved one wins:
        // the restart test passes the same 1000 again and still finds what was left.
        const auto wallet = Wallet({{"coins", settings.money}, {"tiles", settings.collected}});
        coins = wallet[0];
        tileCount = wallet[1];
        // Must come before the tiles, since MakeTile hands the generator on only if it is already
        // set.
        if (settings.flight != nullptr) generator = &Generator(*settings.flight);
        for (int x = -1; x <= 1; ++x) {
            for (int z = -1; z <= 1; ++z) tiles[{x, z}] = MakeTile(x, z, settings, *wallet[0], *wallet[1]);
        }
        player = &Player();
    }
    // `at` throws for a position off the grid, where `[]` would quietly add a tile of null
    // pointers.
    Tile& At(int x, int z) { return tiles.at({x, z}); }
    /// The tiles whose price is on show, as "x,z".
    std::vector<std::string> Priced() {
        // The map is ordered by x and then z, and so is the result: "-1,0" comes before "0,-1",
        // and "0,1" before "1,0". The tests compare in that order.
        std::vector<std::string> shown;
        for (auto& [at, tile] : tiles) {
            if (tile.cost->ActiveInHierarchy()) shown.push_back(fmt::format("{},{}", at.first, at.second));
        }
        return shown;
    }
    /// Which edges of the tile stand, as a string of N, E, S and W.
    std::string Standing(int x, int z) {
        std::string standing;
        for (size_t d = 0; d < 4; ++d) {
            // The index picks both the wall and its letter, so a tile with its south wall open
            // reads "NEW".
            if (At(x, z).edges[d]->ActiveSelf()) standing += "NESW"[d];
        }
        return standing;
    }
    /// Stands in the tile's pay zone until it unlocks (or `seconds` pass), recording the price shown each
    /// frame.
    std::vector<std::string> PayFor(int x, int z, double seconds = 5) {
        // The list starts with the label from before the move and grows only when the text
        // changes. It therefore has at least one entry, and its size less one is the number of
        // price changes seen.
        std::vector<std::string> labels{At(x, z).label->text};
        MoveTo(*player, {x, 0, z});
        const double end = GetWorld().GetTime().time + seconds;
        // The time limit ends the wait for a tile that cannot be bought. For a tile that can, the
        // loop stops on the frame of the unlock, which lets a caller look at what has just begun.
        while (!At(x, z).tile->Unlocked() && GetWorld().GetTime().time < end) {
            StepFrames(1);
            if (labels.back() != At(x, z).label->text) labels.push_back(At(x, z).label->text);
        }
        return labels;
    }

    size_t LiveItems() {
        std::vector<ResourceController*> items;
        GetWorld().FindObjectsOfType(items);
        return items.size();
    }
    static engine::ValueAnimation& Punch(Tile& tile) {
        return *tile.opened->GetComponent<engine::ValueAnimation>();
    }

    CurrencyController* coins = nullptr;
    CurrencyController* tileCount = nullptr;
    ResourceGenerator* generator = nullptr;
    InteractionActor* player = nullptr;
    std::map<std::pair<int, int>, Tile> tiles;

  private:
    // `local` is relative to the parent; left out, the child sits at the parent's origin.
    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, glm::vec3 local = {}) {
        engine::SceneObject& child = Create(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        child.GetTransform().SetLocalPosition(local);
        return child;
    }
    /// A generator of plain resource items, standing off the grid.
    ResourceGenerator& Generator(GeneratorAnimation& flight) {
        engine::SceneObject& brick = Create("brick");
        brick.AddComponent<ResourceController>();
        engine::ObjectTemplate& bricks = engine::Instantiation::MakeTemplate(GetWorld(), brick);
        // The template has been taken by now. Destroying the brick keeps it out of LiveItems,
        // which counts each ResourceController it finds in the world.
        GetWorld().DestroyImmediate(brick);
        engine::SceneObject& object = Create("flights");
        object.SetActive(false);
        object.GetTransform().SetPosition({0, 2, -3});
        auto& made = object.AddComponent<ResourceGenerator>();
        // Reference 1 is the item template and 2 the animation that moves each item.
        Author(made, {{"prefab", 1}, {"animation", 2}}, {&bricks, &flight});
        object.SetActive(true);
        return made;
    }
    Tile MakeTile(int x, int z, const Settings& settings, CurrencyController& money,
                  CurrencyController& count) {
        // Adding 1 keeps the digits free of minus signs: (-1, 1) becomes "tile02" and the centre
        // "tile11". The name also serves as save id and key prefix, so it must come out the same
        // after a restart.
        const std::string name = fmt::format("tile{}{}", x + 1, z + 1);
        engine::SceneObject& object = SavedObject(name, name);
        object.SetLayer(engine::Layers::NameToLayer("Tile"));
        object.GetTransform().SetPosition({x, 0, z});
        object.AddComponent<engine::BoxCollider>().size = {1, 0.2f, 1};
        Tile tile;
        tile.opened = &Child(object, name + " unlocked");
        // A strength of 1 on a scale of 1 takes the look to about twice its size and back within
        // half a second.
        Author(tile.opened->AddComponent<engine::ValueAnimation>(), {{"kind", "PunchScale"},
                                                                     {"endValue", {1, 1, 1}},
                                                                     {"vibrato", 1},
                                                                     {"duration", 0.5},
                                                                     {"ease", "Linear"}});
        tile.tile = &object.AddComponent<TileController>();
        Author(*tile.tile, {{"prefix", name}, {"unlocked", x == 0 && z == 0}, {"unlockedState", 1}},
               {&tile.opened->GetTransform()});

        // A tile reaches 0.5 from its centre. A wall 0.5 thick centred at 0.75 covers 0.5 to 1.0,
        // so it stands just outside its own tile, over the near half of the neighbour. The order
        // has to match `edges` and the letters "NESW", which share the index.
        constexpr std::array<glm::vec3, 4> kOffsets{glm::vec3{0, 0, 0.75f}, glm::vec3{0.75f, 0, 0},
                                                    glm::vec3{0, 0, -0.75f}, glm::vec3{-0.75f, 0, 0}};
        // The tile takes place 1, so the four walls added below become 2 to 5, the numbers given
        // to "colliders".
        std::vector<engine::Object*> references{tile.tile};
        for (size_t d = 0; d < 4; ++d) {
            tile.edges[d] = &Child(object, name + " edge " + "NESW"[d], kOffsets[d]);
            auto& wall = tile.edges[d]->AddComponent<engine::BoxCollider>();
            // Even indices are north and south, whose walls run along x and are thin in z; east
            // and west are the other way round.
            wall.size = d % 2 == 0 ? glm::vec3{1, 1, 0.5f} : glm::vec3{0.5f, 1, 1};
            references.push_back(&wall);
        }
        Author(object.AddComponent<TileCollisionController>(), {{"tile", 1}, {"colliders", {2, 3, 4, 5}}},
               references);

        engine::SceneObject& zone = Child(object, name + " zone");
        // The label and both icons hang under this one object, so switching it off hides the whole
        // price whatever their own state is. Priced looks at this object alone.
        tile.cost = &Child(zone, name + " cost");
        tile.label = &Child(*tile.cost, name + " label").AddComponent<engine::Text>();
        tile.coinIcon = &Child(*tile.cost, name + " coin");
        tile.tileIcon = &Child(*tile.cost, name + " tile icon");
        engine::SceneObject& look = Child(object, name + " look");
        tile.trigger = &zone.AddComponent<TileUnlockInteractionTrigger>();
        // The order fixes the numbers authored below, from the tile currency as 1 to the look as
        // 7. A new entry belongs at the end, or those numbers must change with it.
        std::vector<engine::Object*> parts{
            count.CurrencyData(), money.CurrencyData(),           &tile.cost->GetTransform(),
            tile.label,           &tile.coinIcon->GetTransform(), &tile.tileIcon->GetTransform(),
            &look.GetTransform()};
        if (generator != nullptr) {
            parts.push_back(generator);
            // Right after the push the size is the generator's own number, here 8. Both Author
            // calls get the same list, so the numbers agree between them.
            Author(*tile.trigger, {{"generator", parts.size()}}, parts);
        }
        Author(*tile.trigger,
               {{"tileCurrency", 1},
                {"tilesRequiredToUnlock", settings.required},
                {"unlockCost", {{"currencyData", 2}, {"value", settings.price}}},
                {"costContainer", 3},
                {"costLabel", 4},
                {"coinIcon", 5},
                {"tileIcon", 6},
                {"tileContainer", 7}},
               parts);
        // A zone 0.8 wide in a unit tile leaves 0.1 free on each side. Neighbouring zones are thus
        // 0.2 apart, and a player's centre is never inside two of them.
        AddTrigger(zone, *tile.trigger, {0.8f, 1, 0.8f});
        object.SetActive(true);
        return tile;
    }
};

TEST_F(TileTest, PricesShowNextToTheRegionAndEdgesOpenAsItGrows) {
    Grid({});
    StepFrames(2);
    EXPECT_THAT(Priced(), ::testing::ElementsAre("-1,0", "0,-1", "0,1", "1,0"));
    EXPECT_EQ(Standing(0, 0), "NESW") << "every neighbour of the centre is locked";
    EXPECT_EQ(Standing(0, 1), "NEW") << "the edge facing the unlocked centre is open";
    EXPECT_EQ(Standing(1, 1), "NESW");
    EXPECT_EQ(At(0, 1).label->text, "150");

    const std::vector<std::string> labels = PayFor(0, 1);
    ASSERT_TRUE(At(0, 1).tile->Unlocked());
    // The start, at least one amount in between and zero: the price goes down in portions, not in
    // one piece.
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels.front(), "150");
    EXPECT_EQ(labels.back(), "0");
    EXPECT_FLOAT_EQ(coins->Amount(), 850);
    StepFrames(2);
    EXPECT_FALSE(At(0, 1).trigger->IsInteracting()) << "the unlock ends the interaction";

    // Only the sides facing the new tile have opened: the centre lost N, the left corner E and the
    // right corner W. The new tile keeps N although no tile lies beyond it.
    EXPECT_EQ(Standing(0, 0), "ESW");
    EXPECT_EQ(Standing(0, 1), "NEW") << "toward the locked corners and the grid's end";
    EXPECT_EQ(Standing(-1, 1), "NSW");
    EXPECT_EQ(Standing(1, 1), "NES");
    EXPECT_THAT(Priced(), ::testing::ElementsAre("-1,0", "-1,1", "0,-1", "1,0", "1,1"))
        << "the corners beside the new tile now show their price";
    EXPECT_EQ(At(-1, 1).label->text, "150");
    EXPECT_EQ(At(1, 1).label->text, "150");
}

TEST_F(TileTest, EachPortionFliesIntoTheTileAsItemsThatGoOnceTheyLand) {
    auto& flight = GetWorld().CreateAsset<RecordedFlight>();
    Grid({.flight = &flight});
    StepFrames(2);
    const std::vector<std::string> labels = PayFor(0, 1);
    ASSERT_TRUE(At(0, 1).tile->Unlocked());
    StepSeconds(3);  // the generator makes the items an interval apart, after the price is paid
    // The first label is the untouched price, so it does not count as a portion.
    const size_t portions = labels.size() - 1;
    ASSERT_EQ(flight.flights.size(), 10 * portions) << "every portion above 10 flies as ten items";
    float carried = 0;
    for (const RecordedFlight::Flight& item : flight.flights) {
        carried += item.value;
        EXPECT_EQ(item.currency, coins->CurrencyData());
        EXPECT_EQ(item.from, &generator->GetTransform());
        EXPECT_EQ(item.to, &At(0, 1).trigger->GetTransform());
    }
    // The portions are split into fractions, so their sum is compared with a tolerance instead of
    // exactly.
    EXPECT_NEAR(carried, 150, 1e-3);
    EXPECT_FLOAT_EQ(coins->Amount(), 850) << "the items only show the money that was paid";
    EXPECT_EQ(LiveItems(), flight.flights.size()) << "in flight until they land";

    flight.LandAll();
    // One frame after landing is all the items get to disappear.
    StepFrames(1);
    EXPECT_EQ(LiveItems(), 0u);
}

TEST_F(TileTest, FlightsOutliveTheTileOrTheGeneratorGoingMidFlight) {
    // Each round takes away one end of the flight, the target or the source, and the items must
    // still finish and go.
    for (const bool tileGoes : {true, false}) {
        SCOPED_TRACE(tileGoes ? "the tile goes" : "the generator goes");
        RestartWorld();
        tiles.clear();
        // The real animation is used here because these flights have to end without a test landing
        // them.
        auto& flight = GetWorld().CreateAsset<CurrencyCollectAnimation>();
        Grid({.flight = &flight});
        StepFrames(2);
        PayFor(0, 1, 0.7);
        // Without items in the air at this point the final count of zero would prove nothing.
        ASSERT_GT(LiveItems(), 0u);
        engine::SceneObject& gone = tileGoes ? At(0, 1).tile->GetSceneObject() : generator->GetSceneObject();
        GetWorld().Destroy(gone);
        StepSeconds(2);
        EXPECT_EQ(LiveItems(), 0u);
    }
}

TEST_F(TileTest, UnlockingPunchesTheUnlockedLookAndAReloadDoesNot) {
    Grid({});
    StepFrames(2);
    EXPECT_FALSE(Punch(At(0, 0)).IsPlaying()) << "the centre starts unlocked, quietly";
    PayFor(0, 1);
    ASSERT_TRUE(At(0, 1).tile->Unlocked());
    EXPECT_TRUE(Punch(At(0, 1)).IsPlaying());
    // Close to the middle of the half-second punch, where the scale is near 1 + 1 = 2. The 0.3
    // seconds after that run past its end, and the scale must be back at exactly 1.
    StepSeconds(0.23);
    EXPECT_NEAR(At(0, 1).opened->GetTransform().LocalScale().x, 2, 0.02) << "the punch at its height";
    StepSeconds(0.3);
    EXPECT_EQ(At(0, 1).opened->GetTransform().LocalScale(), glm::vec3(1));
    // Gives the save time to reach the store; the restarted world is built from it.
    Settle(2.5);

    RestartWorld();
    tiles.clear();
    Grid({});
    StepFrames(2);
    EXPECT_TRUE(At(0, 1).opened->ActiveInHierarchy());
    EXPECT_FALSE(Punch(At(0, 1)).IsPlaying());
}

TEST_F(TileTest, ALockedTileWithoutAnUnlockedNeighbourTakesNoMoney) {
    Grid({});
    StepFrames(2);
    // One entry means the label never changed in three seconds. The corner touches the unlocked
    // centre only diagonally, and its neighbours (0, 1) and (1, 0) are both locked.
    EXPECT_EQ(PayFor(1, 1, 3), std::vector<std::string>{"150"});
    EXPECT_FALSE(At(1, 1).tile->Unlocked());
    EXPECT_FLOAT_EQ(coins->Amount(), 1000);
}

TEST_F(TileTest, MissingTilesShowTheCountAndCollectedOnesThePrice) {
    struct Case {
        float collected;
        const char* label;
        bool coinIcon;
        float moneyLeft;
    };
    // With 3 of 5 tiles the zone shows the count and takes nothing; with 5 of 5 it asks for 150
    // and leaves 850. The paying case comes last, so the first leaves no payment behind for it.
    for (const Case& c : {Case{3, "3/5", false, 1000}, Case{5, "150", true, 850}}) {
        SCOPED_TRACE(c.label);
        RestartWorld();
        tiles.clear();
        Grid({.required = 5, .collected = c.collected});
        StepFrames(2);
        EXPECT_EQ(At(1, 0).label->text, c.label);
        EXPECT_EQ(At(1, 0).coinIcon->ActiveSelf(), c.coinIcon);
        EXPECT_EQ(At(1, 0).tileIcon->ActiveSelf(), !c.coinIcon);
        PayFor(1, 0, 4);
        EXPECT_FLOAT_EQ(coins->Amount(), c.moneyLeft);
    }
}

TEST_F(TileTest, TheCountFollowsTheCollectedTilesAndTurnsIntoThePrice) {
    Grid({.required = 5, .collected = 3});
    StepFrames(2);
    ASSERT_EQ(At(1, 0).label->text, "3/5");
    // Balances change without any payment here. One frame later the label has followed from 3 to
    // 4, and at 5 the requirement is met and the price takes over.
    tileCount->AddAmount(1);
    StepFrames(1);
    EXPECT_EQ(At(1, 0).label->text, "4/5");
    EXPECT_TRUE(At(1, 0).tileIcon->ActiveSelf());
    tileCount->AddAmount(1);
    StepFrames(1);
    EXPECT_EQ(At(1, 0).label->text, "150");
    EXPECT_TRUE(At(1, 0).coinIcon->ActiveSelf());
    EXPECT_FALSE(At(1, 0).tileIcon->ActiveSelf());
}

TEST_F(TileTest, RestartsKeepAHalfPaidPriceAndUnlockedTilesQuietly) {
    Grid({});
    StepFrames(2);
    PayFor(1, 0);
    // One second pays for a part of the price. The two checks below make sure that the tile is
    // neither finished nor untouched, as otherwise there would be no remainder to restore.
    const std::vector<std::string> paid = PayFor(0, 1, 1.0);
    ASSERT_FALSE(At(0, 1).tile->Unlocked());
    const std::string remainder = paid.back();
    ASSERT_NE(remainder, "150");
    // Leaves before the balance is read, so that no further portion is taken while the save
    // settles.
    MoveTo(*player, kOutside);
    const float balance = coins->Amount();
    Settle(2.5);

    RestartWorld();
    tiles.clear();
    Grid({});
    int unlocks = 0;
    // Added before the first frame, so an unlock event raised from then on by the restored tile
    // would be counted.
    At(1, 0).tile->onUnlock.AddListener([&] { ++unlocks; });
    StepFrames(2);
    EXPECT_TRUE(At(1, 0).tile->Unlocked());
    EXPECT_EQ(At(0, 1).label->text, remainder);
    EXPECT_EQ(Standing(0, 0), "NSW");
    EXPECT_FLOAT_EQ(coins->Amount(), balance);
    PayFor(1, 0, 2);
    EXPECT_EQ(unlocks, 0);
    EXPECT_FLOAT_EQ(coins->Amount(), balance) << "an unlocked tile takes no more money";

    PayFor(0, 1);
    EXPECT_TRUE(At(0, 1).tile->Unlocked());
    // Two full prices over both worlds: 1000 - 150 - 150 = 700.
    EXPECT_FLOAT_EQ(coins->Amount(), 700) << "the rest of the price, not all of it again";
}

TEST_F(TileTest, FeaturesShowOneFrameAfterTheirTilesOpen) {
    Grid({});
    // Builds a feature over the given tiles and returns the content it shows or hides. The feature
    // object stays inactive until authored, so it wakes with its mode and tiles known.
    const auto feature = [this](const std::string& mode, engine::Json fields,
                                std::vector<engine::Object*> refs) {
        engine::SceneObject& content = Create(mode + " content");
        engine::SceneObject& object = Create(mode + " feature");
        object.SetActive(false);
        refs.push_back(&content.GetTransform());
        fields["mode"] = mode;
        // The content was appended last, so the size is its number: 3 after two tiles, 4 after
        // three.
        fields["content"] = refs.size();
        Author(object.AddComponent<TileFeatureController>(), fields, refs);
        object.SetActive(true);
        return &content;
    };
    // One tile is named through "tile" and the other through "tiles", so the feature has to take
    // both fields into account.
    engine::SceneObject* both =
        feature("And", {{"tile", 1}, {"tiles", engine::Json::array({2})}}, {At(0, 1).tile, At(1, 0).tile});
    engine::SceneObject* any =
        feature("Or", {{"tiles", {1, 2, 3}}}, {At(0, 1).tile, At(1, 0).tile, At(0, -1).tile});
    StepFrames(2);
    EXPECT_FALSE(both->ActiveSelf());
    EXPECT_FALSE(any->ActiveSelf());

    // Unlocks directly, with no payment. One open tile is enough for "Or", while "And" still waits
    // for (0, 1). The content is checked before and after a single frame to pin down the delay.
    At(1, 0).tile->Unlock();
    EXPECT_FALSE(any->ActiveSelf());
    StepFrames(1);
    EXPECT_TRUE(any->ActiveSelf());
    EXPECT_FALSE(both->ActiveSelf());

    At(0, 1).tile->Unlock();
    EXPECT_FALSE(both->ActiveSelf());
    StepFrames(1);
    EXPECT_TRUE(both->ActiveSelf());
}

}  // namespace
}  // namespace unlockabletest
