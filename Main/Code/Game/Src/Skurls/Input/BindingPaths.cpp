/*
 * Searches a binding tree by recursive walks that start at depth 1, add one per level and try
 * "Xor" children in order, so the first match wins. The map searches treat a whole "Map" as an end
 * point, while the axis and action searches go on through its inner mapper to a "Get". Other kinds
 * of node end a branch. The path builders return child names that Resolve can follow in another
 * tree.
 */
#include "Skurls/Input/BindingPaths.h"

#include "HuxScript/Datum.h"
#include "Skurls/Input/BindingDatum.h"
#include "Skurls/Input/BindingText.h"
#include "Skurls/Input/InputBinder.h"

namespace
{
using namespace BindingDatum;

// Null nodes and excess depth are both dead ends, so the walks need no other null test. The root
// counts as 1, so a node at exactly kMaxMapperDepth is still read.
bool TooDeep(const HuxScript::Datum* datum, uint32_t depth)
{
    return datum == nullptr || depth > InputBinder::kMaxMapperDepth;
}

bool HasMap(const HuxScript::Datum* datum, const char* device, uint32_t depth)
{
    if (TooDeep(datum, depth))
        return false;
    // Reads the inner mapper's own "Source" and goes no deeper, unlike IsAxis and FindAction.
    if (IsWholeMap(datum))
        return SourceInScheme(datum->GetChild(kMapInner), device);
    if (!IsKind(datum, "Xor"))
        return false;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
        if (HasMap(datum->GetChild(i), device, depth + 1))
            return true;
    return false;
}

// The walk the two path builders share: the first whole map under "Xor" children that the
// test accepts, its path appended to path.
template <class Test> bool FindMapPath(const HuxScript::Datum* datum, const Test& test, std::string* path, uint32_t depth)
{
    if (TooDeep(datum, depth))
        return false;
    if (IsWholeMap(datum))
        return test(datum);
    if (!IsKind(datum, "Xor"))
        return false;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
    {
        const HuxScript::Datum* child = datum->GetChild(i);
        // Fresh for each child, so a failed branch leaves nothing in the result.
        std::string below;
        if (!FindMapPath(child, test, &below, depth + 1))
            continue;
        // The path grows as the recursion returns: child "A" with "B.C" found below it gives
        // "A.B.C". An empty below means the child is itself the map, and no trailing dot is added.
        if (!path->empty())
            *path += '.';
        *path += child->GetNameText();
        if (!below.empty())
            *path += '.' + below;
        return true;
    }
    return false;
}

const HuxScript::Datum* FindMap(const HuxScript::Datum* datum, float min, float max, uint32_t depth)
{
    if (TooDeep(datum, depth))
        return nullptr;
    if (IsWholeMap(datum))
        return BindingPaths::HasRange(datum, min, max) ? datum : nullptr;
    if (!IsKind(datum, "Xor"))
        return nullptr;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
        if (const HuxScript::Datum* found = FindMap(datum->GetChild(i), min, max, depth + 1))
            return found;
    return nullptr;
}

bool IsAxis(const HuxScript::Datum* datum, const char* device, uint32_t depth)
{
    if (TooDeep(datum, depth))
        return false;
    if (IsKind(datum, "Get"))
        return SourceInScheme(datum, device) && IsAxisControlName(ChildText(datum, "Action"));
    if (IsWholeMap(datum))
        return IsAxis(datum->GetChild(kMapInner), device, depth + 1);
    if (!IsKind(datum, "Xor"))
        return false;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
        if (IsAxis(datum->GetChild(i), device, depth + 1))
            return true;
    return false;
}

HuxScript::Datum* FindAction(HuxScript::Datum* datum, const char* device, uint32_t depth)
{
    if (TooDeep(datum, depth))
        return nullptr;
    // A matching "Get" without an "Action" gives null, and the search goes on with the next
    // sibling.
    if (IsKind(datum, "Get"))
        return SourceInScheme(datum, device) ? datum->Find("Action") : nullptr;
    if (IsWholeMap(datum))
        return FindAction(datum->GetChild(kMapInner), device, depth + 1);
    if (!IsKind(datum, "Xor"))
        return nullptr;
    for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
        if (HuxScript::Datum* found = FindAction(datum->GetChild(i), device, depth + 1))
            return found;
    return nullptr;
}
} // namespace

namespace BindingPaths
{
bool HasMapForSource(const HuxScript::Datum* mapper, const char* device)
{
    // SourceInScheme reads the name's first character, so a null device must stop here; an empty
    // name matches nothing.
    return device != nullptr && HasMap(mapper, device, 1);
}

const HuxScript::Datum* FindMapWithRange(const HuxScript::Datum* mapper, float min, float max)
{
    return FindMap(mapper, min, max, 1);
}

bool IsAxisBinding(const HuxScript::Datum* mapper, const char* device)
{
    return device != nullptr && IsAxis(mapper, device, 1);
}

HuxScript::Datum* FindActionForSource(HuxScript::Datum* mapper, const char* device)
{
    return device != nullptr ? FindAction(mapper, device, 1) : nullptr;
}

bool BuildMapPath(const HuxScript::Datum* mapper, float min, float max, std::string* path)
{
    // Cleared first because the walk appends. An empty path can mean success at the root or no
    // match, so only the return value tells them apart.
    path->clear();
    return FindMapPath(mapper, [min, max](const HuxScript::Datum* map) { return HasRange(map, min, max); }, path, 1);
}

bool BuildAxisMapPath(const HuxScript::Datum* mapper, const char* device, std::string* path)
{
    path->clear();
    if (device == nullptr)
        return false;
    // The axis test restarts at depth 1 from the inner mapper, so its limit is counted from there
    // and not from the root.
    return FindMapPath(
        mapper, [device](const HuxScript::Datum* map) { return IsAxis(map->GetChild(kMapInner), device, 1); }, path, 1);
}

HuxScript::Datum* Resolve(HuxScript::Datum* mapper, const std::string& path)
{
    // An empty path names the root itself, matching what the builders give when the mapper is the
    // map.
    if (mapper == nullptr || path.empty())
        return mapper;
    return mapper->Find(path.c_str());
}

bool HasRange(const HuxScript::Datum* map, float min, float max)
{
    // The bounds are compared exactly after parsing, so "1" and "1.0" both match 1, but 0.99 does
    // not. IsWholeMap comes first because it guarantees children 0 and 1 exist.
    return map != nullptr && IsWholeMap(map) && ChildNumber(map, 0) == min && ChildNumber(map, 1) == max;
}
} // namespace BindingPaths
