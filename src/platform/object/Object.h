#pragma once

#include <string>

#include "platform/object/ObjectId.h"
#include "platform/object/ObjectTable.h"

namespace engine {

class World;

/// Base of every engine object that handles can name: scene objects, components and assets.
/// Game code never creates or deletes these by hand; the world, a scene object or the asset store owns them.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual const std::string& Name() const = 0;

    ObjectId Id() const { return id_; }
    World& GetWorld() const { return *world_; }
    ObjectTable* Table() const { return table_; }
    /// True once a deferred destruction was asked for; the object stays alive until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    World* world_ = nullptr;
    ObjectTable* table_ = nullptr;
    ObjectId id_;
    bool destroyRequested_ = false;
};

}  // namespace engine
