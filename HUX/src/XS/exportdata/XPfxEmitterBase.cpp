/*
 * Registers the on/off switch, child nodes and pass tag of a particle emitter, two of them with a
 * Schema attribute.
 */
#include "XS/exportdata/XPfxEmitterBase.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XPfxEmitterBase = {
    0x225F9819, 0x4C8D, 0x4F0F, {0x90, 0x16, 0xDD, 0xE1, 0x02, 0xBA, 0xB0, 0x67}};

namespace
{
// Both objects live at namespace scope, so they outlast the registration call that passes the
// results of Get() to the static table.
const XSFieldAttributes kChildrenAttributes("Schema", "2");
const XSFieldAttributes kPassTagAttributes("Schema", "3");

HRESULT RegisterPfxEmitterBaseFields(HuxClass* record)
{
    using C = XPfxEmitterBase;
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enabled", &C::m_enabled, 4, {.defaultValue = XFieldDefault(bool(true))}),
        XMFCtrDescriptor::Field("Children", &C::m_children, 5,
                                {.subType = &g_SubType_XNode, .attributes = kChildrenAttributes.Get()}),
        XSFFourCCDescriptor::Field("PassTag", &C::m_passTag, 6, {.attributes = kPassTagAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The 3 given here equals the highest Schema value in the table, that of PassTag; the other
// classes here pass 0.
XS_DEFINE_CONTAINER_CLASS(XPfxEmitterBase, XNode, 3, RegisterPfxEmitterBaseFields)
