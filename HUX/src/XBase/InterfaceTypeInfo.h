// The type info of interface references (type id 18): a value is one counted pointer to any
// engine interface. Writing asks each object for its serialisable interface; reading fills the
// slots with serialisable references.
#pragma once

#include "XBase/PrimitiveTypeInfo.h"

namespace XBase
{
class InterfaceTypeInfo final : public PrimitiveTypeInfo
{
public:
    constexpr InterfaceTypeInfo() : PrimitiveTypeInfo(kTypeId_Interface, "Interface", 0xE61B, 8) {}

    // Per element: its serialisable part (null for none) through WriteObject; stops at the
    // first failure.
    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    // One ReadObjects call for the whole array.
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    // "%08x" of the low 32 bits of the address.
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    // E_NOTIMPL: no text names a live object.
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;
};

extern constinit InterfaceTypeInfo g_InterfaceTypeInfo;
} // namespace XBase
