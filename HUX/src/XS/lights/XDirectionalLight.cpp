/*
 * Registers no live field of its own for a directional light; the one entry is an obsolete vector.
 */
#include "XS/lights/XDirectionalLight.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XDirectionalLight = {
    0xB55FB36A, 0xD16D, 0x4CA2, {0x9A, 0xB0, 0x04, 0x34, 0x7D, 0x45, 0xEC, 0x19}};

namespace
{
const XSFieldAttributes kObsolete2("Obsolete", "2");

HRESULT RegisterDirectionalLightFields(HuxClass* record)
{
    // "Direction" has no member to go to, but its entry keeps the name and id 11 known, so a new
    // field should not take that id.
    static const XFieldEntry kFields[] = {
        XSObsoleteField<XSFVector3fDescriptor>("Direction", 11, kObsolete2),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDirectionalLight, XLight, 2, RegisterDirectionalLightFields)
