/*
 * Registers the four fields that scene nodes share, together with the enum type behind
 * "BoundMode". The defaults given in the table are the same values the member initializers in the
 * class use, so a new node starts out with its fields at their registered defaults; change both
 * together.
 */
#include "XS/nodes/XNode.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XNode = {0xBF1E8B2B, 0x025D, 0x4EB2, {0xB9, 0x37, 0x05, 0x57, 0x5E, 0x57, 0x71, 0xD3}};

// The names stand in the order of the UpdateMode values, so item 1 is kUpdateModeDynamic, and a
// null ends the list. A new mode needs its name at the matching position, before the null.
const char* const g_UpdateMode_Items[] = {"kUpdateModeStatic", "kUpdateModeDynamic", "kUpdateModeIgnore",
                                          nullptr};
const XSubTypeRecord g_SubType_UpdateMode = {"UpdateMode", 0, g_UpdateMode_Items};

namespace
{
const XSFieldAttributes kBoundsAttributes("Bounding volume for this node (including children)");
const XSFieldAttributes kBoundBoxAttributes("Schema", "3");
const XSFieldAttributes kBoundModeAttributes("Bounding volume update mode");

HRESULT RegisterNodeFields(HuxClass* record)
{
    // Indexes 0 to 3 must agree with XNode::kFieldCount (4), since derived classes such as
    // XInteriorNode and XShape start their own numbering there.
    static const XFieldEntry kFields[] = {
        // The descriptors report the empty bounds as their defaults.
        XSFBoundSphereDescriptor::Field("Bounds", &XNode::m_bounds, 0,
                                        {.attributes = kBoundsAttributes.Get()})
            .Default(XNode::kEmptySphere),
        XSFBoundBoxDescriptor::Field("BoundBox", &XNode::m_boundBox, 1,
                                     {.attributes = kBoundBoxAttributes.Get()})
            .Default(XNode::kEmptyBox),
        XSFEnumDescriptor::Field("BoundMode", &XNode::m_boundMode, 2,
                                 {.subType = &g_SubType_UpdateMode,
                                  .attributes = kBoundModeAttributes.Get(),
                                  .defaultValue = XFieldDefault(uint32_t(kUpdateModeDynamic))}),
        XSFStringDescriptor::Field("Name", &XNode::m_name, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The 3 matches the "Schema" number attached to "BoundBox".
XS_DEFINE_CONTAINER_CLASS(XNode, XContainer, 3, RegisterNodeFields)
