// The type info of container references (type id 1): a value is one counted pointer to a
// serialisable object (a container, whose serialisable part is its first). References travel
// as nested objects of the archive; text forms of addresses mean nothing in another run, so
// reading one from text is refused.
#pragma once

#include "XBase/PrimitiveTypeInfo.h"

namespace XCtr
{
class ContainerTypeInfo final : public XBase::PrimitiveTypeInfo
{
public:
    constexpr ContainerTypeInfo() : PrimitiveTypeInfo(XBase::kTypeId_Container, "Container", 0xE65B, 8) {}

    // One WriteObject per element; stops at the first failure.
    HRESULT WriteValues(IXObjectOutputStream* stream, const void* values, const char* name, uint32_t count,
                        const char* const* items) override;
    // One ReadObject per element, replacing the element's reference; null values drop each.
    HRESULT ReadValues(IXObjectInputStream* stream, void* values, const char* name, uint32_t count,
                       const char* const* items) override;
    // Leaves the text as it was.
    HRESULT ToString(XString& out, const void* value, const char* const* items) override;
    // E_NOTIMPL: no text names a live object.
    HRESULT FromString(void* out, const char* text, const char* const* items) override;
    void WriteText(XTextStream& text, const void* value, const char* const* items) override;
};

extern constinit ContainerTypeInfo g_ContainerTypeInfo;
} // namespace XCtr
