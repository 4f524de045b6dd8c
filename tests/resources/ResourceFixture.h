#pragma once

#include <string>

#include "platform/object/SceneObject.h"
#include "resources/ResourceController.h"
#include "resources/ResourceStackController.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// Resource items with a visual child and stacks built inactive, so their authored fields are in place before
/// their creation step runs, as a scene load would have them.
class ResourceFixture : public WorldFixture {
  protected:
    ResourceController& MakeItem(glm::vec3 position = glm::vec3(0), std::string name = "item") {
        SceneObject& object = Create(std::move(name));
        object.GetTransform().SetPosition(position);
        SceneObject& look = Create("look");
        look.GetTransform().SetParent(&object.GetTransform(), false);
        auto& item = object.AddComponent<ResourceController>();
        item.content = &look.GetTransform();
        return item;
    }

    /// A stack of type `Stack` on an object with a container child at `containerPosition`.
    template <class Stack = ResourceStackController>
    Stack& MakeStack(int size = -1, glm::vec3 containerPosition = glm::vec3(0)) {
        SceneObject& object = Create("stack");
        object.SetActive(false);
        SceneObject& container = Create("container");
        container.GetTransform().SetParent(&object.GetTransform(), false);
        container.GetTransform().SetLocalPosition(containerPosition);
        auto& stack = object.AddComponent<Stack>();
        stack.SetSize(size);
        stack.SetStackContainer(&container.GetTransform());
        object.SetActive(true);
        return stack;
    }
};

}  // namespace engine::testing
