/*
 * Describes XPalette to the class system as five fields at indices 0 to 4, and sets up its "Data"
 * array when a palette is constructed.
 */
#include "XS/images/XPalette.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPalette = {0xEBFCFD09, 0x03F8, 0x4C35, {0xBB, 0x90, 0xC3, 0xF8, 0x49, 0x46, 0xA9, 0x47}};

namespace
{
HRESULT RegisterPaletteFields(HuxClass* record)
{
    using P = XPalette;
    // The default given for "Format" repeats the initialiser of m_format in the class, so change
    // both together.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("ApiHandle", &P::m_apiHandle, 0, {.flags = kXSField_Runtime}),
        XSFUint8Descriptor::Field("IndexSize", &P::m_indexSize, 1),
        XSFUint8Descriptor::Field("Flags", &P::m_flags, 2),
        XSFEnumDescriptor::Field("Format", &P::m_format, 3,
                                 {.subType = &g_SubType_PaletteFormat,
                                  .defaultValue = XFieldDefault(uint32_t(kPaletteFormat_R8G8B8A8))}),
        XMFUint8Descriptor::Field("Data", &P::m_data, 4, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPalette, XContainer, 0, RegisterPaletteFields)

XPalette::XPalette()
{
    // "Data" is registered with kXSField_Bulk, so a new palette's array starts out as the bulk
    // kind of empty.
    XSUseBulkEmpty(m_data);
}
