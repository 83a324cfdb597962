/*
 * Describes a sprite set: its scene group, the shape drawn from it, the frame grid and a word of
 * render option flags. The descriptor is filled from a stream or, for sizes and flags, from a
 * prototype; LoadFrom then finds the shape in the group and applies the flags to the shape's
 * shader. The option setters change the flag word and the shader together, using attribute objects
 * that all descriptors share through one reference-counted set. Instances are taken from and given
 * back to the pool of the base class.
 */
#include "Xrm/sprites/XSpriteSetDescriptor.h"

#include <atomic>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XrmModule.h"
#include "Xrm/descriptors/XSharedRenderStates.h"

const CLSID CLSID_XSpriteSetDescriptor = {
    0xC5FC2EF9, 0x099A, 0x45C3, {0x84, 0x56, 0x32, 0xEA, 0xFC, 0x62, 0xAE, 0x83}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XSpriteSetDescriptor",
                                            0,
                                            sizeof(XSpriteSetDescriptor),
                                            &CLSID_XSpriteSetDescriptor,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClass g_record(&kDescriptor, XBaseResourceDescriptor::GetStaticClass(), &XSpriteSetDescriptor::Factory);
// Defined after the record it registers: objects of one source file are constructed in the order
// of their definitions.
const HuxClassRegistrar g_registrar(&g_record);

// Counts constructed descriptors across threads. Relaxed order is enough because no other data is
// published through the counter.
std::atomic<uint32_t> g_live{0};
XSharedRenderStates g_states;
} // namespace

HuxClass* XSpriteSetDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XSpriteSetDescriptor::Factory()
{
    return MakeLinked<XSpriteSetDescriptor>();
}

uint32_t XSpriteSetDescriptor::GetLiveCount()
{
    return g_live.load(std::memory_order_relaxed);
}

XSpriteSetDescriptor::XSpriteSetDescriptor()
{
    g_live.fetch_add(1, std::memory_order_relaxed);
    g_states.Acquire();
}

XSpriteSetDescriptor::~XSpriteSetDescriptor()
{
    // Members would otherwise be released only after this body has run, which is after the shared
    // states are given up. The explicit resets let the scene objects go first.
    m_spriteSetGroup.Reset();
    m_spriteSetShape.Reset();
    g_states.Release();
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

// The count is stored apart from the grid, so a sheet of 4 by 4 cells can hold 14 frames.
void XSpriteSetDescriptor::SetFrameGrid(uint16_t across, uint16_t up, uint16_t width, uint16_t height,
                                        uint16_t count)
{
    m_framesAcross = across;
    m_framesUp = up;
    m_frameWidth = width;
    m_frameHeight = height;
    m_numFrames = count;
}

XShape* XSpriteSetDescriptor::GetSpriteSetShape() const
{
    return XSCast<XShape>(m_spriteSetShape.Get());
}

// Null when there is no shape or its shader is of another class; callers have to allow for both.
XPsShaderInstance* XSpriteSetDescriptor::GetShader() const
{
    XShape* shape = GetSpriteSetShape();
    return shape != nullptr ? XSCast<XPsShaderInstance>(shape->m_shader.Get()) : nullptr;
}

// ---- the stream -------------------------------------------------------------------------------

HRESULT XSpriteSetDescriptor::Write(IXObjectOutputStream* stream)
{
    HRESULT hr = WriteBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(m_spriteSetDescVersion, "SpriteSetDescVersion", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_spriteSetGroup, "SpriteSetGroup");
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_spriteSetShape, "SpriteSetShape");
    if (SUCCEEDED(hr))
        hr = WriteSceneIndex(stream);
    // The order of this list is the order in the stream, and the list in Read has to match it.
    // After a failure the remaining fields are skipped.
    const struct
    {
        uint16_t value;
        const char* name;
    } tail[] = {{m_flags, "Flags"},           {m_framesAcross, "FramesAcross"}, {m_framesUp, "FramesUp"},
                {m_frameWidth, "FrameWidth"}, {m_frameHeight, "FrameHeight"},   {m_numFrames, "NumFrames"}};
    for (const auto& field : tail)
    {
        if (SUCCEEDED(hr))
            hr = stream->WriteUint16(field.value, field.name, 0);
    }
    // Any success code is answered as plain S_OK; a failure is passed on unchanged.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XSpriteSetDescriptor::Read(IXObjectInputStream* stream)
{
    // Values go straight into the members, so a failure part of the way through leaves the earlier
    // fields already overwritten.
    HRESULT hr = ReadBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&m_spriteSetDescVersion, "SpriteSetDescVersion");
    if (SUCCEEDED(hr))
        hr = stream->ReadObject(m_spriteSetGroup.Receive(), "SpriteSetGroup");
    if (SUCCEEDED(hr))
        hr = stream->ReadObject(m_spriteSetShape.Receive(), "SpriteSetShape");
    if (SUCCEEDED(hr))
        hr = ReadSceneIndex(stream);
    const struct
    {
        uint16_t* value;
        const char* name;
    } tail[] = {
        {&m_flags, "Flags"},           {&m_framesAcross, "FramesAcross"}, {&m_framesUp, "FramesUp"},
        {&m_frameWidth, "FrameWidth"}, {&m_frameHeight, "FrameHeight"},   {&m_numFrames, "NumFrames"}};
    for (const auto& field : tail)
    {
        if (SUCCEEDED(hr))
            hr = stream->ReadUint16(field.value, field.name);
    }
    return FAILED(hr) ? hr : S_OK;
}

// ---- loading ----------------------------------------------------------------------------------

HRESULT XSpriteSetDescriptor::LoadFrom(IXBaseResourceDescriptor* prototype)
{
    // The class check is what makes the static_cast below valid.
    if (prototype == nullptr || !XSIsKindOf(prototype->GetClass(), GetStaticClass()))
        return E_FAIL;
    const XSpriteSetDescriptor* from = static_cast<XSpriteSetDescriptor*>(prototype);
    m_frameWidth = from->m_frameWidth;
    m_frameHeight = from->m_frameHeight;
    m_numFrames = from->m_numFrames;
    m_flags = from->m_flags;
    SetLoaded(true);

    // The group is this descriptor's own, not the prototype's, so it has to be in place before
    // this call. With no group or an empty one the shape becomes null, and the load still
    // succeeds.
    XGroup* group = XSCast<XGroup>(m_spriteSetGroup.Get());
    m_spriteSetShape = group != nullptr && group->GetChildCount() != 0 ? group->GetChild(0) : nullptr;
    // The flag word already holds these bits, so the calls leave it unchanged; they are made to
    // put the matching attributes on the shader. The shape must be set before them, because
    // GetShader goes through it.
    SetDepthTest((m_flags & kFlagDepthTest) != 0);
    SetDepthWrite((m_flags & kFlagDepthWrite) != 0);
    SetAdditiveBlend((m_flags & kFlagAdditiveBlend) != 0);

    XPsShaderInstance* shader = GetShader();
    // Repeat has no shared attribute: it is written into each texture map, in both directions.
    // When the flag is clear, the maps keep the address modes they have.
    if ((m_flags & kFlagRepeat) != 0 && shader != nullptr)
    {
        for (uint32_t i = 0; i < shader->GetTextureCount(); ++i)
        {
            XPsTextureReference* texture = shader->GetTexture(i);
            if (XTextureMap* map = texture != nullptr ? texture->GetTextureMap() : nullptr)
            {
                map->m_addressModeS = kAddressModeRepeat;
                map->m_addressModeT = kAddressModeRepeat;
            }
        }
    }
    return S_OK;
}

HRESULT XSpriteSetDescriptor::Load()
{
    // A second load fails until Unload has cleared the mark; LoadFrom sets the same mark.
    if (IsLoaded() != 0)
        return E_FAIL;
    SetLoaded(true);
    return S_OK;
}

HRESULT XSpriteSetDescriptor::Unload()
{
    // Only the mark and the scene references go; the flags and frame sizes stay as they were.
    SetLoaded(false);
    m_spriteSetShape.Reset();
    m_spriteSetGroup.Reset();
    return S_OK;
}

// ---- render options ---------------------------------------------------------------------------

HRESULT XSpriteSetDescriptor::SetOption(uint16_t bit, bool on, XPsShaderInstance* shader,
                                        XAttribute* attribute)
{
    // Without a shader the flag is still recorded, so the choice is kept even though nothing is
    // drawn with it yet.
    if (shader != nullptr)
        shader->AddShaderAttribute(attribute);
    // For a bit of 0x4, flags of 0x3 become 0x7 when on and return to 0x3 when off. The casts are
    // needed because the operators widen to int.
    m_flags = on ? static_cast<uint16_t>(m_flags | bit) : static_cast<uint16_t>(m_flags & ~bit);
    return S_OK;
}

HRESULT XSpriteSetDescriptor::SetDepthWrite(bool on)
{
    // There is a shared attribute for off as well as for on, so switching off hands the shader an
    // attribute too instead of taking one away.
    return SetOption(kFlagDepthWrite, on, GetShader(), g_states.GetDepthWrite(on));
}

HRESULT XSpriteSetDescriptor::SetDepthTest(bool on)
{
    return SetOption(kFlagDepthTest, on, GetShader(), g_states.GetDepthTest(on));
}

HRESULT XSpriteSetDescriptor::SetAdditiveBlend(bool on)
{
    return SetOption(kFlagAdditiveBlend, on, GetShader(), g_states.GetBlend(on));
}

// ---- instances --------------------------------------------------------------------------------

HRESULT XSpriteSetDescriptor::CreateInstance(IXResourceInstance** instance, const char* sceneList,
                                             uint32_t sceneFlag)
{
    return TakePooledInstance(instance, sceneList, sceneFlag);
}

HRESULT XSpriteSetDescriptor::ReleaseInstance(IXResourceInstance* instance)
{
    return GivePooledInstanceBack(instance);
}
