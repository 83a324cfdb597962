/*
 * Registers the uniform block's fields and defines the name table for its change-control policy.
 * Name, policy and uniforms are the stored part; the last three entries are flagged run-time,
 * which keeps the renderer's caches out of archives.
 */
#include "XS/nodes/XConstantBuffer.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XConstantBuffer = {
    0x24C73DDE, 0x9D2C, 0x404E, {0xA5, 0x56, 0x73, 0x5D, 0x09, 0xED, 0xBD, 0x15}};

// Names stand in the order of the enum values, so item 3 is the name of
// kUniformChangeControl_Frame = 3. A new value needs its name at the same position, ahead of the
// closing nullptr.
const char* const g_UniformChangeControl_Items[] = {
    "kUniformChangeControl_Unknown", "kUniformChangeControl_Constant",
    "kUniformChangeControl_Dirty",   "kUniformChangeControl_Frame",
    "kUniformChangeControl_Scene",   "kUniformChangeControl_Material",
    "kUniformChangeControl_Object",  nullptr};
const XSubTypeRecord g_SubType_UniformChangeControl = {"UniformChangeControl", 0,
                                                       g_UniformChangeControl_Items};

namespace
{
using B = XConstantBuffer;

HRESULT RegisterConstantBufferFields(HuxClass* record)
{
    // The policy member is a plain uint32_t, so the sub-type record is what links this field to
    // the enum's names.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &B::m_name, 0),
        XSFEnumDescriptor::Field("ChangeControl", &B::m_changeControl, 1,
                                 {.subType = &g_SubType_UniformChangeControl}),
        XMFCtrDescriptor::Field("Uniforms", &B::m_uniforms, 2, {.subType = &g_SubType_XUniform}),
        XSFBoolDescriptor::Field("bUniformHandlesValid", &B::m_uniformHandlesValid, 3,
                                 {.flags = kXSField_Runtime}),
        XMFUint32Descriptor::Field("uUniformHandles", &B::m_uniformHandles, 4, {.flags = kXSField_Runtime}),
        XSFUint64Descriptor::Field("uLastChangeHash", &B::m_lastChangeHash, 5, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XConstantBuffer, XContainer, 0, RegisterConstantBufferFields)
