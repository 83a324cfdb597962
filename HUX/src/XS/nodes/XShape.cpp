/*
 * Registers the shape's own five fields on top of those of XNode, and fixes the order in which a
 * dying shape lets go of what it references.
 */
#include "XS/nodes/XShape.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XShape = {0xF39F012E, 0xDE00, 0x451B, {0x9B, 0x10, 0xCB, 0x09, 0x40, 0x2F, 0x24, 0xB4}};

namespace
{
const XSFieldAttributes kSortKeyAttributes("Schema", "2");
const XSFieldAttributes kParametersAttributes("Schema", "3");

HRESULT RegisterShapeFields(HuxClass* record)
{
    // Numbering goes on from XNode::kFieldCount: 4 to 8 here, which gives the 9 of
    // XShape::kFieldCount.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Flags", &XShape::m_flags, 4),
        XSFCtrDescriptor::Field("Shader", &XShape::m_shader, 5, {.subType = &g_SubType_XShader}),
        XSFCtrDescriptor::Field("Geometry", &XShape::m_geometry, 6, {.subType = &g_SubType_XGeometry}),
        XSFUint32Descriptor::Field("SortKey", &XShape::m_sortKey, 7,
                                   {.attributes = kSortKeyAttributes.Get()}),
        XMFCtrDescriptor::Field(
            "Parameters", &XShape::m_parameters, 8,
            {.subType = &g_SubType_XParameterChunk, .attributes = kParametersAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XShape, XNode, 3, RegisterShapeFields)

XShape::~XShape()
{
    // These resets run before any member destructor, so the parameter chunks, declared last and
    // thus destroyed first among the members, are still released after shader and geometry.
    m_shader.Reset();
    m_geometry.Reset();
}
