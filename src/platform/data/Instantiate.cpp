/*
 * Builds live objects from an ObjectTemplate by reading its Json into a scene. The Instantiate
 * overloads and Check all end in Build: a scene object to be copied is first written into a
 * template that lives for one call, and Check makes a build that is thrown away. A LifecycleBatch
 * holds back the creation steps until the tree is complete, and is cancelled when the objects are
 * to be destroyed again.
 */
#include "platform/data/Instantiate.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/ObjectDocument.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace engine {

SceneObject* Instantiation::Build(World& world, const ObjectTemplate& original, Transform* parent, bool runSteps,
                                  std::string& error) {
    const std::string file = original.AssetPath().empty() ? "template '" + original.Name() + "'" : original.AssetPath();
    ReadContext context = AssetDatabase::Of(world).MakeContext(file);
    context.SetExternals(&original.Externals());
    Scene scratch("template check", -1);
    // A trial build goes into the scratch scene, so it never touches the active one. A real build
    // joins its parent's scene when there is a parent.
    Scene& scene = !runSteps ? scratch
                   : parent != nullptr ? *parent->GetSceneObject().GetScene()
                                       : world.ActiveScene();
    World::LifecycleBatch batch(world, World::LifecycleBatch::Order::CreationOrder);
    ReadContext::Scope objects(context, "objects");
    ObjectDocument::Built built;
    // Fail returns false, so its negation sends a wrong root count into the same clean-up as a
    // failed read.
    if (!ObjectDocument::Read(world, scene, original.Objects(), context, parent, built) ||
        (built.roots.size() != 1 &&
         !context.Fail("a template has exactly one root object, this one has " + std::to_string(built.roots.size())))) {
        // Cancelled before the objects are destroyed, so that no creation steps run for them.
        batch.Cancel();
        for (const auto& root : built.roots) {
            if (root) world.DestroyImmediate(*root);
        }
        error = context.Error();
        return nullptr;
    }
    SceneObject* root = built.roots.front().Get();
    // A successful trial returns null as well; an untouched `error` is what tells it from a
    // failure, which is why Check clears `error` first and tests that alone.
    if (!runSteps) {
        batch.Cancel();
        world.DestroyImmediate(*root);
        return nullptr;
    }
    batch.Close();
    return root;
}

SceneObject* Instantiation::Instantiate(World& world, const ObjectTemplate& original, Transform* parent) {
    std::string error;
    SceneObject* root = Build(world, original, parent, true, error);
    if (root == nullptr) Log::Error("cannot instantiate: {}", error);
    return root;
}

SceneObject* Instantiation::Instantiate(World& world, const ObjectTemplate& original, glm::vec3 position,
                                        glm::quat rotation, Transform* parent) {
    // The pose is set before the steps run, so creation steps already see the object where it stands.
    std::string error;
    SceneObject* root = nullptr;
    {
        World::LifecycleBatch placing(world, World::LifecycleBatch::Order::CreationOrder);
        // Build closes its own batch inside `placing`, so the steps wait for the outer one to end.
        root = Build(world, original, parent, true, error);
        if (root != nullptr) root->GetTransform().SetPositionAndRotation(position, rotation);
    }
    if (root == nullptr) Log::Error("cannot instantiate: {}", error);
    return root;
}

SceneObject* Instantiation::Instantiate(World& world, const SceneObject& original, Transform* parent) {
    ObjectTemplate transient;
    transient.SetName(original.Name());
    // The Json and the list of externals belong together, because {"external": n} in the one is an
    // index into the other.
    transient.objects_ = ObjectDocument::Write(original, transient.externals_);
    return Instantiate(world, transient, parent);
}

ObjectTemplate& Instantiation::MakeTemplate(World& world, const SceneObject& original) {
    ObjectTemplate& made = world.CreateAsset<ObjectTemplate>(original.Name());
    made.objects_ = ObjectDocument::Write(original, made.externals_);
    return made;
}

bool Instantiation::Check(World& world, const ObjectTemplate& original, std::string& error) {
    error.clear();
    Build(world, original, nullptr, false, error);
    return error.empty();
}

}  // namespace engine
