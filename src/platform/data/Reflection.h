#pragma once

// The one header a type includes to declare its authored fields and methods.
#include "platform/data/FieldCodec.h"
#include "platform/data/TypeBuilder.h"
#include "platform/data/TypeInfo.h"
