/*
 * Binds the mask of XTraversalMask to a field; XSTraversalMaskAdmits states the test.
 */
#include "XS/selectors/XTraversalMask.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTraversalMask = {
    0x205CEF8F, 0x1718, 0x4CCF, {0x93, 0x94, 0x13, 0x2C, 0x03, 0x53, 0xAF, 0x8E}};

namespace
{
HRESULT RegisterTraversalMaskFields(HuxClass* record)
{
    using C = XTraversalMask;
    // The default has all 32 bits set, as in the header, so it admits an action whose mask has at
    // least one bit.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Mask", &C::m_mask, 0,
                                   {.defaultValue = XFieldDefault(uint32_t(0xFFFFFFFFu))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTraversalMask, XCore, 0, RegisterTraversalMaskFields)
