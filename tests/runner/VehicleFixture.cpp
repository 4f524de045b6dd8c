/*
 * Builds the world the vehicle tests run in: a manager, an input controller, a straight road, a
 * fail panel and a vehicle with a body, a roller and a ragdoll. The constructor puts the screens
 * and the vehicle together while they are inactive, has Author fill in the controllers' fields,
 * and activates them afterwards; MakeRow does the same for a row of gates. The constructor also
 * stores pointers to the parts that tests inspect, and the helpers work through those.
 * StartDriving has to come before DriveTo, because it raises the manager's start event, while
 * Steer replaces the world's input with a scripted drag.
 */
#include "VehicleFixture.h"

#include "core/CoreTypes.h"
#include "core/InputController.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "platform/physics/BoxCollider.h"

namespace runnertest {

namespace {

// The reference stays usable after the call: the constructor keeps the addresses of several
// children as members for the tests. The parent comes first in time, so a hierarchy is built from
// the top down.
engine::SceneObject& Child(engine::World& world, const std::string& name, engine::SceneObject& parent) {
    engine::SceneObject& object = world.CreateSceneObject(name);
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    return object;
}

}  // namespace

VehicleFixture::VehicleFixture() {
    RegisterCoreTypes();
    RegisterRunnerTypes();
    engine::RegisterAnimTypes();
    manager = &Create("GameManager").AddComponent<GameManager>();
    auto& input = Create("Input").AddComponent<InputController>();
    input.allowInput = true;
    input.swipeInputDirection = InputController::Direction::Horizontal;
    input.inputSensibility = 1;
    input.bounds = {-3, 3};
    path = &Create("Road").AddComponent<engine::SplinePath>();
    // Two points on the z axis make a road 200 long on which distance travelled equals world z.
    // PlaceAt relies on this: z 50 becomes 50 / 200, a quarter of the way.
    path->SetPoints({{0, 0, 0}, {0, 0, 200}});
    positive = &GetWorld().CreateAsset<engine::Material>("positive");
    negative = &GetWorld().CreateAsset<engine::Material>("negative");

    engine::SceneObject& screens = Create("Screens");
    screens.SetActive(false);
    failPanel = &Child(GetWorld(), "Fail Panel", screens);
    // The numbers in Author's JSON are positions, counted from 1, in the reference list that
    // follows, so "fail": 1 means failPanel's transform.
    Author(screens.AddComponent<EndGameUIController>(), R"({"fail": 1})", {&failPanel->GetTransform()});
    screens.SetActive(true);

    engine::SceneObject& root = Create("Vehicle");
    root.SetActive(false);
    follower = &root.AddComponent<engine::SplineFollower>();
    engine::SceneObject& axis = Child(GetWorld(), "Axis", root);
    character = &Child(GetWorld(), "Character", axis);
    engine::SceneObject& body = Child(GetWorld(), "Body", *character);
    body.GetTransform().SetLocalPosition({0, 0.8f, 0});
    body.AddComponent<engine::BoxCollider>().size = {1.8f, 1, 2.6f};
    Author(body.AddComponent<InteractionActor>(), R"({"actorType": "Player"})");
    engine::SceneObject& rollerObject = Child(GetWorld(), "Roller", *character);
    // Seen from the vehicle, the roller's box covers z 1.35 to 2.45 (1.9 plus or minus half of
    // 1.1), while the body ends at 1.3. The roller thus reaches things on the road first, and at
    // 2.6 wide it also sticks out past the 1.8 of the body.
    rollerObject.GetTransform().SetLocalPosition({0, 0.55f, 1.9f});
    auto& rollerBox = rollerObject.AddComponent<engine::BoxCollider>();
    rollerBox.size = {kRollerWidth, 1.1f, 1.1f};
    Author(rollerObject.AddComponent<InteractionActor>(), R"({"actorType": "Roller"})");
    // Hangs from the axis and not from the character, so that hiding the character on death leaves
    // the ragdoll visible.
    engine::SceneObject& ragdoll = Child(GetWorld(), "Ragdoll", axis);
    ragdoll.SetActive(false);
    engine::SceneObject& wreck = Child(GetWorld(), "Wreck", ragdoll);
    wreck.AddComponent<engine::BoxCollider>();
    ragdollBody = &wreck.AddComponent<engine::Rigidbody>();
    // Without gravity the wreck keeps the upward speed its launch gave it, which the death test
    // reads several frames later with a tolerance of 1.
    ragdollBody->useGravity = false;
    deadFX = &Child(GetWorld(), "Dead FX", root);
    deadFX->SetActive(false);
    diggingFX = &Child(GetWorld(), "Digging FX", root);
    diggingFX->SetActive(false);
    vehicleAnimator = &root.AddComponent<engine::Animator>();
    vehicleAnimator->SetController(&RecordingAnimator({"Dead"}));
    vehicle = &root.AddComponent<VehicleController>();
    // The list order must match the numbers: follower is 1, vehicleAnimator 2, and so on to
    // rollerBox at 9. Inserting a reference in the middle means renumbering the ones after it.
    Author(*vehicle,
           R"({"movementType": "Bezier", "speed": 10, "power": 7, "splineFollower": 1, "animator": 2,
               "ragdoll": 3, "character": 4, "deadFX": 5, "diggingFX": 6, "movableAxis": 7, "roller": 8,
               "rollerCollider": 9})",
           {follower, vehicleAnimator, &ragdoll.GetTransform(), &character->GetTransform(),
            &deadFX->GetTransform(), &diggingFX->GetTransform(), &axis.GetTransform(),
            &rollerObject.GetTransform(), &rollerBox});
    root.SetActive(true);
    manager->player = vehicle;  // made after the manager, so its search on creation missed it
    roller = &rollerObject.GetTransform();
    rollerCollider = &rollerBox;
    StepFrames(1);
}

// Idle comes first, then each trigger adds a parameter, a state and a transition that share its
// name. For UP and DOWN that makes three states, two parameters and two transitions.
engine::AnimatorController& VehicleFixture::RecordingAnimator(std::initializer_list<const char*> triggers) {
    auto& controller = GetWorld().CreateAsset<engine::AnimatorController>();
    engine::AnimatorState idle;
    idle.name = "Idle";
    controller.states.push_back(idle);
    for (const char* trigger : triggers) {
        engine::AnimatorParameter parameter;
        parameter.name = trigger;
        parameter.type = engine::AnimatorParameterType::Trigger;
        controller.parameters.push_back(parameter);
        engine::AnimatorState state;
        state.name = trigger;
        controller.states.push_back(state);
        engine::AnimatorTransition transition;
        transition.anyState = true;
        transition.to = trigger;
        transition.conditions.push_back({trigger, engine::AnimatorConditionMode::If, 0});
        // Lets a trigger enter the state it is already in. Without it, a trigger set in ten frames
        // running would be counted as one entry.
        transition.canTransitionToSelf = true;
        controller.transitions.push_back(transition);
    }
    return controller;
}

// Each string must be a JSON object with at least one field and must end in its closing brace,
// because more fields are spliced on at the end.
RunnerBuilder::SegmentController& VehicleFixture::MakeRow(float z, std::initializer_list<std::string> gates) {
    engine::SceneObject& row = Create("Row");
    row.SetActive(false);
    row.GetTransform().SetPosition({0, 0, z});
    auto& segment = row.AddComponent<RunnerBuilder::SegmentController>();
    // Centres the row on the road: two gates stand at x -1.5 and 1.5, three at -3, 0 and 3. Boxes
    // 2.8 wide at a spacing of 3 leave a gap of 0.2 between neighbours.
    float x = -1.5f * static_cast<float>(gates.size() - 1);
    int index = 0;
    for (const std::string& fields : gates) {
        engine::SceneObject& gate = Child(GetWorld(), "Gate " + std::to_string(++index), row);
        gate.GetTransform().SetLocalPosition({x, 1.5f, 0});
        x += 3;
        auto& box = gate.AddComponent<engine::BoxCollider>();
        box.size = {2.8f, 3, 0.4f};
        box.isTrigger = true;
        auto& animator = gate.AddComponent<engine::Animator>();
        animator.SetController(&RecordingAnimator({"UP", "DOWN"}));
        auto& label = gate.AddComponent<engine::TextLabel3D>();
        auto& renderer = gate.AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(positive);
        auto& controller = gate.AddComponent<GateSizePowerController>();
        std::string authored = fields;
        // Drops the closing brace so that the references can be appended: {"a": 1} becomes {"a":
        // 1, "animator": 1, ...}.
        authored.pop_back();
        Author(controller,
               authored + R"(, "animator": 1, "number": 2, "gateRenderer": 3, "negativeMaterials": [4]})",
               {&animator, &label, &renderer, negative});
        Author(gate.AddComponent<InteractionTrigger>(), R"({"controller": 1, "actorType": "Player"})",
               {&controller});
    }
    row.SetActive(true);
    return segment;
}

// The index counts from 0 and at() throws when it is out of range. The cast is unchecked, so the
// row must come from MakeRow, whose gates carry this controller type.
GateSizePowerController& VehicleFixture::GateOf(RunnerBuilder::SegmentController& row, size_t index) {
    return *static_cast<GateSizePowerController*>(row.Gates().at(index).Get());
}

// With no steering this runs no frame, so the caller's next step is the first of the run.
// Otherwise the six frames of Steer have already passed on return.
void VehicleFixture::StartDriving(float sideways) {
    manager->OnGameStart.Invoke();
    if (sideways != 0) Steer(sideways);
}

// The drag begins on the next frame, and steering by -1 moves the finger from x 270 to 120. A
// script that fails to parse ends this function alone; the calling test carries on with a recorded
// failure.
void VehicleFixture::Steer(float sideways) {
    // A drag of 150 pixels steers one unit.
    const std::string script = fmt::format("{} drag 270 480 {} 480 4\n", Frame() + 1, 270 + 150 * sideways);
    auto parsed = engine::InputScript::Parse(script);
    ASSERT_TRUE(parsed.script) << parsed.error;
    GetWorld().SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*parsed.script)));
    StepFrames(6);
}

// Stops on the first frame at or beyond `z`, so at speed 10 it may overshoot by about 0.17. It
// gives up after 600 frames without failing, so a test that depends on arrival has to check the
// position.
void VehicleFixture::DriveTo(float z) {
    for (int frame = 0; frame < 600 && vehicle->GetTransform().Position().z < z; ++frame) StepFrames(1);
}

}  // namespace runnertest
