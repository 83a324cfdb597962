// The type info of enumerations (type id 20): a value is a 32-bit index into the field's
// null-terminated item table. Text is the item name without the prefix all items share
// (kCullModeBack prints as Back); reading takes the full name, the short name or the number.
#pragma once

#include "XBase/PrimitiveTypeInfo.h"

namespace XBase
{
class EnumTypeInfo final : public PrimitiveTypeInfo
{
public:
    constexpr EnumTypeInfo() : PrimitiveTypeInfo(kTypeId_Enum, "Enum", 0xE5DB, 4) {}

    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    // E_NOTIMPL, as for the base: enumerations print through WriteText.
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    // Full item name, name after the common prefix, or a number below the item count;
    // anything else (text without digits included) answers E_FAIL and leaves the value alone.
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    // The item name after the common prefix, or "Invalid enum value (%d)".
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;

    // Number of items before the terminating null (0 for a null table).
    static uint32_t CountItems(const char* const* items);
    // Length of the prefix all items share; a one-item table's prefix is its whole item.
    static uint32_t CommonPrefixLength(const char* const* items);
};

extern constinit EnumTypeInfo g_EnumTypeInfo;
} // namespace XBase
