// XTextInstance: one placed piece of text, laid out in its descriptor's font as glyph sprites
// of a multi-page sprite set (two per glyph with the shadow on: the shadow copies first), with
// alignment, colours, a two-colour gradient and a ticker that scrolls or sways text wider than
// its box. It draws through a graph of its own: its root group holds a copy of the
// descriptor's text shape whose geometry is the sprite set. The GUI text items call the text
// operations; the records live in the manager's text pool and keep their buffers between texts.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XColor.h"
#include "XMath/XVector.h"
#include "Xrm/instances/XGraphBasedInstance.h"

class XMultiPageSpriteSet;
class XPsMultiTexFont;
class XShape;
class XTextDescriptor;

class XTextInstance : public XGraphBasedInstance
{
public:
    // Alignment bits: 0-1 vertical, 2-3 horizontal.
    static constexpr uint32_t kVerticalMask = 0x3;
    static constexpr uint32_t kHorizontalMask = 0xC;
    static constexpr uint32_t kLeft = 0x4;
    static constexpr uint32_t kRight = 0x8;
    static constexpr uint32_t kTop = 0x1;
    static constexpr uint32_t kBottom = 0x2;
    // State bit 1: the shadow is on.
    static constexpr uint8_t kStateShadow = 0x02;

    XTextInstance();
    ~XTextInstance() override;

    // Records alive, and instances initialised and not yet shut down, in the process.
    static uint32_t GetLiveCount();
    static uint32_t GetInitialisedCount();

    uint32_t GetResourceType() override { return kResourceType_Text; }
    const char* GetTypeName() override { return "XTextInstance"; }
    // Copies the descriptor's shape (and font, when the descriptor clones shaders), gives it an
    // empty sprite set and puts the root group in the listed layers. Always 0.
    HRESULT Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                       uint32_t sceneFlag) override;
    HRESULT Update(float) override { return S_OK; }
    uint8_t GetSectionId() override;
    // Moves under half a unit on every axis are ignored, except the record's very first.
    HRESULT SetPosition(const XVector3f& position, uint32_t force) override;
    HRESULT Shutdown() override;
    // The graph-based teardown, then the record is queued at the manager.
    HRESULT Destroy() override;
    uint32_t GetAlignment() const { return m_alignment; }

    // Lays the UTF-8 text out; nothing when it is the stored text and force is 0.
    HRESULT SetText(const char* text, uint32_t force);
    // The glyphs' colour (one entry for all without the shadow).
    HRESULT SetColour(const XColor4ub* colour);
    HRESULT SetShadow(bool on);
    // E_FAIL while the shadow is off.
    HRESULT SetShadowColour(const XColor4ub* colour);
    HRESULT SetAlignment(uint32_t alignment);
    // Either colour may be null: the gradient then has only the other, or none.
    HRESULT SetGradient(const XColor4ub* top, const XColor4ub* bottom);
    // The "colour0" and "colour1" uniforms of every page of the font, as floats of 0 to 1.
    void SetGradientColours(const XColor4ub* colour0, const XColor4ub* colour1);
    // The laid-out width, times the x scale, or in font units.
    float GetTextWidth();
    float GetUnscaledTextWidth();
    // Centre and half size of a laid-out glyph; E_FAIL (outputs untouched) past the last.
    HRESULT GetGlyphRect(uint32_t index, XVector2f* centre, XVector2f* halfSize) const;
    // Appends the glyphs of the text at the pen, scaled and in the colour, moving the pen; the
    // stored text and layout stay as they are until the next rebuild.
    HRESULT AppendText(const char* begin, const char* end, XVector3f* pen, const XVector2f& scale,
                       const XColor4ub& colour, uint32_t* added);
    // One frame of the ticker for text wider than the box: the next phase, or -1 when it fits.
    float ScrollText(float phase, float boxWidth);

    const XString& GetText() const { return m_text; }
    const std::vector<uint16_t>& GetGlyphCodes() const { return m_glyphs; }
    bool IsShadowOn() const { return (m_stateBits & kStateShadow) != 0; }
    bool HasClonedFont() const { return m_clonedFont; }
    XMultiPageSpriteSet* GetSpriteSet() const { return m_sprites; }
    XShape* GetShape() const { return m_shape; }
    XPsMultiTexFont* GetFont() const { return m_font; }

private:
    XTextDescriptor* GetTextDescriptor() const;
    // The instance's own copy of the font: the pages copied, sharing copies of the first
    // page's uniforms.
    void CloneFont(XPsMultiTexFont* source);
    // Lays the glyph codes out again: sprites, colours, positions and the alignment shift.
    void Rebuild();
    // The number of sprites: one per glyph, two with the shadow.
    uint32_t SpriteCount() const;

    HuxPtr<XPsMultiTexFont> m_font;
    HuxPtr<XMultiPageSpriteSet> m_sprites;
    HuxPtr<XShape> m_shape;
    std::vector<uint16_t> m_glyphs;
    XString m_text;
    uint32_t m_alignment = 0;
    bool m_clonedFont = false;
    bool m_firstPosition = true;
    uint8_t m_stateBits = 0;
    std::vector<XVector2f> m_glyphPositions;
    std::vector<XVector2f> m_glyphSizes;
};
