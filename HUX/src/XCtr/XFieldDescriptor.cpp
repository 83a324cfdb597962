/*
 * Finds a field's value inside a container from the offset and type in its field record, and
 * writes values as text.
 */
#include "XCtr/XFieldDescriptor.h"

#include "XBase/PrimitiveTypeInfo.h"
#include "XBase/XTextStream.h"

const void* XFieldDescriptor::GetValueAddress(const XContainer* container) const
{
    // The offset counts bytes, hence the cast: offset 24 means 24 bytes past the start of the
    // container.
    return reinterpret_cast<const uint8_t*>(container) + m_pRecord->offset;
}

void* XFieldDescriptor::GetValueAddress(XContainer* container)
{
    return reinterpret_cast<uint8_t*>(container) + m_pRecord->offset;
}

uint32_t XFieldDescriptor::GetValueSize() const
{
    return m_pRecord->typeInfo->GetDescriptor()->size;
}

bool XFieldDescriptor::IsPrimitive() const
{
    return m_pRecord->typeInfo->GetDescriptor()->GetCategory() == kHuxTypeCategoryPrimitive;
}

void XWriteValueText(XTextStream& text, XBase::TypeInfo* type, const void* value, const char* const* items)
{
    // The category check is what makes the downcast valid. Other types format into a temporary
    // string first.
    if (type->GetDescriptor()->GetCategory() == kHuxTypeCategoryPrimitive)
    {
        static_cast<XBase::PrimitiveTypeInfo*>(type)->WriteText(text, value, items);
        return;
    }
    XString formatted;
    type->ToString(formatted, value, items);
    text << formatted;
}
