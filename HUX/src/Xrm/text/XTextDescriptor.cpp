/*
 * Creates, streams, loads and configures text descriptors, and passes their instances to and from
 * a pool. The class record leads to Factory, which makes an empty descriptor; Read or SetTextGraph
 * then gives it a group, shape and font, and LoadFrom can derive the shape and font from the group
 * instead. Write and Read have to name the same fields in the same order. The render options go
 * through SetOption, which puts a state from g_states on the font's pages and notes it in the
 * flags. All descriptors share g_states and the live count, both taken in the constructor and
 * given up in the destructor.
 */
#include "Xrm/text/XTextDescriptor.h"

#include <algorithm>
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
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "Xrm/XrmModule.h"
#include "Xrm/descriptors/XSharedRenderStates.h"

const CLSID CLSID_XTextDescriptor = {
    0x47B67378, 0xA475, 0x4558, {0xA5, 0x3C, 0x13, 0xDA, 0xBF, 0x30, 0xD0, 0x85}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XTextDescriptor", 0, sizeof(XTextDescriptor), &CLSID_XTextDescriptor, &g_XrmModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, XBaseResourceDescriptor::GetStaticClass(), &XTextDescriptor::Factory);
// Objects in one source file are constructed in the order they are defined, so the record has to
// stand above the registrar that is handed its address.
const HuxClassRegistrar g_registrar(&g_record);

// A plain tally that orders no other memory, so relaxed access is enough.
std::atomic<uint32_t> g_live{0};
XSharedRenderStates g_states;

// A stream's character count is believed only as far as its entries really come: room is
// made for this many at most before they are read.
constexpr uint32_t kMaxReserve = 4096;
} // namespace

HuxClass* XTextDescriptor::GetStaticClass()
{
    return &g_record;
}

IXUnknown* XTextDescriptor::Factory()
{
    return MakeLinked<XTextDescriptor>();
}

uint32_t XTextDescriptor::GetLiveCount()
{
    return g_live.load(std::memory_order_relaxed);
}

// Red 0x11, green 0x22, blue 0x33 and alpha 0x44 give 0x11223344. The widening to uint32_t comes
// before the shift: as an int, a red of 128 or more moved up by 24 would run into the sign bit.
uint32_t XTextDescriptor::PackColour(const XColor4ub& colour)
{
    return (uint32_t(colour.r) << 24) | (uint32_t(colour.g) << 16) | (uint32_t(colour.b) << 8) | colour.a;
}

XColor4ub XTextDescriptor::UnpackColour(uint32_t value)
{
    // Each cast keeps the low byte only, so no masks are needed: 0x11223344 >> 16 is 0x1122, which
    // leaves 0x22 for green.
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

XTextDescriptor::XTextDescriptor()
{
    g_live.fetch_add(1, std::memory_order_relaxed);
    g_states.Acquire();
}

XTextDescriptor::~XTextDescriptor()
{
    m_textGroup.Reset();
    m_textFont.Reset();
    m_textShape.Reset();
    m_characterMap.Clear();
    // This reference was taken by hand in GetKerning on a raw pointer, so it has to be given back
    // by hand, unlike those of the HuxPtr members.
    if (m_kerningSource != nullptr)
        m_kerningSource->Release();
    g_states.Release();
    g_live.fetch_sub(1, std::memory_order_relaxed);
}

XPsMultiTexFont* XTextDescriptor::GetTextFont() const
{
    // The font is held as a plain serializable and cast on each call, so callers test the result
    // for null before they use it.
    return XSCast<XPsMultiTexFont>(m_textFont.Get());
}

XShape* XTextDescriptor::GetTextShape() const
{
    return XSCast<XShape>(m_textShape.Get());
}

void XTextDescriptor::SetTextGraph(IXSerializable* group, IXSerializable* shape, IXSerializable* font)
{
    // The character map is not touched here, so a new font needs BuildCharacterMap as well. The
    // kerning table needs no such call, since GetKerning compares the font's records each time.
    m_textGroup = group;
    m_textShape = shape;
    m_textFont = font;
}

void XTextDescriptor::SetShadow(float x, float y)
{
    m_shadowX = x;
    m_shadowY = y;
}

void XTextDescriptor::SetColours(const XColor4ub& foreground, const XColor4ub& background)
{
    m_foregroundColour = foreground;
    m_backgroundColour = background;
}

// Compares the address of the font's record array with the one the table was built from and
// rebuilds only on a difference. The reference returned is to the member, so its contents change
// with a later rebuild.
const XTextKerning& XTextDescriptor::GetKerning()
{
    const XPsMultiTexFont* font = GetTextFont();
    HuxArray* records = font != nullptr ? font->m_kerning.Get() : nullptr;
    // The source is held, so a write to the font's records copies them into a new array.
    if (records != m_kerningSource)
    {
        if (records != nullptr)
            records->AddRef();
        if (m_kerningSource != nullptr)
            m_kerningSource->Release();
        // The reference kept on this array also stops its memory from being freed and reused for
        // another array at the same address, which the comparison would take for no change.
        m_kerningSource = records;
        // A record is three uint16_t values in a flat array, so the count is divided by 3: 7
        // values make 2 records and the odd one is left out. A missing font or array builds an
        // empty table.
        m_kerning.Build(records != nullptr ? records->GetElementsAs<uint16_t>() : nullptr,
                        records != nullptr ? records->GetCount() / 3 : 0);
    }
    return m_kerning;
}

// ---- the stream -------------------------------------------------------------------------------

HRESULT XTextDescriptor::Write(IXObjectOutputStream* stream)
{
    // Each step runs only while hr is a success, so the first failure stops the output and is the
    // code returned.
    HRESULT hr = WriteBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(m_textDescVersion, "TextDescVersion", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_textGroup, "TextGroup");
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_textShape, "TextShape");
    if (SUCCEEDED(hr))
        hr = stream->WriteObject(m_textFont, "TextFont");
    // The count goes out here, well ahead of the entries it counts, which come after the last
    // fixed field.
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(m_characterMap.GetCount(), "NumChars", 0);
    if (SUCCEEDED(hr))
        hr = WriteSceneIndex(stream);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint16(m_flags, "Flags", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteFloat32(m_shadowX, "ShadowX", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteFloat32(m_shadowY, "ShadowY", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteBool(m_cloneShaders, "CloneShaders", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(PackColour(m_foregroundColour), "ForegroundColour", 0);
    if (SUCCEEDED(hr))
        hr = stream->WriteUint32(PackColour(m_backgroundColour), "BackgroundColour", 0);
    // After a failure the loop still runs to its end but writes nothing more.
    for (const XTextCharEntry& entry : m_characterMap.GetEntries())
    {
        if (SUCCEEDED(hr))
            hr = stream->WriteUint16(entry.index, "Index", 0);
        if (SUCCEEDED(hr))
            hr = stream->WriteUint16(entry.mappedVal, "MappedVal", 0);
        if (SUCCEEDED(hr))
            hr = stream->WriteUint16(entry.unicode, "Unicode", 0);
    }
    // Success codes other than S_OK are folded into S_OK.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XTextDescriptor::Read(IXObjectInputStream* stream)
{
    uint32_t numChars = 0;
    uint32_t foreground = 0;
    uint32_t background = 0;
    HRESULT hr = ReadBase(stream);
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&m_textDescVersion, "TextDescVersion");
    if (SUCCEEDED(hr))
        hr = stream->ReadObject(m_textGroup.Receive(), "TextGroup");
    if (SUCCEEDED(hr))
        hr = stream->ReadObject(m_textShape.Receive(), "TextShape");
    if (SUCCEEDED(hr))
        hr = stream->ReadObject(m_textFont.Receive(), "TextFont");
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&numChars, "NumChars");
    if (SUCCEEDED(hr))
        hr = ReadSceneIndex(stream);
    if (SUCCEEDED(hr))
        hr = stream->ReadUint16(&m_flags, "Flags");
    if (SUCCEEDED(hr))
        hr = stream->ReadFloat32(&m_shadowX, "ShadowX");
    if (SUCCEEDED(hr))
        hr = stream->ReadFloat32(&m_shadowY, "ShadowY");
    if (SUCCEEDED(hr))
        hr = stream->ReadBool(&m_cloneShaders, "CloneShaders");
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&foreground, "ForegroundColour");
    if (SUCCEEDED(hr))
        hr = stream->ReadUint32(&background, "BackgroundColour");
    if (FAILED(hr))
        return hr;
    // The colours and the character map change only once all the fixed fields have been read. A
    // failure before this leaves them as they were, though the fields read directly into members
    // may already be new.
    m_foregroundColour = UnpackColour(foreground);
    m_backgroundColour = UnpackColour(background);

    std::vector<XTextCharEntry>& entries = m_characterMap.GetEntries();
    entries.clear();
    // A count of 1000000 makes room for 4096 entries, and the vector grows further only as entries
    // really arrive.
    entries.reserve(std::min(numChars, kMaxReserve));
    for (uint32_t i = 0; i < numChars; ++i)
    {
        XTextCharEntry entry = {};
        hr = stream->ReadUint16(&entry.index, "Index");
        if (SUCCEEDED(hr))
            hr = stream->ReadUint16(&entry.mappedVal, "MappedVal");
        if (SUCCEEDED(hr))
            hr = stream->ReadUint16(&entry.unicode, "Unicode");
        if (FAILED(hr))
        {
            // Entries read before the failure stay in the map; the caller still gets the failing
            // code.
            XrmLogError("Text \"%s\": the stream ends after %u of its %u characters",
                        static_cast<const char*>(m_resourceId), i, numChars);
            return hr;
        }
        entries.push_back(entry);
    }
    return S_OK;
}

// ---- loading ----------------------------------------------------------------------------------

HRESULT XTextDescriptor::LoadFrom(IXBaseResourceDescriptor* prototype)
{
    // The kind is checked before the static_cast below, which checks nothing itself.
    if (prototype == nullptr || !XSIsKindOf(prototype->GetClass(), GetStaticClass()))
        return E_FAIL;
    SetLoaded(true);
    // Only the flags come from the prototype. The shape and font are derived from this
    // descriptor's own group.
    m_flags = static_cast<XTextDescriptor*>(prototype)->m_flags;
    XGroup* group = XSCast<XGroup>(m_textGroup.Get());
    // A missing or empty group leaves the shape null, and with it the font, replacing whatever was
    // set before; the result is still S_OK.
    m_textShape = group != nullptr && group->GetChildCount() != 0 ? group->GetChild(0) : nullptr;
    XShape* shape = GetTextShape();
    m_textFont = shape != nullptr ? shape->m_shader.Get() : nullptr;
    return S_OK;
}

HRESULT XTextDescriptor::Load()
{
    if (IsLoaded() != 0)
        return E_FAIL;
    SetLoaded(true);
    return S_OK;
}

HRESULT XTextDescriptor::Unload()
{
    // The character map, flags and colours outlive the unloading. The kerning records stay held
    // too, until GetKerning next finds a different array.
    SetLoaded(false);
    m_textShape.Reset();
    m_textFont.Reset();
    m_textGroup.Reset();
    return S_OK;
}

HRESULT XTextDescriptor::BuildCharacterMap()
{
    m_characterMap.Build(GetTextFont());
    return S_OK;
}

// ---- render options ---------------------------------------------------------------------------

HRESULT XTextDescriptor::SetOption(uint16_t bit, bool on, XAttribute* attribute)
{
    if (XPsMultiTexFont* font = GetTextFont())
    {
        // One attribute object is handed to all the pages. Empty page slots are passed over.
        for (uint32_t i = 0; i < font->GetPageCount(); ++i)
            if (XPsMultiTexFontPage* page = font->GetPage(i))
                page->AddShaderAttribute(attribute);
    }
    // The bit is recorded even when there is no font. With flags 0x0201, bit 0x0002 on gives
    // 0x0203, and off gives 0x0201 again.
    m_flags = on ? static_cast<uint16_t>(m_flags | bit) : static_cast<uint16_t>(m_flags & ~bit);
    return S_OK;
}

HRESULT XTextDescriptor::SetDepthWrite(bool on)
{
    // Off has a state of its own: switching an option off also adds an attribute to the pages
    // rather than taking one away.
    return SetOption(kFlagDepthWrite, on, g_states.GetDepthWrite(on));
}

HRESULT XTextDescriptor::SetDepthTest(bool on)
{
    return SetOption(kFlagDepthTest, on, g_states.GetDepthTest(on));
}

HRESULT XTextDescriptor::SetAdditiveBlend(bool on)
{
    return SetOption(kFlagAdditiveBlend, on, g_states.GetBlend(on));
}

// ---- instances --------------------------------------------------------------------------------

HRESULT XTextDescriptor::CreateInstance(IXResourceInstance** instance, const char* sceneList,
                                        uint32_t sceneFlag)
{
    return TakePooledInstance(instance, sceneList, sceneFlag);
}

// XTextInstance::Shutdown calls this to hand itself back.
HRESULT XTextDescriptor::ReleaseInstance(IXResourceInstance* instance)
{
    return GivePooledInstanceBack(instance);
}
