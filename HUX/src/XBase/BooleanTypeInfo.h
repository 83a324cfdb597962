// The type info of one-byte truth values (type id 3). Text forms are "true" and "false",
// read back without regard to case; any other text is refused and leaves the value alone.
#pragma once

#include "XBase/PrimitiveTypeInfo.h"

namespace XBase
{
class BooleanTypeInfo : public PrimitiveTypeInfo
{
public:
    constexpr BooleanTypeInfo() : PrimitiveTypeInfo(kTypeId_Boolean, "Boolean", 0xE05B, 1) {}

    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;
};

extern constinit BooleanTypeInfo g_BooleanTypeInfo;
} // namespace XBase
