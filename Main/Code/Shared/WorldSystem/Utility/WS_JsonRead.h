// Float reads of the world's JSON readers: the lenient real read of a member (any JSON number,
// 0 for anything else) narrowed to a float. A number beyond the float range becomes an
// infinity of its sign, as the narrowing would give it, without the undefined conversion.
#pragma once

#include <rapidjson/fwd.h>

#include "XMath/XVector.h"

namespace WS_JsonRead
{
float ToFloat(double value);
// The member's real read with the default, as a float.
float GetFloat(const rapidjson::Value& object, const char* key, double fallback);
// {"x", "y", "z"} of the object, each with the default.
XVector3f GetVector3(const rapidjson::Value& object, double fallback);
} // namespace WS_JsonRead
