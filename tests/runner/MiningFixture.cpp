/*
 * Builds the economy, brick piles, glowing roller and explosion effect around the fixture's
 * vehicle, and makes stones on request. The constructor works from the bottom up, because each
 * Author or Make call can only refer to objects that exist already. Numbers in the JSON that stand
 * for references count from 1 into the list of pointers passed beside it. Piles and stones are
 * switched off while they are put together and switched on once their fields are set.
 */
#include "MiningFixture.h"

#include "economy/idle/EconomyTypes.h"
#include "platform/data/Instantiate.h"
#include "platform/render/MeshPrimitives.h"
#include "resources/ResourceTypes.h"

namespace runnertest {

namespace {

engine::SceneObject& Child(engine::World& world, const std::string& name, engine::Transform& parent) {
    engine::SceneObject& object = world.CreateSceneObject(name);
    object.GetTransform().SetParent(&parent, false);
    return object;
}

}  // namespace

MiningFixture::MiningFixture() {
    // The types are registered first, since the lookups and JSON reads below depend on them.
    RegisterEconomyTypes();
    RegisterResourceTypes();
    auto& stone = GetWorld().CreateAsset<IdleFramework::CurrencyData>("stone");
    engine::ReadContext context(&GetWorld(), "test.asset.json");
    const engine::TypeInfo& dataType = engine::TypeRegistry::Global().Add<IdleFramework::CurrencyData>();
    // The id is written through the type's field reader, the same way as from an asset, and a
    // failed read is reported as a test failure.
    EXPECT_TRUE(dataType.FindField("id")->read(dataType.fieldOwner(stone), "stone", context));
    bricks =
        &Make<IdleFramework::CurrencyController>("Bricks", R"({"id": "stone", "currencyData": 1})", {&stone});
    Make<IdleFramework::IdleManager>("IdleManager", R"({"currencies": [1]})", {bricks});

    engine::SceneObject& brick = Create("Brick");
    Child(GetWorld(), "Look", brick.GetTransform());
    auto& item = brick.AddComponent<ResourceController>();
    // The content is child 0, so the "Look" child has to be there before this line.
    item.content = &brick.GetTransform().GetChild(0);
    item.SetAmount(IdleFramework::CurrencyAmount(&stone));
    item.Amount().SetValue(1);
    brickTemplate = &engine::Instantiation::MakeTemplate(GetWorld(), brick);
    // Only the template may remain: BricksMade counts the resource controllers in the world, and a
    // leftover original would make it start at 1.
    GetWorld().DestroyImmediate(brick);

    engine::SceneObject& piles = Create("Piles");
    piles.SetActive(false);
    piles.GetTransform().SetParent(&vehicle->GetTransform(), false);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& pile = Child(GetWorld(), "Pile " + std::to_string(i + 1), piles.GetTransform());
        // The piles stand side by side at x = -1, 0 and 1.
        pile.GetTransform().SetLocalPosition({static_cast<float>(i - 1), 1.5f, -0.5f});
        auto& stack = pile.AddComponent<ResourceStackController>();
        stack.SetStackContainer(&pile.GetTransform());
        stacks.push_back(&stack);
    }
    vehicleStacks = &piles.AddComponent<VehicleStackController>();
    Author(*vehicleStacks, R"({"resourcesStacks": [1, 2, 3]})", {stacks[0], stacks[1], stacks[2]});
    piles.SetActive(true);

    auto& body = GetWorld().CreateAsset<engine::Material>("roller body");
    // The tint goes into slot 1, the slot RollerColor reads, and starts at kRest so that tests can
    // compare against a known colour.
    auto& tint = GetWorld().CreateAsset<engine::Material>("roller tint");
    tint.SetMainColor(kRest);
    roller->GetSceneObject().AddComponent<engine::MeshFilter>();
    rollerRenderer = &roller->GetSceneObject().AddComponent<engine::MeshRenderer>();
    rollerRenderer->SetSharedMaterials({&body, &tint});
    explosionFX = &Child(GetWorld(), "Explosion FX", vehicle->GetTransform());
    // Starts hidden, so that a test finding it active knows the vehicle has blown up.
    explosionFX->SetActive(false);
    Author(*vehicle, R"({"rollerRenderer": 1, "stackController": 2, "explosionFX": 3})",
           {rollerRenderer, vehicleStacks, &explosionFX->GetTransform()});
}

// Nothing on the stone runs before its last line, so the mesh, trigger box and fields are complete
// when it wakes. The fixed seed gives the same bumps on each run.
StoneInteractionController& MiningFixture::MakeStone(glm::vec3 position, const std::string& fields,
                                                     std::vector<glm::vec3> vertices) {
    engine::SceneObject& object = Create("Stone");
    object.SetActive(false);
    object.GetTransform().SetPosition(position);
    auto& mesh = GetWorld().CreateAsset<engine::Mesh>("stone model");
    if (vertices.empty()) {
        engine::MeshPrimitives::Icosphere(mesh,
                                          {.radius = 1.5f, .subdivisions = 2, .noise = 0.15f, .seed = 7});
    } else {
        mesh.SetVertices(std::move(vertices));
    }
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = {3, 3, 3};
    box.isTrigger = true;
    auto& stone = object.AddComponent<StoneInteractionController>();
    std::string authored = fields;
    // Takes off the closing brace so that another field can follow: {"power": 5} becomes {"power":
    // 5, "stoneResource": 1}. The given text must therefore end in a brace and hold at least one
    // field.
    authored.pop_back();
    Author(stone, authored + R"(, "stoneResource": 1})", {brickTemplate});
    Author(object.AddComponent<InteractionTrigger>(), R"({"controller": 1, "actorType": "Roller"})",
           {&stone});
    object.SetActive(true);
    return stone;
}

// A stone swaps the shared model for its own copy when it is dented, so call this again after
// mining instead of keeping the reference.
engine::Mesh& MiningFixture::MeshOf(StoneInteractionController& stone) {
    return *stone.GetComponent<engine::MeshFilter>()->SharedMesh();
}

bool MiningFixture::DriveIntoStone() {
    // The flag is tested before each step, so a vehicle that is mining already returns true
    // without a frame passing.
    for (int frame = 0; frame < 300 && !vehicle->halfSpeed; ++frame) StepFrames(1);
    return vehicle->halfSpeed;
}

// Counts what exists at the moment of the call; a brick that has been destroyed drops out again.
size_t MiningFixture::BricksMade() {
    std::vector<ResourceController*> made;
    GetWorld().FindObjectsOfType(made);
    return made.size();
}

}  // namespace runnertest
