/*
 * Turns a string into glyph sprites in a scene graph, following the settings of a text descriptor.
 * Initialise builds the group, shape and sprite set and picks a shared or copied font; SetText
 * then decodes the string into glyph numbers and has Rebuild lay them out, as SetShadow and
 * SetAlignment do after a change. With the shadow on, the colour array holds the shadow's n
 * entries first and the text's n after them, an order that the colour setters and the start of the
 * gradient rely on. Shutdown hands the instance back to its descriptor and empties it for another
 * Initialise.
 */
#include "Xrm/text/XTextInstance.h"

#include <atomic>

#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/sprites/XMultiPageSpriteSet.h"
#include "XS/transforms/XTransform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/instances/XrmOwnNodes.h"
#include "Xrm/text/XTextDescriptor.h"
#include "Xrm/text/XUtf8Decoder.h"

namespace
{
std::atomic<uint32_t> g_records{0};
// Counts instances between Initialise and Shutdown, whereas g_records counts constructed objects,
// so pooled ones at rest show up as the difference.
std::atomic<uint32_t> g_initialised{0};

bool SameColour(const XColor4ub& a, const XColor4ub& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void SetColourUniform(XPsMultiTexFontPage* page, const char* name, const XColor4ub* colour)
{
    // A null colour means leave this uniform as it is.
    if (colour == nullptr)
        return;
    XUniform* uniform = page->FindUniform(name);
    // A uniform that is not a four-float vector is passed over. The bytes are scaled to 0 to 1:
    // 255 becomes 1.0 and 128 about 0.502.
    if (XUniformVector4f* vector = XSCast<XUniformVector4f>(static_cast<XContainer*>(uniform)))
        vector->SetValue({colour->r / 255.0f, colour->g / 255.0f, colour->b / 255.0f, colour->a / 255.0f});
}
} // namespace

XTextInstance::XTextInstance()
{
    g_records.fetch_add(1, std::memory_order_relaxed);
}

XTextInstance::~XTextInstance()
{
    g_records.fetch_sub(1, std::memory_order_relaxed);
}

uint32_t XTextInstance::GetLiveCount()
{
    return g_records.load(std::memory_order_relaxed);
}

uint32_t XTextInstance::GetInitialisedCount()
{
    return g_initialised.load(std::memory_order_relaxed);
}

XTextDescriptor* XTextInstance::GetTextDescriptor() const
{
    IXBaseResourceDescriptor* descriptor = m_descriptor;
    // The kind is checked before the static_cast. Callers have to cope with null, for an instance
    // without a descriptor as well as for one of another kind.
    if (descriptor == nullptr || !XSIsKindOf(descriptor->GetClass(), XTextDescriptor::GetStaticClass()))
        return nullptr;
    return static_cast<XTextDescriptor*>(descriptor);
}

uint8_t XTextInstance::GetSectionId()
{
    return m_descriptor != nullptr ? *m_descriptor->GetSectionId() : 0;
}

uint32_t XTextInstance::SpriteCount() const
{
    const uint32_t n = static_cast<uint32_t>(m_glyphs.size());
    // Five glyphs make 10 sprites with the shadow on and 5 without.
    return IsShadowOn() ? 2 * n : n;
}

// ---- life cycle -------------------------------------------------------------------------------

void XTextInstance::CloneFont(XPsMultiTexFont* source)
{
    // Gives this instance a font of its own: the font is copied first, then the uniforms of page
    // 0, then each page, which is put into the copied font with those uniforms.
    m_font = XrmCopyOf(source);
    if (m_font == nullptr)
        return;
    // Every copied page shares one copy of the first page's uniforms, each with its own value.
    std::vector<HuxPtr<XContainer>> uniforms;
    if (XPsMultiTexFontPage* first = source->GetPage(0))
    {
        for (uint32_t i = 0; i < first->m_uniforms.GetCount(); ++i)
        {
            IXSerializable* entry = first->m_uniforms.GetElementsAs<IXSerializable*>()[i];
            HuxPtr<XContainer> copy =
                entry != nullptr ? XrmCopyOf(XContainer::FromSerializable(entry)) : HuxPtr<XContainer>();
            if (XUniformInstance* instance = XSCast<XUniformInstance>(copy.Get()))
            {
                // The value inside the uniform instance is copied as well, so that a colour set
                // through this font does not land in the descriptor's font.
                HuxPtr<XUniform> value = XrmCopyOf(instance->GetContents());
                instance->SetContents(value);
            }
            uniforms.push_back(copy);
        }
    }
    const uint32_t offset = XFieldOffsetOf(&XPsShaderInstance::m_uniforms);
    for (uint32_t i = 0; i < source->m_fontPages.GetCount(); ++i)
    {
        IXSerializable* entry = source->m_fontPages.GetElementsAs<IXSerializable*>()[i];
        HuxPtr<XContainer> page = entry != nullptr ? XrmCopyOf(XContainer::FromSerializable(entry)) : nullptr;
        if (XPsMultiTexFontPage* typed = XSCast<XPsMultiTexFontPage>(page.Get()))
        {
            // The page's own list is emptied first; otherwise the shared copies would be added
            // behind the uniforms it came with. Each page thus ends up with the uniforms of page
            // 0, whatever it had before.
            XContainer::RemoveArrayFieldItems(typed, offset, 0, typed->m_uniforms.GetCount());
            for (const HuxPtr<XContainer>& uniform : uniforms)
                XContainer::AppendToArrayField(typed, offset, static_cast<IXSerializable*>(uniform.Get()));
        }
        // The copy goes to the same index as its source, because the high byte of a glyph number
        // selects the page by position.
        if (page != nullptr)
            XContainer::SetArrayFieldItem(m_font, XFieldOffsetOf(&XPsMultiTexFont::m_fontPages),
                                          static_cast<IXSerializable*>(page.Get()), i);
    }
}

HRESULT XTextInstance::Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                                  uint32_t sceneFlag)
{
    XGraphBasedInstance::Initialise(descriptor, sceneList, sceneFlag);
    // Set before GetTextDescriptor is called, which reads it.
    m_descriptor = descriptor;
    m_glyphs.clear();
    XTextDescriptor* text = GetTextDescriptor();

    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    m_sprites.Attach(XSNew<XMultiPageSpriteSet>());
    ReplaceRootGroup(group);
    if (m_sprites != nullptr && text != nullptr &&
        (text->GetFlags() & XTextDescriptor::kFlagRenderHints) != 0)
        m_sprites->m_renderHints = 1;

    XShape* source = text != nullptr ? text->GetTextShape() : nullptr;
    // The shape is copied because its geometry, and possibly its shader, are replaced below, and
    // the descriptor's shape serves other instances too.
    m_shape = XrmCopyOf(source);
    // The shape's shader takes precedence; the descriptor's own font is used only when there is no
    // shape.
    XPsMultiTexFont* font = source != nullptr ? XSCast<XPsMultiTexFont>(source->m_shader.Get())
                                              : (text != nullptr ? text->GetTextFont() : nullptr);
    m_clonedFont = text != nullptr && text->GetCloneShaders() && font != nullptr;
    if (m_clonedFont)
    {
        CloneFont(font);
        if (m_shape != nullptr)
            m_shape->m_shader = static_cast<IXSerializable*>(m_font.Get());
    }
    else
    {
        // Without cloning the font is shared, so a change to its uniforms shows in other texts
        // that use it.
        m_font = font;
    }
    if (m_shape != nullptr)
    {
        m_shape->m_geometry = static_cast<IXSerializable*>(m_sprites.Get());
        if (group != nullptr)
            group->AddChild(m_shape.Get());
    }

    // The first negative id ends the list: 3, 7, -1, 5 attaches to layers 3 and 7 only.
    for (uint32_t i = 0; i < kMaxSceneLayers && m_sceneLayerIds[i] >= 0; ++i)
        AttachToScene(static_cast<uint32_t>(m_sceneLayerIds[i]));
    SetVisibleBit(true);
    ResetTransform();
    m_pParent = nullptr;
    m_alignment = 0;
    const bool shadow = text != nullptr && (text->GetFlags() & XTextDescriptor::kFlagShadow) != 0;
    // The descriptor's shadow flag is only the starting value, and SetShadow can change it
    // afterwards. The other state bits are kept.
    m_stateBits = shadow ? static_cast<uint8_t>(m_stateBits | kStateShadow)
                         : static_cast<uint8_t>(m_stateBits & ~kStateShadow);
    if (XTransform* transform = GetRootTransform())
    {
        transform->SetTranslate({0.0f, 0.0f, 0.0f});
        transform->SetRotate(m_rotation);
        transform->SetScale(m_scale);
        // The values above were written straight to the transform, so the change is announced by
        // hand.
        XSMarkChanged(transform);
    }
    g_initialised.fetch_add(1, std::memory_order_relaxed);
    return S_OK;
}

HRESULT XTextInstance::Shutdown()
{
    if (m_descriptor != nullptr)
        m_descriptor->ReleaseInstance(this);
    m_shape.Reset();
    g_initialised.fetch_sub(1, std::memory_order_relaxed);
    m_font.Reset();
    m_sprites.Reset();
    // The string has to go together with the glyphs. Were it left, SetText with the same string
    // after the next Initialise would return early and lay out nothing.
    m_text = "";
    // Swapping with an empty vector gives up the storage, which clear would keep for as long as
    // the instance rests in the pool.
    std::vector<uint16_t>().swap(m_glyphs);
    std::vector<XVector2f>().swap(m_glyphPositions);
    std::vector<XVector2f>().swap(m_glyphSizes);
    return S_OK;
}

HRESULT XTextInstance::Destroy()
{
    const HRESULT hr = XGraphBasedInstance::Destroy();
    // Without a manager nothing is queued, and the base's result is returned all the same.
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->QueueDestroyedInstance(this);
    return hr;
}

// Filters out small moves before the base class sees them. An unforced move is dropped when it is
// under half a unit on all three axes; a forced one goes straight through.
HRESULT XTextInstance::SetPosition(const XVector3f& position, uint32_t force)
{
    bool refresh = true;
    if (m_firstPosition)
    {
        // The record's first placement is applied however near it is.
        m_firstPosition = false;
    }
    else if (force != 0)
    {
        // A forced move, unless it is the first placement, does not mark the sprites as changed.
        refresh = false;
    }
    else
    {
        const float dx = position.x - m_position.x;
        const float dy = position.y - m_position.y;
        const float dz = position.z - m_position.z;
        // From x = 10 a move to 10.4 is dropped and one to 10.5 is applied. A dropped move leaves
        // m_position alone, so small steps add up: 10.4 and then 10.8 ends in a move.
        if (dx > -0.5f && dx < 0.5f && dy > -0.5f && dy < 0.5f && dz > -0.5f && dz < 0.5f)
            return S_OK;
    }
    if (refresh)
    {
        if (m_sprites != nullptr)
            m_sprites->m_spritesChanged = 1;
        // Matters for the first placement, which skips the distance test: if the cached transform
        // already stands at exactly this position, only the sprites needed marking.
        if (force == 0 && m_transformCached != 0 && position.x == m_position.x &&
            position.y == m_position.y && position.z == m_position.z)
            return S_OK;
    }
    // The force argument is 1 whatever the caller passed, as the decision to move has been made
    // above.
    return XGraphBasedInstance::SetPosition(position, 1);
}

// ---- text and colours -------------------------------------------------------------------------

HRESULT XTextInstance::SetText(const char* text, uint32_t force)
{
    // Null is treated as the empty string, both in the comparison and in the decoding.
    if (text == nullptr)
        text = "";
    // Force is for laying out an unchanged string again, for instance after the descriptor's
    // character map was rebuilt.
    if (force == 0 && m_text == text)
        return S_OK;
    m_text = text;
    // One glyph per decoded character: the count is the decoder's, whatever the bytes hold.
    m_glyphs.clear();
    const XTextDescriptor* descriptor = GetTextDescriptor();
    // Without a text descriptor each character becomes glyph 0, so the glyph count still matches
    // the text.
    XUtf8ForEach(text, nullptr,
                 [&](const XUtf8Char& c)
                 { m_glyphs.push_back(descriptor != nullptr ? descriptor->GlyphOf(c.code) : uint16_t(0)); });
    Rebuild();
    return S_OK;
}

HRESULT XTextInstance::SetShadow(bool on)
{
    if (on == IsShadowOn())
        return S_OK;
    m_stateBits = on ? static_cast<uint8_t>(m_stateBits | kStateShadow)
                     : static_cast<uint8_t>(m_stateBits & ~kStateShadow);
    // The number of sprites switches between n and 2n, so the layout has to be made anew.
    Rebuild();
    return S_OK;
}

HRESULT XTextInstance::SetAlignment(uint32_t alignment)
{
    if (alignment == m_alignment)
        return S_OK;
    m_alignment = alignment;
    Rebuild();
    return S_OK;
}

HRESULT XTextInstance::SetColour(const XColor4ub* colour)
{
    if (colour == nullptr)
        return E_POINTER;
    if (m_sprites == nullptr)
        return E_FAIL;
    const uint32_t n = static_cast<uint32_t>(m_glyphs.size());
    if (IsShadowOn())
    {
        XColor4ub* colours = XrmResizeArray<XColor4ub>(m_sprites->m_color, 2 * n, *colour);
        // With 3 glyphs, entries 3 to 5 take the text colour and 0 to 2 keep the shadow's.
        for (uint32_t i = n; colours != nullptr && i < 2 * n; ++i)
        {
            if (!SameColour(colours[i], *colour))
            {
                colours[i] = *colour;
                m_sprites->m_spritesChanged = 1;
            }
        }
    }
    else
    {
        // One entry colours every sprite.
        const bool changed = m_sprites->m_color.GetCount() != 1 ||
                             !SameColour(m_sprites->m_color.GetElementsAs<XColor4ub>()[0], *colour);
        // The difference was worked out before this point, since the resize and the write would
        // hide it.
        if (XColor4ub* colours = XrmResizeArray<XColor4ub>(m_sprites->m_color, 1, *colour))
            colours[0] = *colour;
        if (changed)
            m_sprites->m_spritesChanged = 1;
    }
    // Runs even when the colour was the same; m_spritesChanged is the flag that tells of a real
    // difference.
    XSMarkChanged(m_sprites);
    return S_OK;
}

HRESULT XTextInstance::SetShadowColour(const XColor4ub* colour)
{
    // Tested before the pointer, so a null colour with the shadow off gives E_FAIL rather than
    // E_POINTER.
    if (!IsShadowOn() || m_sprites == nullptr)
        return E_FAIL;
    if (colour == nullptr)
        return E_POINTER;
    const uint32_t n = static_cast<uint32_t>(m_glyphs.size());
    XColor4ub* colours = XrmResizeArray<XColor4ub>(m_sprites->m_color, 2 * n, *colour);
    // The first n entries belong to the shadow; the text's colours behind them stay as they are.
    for (uint32_t i = 0; colours != nullptr && i < n; ++i)
    {
        if (!SameColour(colours[i], *colour))
        {
            colours[i] = *colour;
            m_sprites->m_spritesChanged = 1;
        }
    }
    XSMarkChanged(m_sprites);
    return S_OK;
}

// A null colour switches off its end of the gradient: with top alone, only kGradientTop is set.
// The stored colour of the end switched off is left alone.
HRESULT XTextInstance::SetGradient(const XColor4ub* top, const XColor4ub* bottom)
{
    if (m_sprites == nullptr)
        return E_FAIL;
    XMultiPageSpriteSet* s = m_sprites;
    const uint32_t settings =
        (top != nullptr ? kGradientTop : 0u) | (bottom != nullptr ? kGradientBottom : 0u);
    if (s->m_gradientSettings != settings)
    {
        s->m_gradientSettings = settings;
        s->m_spritesChanged = 1;
    }
    if (top != nullptr && !SameColour(s->m_topColor, *top))
    {
        s->m_topColor = *top;
        s->m_spritesChanged = 1;
    }
    if (bottom != nullptr && !SameColour(s->m_bottomColor, *bottom))
    {
        s->m_bottomColor = *bottom;
        s->m_spritesChanged = 1;
    }
    // With the shadow on and 4 glyphs the gradient starts at sprite 4, which leaves the shadow
    // sprites 0 to 3 plain. The start is taken from the glyph count at the time of this call.
    const uint32_t first = IsShadowOn() ? static_cast<uint32_t>(m_glyphs.size()) : 0u;
    if (s->m_firstGradientCharacter != first)
    {
        s->m_firstGradientCharacter = first;
        s->m_spritesChanged = 1;
    }
    XSMarkChanged(s);
    return S_OK;
}

// Works on the uniforms of the font's pages, not on the sprite set, so with a font that was not
// cloned it recolours the other texts drawn with it.
void XTextInstance::SetGradientColours(const XColor4ub* colour0, const XColor4ub* colour1)
{
    if (m_font == nullptr)
        return;
    // The pages of a cloned font share their uniforms, so there the later rounds only repeat the
    // first; the pages of a shared font may each have their own.
    for (uint32_t i = 0; i < m_font->GetPageCount(); ++i)
    {
        if (XPsMultiTexFontPage* page = m_font->GetPage(i))
        {
            SetColourUniform(page, "colour0", colour0);
            SetColourUniform(page, "colour1", colour1);
        }
    }
}
