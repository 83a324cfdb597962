/*
 * Binds the word stream of XUnfilteredDisplayList to a field name and gives the class XContainer
 * as its base.
 */
#include "XS/selectors/XUnfilteredDisplayList.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUnfilteredDisplayList = {
    0x1AAE6D7E, 0x3C5D, 0x48CA, {0x90, 0xA6, 0x84, 0x3C, 0xBE, 0x37, 0x69, 0x57}};

namespace
{
HRESULT RegisterUnfilteredDisplayListFields(HuxClass* record)
{
    using C = XUnfilteredDisplayList;
    // The elements are 32-bit words, not the addresses that XDisplayList keeps.
    static const XFieldEntry kFields[] = {
        XMFUint32Descriptor::Field("DisplayListStream", &C::m_displayListStream, 0),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUnfilteredDisplayList, XContainer, 0, RegisterUnfilteredDisplayListFields)
