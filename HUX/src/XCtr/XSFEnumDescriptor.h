// The single-value descriptor of enumerations: a 32-bit index into the item table of the
// field's sub-type record. Its text is the item name without the prefix all items share, or
// "Invalid (%d)"; without a container it prints its default rather than a placeholder.
#pragma once

#include "XBase/EnumTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

class XSFEnumDescriptor final : public XSFTypedDescriptor<uint32_t, XSFByValue<uint32_t>, XSFEnumDescriptor>
{
public:
    using XSFTypedDescriptor::XSFTypedDescriptor;
    static XBase::TypeInfo* Type() { return &XBase::g_EnumTypeInfo; }

    // The float truncated to an unsigned index.
    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override;
    HRESULT WriteText(XTextStream& text, XContainer* container) override;

    // Shortest common prefix of neighbouring items; 0 for tables of fewer than two items.
    static uint32_t ItemPrefixLength(const char* const* items, uint32_t count);
};
