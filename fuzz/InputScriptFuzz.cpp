// Any bytes as an input script: parsing either succeeds or gives an error, never a crash.
#include <string_view>

#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.script) result.script->EventsForFrame(result.script->LastFrame());
    return 0;
}
