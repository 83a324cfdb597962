// The type info of plain pointers (type id 19). Pointers do not survive an archive: each
// travels as a 32-bit zero placeholder and reads back as null.
#pragma once

#include "XBase/PrimitiveTypeInfo.h"

namespace XBase
{
class PointerTypeInfo final : public PrimitiveTypeInfo
{
public:
    constexpr PointerTypeInfo() : PrimitiveTypeInfo(kTypeId_Pointer, "Pointer", 0xE59B, 8) {}

    // One zero WriteUint32 per element; stops at the first failure.
    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    // Consumes count placeholders and sets the pointers to null.
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    // Leaves the text as it was.
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    // E_NOTIMPL: an address read from text points at nothing.
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;
};

extern constinit PointerTypeInfo g_PointerTypeInfo;
} // namespace XBase
