/*
 * Registers the node that collects export attributes, with one array as its only own field.
 */
#include "XS/exportdata/XHuxInfoNode.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSceneDataSubTypes.h"

const CLSID CLSID_XHuxInfoNode = {
    0xE6FBE86E, 0xC6DD, 0x4383, {0xA1, 0x3D, 0xD1, 0x40, 0x9D, 0xFC, 0xB6, 0xE2}};

namespace
{
HRESULT RegisterHuxInfoNodeFields(HuxClass* record)
{
    using C = XHuxInfoNode;
    // The subtype is the base XExportAttribute, from which the flag, number, integer and text
    // kinds derive, so one array can hold a mix of them.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Attributes", &C::m_attributes, 0, {.subType = &g_SubType_XExportAttribute}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XHuxInfoNode, XContainer, 0, RegisterHuxInfoNodeFields)
