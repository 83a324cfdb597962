/*
 * Ties a uniform to a shader parameter slot and caches the result of looking that slot up by the
 * uniform's name. One handle word carries both the state and the slot: ResolveSlot fills it on
 * first use, GetSlot decodes it, and ResetHandles returns it to the start state so that the next
 * ResolveSlot asks again.
 */
#include "XS/uniforms/XUniformInstance.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformLightData.h"

const CLSID CLSID_XUniformInstance = {
    0xD8E98FF5, 0x29E4, 0x48C9, {0xB7, 0x45, 0xF4, 0x4F, 0x8D, 0x8C, 0x29, 0xAB}};

namespace
{
using I = XUniformInstance;

// Held at namespace scope, so the attributes outlive the registration call that takes pointers
// from them.
const XSFieldAttributes kOldHandleAttributes("Obsolete", "2");
const XSFieldAttributes kHandleAttributes("Schema", "2");
const XSFieldAttributes kChangeControlAttributes("Schema", "3");

HRESULT RegisterUniformInstanceFields(HuxClass* record)
{
    // The obsolete entry keeps index 0 and is counted in kFieldCount, so the live handle starts at
    // 1.
    static const XFieldEntry kFields[] = {
        // Before version 2 the slot was stored; it is read and dropped.
        XSObsoleteField<XSFUint32Descriptor>("ParameterHandle", 0, kOldHandleAttributes),
        XSFUint32Descriptor::Field("uParameterHandle", &I::m_parameterHandle, 1,
                                   {.flags = kXSField_Runtime, .attributes = kHandleAttributes.Get()}),
        XSFCtrDescriptor::Field("Contents", &I::m_contents, 2, {.subType = &g_SubType_XUniform}),
        XSFEnumDescriptor::Field("eUniformChangeControl", &I::m_changeControl, 3,
                                 {.subType = &g_SubType_UniformChangeControl,
                                  .attributes = kChangeControlAttributes.Get(),
                                  .defaultValue = XFieldDefault(uint32_t(kUniformChangeControl_Unknown))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformInstance, XContainer, 3, RegisterUniformInstanceFields)

XUniformInstance::~XUniformInstance()
{
    m_contents.Reset();
}

uint32_t XUniformInstance::HandleForSlot(int32_t slot)
{
    // Slot 0 becomes handle 1, which leaves 0 free to mean not looked up. Any negative slot counts
    // as none, and the largest slot gives 0x80000000, well short of kHandle_Absent.
    return slot < 0 ? kHandle_Absent : static_cast<uint32_t>(slot) + 1;
}

XUniform* XUniformInstance::GetContents() const
{
    return XSCast<XUniform>(m_contents.Get());
}

void XUniformInstance::SetContents(XUniform* uniform)
{
    // The handle is not touched: a slot kept for the previous uniform's name stays in force until
    // ResetHandles runs.
    m_contents = uniform != nullptr ? static_cast<IXSerializable*>(uniform) : nullptr;
}

int32_t XUniformInstance::GetSlot() const
{
    // Both special handles must be caught before the subtraction; 0xFFFFFFFF would otherwise come
    // out as -2 instead of -1.
    if (m_parameterHandle == kHandle_NotLookedUp || m_parameterHandle == kHandle_Absent)
        return -1;
    return static_cast<int32_t>(m_parameterHandle - 1);
}

int32_t XUniformInstance::ResolveSlot(XSSlotLookup lookup, void* context)
{
    // A miss is cached as well: -1 is stored as 0xFFFFFFFF, so the lookup is not called again
    // before a reset. A null lookup also ends as absent.
    if (m_parameterHandle == kHandle_NotLookedUp)
    {
        const XUniform* uniform = GetContents();
        const int32_t slot = uniform != nullptr && lookup != nullptr ? lookup(context, uniform->m_name) : -1;
        m_parameterHandle = HandleForSlot(slot);
    }
    return GetSlot();
}

void XUniformInstance::ResetHandles()
{
    m_parameterHandle = kHandle_NotLookedUp;
    if (XUniformLightData* light = XSCast<XUniformLightData>(m_contents.Get()))
        light->ClearLightDataHandles();
}
