// The ticker of a text instance: text wider than its box sways from side to side when it is
// only a little wider, and otherwise scrolls through the box, glyphs clipped at its edges and
// wrapped round by one period.
#include "Xrm/text/XTextInstance.h"

#include "XMath/XMathFunctions.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/sprites/XMultiPageSpriteSet.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/text/XTextDescriptor.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kSwayStep = 0.02f;
constexpr float kScrollStep = 0.05f;
// The phase a scroll holds still for before the text starts moving.
constexpr float kScrollPause = 5.0f;
} // namespace

float XTextInstance::ScrollText(float phase, float boxWidth)
{
    XMultiPageSpriteSet* s = m_sprites;
    const XTextDescriptor* descriptor = GetTextDescriptor();
    const uint32_t n = static_cast<uint32_t>(m_glyphPositions.size());
    const float xScale = m_scale.x;
    if (m_glyphs.empty() || n == 0 || s == nullptr || descriptor == nullptr || xScale == 0.0f)
        return -1.0f;
    const float box = boxWidth / xScale;
    const float width =
        (m_glyphPositions[n - 1].x - m_glyphPositions[0].x) + m_glyphSizes[0].x + m_glyphSizes[n - 1].x;
    if (width <= box)
        return -1.0f;

    const uint32_t m = IsShadowOn() ? 2 * n : n;
    uint8_t* enables = XrmResizeArray<uint8_t>(s->m_enable, m, 1);
    XCoord3f* positions = XrmResizeArray<XCoord3f>(s->m_position, m, XCoord3f{0.0f, 0.0f, 0.0f});
    XVector2f* sizes = XrmResizeArray<XVector2f>(s->m_size, m, XVector2f{0.0f, 0.0f});
    XSMarkChanged(s);
    if (enables == nullptr || positions == nullptr || sizes == nullptr)
        return phase;

    // The box's edges and the text's resting place, by the horizontal alignment: a text that
    // lays out left-aligned with both bits set still scrolls as right-aligned.
    float left = -box / 2.0f;
    float right = box / 2.0f;
    float base = 0.0f;
    const uint32_t horizontal = m_alignment & kHorizontalMask;
    if (horizontal == kLeft)
    {
        left = 0.0f;
        right = box;
        base = -box / 4.0f;
    }
    else if (horizontal != 0)
    {
        left = -box;
        right = 0.0f;
        base = box / 4.0f;
    }
    const float period = width + 2.0f * xScale;
    const float overflow = period - box;

    float offset = 0.0f;
    if (width < box + 4.0f * xScale)
    {
        offset = base + 0.5f * overflow * XMath::Cos(phase);
        phase += kSwayStep;
        if (phase >= kTwoPi)
            phase -= kTwoPi;
    }
    else
    {
        offset = base + 0.5f * overflow;
        if (phase > kScrollPause)
            offset -= phase - kScrollPause;
        phase += kScrollStep;
        if (phase >= period + kScrollPause)
            phase -= period;
    }

    for (uint32_t i = 0; i < n; ++i)
    {
        float x = offset + m_glyphPositions[i].x;
        const float y = m_glyphPositions[i].y;
        const float half = m_glyphSizes[i].x;
        float l = x - half;
        float r = x + half;
        if (r < left)
        {
            x += period;
            l += period;
            r += period;
        }
        else if (l > right)
        {
            x -= period;
            l -= period;
            r -= period;
        }
        if (l > right || r <= left)
        {
            enables[i] = 0;
            continue;
        }
        enables[i] = 1;
        // A glyph across an edge shows only its part inside the box.
        if (l < left)
        {
            const float inside = (r - left) / 2.0f;
            sizes[i].x = inside;
            x = left + inside;
        }
        else if (r > right)
        {
            const float inside = (right - l) / 2.0f;
            sizes[i].x = inside;
            x = right - inside;
        }
        else
        {
            sizes[i].x = half;
        }
        positions[i].x = x;
        positions[i].y = y;
    }

    if (IsShadowOn())
    {
        // The glyphs follow what was worked out; the shadow copies sit beside them.
        for (uint32_t i = 0; i < n; ++i)
        {
            sizes[n + i] = sizes[i];
            positions[n + i] = positions[i];
            enables[n + i] = enables[i];
            positions[i] = {positions[i].x + descriptor->GetShadowX(),
                            positions[i].y + descriptor->GetShadowY(), 0.0f};
        }
    }
    return phase;
}
