/*
 * Binds the fields of XContainerSelector, which derives from XContainer and not from a node class;
 * XSContainerSelectorPick reads both of them.
 */
#include "XS/selectors/XContainerSelector.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XContainerSelector = {
    0xD57E1573, 0x5A42, 0x4FA8, {0xAD, 0xA1, 0x27, 0x66, 0xA5, 0x90, 0x83, 0x4C}};

namespace
{
HRESULT RegisterContainerSelectorFields(HuxClass* record)
{
    using C = XContainerSelector;
    // No range is given for the index; XSContainerSelectorPick checks it against the count on each
    // call.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("CurrentChoice", &C::m_currentChoice, 0),
        XMFCtrDescriptor::Field("Choices", &C::m_choices, 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XContainerSelector, XContainer, 0, RegisterContainerSelectorFields)
