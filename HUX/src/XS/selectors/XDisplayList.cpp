/*
 * Binds the address list of XDisplayList to a field name.
 */
#include "XS/selectors/XDisplayList.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDisplayList = {
    0x79CFC642, 0xE57F, 0x469B, {0x8C, 0x47, 0x8A, 0x7E, 0xA8, 0x90, 0xA8, 0xEE}};

namespace
{
HRESULT RegisterDisplayListFields(HuxClass* record)
{
    using C = XDisplayList;
    // A pointer descriptor, unlike the container descriptor used for the Choices of
    // XContainerSelector: the elements are bare addresses.
    static const XFieldEntry kFields[] = {
        XMFPointerDescriptor::Field("Children", &C::m_children, 0),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDisplayList, XContainer, 0, RegisterDisplayListFields)
