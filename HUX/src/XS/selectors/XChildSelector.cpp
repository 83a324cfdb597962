/*
 * Binds the child number of XChildSelector to a field name; the rule that uses it is
 * XSChildSelectorPick.
 */
#include "XS/selectors/XChildSelector.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XChildSelector = {
    0x8E446EEA, 0x06D9, 0x4573, {0xAB, 0xD0, 0x99, 0x63, 0x26, 0x18, 0xC8, 0x17}};

namespace
{
HRESULT RegisterChildSelectorFields(HuxClass* record)
{
    using C = XChildSelector;
    // Unsigned, so no negative number can stand for "no child".
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("SelectedChild", &C::m_selectedChild, 0),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XChildSelector, XCore, 0, RegisterChildSelectorFields)
