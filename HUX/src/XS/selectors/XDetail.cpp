/*
 * Binds the fields of XDetail and supplies the name table that goes with its mode enum;
 * XSDetailPick turns a detail value into a child number.
 */
#include "XS/selectors/XDetail.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDetail = {0x1FCCBA77, 0xC894, 0x4FAC, {0xA5, 0xA3, 0xA3, 0xF9, 0x9D, 0x2E, 0x91, 0xC9}};

// Listed in the order of the DetailMode values, so entry 1 is kDetailModeStatic; the null ends the
// list.
const char* const g_DetailMode_Items[] = {"kDetailModeDynamic", "kDetailModeStatic", "kDetailModeForced",
                                          nullptr};
const XSubTypeRecord g_SubType_DetailMode = {"DetailMode", 0, g_DetailMode_Items};

namespace
{
HRESULT RegisterDetailFields(HuxClass* record)
{
    using C = XDetail;
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("Detail", &C::m_detail, 0),
        XSFEnumDescriptor::Field(
            "DetailMode", &C::m_detailMode, 1,
            {.subType = &g_SubType_DetailMode, .defaultValue = XFieldDefault(uint32_t(kDetailModeDynamic))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDetail, XCore, 0, RegisterDetailFields)
