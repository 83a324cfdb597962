/*
 * Registers the shape's serialized fields and maintains its cached slots. The two Resolve methods
 * turn parameter names into slot numbers through a lookup the caller supplies, and work only while
 * their Valid flag is false. ResetParameterHandles clears both flags, so the next resolve looks
 * the names up again. Nothing here notices a changed geometry or shader: code that alters the
 * streams, the textures or the compiled library has to reset the handles, or the old slots stay in
 * use.
 */
#include "XS/progeometry/XPsShape.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/uniforms/XUniformInstance.h"

const CLSID CLSID_XPsShape = {0xDCE5C3F3, 0xD451, 0x4179, {0x81, 0x5F, 0xAA, 0x31, 0x09, 0x09, 0xF9, 0x0E}};

namespace
{
using S = XPsShape;

HRESULT RegisterPsShapeFields(HuxClass* record)
{
    // Six entries, matching the 6 that kFieldCount adds to XShape's. The indices run from 9 to 14
    // and XPsSkinShape continues at 15, so a field added here means renumbering there.
    static const XFieldEntry kFields[] = {
        XSFFourCCDescriptor::Field("PassTag", &S::m_passTag, 9),
        XMFUint32Descriptor::Field("GeometryParameterHandles", &S::m_geometryParameterHandles, 10,
                                   {.flags = kXSField_Runtime}),
        XMFUint32Descriptor::Field("TextureParameterHandles", &S::m_textureParameterHandles, 11,
                                   {.flags = kXSField_Runtime}),
        XSFBoolDescriptor::Field("GeometryParameterHandlesValid", &S::m_geometryParameterHandlesValid, 12,
                                 {.flags = kXSField_Runtime}),
        XSFBoolDescriptor::Field("TextureParameterHandlesValid", &S::m_textureParameterHandlesValid, 13,
                                 {.flags = kXSField_Runtime}),
        XMFCtrDescriptor::Field("Uniforms", &S::m_uniforms, 14, {.subType = &g_SubType_XUniformInstance}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// Fills a handle array with one slot per name; false when memory ran out (the array is then
// as it was).
template <class F> bool FillSlots(HuxArrayRef<HuxArray>& handles, uint32_t count, F&& slotOf)
{
    // The old contents may be discarded because the loop below writes every slot.
    auto* slots = static_cast<uint32_t*>(
        HuxArray::Resize(handles.GetField(), count, sizeof(uint32_t), HuxArray::kResize_Discard));
    if (slots == nullptr)
        return false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t slot = slotOf(i);
        // Any negative answer becomes kNoSlot: -1 is stored as 0xFFFFFFFF, while 3 stays 3.
        slots[i] = slot < 0 ? XPsShape::kNoSlot : static_cast<uint32_t>(slot);
    }
    return true;
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsShape, XShape, 0, RegisterPsShapeFields)

bool XPsShape::IsDrawnInPass(uint32_t passTag) const
{
    // A shape tagged 5 is drawn in passes tagged 5 or 0, but not in one tagged 6.
    return m_passTag == 0 || passTag == 0 || m_passTag == passTag;
}

void XPsShape::ResetParameterHandles()
{
    // Only the flags change; the arrays keep their old slots until the next resolve, so a reader
    // must check the flag before using them.
    m_geometryParameterHandlesValid = false;
    m_textureParameterHandlesValid = false;
    // Uniform handles live in the shader instance, or in each page of a paged font; a shader of
    // any other kind has none to reset here.
    if (XPsShaderInstance* instance = XSCast<XPsShaderInstance>(m_shader.Get()))
    {
        instance->ResetUniformHandles();
    }
    else if (XPsMultiTexFont* font = XSCast<XPsMultiTexFont>(m_shader.Get()))
    {
        for (uint32_t i = 0, n = font->GetPageCount(); i < n; ++i)
            if (XPsMultiTexFontPage* page = font->GetPage(i))
                page->ResetUniformHandles();
    }
    m_geometryParameterHandlesValid = false;
    m_textureParameterHandlesValid = false;
    for (uint32_t i = 0, n = GetUniformCount(); i < n; ++i)
        if (XUniformInstance* uniform = GetUniform(i))
            uniform->m_parameterHandle = XUniformInstance::kHandle_NotLookedUp;
}

uint32_t XPsShape::ResetLiveParameterHandles(HuxClass* record)
{
    uint32_t reset = 0;
    // Refuses a record outside the XPsShape family before its instances are walked.
    if (record == nullptr || !XSIsKindOf(record, GetStaticClass()))
        return 0;
    // Skinned shapes are on the list of their own class, so resetting them takes a second call
    // with the XPsSkinShape record.
    record->ForEachLiveInstance(
        [&reset](HuxObjectBase* part)
        {
            if (XPsShape* shape = XSCast<XPsShape>(static_cast<XContainer*>(part)))
            {
                shape->ResetParameterHandles();
                ++reset;
            }
        });
    return reset;
}

HRESULT XPsShape::ResolveGeometrySlots(XSSlotLookup lookup, void* context)
{
    if (m_geometryParameterHandlesValid)
        return S_OK;
    // Geometry that is not an XPsGeoSet counts as zero streams, which also keeps the lambda from
    // dereferencing null.
    const XPsGeoSet* geometry = XSCast<XPsGeoSet>(m_geometry.Get());
    const uint32_t count = geometry != nullptr ? geometry->GetStreamCount() : 0;
    const bool filled = FillSlots(m_geometryParameterHandles, count,
                                  [&](uint32_t i) -> int32_t
                                  {
                                      // A null stream still takes an entry (kNoSlot), so entry i
                                      // keeps belonging to stream i.
                                      const XPsVertexDataSet* stream = geometry->GetStream(i);
                                      return stream != nullptr && lookup != nullptr
                                                 ? lookup(context, stream->m_psParameterName)
                                                 : -1;
                                  });
    // The flag stays false on failure, so a later call tries again.
    if (!filled)
        return E_OUTOFMEMORY;
    m_geometryParameterHandlesValid = true;
    return S_OK;
}

HRESULT XPsShape::ResolveTextureSlots(XSSlotLookup lookup, void* context)
{
    if (m_textureParameterHandlesValid)
        return S_OK;
    const XPsShaderInstance* instance = GetShaderInstance();
    // Without a programmable instance the count is 0 and the lambda, which dereferences it, does
    // not run.
    const uint32_t count = instance != nullptr ? instance->GetTextureCount() : 0;
    const bool filled = FillSlots(m_textureParameterHandles, count,
                                  [&](uint32_t i) -> int32_t
                                  {
                                      const XPsTextureReference* texture = instance->GetTexture(i);
                                      return texture != nullptr && lookup != nullptr
                                                 ? lookup(context, texture->m_psParameterName)
                                                 : -1;
                                  });
    if (!filled)
        return E_OUTOFMEMORY;
    m_textureParameterHandlesValid = true;
    return S_OK;
}

XPsShaderInstance* XPsShape::GetShaderInstance() const
{
    return XSCast<XPsShaderInstance>(m_shader.Get());
}

XUniformInstance* XPsShape::GetUniform(uint32_t index) const
{
    if (index >= m_uniforms.GetCount())
        return nullptr;
    // An element of another kind gives null just like an index past the end, so callers check the
    // result even for valid indices.
    return XSCast<XUniformInstance>(m_uniforms.GetElementsAs<IXSerializable*>()[index]);
}
