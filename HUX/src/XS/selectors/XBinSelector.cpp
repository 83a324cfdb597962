/*
 * Ties the two unsigned 8-bit bin numbers of XBinSelector to field names and names XGroup as the
 * base class.
 */
#include "XS/selectors/XBinSelector.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBinSelector = {
    0xD6A2E9C4, 0xC341, 0x496C, {0x80, 0xB7, 0xBE, 0x5D, 0xD0, 0xF3, 0x73, 0x9B}};

namespace
{
HRESULT RegisterBinSelectorFields(HuxClass* record)
{
    using C = XBinSelector;
    // The defaults 1 and 2 repeat the header's member initialisers; change both places together,
    // or a new object and its registered default disagree.
    static const XFieldEntry kFields[] = {
        XSFUint8Descriptor::Field("OpaqueBin", &C::m_opaqueBin, 7,
                                  {.defaultValue = XFieldDefault(uint8_t(1))}),
        XSFUint8Descriptor::Field("TransparentBin", &C::m_transparentBin, 8,
                                  {.defaultValue = XFieldDefault(uint8_t(2))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBinSelector, XGroup, 0, RegisterBinSelectorFields)
