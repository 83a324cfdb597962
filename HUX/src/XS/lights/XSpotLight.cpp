/*
 * Registers one obsolete entry, the old direction, and no live fields, since XSpotLight adds no
 * members to XPointLight.
 */
#include "XS/lights/XSpotLight.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XSpotLight = {0x9D5476FE, 0x7B52, 0x4F36, {0xBC, 0x83, 0x34, 0xAF, 0x50, 0x07, 0xE3, 0xE6}};

namespace
{
const XSFieldAttributes kObsolete2("Obsolete", "2");

HRESULT RegisterSpotLightFields(HuxClass* record)
{
    // The entry still occupies index 16, which is why XOglSpotLight begins at 17.
    static const XFieldEntry kFields[] = {
        XSObsoleteField<XSFVector3fDescriptor>("Direction", 16, kObsolete2),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSpotLight, XPointLight, 2, RegisterSpotLightFields)
