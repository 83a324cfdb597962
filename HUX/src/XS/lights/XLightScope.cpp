/*
 * Registers the light scope's fields and releases its references when it is destroyed. Lights and
 * GroupNode bind to members, while the dropped view matrix has an entry but no storage.
 */
#include "XS/lights/XLightScope.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XLightScope = {
    0xE2C2CED7, 0xC0A6, 0x48B3, {0x8E, 0x2F, 0x59, 0x6B, 0x71, 0xFC, 0x96, 0xE4}};

namespace
{
const XSFieldAttributes kObsolete3("Obsolete", "3");
const XSFieldAttributes kSchema2("Schema", "2");

HRESULT RegisterLightScopeFields(HuxClass* record)
{
    using C = XLightScope;
    // Index 1 stays taken by the obsolete matrix, which keeps GroupNode at 2.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Lights", &C::m_lights, 0, {.subType = &g_SubType_XContainer}),
        XSObsoleteField<XSFMatrix4fDescriptor>("ViewMatrix", 1, kObsolete3),
        XSFCtrDescriptor::Field("GroupNode", &C::m_groupNode, 2,
                                {.subType = &g_SubType_XGroup, .attributes = kSchema2.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLightScope, XCore, 3, RegisterLightScopeFields)

XLightScope::~XLightScope()
{
    // This is also the reverse of the declaration order, so spelling it out keeps the release
    // order fixed even if the members are rearranged.
    m_groupNode.Reset();
    m_lights = HuxArrayRef<HuxContainerArray>();
}
