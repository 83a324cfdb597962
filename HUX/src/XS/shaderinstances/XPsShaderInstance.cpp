/*
 * Registers the instance's serialized fields and implements its edits and lookups. Array elements
 * are held as plain IXSerializable pointers, so the lookups cast each one and pass over null or
 * foreign elements. Setting an attribute or the prototype marks the instance changed and zeroes
 * m_renderStateCache; a new vertex layout only zeroes the cache, and a new texture set only marks
 * the change. Code that writes the public members directly bypasses this bookkeeping.
 */
#include "XS/shaderinstances/XPsShaderInstance.h"

#include <atomic>

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformInstance.h"

const CLSID CLSID_XPsShaderInstance = {
    0x450DA371, 0x4C36, 0x4C3A, {0xB8, 0x2A, 0x5C, 0x42, 0xFA, 0x95, 0x33, 0x90}};

namespace
{
using I = XPsShaderInstance;

const XSFieldAttributes kVersionAttributes("Schema", "2");
const XSFieldAttributes kConstantBuffersAttributes("Schema", "3");
const XSFieldAttributes kTextureSetAttributes("Schema", "5");

HRESULT RegisterShaderInstanceFields(HuxClass* record)
{
    // The eight entries are numbered 3 to 10, after the base shader's own, and kFieldCount adds
    // the same eight. Prototype and TextureSet name a getter and setter because their setters also
    // mark the instance changed.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("ShaderAttributes", &I::m_shaderAttributes, 3,
                                {.subType = &g_SubType_XAttribute}),
        XSFCtrDescriptor::Field("Prototype", &I::m_prototype, 4, &I::GetPrototype, &I::SetPrototype,
                                {.subType = &g_SubType_XPsShaderPrototype}),
        XMFCtrDescriptor::Field("Textures", &I::m_textures, 5, {.subType = &g_SubType_XPsTextureReference}),
        XSFCtrDescriptor::Field(
            "TextureSet", &I::m_textureSet, 6, &I::GetTextureSet, &I::SetTextureSet,
            {.subType = &g_SubType_XPsTextureReferenceSet, .attributes = kTextureSetAttributes.Get()}),
        XMFCtrDescriptor::Field("Uniforms", &I::m_uniforms, 7, {.subType = &g_SubType_XUniformInstance}),
        XMFCtrDescriptor::Field(
            "ConstantBuffers", &I::m_constantBuffers, 8,
            {.subType = &g_SubType_XConstantBuffer, .attributes = kConstantBuffersAttributes.Get()}),
        XSFStringDescriptor::Field("LibraryName", &I::m_libraryName, 9),
        XSFFloat32Descriptor::Field(
            "Version", &I::m_version, 10,
            {.attributes = kVersionAttributes.Get(), .defaultValue = XFieldDefault(I::kDefaultVersion)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// Element i of a container array as a T, or null.
template <class T> T* ItemAs(const HuxArrayRef<HuxContainerArray>& array, uint32_t i)
{
    return i < array.GetCount() ? XSCast<T>(array.GetElementsAs<IXSerializable*>()[i]) : nullptr;
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsShaderInstance, XShader, 5, RegisterShaderInstanceFields)

namespace
{
// Loaders may make instances on their own threads.
std::atomic<uint32_t> g_lastSerialNumber{0};
} // namespace

XPsShaderInstance::XPsShaderInstance()
    : m_serialNumber(g_lastSerialNumber.fetch_add(1, std::memory_order_relaxed) + 1)
{
}

XPsShaderInstance::~XPsShaderInstance()
{
    // Without these resets the members would go in reverse order of declaration: constant buffers
    // and uniforms first, the prototype only after the textures.
    m_prototype.Reset();
    m_textureSet.Reset();
}

bool XPsShaderInstance::AddShaderAttribute(XAttribute* attribute)
{
    // A refused null changes nothing, yet answers false just as an append does.
    if (attribute == nullptr)
        return false;
    // The test runs one way only: an element of a subclass gives way to a base-class attribute,
    // but a base-class element does not give way to a subclass attribute, which is appended beside
    // it.
    HuxClass* kind = attribute->GetClass();
    IXSerializable* const* items = m_shaderAttributes.GetElementsAs<IXSerializable*>();
    bool replaced = false;
    // The loop ends at the first replacement, so items is not read again once the array has been
    // written to.
    for (uint32_t i = 0, n = m_shaderAttributes.GetCount(); i < n && !replaced; ++i)
    {
        // Only the first element of the attribute's kind (its class or a subclass) is replaced.
        if (items[i] != nullptr && XSIsKindOf(items[i]->GetClass(), kind))
        {
            XContainer::SetArrayFieldItem(this, XFieldOffsetOf(&I::m_shaderAttributes),
                                          static_cast<IXSerializable*>(attribute), i);
            replaced = true;
        }
    }
    if (!replaced)
        XContainer::AppendToArrayField(this, XFieldOffsetOf(&I::m_shaderAttributes),
                                       static_cast<IXSerializable*>(attribute));
    XSMarkChanged(this);
    // Zero stands for no cached state, as in a new instance; m_renderStatePass keeps its value.
    m_renderStateCache = 0;
    return replaced;
}

XUniform* XPsShaderInstance::FindUniform(const char* name) const
{
    // Caught here so that the name comparisons below never see a null pointer.
    if (name == nullptr)
        return nullptr;
    // If a constant buffer and a uniform instance both hold a uniform of this name, the search
    // returns here with the buffer's and never reaches the other.
    for (uint32_t b = 0, nb = m_constantBuffers.GetCount(); b < nb; ++b)
    {
        const XConstantBuffer* buffer = ItemAs<XConstantBuffer>(m_constantBuffers, b);
        if (buffer == nullptr)
            continue;
        for (uint32_t u = 0, nu = buffer->m_uniforms.GetCount(); u < nu; ++u)
        {
            XUniform* uniform = ItemAs<XUniform>(buffer->m_uniforms, u);
            if (uniform != nullptr && uniform->m_name == name)
                return uniform;
        }
    }
    for (uint32_t i = 0, n = m_uniforms.GetCount(); i < n; ++i)
    {
        const XUniformInstance* instance = ItemAs<XUniformInstance>(m_uniforms, i);
        // A uniform instance may have no Contents; it is then skipped like a null element.
        XUniform* uniform = instance != nullptr ? instance->GetContents() : nullptr;
        if (uniform != nullptr && uniform->m_name == name)
            return uniform;
    }
    return nullptr;
}

void XPsShaderInstance::ResetUniformHandles()
{
    // Covers the Uniforms array only; uniforms inside the constant buffers are not touched.
    for (uint32_t i = 0, n = m_uniforms.GetCount(); i < n; ++i)
        if (XUniformInstance* instance = ItemAs<XUniformInstance>(m_uniforms, i))
            instance->ResetHandles();
}

uint32_t XPsShaderInstance::ResetLiveUniformHandles(HuxClass* record)
{
    uint32_t reset = 0;
    // This check also supports the cast in the callback: a record that passes is this class or one
    // derived from it, so its live objects are containers.
    if (record == nullptr || !XSIsKindOf(record, GetStaticClass()))
        return 0;
    record->ForEachLiveInstance(
        [&reset](HuxObjectBase* part)
        {
            if (XPsShaderInstance* instance = XSCast<XPsShaderInstance>(static_cast<XContainer*>(part)))
            {
                instance->ResetUniformHandles();
                ++reset;
            }
        });
    return reset;
}

bool XPsShaderInstance::NoteVertexLayout(uintptr_t layout)
{
    // A new instance records 0, so noting layouts 16, 16, 32 answers true, false, true and clears
    // the cache twice.
    if (layout == m_vertexLayout)
        return false;
    m_vertexLayout = layout;
    m_renderStateCache = 0;
    return true;
}

XPsShaderPrototype* XPsShaderInstance::GetPrototypeObject() const
{
    // An object of another class gives null here, while GetPrototype still returns it.
    return XSCast<XPsShaderPrototype>(m_prototype.Get());
}

XPsTextureReference* XPsShaderInstance::GetTexture(uint32_t index) const
{
    return ItemAs<XPsTextureReference>(m_textures, index);
}

XUniformInstance* XPsShaderInstance::GetUniform(uint32_t index) const
{
    return ItemAs<XUniformInstance>(m_uniforms, index);
}

void XPsShaderInstance::SetPrototype(IXSerializable* value)
{
    // There is no test for an equal value: storing the same prototype again still clears the
    // cache.
    m_prototype = value;
    XSMarkChanged(this);
    m_renderStateCache = 0;
}

void XPsShaderInstance::SetTextureSet(IXSerializable* value)
{
    // Unlike SetPrototype, this leaves the render-state cache as it is.
    m_textureSet = value;
    XSMarkChanged(this);
}
