/*
 * Registers the bounding box and its update mode as fields 0 and 1, which is why derived geometry
 * classes number their own fields from 2.
 */
#include "XS/geometry/XGeometry.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XGeometry = {0x5B23F9B9, 0xEF3F, 0x4DE0, {0xB7, 0xA9, 0x87, 0x36, 0x79, 0x21, 0xA6, 0x9D}};

namespace
{
HRESULT RegisterGeometryFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFBoundBoxDescriptor::Field("BoundBox", &XGeometry::m_boundBox, 0).Default(XNode::kEmptyBox),
        XSFEnumDescriptor::Field(
            "BoundMode", &XGeometry::m_boundMode, 1,
            {.subType = &g_SubType_UpdateMode, .defaultValue = XFieldDefault(uint32_t(kUpdateModeDynamic))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XGeometry, XContainer, 0, RegisterGeometryFields)

uint32_t XGeometry::GetRenderBin()
{
    return 0;
}
