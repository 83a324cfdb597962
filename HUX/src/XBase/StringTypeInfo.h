// The type info of XString values (type id 15): a value is one counted string pointer.
// Text in and out is the string itself, shared rather than copied.
#pragma once

#include "XBase/PrimitiveTypeInfo.h"

namespace XBase
{
class StringTypeInfo final : public PrimitiveTypeInfo
{
public:
    constexpr StringTypeInfo() : PrimitiveTypeInfo(kTypeId_String, "String", 0xE41B, 8) {}

    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    // Escaped when the text stream's escape option is on.
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;
};

extern constinit StringTypeInfo g_StringTypeInfo;
} // namespace XBase
