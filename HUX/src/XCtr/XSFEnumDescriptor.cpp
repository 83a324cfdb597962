/*
 * Takes an enumeration field from an animation float and prints it as text. WriteText looks the
 * index up in the item table and uses ItemPrefixLength to skip the start the names share.
 */
#include "XCtr/XSFEnumDescriptor.h"

#include "XBase/XTextStream.h"
#include "XCtr/XFloatConvert.h"

HRESULT XSFEnumDescriptor::SetFromFloats(XContainer* container, uint32_t, const float* values)
{
    SetValue(container, XFloatToUint32(values[0]));
    return S_OK;
}

uint32_t XSFEnumDescriptor::ItemPrefixLength(const char* const* items, uint32_t count)
{
    if (count < 2)
        return 0;
    uint32_t prefix = UINT32_MAX;
    for (uint32_t i = 1; i < count; ++i)
    {
        const char* a = items[i - 1];
        const char* b = items[i];
        uint32_t common = 0;
        while (common < prefix && a[common] != '\0' && a[common] == b[common])
            ++common;
        // Each result caps the next scan, so the length can only shrink: kEdgeTop, kEdgeLeft, kEnd
        // gives 5, then 2.
        prefix = common;
    }
    return prefix;
}

HRESULT XSFEnumDescriptor::WriteText(XTextStream& text, XContainer* container)
{
    const uint32_t value = container != nullptr ? GetValue(container) : GetDefault();
    const char* const* items = GetItems();
    if (items == nullptr)
    {
        text << value;
        return S_OK;
    }
    const uint32_t count = XBase::EnumTypeInfo::CountItems(items);
    // An out-of-range index never reaches the table; 0xFFFFFFFF prints as "Invalid (-1)".
    if (value < count)
        text << (items[value] + ItemPrefixLength(items, count));
    else
        text.Printf("Invalid (%d)", static_cast<int>(value));
    return S_OK;
}
