/*
 * Registers the fields of a light-data uniform and empties its cache of shader slots.
 * XUniformInstance::ResetHandles calls the clearing when its Contents is of this class, so the
 * cached slots are dropped together with the instance's own handle.
 */
#include "XS/uniforms/XUniformLightData.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSObsoleteArray.h"

const CLSID CLSID_XUniformLightData = {
    0xAF1B4521, 0x0A63, 0x4578, {0x84, 0xA5, 0xCF, 0x1F, 0xB7, 0x34, 0x31, 0xB1}};

namespace
{
using U = XUniformLightData;

const XSFieldAttributes kOldHandlesAttributes("Obsolete", "2");
const XSFieldAttributes kHandlesAttributes("Schema", "2");
const XSFieldAttributes kLightNameAttributes("Schema", "3");
const XSFieldAttributes kNameHashAttributes("Schema", "4");

HRESULT RegisterLightDataFields(HuxClass* record)
{
    // Indexes run on from the 0 to 2 of XUniform, and the obsolete array keeps 3. The slot cache,
    // its valid flag and the name hash are flagged runtime, while LightIndex and LightName are
    // ordinary fields.
    static const XFieldEntry kFields[] = {
        // Before version 2 the slot cache was stored; it is read and dropped.
        XSObsoleteArrayField<XMFUint32Descriptor>("LightDataHandles", 3, kOldHandlesAttributes),
        XMFUint32Descriptor::Field("uLightDataHandles", &U::m_lightDataHandles, 4,
                                   {.flags = kXSField_Runtime, .attributes = kHandlesAttributes.Get()}),
        XSFBoolDescriptor::Field("bLightDataHandlesValid", &U::m_lightDataHandlesValid, 5,
                                 {.flags = kXSField_Runtime}),
        XSFUint32Descriptor::Field("LightIndex", &U::m_lightIndex, 6),
        XSFStringDescriptor::Field("LightName", &U::m_lightName, 7,
                                   {.attributes = kLightNameAttributes.Get()}),
        XSFUint32Descriptor::Field("LightNameHash", &U::m_lightNameHash, 8,
                                   {.flags = kXSField_Runtime, .attributes = kNameHashAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformLightData, XUniform, 4, RegisterLightDataFields)

bool XUniformLightData::ClearLightDataHandles()
{
    // Already empty (the shared empty array included): nothing to forget.
    if (m_lightDataHandles.GetCount() == 0)
        return true;
    // Resizes to zero elements in discard mode, as the old slots are of no further use. A null
    // answer from Resize becomes false, so the caller can tell that the clearing failed.
    return HuxArray::Resize(m_lightDataHandles.GetField(), 0, sizeof(uint32_t), HuxArray::kResize_Discard) !=
           nullptr;
}
