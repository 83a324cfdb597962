#include "Skurls/Gui/Items/GuiTextItem.h"

#include <cmath>

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"

namespace Gui
{
namespace
{
constexpr Hash kLeftHash("Left");
constexpr Hash kRightHash("Right");
// Text up to this much too wide is shrunk; the spare keeps a glyph's edge off the item's.
constexpr float kFitSpare = 1.05f;
constexpr float kMaxShrink = 1.5f;
constexpr int32_t kEvent_TickerStep = 0;
} // namespace

TextItemImpl::TextItemImpl(BlobReader* reader) : BaseItemImpl(reader)
{
    if (reader == nullptr)
        return;
    reader->ReadString(&m_fontName);
    m_text.SetFromBlob(reader);
    uint8_t size = 0;
    reader->ReadBytes(&size, 1);
    m_size = float(size);
    m_colour = Colour::Read(reader);
    m_colour2 = Colour::Read(reader);
    m_shadowColour = Colour::Read(reader);
    const Hash align = reader->ReadHash();
    m_alignment = align == kLeftHash ? kAlign_Left : align == kRightHash ? kAlign_Right : kAlign_Centre;
}

TextItemImpl::~TextItemImpl() = default;

bool TextItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_TextItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash TextItemImpl::GetTypeHash() const
{
    return TypeHash(kType_TextItemImpl);
}

float TextItemImpl::DrawScale() const
{
    const float scale = m_size * m_fit;
    if (!(scale > 0.0f) || !std::isfinite(scale) || !(GetWidth() > 0.0f) || !std::isfinite(GetWidth()))
        return 0.0f;
    return scale;
}

void TextItemImpl::StepTicker()
{
    if (!m_instance || GetParent() == nullptr || m_tickerPhase == -1.0f || DrawScale() == 0.0f)
        return;
    m_tickerPhase = m_instance->TickerStep(m_tickerPhase, m_visibleWidth);
    // A text that fits again (its item grew) keeps the glyphs the last step clipped and moved
    // until it is laid out afresh.
    if (m_tickerPhase == -1.0f)
        SetFlags(kFlag_Rebuild, 0);
    Pin();
}

bool TextItemImpl::HandleEvent(BaseEventImpl* event)
{
    const int32_t kind = event->GetKind();
    if (kind != kEvent_TickerStep && kind != kEvent_Tick)
        return BaseItemImpl::HandleEvent(event);
    StepTicker();
    return true;
}

void TextItemImpl::Acquire()
{
    // The anchor and the fit are made for the width the instance was laid out at: one laid out
    // while the item had no width is laid out again once it has one.
    const bool laidOutBlind = m_instance && !(m_layoutWidth > 0.0f) && GetWidth() > 0.0f;
    if (HasAnyFlag(kFlag_Rebuild) || laidOutBlind)
    {
        SetFlags(0, kFlag_Rebuild);
        m_instance.reset();
    }
    if (!m_instance)
    {
        m_instance = GetDrawableProvider()->CreateText(m_fontName.CStr(), CurrentPass());
        if (!m_instance)
            return;
        const float width = GetWidth();
        m_layoutWidth = width;
        m_alignOffset = Affine2D::Identity();
        if (m_alignment == kAlign_Left)
        {
            m_instance->SetAlignment(IText::kAlignLeft);
            m_alignOffset.SetTranslation({-width * 0.5f, 0.0f});
        }
        else if (m_alignment == kAlign_Right)
        {
            m_instance->SetAlignment(IText::kAlignRight);
            m_alignOffset.SetTranslation({width * 0.5f, 0.0f});
        }
        else
        {
            m_instance->SetAlignment(IText::kAlignCentre);
        }
        m_instance->SetEnabled(true);
        m_instance->SetText(m_text.CStr());
        // An item without width shrinks nothing (its text is not drawn).
        const float c = width > 0.0f ? m_instance->GetUnitWidth() * m_size * kFitSpare / width : 0.0f;
        m_fit = c > 1.0f && c < kMaxShrink ? 1.0f / c : 1.0f;
        m_tickerPhase = -1.0f;
    }
    m_instance->SetShadow(HasAnyFlag(kFlag_Shadow));
    const bool blend = HasAnyFlag(kFlag_Blend);
    m_instance->SetBlend(blend ? &m_colour2 : nullptr);
    m_instance->SetColour(m_colour);
    m_instance->SetShadowColour(m_shadowColour);
    if (m_instance->HasBlendMaterial())
    {
        m_instance->SetMaterialColour("colour0", m_colour);
        m_instance->SetMaterialColour("colour1", m_colour2);
    }
}

int32_t TextItemImpl::Render(int32_t order, const Affine2D& transform)
{
    if (!HasAnyFlag(kFlag_Visible))
    {
        Release();
        return order;
    }
    Acquire();
    // A size or width of 0 would give the ticker an endless box: such a text is not drawn, and
    // an instance kept between frames is hidden until it is.
    const float scale = DrawScale();
    if (!m_instance)
        return order;
    m_instance->SetEnabled(scale != 0.0f);
    if (scale == 0.0f)
        return order;
    m_instance->Draw(CurrentPass(), order, PlaceInLayer(Affine2D::Compose(transform, m_alignOffset), scale, scale));
    m_visibleWidth = GetWidth() / scale;
    if (m_tickerPhase == -1.0f)
        m_tickerPhase = m_instance->TickerStep(0.0f, m_visibleWidth);
    if (m_tickerPhase != -1.0f)
    {
        Pin();
        // The next frame's tick moves the ticker on.
        RequestTick();
    }
    return order + 1;
}

void TextItemImpl::Release()
{
    m_instance.reset();
    BaseItemImpl::Release();
}

void TextItemImpl::SetText(const Text& text)
{
    if (m_text.Compare(text) == 0)
        return;
    m_text = text;
    SetFlags(kFlag_Rebuild, 0);
}

void TextItemImpl::SetFontSize(uint32_t size)
{
    if (float(size) == m_size)
        return;
    m_size = float(size);
    SetFlags(kFlag_Rebuild, 0);
}

void TextItemImpl::SetAlignLeft()
{
    if (m_alignment == kAlign_Left)
        return;
    m_alignment = kAlign_Left;
    SetFlags(kFlag_Rebuild, 0);
}

void TextItemImpl::SetAlignRight()
{
    if (m_alignment == kAlign_Right)
        return;
    m_alignment = kAlign_Right;
    SetFlags(kFlag_Rebuild, 0);
}

void TextItemImpl::SetColours(const Colour& colour, const Colour& second, const Colour& shadow)
{
    m_colour = colour;
    m_colour2 = second;
    m_shadowColour = shadow;
}

BaseItemImpl* TextItemImpl::Create(BlobReader* reader)
{
    return new TextItemImpl(reader);
}
} // namespace Gui
