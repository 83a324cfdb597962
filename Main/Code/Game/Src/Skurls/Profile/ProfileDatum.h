// What the profile's save section and its upload document share: numbers written as new children
// through the datum language's writer ("%u", "%f"), so they read back as numbers.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"

namespace ProfileDatum
{
inline void AddUint(HuxScript::Datum* parent, const char* key, uint32_t value)
{
    parent->AddChild(key, "0");
    HuxScript::SetNumber(parent, key, value);
}

inline void AddFloat(HuxScript::Datum* parent, const char* key, float value)
{
    parent->AddChild(key, "0");
    HuxScript::SetNumber(parent, key, value);
}
} // namespace ProfileDatum
