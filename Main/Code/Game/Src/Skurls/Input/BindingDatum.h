// BindingDatum: the small readers every walker of a binding datum shares: a node's kind by its
// value ("Get", "Map", "Xor", any case), a named child's text, a "Get" that reads a device
// (its "Source" contains the device's name), and a "Map" by its children's positions (the four
// bounds, then the inner mapper), as the binder writes them.
#pragma once

#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "HuxScript/Datum.h"

namespace BindingDatum
{
constexpr uint32_t kMapChildren = 5;
constexpr uint32_t kMapInner = 4;

inline bool IsKind(const HuxScript::Datum* datum, const char* kind)
{
    return strcasecmp(datum->GetValueText(), kind) == 0;
}

inline const char* ChildText(const HuxScript::Datum* datum, const char* name)
{
    const HuxScript::Datum* child = datum->Find(name);
    return child != nullptr ? child->GetValueText() : "";
}

inline bool SourceInScheme(const HuxScript::Datum* get, const char* scheme)
{
    return scheme[0] != '\0' && std::strstr(ChildText(get, "Source"), scheme) != nullptr;
}

// A Map the walkers can read: its five children are there.
inline bool IsWholeMap(const HuxScript::Datum* datum)
{
    return IsKind(datum, "Map") && datum->GetChildCount() >= kMapChildren;
}

inline float ChildNumber(const HuxScript::Datum* datum, uint32_t index)
{
    return std::strtof(datum->GetChild(index)->GetValueText(), nullptr);
}
} // namespace BindingDatum
