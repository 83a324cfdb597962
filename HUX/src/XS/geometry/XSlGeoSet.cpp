/*
 * Describes the shading-language geometry to the container system: its class id, the name list for
 * its primitive type and the table of its seven fields. The registration function hands that table
 * to the class record defined at the end, which derives from XGeometry. The destructor only moves
 * the index set to the front of the release order.
 */
#include "XS/geometry/XSlGeoSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSGeometrySubTypes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XSlGeoSet = {0x71575EC4, 0xC4AF, 0x44C3, {0x98, 0x72, 0x11, 0xC6, 0xEE, 0xA0, 0xE8, 0x76}};

// Names stand in the order of the SlGeoSetEnum values, so entry 1 names
// kSlGeoType_IndexedTriangleStrip; a null ends the list.
const char* const g_SlGeoSetEnum_Items[] = {"kSlGeoType_IndexedTriagles", "kSlGeoType_IndexedTriangleStrip",
                                            nullptr};
const XSubTypeRecord g_SubType_SlGeoSetEnum = {"SlGeoSetEnum", 0, g_SlGeoSetEnum_Items};

namespace
{
using G = XSlGeoSet;

// These two live at namespace scope because the static field table keeps what Get() returns for as
// long as the program runs.
const XSFieldAttributes kStripLengthAttributes("Schema", "2");
const XSFieldAttributes kTypeAttributes("Schema", "2");

HRESULT RegisterSlGeoSetFields(HuxClass* record)
{
    // Numbers 2 to 8 make seven entries, matching the seven that kFieldCount adds to XGeometry's
    // count.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Flags", &G::m_flags, 2),
        XSFUint32Descriptor::Field("PrimitiveCount", &G::m_primitiveCount, 3),
        XMFCtrDescriptor::Field("VertexData", &G::m_vertexData, 4, {.subType = &g_SubType_XVertexDataSet}),
        XSFCtrDescriptor::Field("IndexSet", &G::m_indexSet, 5, {.subType = &g_SubType_XIndexArray}),
        XMFCtrDescriptor::Field("Attributes", &G::m_attributes, 6, {.subType = &g_SubType_XNamedAttribute}),
        XMFUint16Descriptor::Field("StripLength", &G::m_stripLength, 7,
                                   {.attributes = kStripLengthAttributes.Get()}),
        XSFEnumDescriptor::Field("Type", &G::m_type, 8,
                                 {.subType = &g_SubType_SlGeoSetEnum, .attributes = kTypeAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlGeoSet, XGeometry, 2, RegisterSlGeoSetFields)

XSlGeoSet::~XSlGeoSet()
{
    // Without this the index set would go after the strip lengths and attributes, which are
    // declared later and so destroyed earlier.
    m_indexSet.Reset();
}
