/*
 * Searches and edits attribute arrays by class. Lookup and insertion share IndexOf, so the element
 * XSFindAttribute would answer for a class is the one XSPutAttribute replaces.
 */
#include "XS/actions/optimise/XSAttributeLists.h"

#include "XCtr/XContainer.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSClassKind.h"

namespace
{
// The offset must be that of a HuxArrayRef<HuxContainerArray> field within owner, because the cast
// is unchecked.
HuxArrayRef<HuxContainerArray>& ArrayAt(XContainer* owner, uint32_t offset)
{
    return *reinterpret_cast<HuxArrayRef<HuxContainerArray>*>(reinterpret_cast<uint8_t*>(owner) + offset);
}

int32_t IndexOf(const HuxArrayRef<HuxContainerArray>& attributes, const HuxClass* record)
{
    IXSerializable* const* items = attributes.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0, n = attributes.GetCount(); i < n; ++i)
    {
        // Null elements are stepped over but still counted, so the answer is a true array index.
        if (items[i] != nullptr && XSIsKindOf(items[i]->GetClass(), record))
            return static_cast<int32_t>(i);
    }
    return -1;
}
} // namespace

XAttribute* XSFindAttribute(const HuxArrayRef<HuxContainerArray>& attributes, const HuxClass* record)
{
    const int32_t index = IndexOf(attributes, record);
    if (index < 0)
        return nullptr;
    return static_cast<XAttribute*>(
        XContainer::FromSerializable(attributes.GetElementsAs<IXSerializable*>()[index]));
}

HRESULT XSPutAttribute(XContainer* owner, uint32_t offset, XAttribute* attribute)
{
    HuxArrayRef<HuxContainerArray>& attributes = ArrayAt(owner, offset);
    auto* item = static_cast<IXSerializable*>(attribute);
    // The new attribute's own class is searched for: an element of a subclass is replaced, one of
    // a base class is not.
    const int32_t index = IndexOf(attributes, attribute->GetClass());
    const HRESULT hr = index >= 0
                           ? XContainer::SetArrayFieldItem(owner, offset, item, static_cast<uint32_t>(index))
                           : XContainer::AppendToArrayField(owner, offset, item);
    // This names the owner's field, so it touches the array held there after the edit.
    attributes->Touch();
    return hr;
}
