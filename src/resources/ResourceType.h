#pragma once

#include "platform/object/DataAsset.h"

/// One kind of resource. Kinds are told apart by identity (the same asset), never by content, so it has no
/// fields.
class ResourceType : public engine::DataAsset {};
