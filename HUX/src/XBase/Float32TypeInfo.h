// The type info of 32-bit IEEE floats (type id 13). Text is "%f" of the value widened to a
// double; printing honours the text stream's field width and float precision.
#pragma once

#include "XBase/PrimitiveTypeInfo.h"

namespace XBase
{
class Float32TypeInfo final : public PrimitiveTypeInfo
{
public:
    constexpr Float32TypeInfo() : PrimitiveTypeInfo(kTypeId_Float32, "Float32", 0xE31B, 4) {}

    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    // atof: never fails, what is not a number reads as 0.
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;
};

extern constinit Float32TypeInfo g_Float32TypeInfo;
} // namespace XBase
