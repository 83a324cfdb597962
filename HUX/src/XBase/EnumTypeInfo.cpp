/*
 * Stores enumerations as plain 32-bit indices in archives and as item names in text. Both text
 * directions rest on CountItems and CommonPrefixLength, which walk the item table anew at each
 * call, so the table must end with a null.
 */
#include "XBase/EnumTypeInfo.h"

#include <cstdlib>
#include <cstring>

#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XTextStream.h"

namespace XBase
{
constinit EnumTypeInfo g_EnumTypeInfo;

uint32_t EnumTypeInfo::CountItems(const char* const* items)
{
    uint32_t count = 0;
    if (items != nullptr)
        while (items[count] != nullptr)
            ++count;
    return count;
}

uint32_t EnumTypeInfo::CommonPrefixLength(const char* const* items)
{
    if (items == nullptr || items[0] == nullptr)
        return 0;
    // The first item is the starting guess, and each later item can only shorten it: kCullModeNone
    // and kCullModeBack leave 9 characters, kCullMode.
    uint32_t prefix = static_cast<uint32_t>(std::strlen(items[0]));
    for (uint32_t i = 1; items[i] != nullptr; ++i)
    {
        // A shorter item differs at its terminator, which cuts the prefix there.
        uint32_t same = 0;
        while (same < prefix && items[i][same] == items[0][same])
            ++same;
        prefix = same;
    }
    return prefix;
}

HRESULT EnumTypeInfo::WriteValues(IXObjectOutputStream* stream, const void* values, const char* name,
                                  uint32_t count, const char* const*)
{
    // The index is written, not the name, so reordering a table changes what stored values mean.
    return stream->WriteUint32s(static_cast<const uint32_t*>(values), count, name);
}

HRESULT EnumTypeInfo::ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                                 const char* const*)
{
    return stream->ReadUint32s(static_cast<uint32_t*>(values), count, name);
}

HRESULT EnumTypeInfo::ToString(XString&, const void*, const char* const*)
{
    return E_NOTIMPL;
}

HRESULT EnumTypeInfo::FromString(void* out, const char* text, const char* const* items)
{
    const uint32_t count = CountItems(items);
    if (count == 0 || text == nullptr)
        return E_FAIL;
    const uint32_t prefix = CommonPrefixLength(items);
    for (uint32_t i = 0; i < count; ++i)
    {
        // The lowest matching index wins when names repeat. Adding the prefix stays inside the
        // item, since no item is shorter than the prefix.
        if (std::strcmp(items[i], text) == 0 || std::strcmp(items[i] + prefix, text) == 0)
        {
            *static_cast<uint32_t*>(out) = i;
            return S_OK;
        }
    }
    // A number, read as atoi reads it (without its undefined overflow): text with no digits
    // reads as 0, so an unknown name stored by a tool gives the first item, as it always has.
    const long long number = std::strtoll(text, nullptr, 10);
    // Compared in 64 bits before narrowing, so 4294967296 is refused instead of wrapping to 0.
    // Trailing text is ignored: 2abc reads as 2 when the table has at least three items.
    if (number < 0 || number >= static_cast<long long>(count))
        return E_FAIL;
    *static_cast<uint32_t*>(out) = static_cast<uint32_t>(number);
    return S_OK;
}

void EnumTypeInfo::WriteText(XTextStream& text, const void* value, const char* const* items)
{
    const uint32_t v = *static_cast<const uint32_t*>(value);
    // The unsigned test also catches negative values: a stored -1 is above every count and prints
    // as Invalid enum value (-1). A null table has count 0, so each value takes that branch.
    if (v < CountItems(items))
        text << (items[v] + CommonPrefixLength(items));
    else
        text.Printf("Invalid enum value (%d)", static_cast<int>(v));
}
} // namespace XBase
