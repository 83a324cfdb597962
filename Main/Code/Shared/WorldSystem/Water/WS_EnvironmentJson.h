// The vector read the environment and its background objects share.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

namespace WS_EnvironmentJson
{
// When value is an object holding key with a non-null value: the components "x", "y", "z",
// "w" (count of them) from that value, numbers of any kind as floats, missing (or a member that
// is no number) giving missing; a value that is no object gives missing for each. True then;
// false, out untouched, when the key is absent or null.
bool ReadVector(const rapidjson::Value& value, const char* key, float* out, uint32_t count, float missing);
} // namespace WS_EnvironmentJson
