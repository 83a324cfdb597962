// XTextDescriptor: the descriptor of a text resource, one font set-up of a bundle: the group
// and shape that draw glyphs (the shape's shader is the font), the character map from code
// points to glyphs, the shadow offset, the glyph and shadow colours and the render options.
// It measures strings in the font and counts how much of a string fits a width; the GUI text
// items ask it, and its instances lay their text out with its map and kerning. Instances come
// from the manager's text pool.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XMath/XColor.h"
#include "Xrm/descriptors/XPooledResourceDescriptor.h"
#include "Xrm/text/XTextCharacterMap.h"
#include "Xrm/text/XTextKerning.h"

extern const CLSID CLSID_XTextDescriptor;

class HuxArray;
class XAttribute;
class XPsMultiTexFont;
class XShape;

class XTextDescriptor : public XPooledResourceDescriptor
{
public:
    static constexpr uint32_t kTextDescVersion = 1;
    // Flags: bits 0, 1 and 4 the render options; bit 9 new instances have their shadow on;
    // bit 10 their sprite sets get render hints 1.
    static constexpr uint16_t kFlagDepthWrite = 0x0001;
    static constexpr uint16_t kFlagDepthTest = 0x0002;
    static constexpr uint16_t kFlagAdditiveBlend = 0x0010;
    static constexpr uint16_t kFlagShadow = 0x0200;
    static constexpr uint16_t kFlagRenderHints = 0x0400;
    // Glyph numbers from here on take no width in the wide-text fitting.
    static constexpr uint16_t kFirstWidthlessGlyph = 0xF000;

    static HuxClass* GetStaticClass();
    static IXUnknown* Factory();
    // Text descriptors alive in the process.
    static uint32_t GetLiveCount();
    // A colour as the stream holds it: r, g, b, a from the most significant byte.
    static uint32_t PackColour(const XColor4ub& colour);
    static XColor4ub UnpackColour(uint32_t value);

    HRESULT Write(IXObjectOutputStream* stream) override;
    // A character map longer than the stream is read as far as the stream goes.
    HRESULT Read(IXObjectInputStream* stream) override;
    // Takes the flags of a loaded text; the shape becomes the group's first child and the font
    // the shape's shader. E_FAIL for another kind.
    HRESULT LoadFrom(IXBaseResourceDescriptor* prototype) override;
    uint32_t GetResourceType() override { return kResourceType_Text; }
    const char* GetTypeName() override { return "Text"; }
    // E_FAIL when already loaded.
    HRESULT Load() override;
    HRESULT Initialise() override { return IsLoaded() != 0 ? S_OK : E_FAIL; }
    HRESULT Unload() override;
    HRESULT CreateInstance(IXResourceInstance** instance, const char* sceneList, uint32_t sceneFlag) override;
    HRESULT ReleaseInstance(IXResourceInstance* instance) override;
    // The renderer offers no graph preparation yet: with none, there is nothing to hand over.
    void PrepareGraph() override {}

    // Widths in font units: kerning and advance of each character (end null: to the zero).
    float MeasureText(const char* begin, const char* end);
    float MeasureWideText(const char16_t* begin, const char16_t* end);
    // How many characters (or their bytes) of the text fit the width with glyphs of that size.
    uint32_t CountFittingChars(const char* text, float width, float size);
    uint32_t CountFittingWideChars(const char16_t* text, float width, float size);
    uint32_t CountFittingBytes(const char* text, float width, float size);
    // Each applies its state to every page of the font and records it in Flags.
    HRESULT SetDepthWrite(bool on);
    HRESULT SetDepthTest(bool on);
    HRESULT SetAdditiveBlend(bool on);
    // The character map again from the font.
    HRESULT BuildCharacterMap();

    // The glyph of a character ('?', else 0, when the font lacks it).
    uint16_t GlyphOf(uint32_t code) const { return m_characterMap.GlyphOf(code); }
    // The font's kerning pairs, built again when its records changed.
    const XTextKerning& GetKerning();
    XPsMultiTexFont* GetTextFont() const;
    XShape* GetTextShape() const;
    IXSerializable* GetTextGroup() const { return m_textGroup; }
    const XTextCharacterMap& GetCharacterMap() const { return m_characterMap; }
    XTextCharacterMap& GetCharacterMap() { return m_characterMap; }
    uint32_t GetNumChars() const { return m_characterMap.GetCount(); }
    float GetShadowX() const { return m_shadowX; }
    float GetShadowY() const { return m_shadowY; }
    const XColor4ub& GetForegroundColour() const { return m_foregroundColour; }
    const XColor4ub& GetBackgroundColour() const { return m_backgroundColour; }
    uint16_t GetFlags() const { return m_flags; }
    bool GetCloneShaders() const { return m_cloneShaders; }
    uint32_t GetTextDescVersion() const { return m_textDescVersion; }

    // What the bundler sets before it writes a text.
    void SetTextGraph(IXSerializable* group, IXSerializable* shape, IXSerializable* font);
    void SetShadow(float x, float y);
    void SetColours(const XColor4ub& foreground, const XColor4ub& background);
    void SetFlags(uint16_t flags) { m_flags = flags; }
    void SetCloneShaders(bool clone) { m_cloneShaders = clone; }

protected:
    friend class XBaseResourceDescriptor;
    XTextDescriptor();
    ~XTextDescriptor() override;

private:
    // Puts the attribute on every page of the font and sets or clears the flag bit.
    HRESULT SetOption(uint16_t bit, bool on, XAttribute* attribute);
    // Counts what fits: the characters, or their bytes.
    uint32_t CountFitting(const char* text, float width, float size, bool bytes);
    // The second size value of glyph 0 of page 0, which font sizes are measured against.
    float ReferenceHeight() const;

    HuxPtr<IXSerializable> m_textGroup;
    HuxPtr<IXSerializable> m_textFont;
    HuxPtr<IXSerializable> m_textShape;
    float m_shadowX = 0.1f;
    float m_shadowY = -0.1f;
    XColor4ub m_foregroundColour = {255, 255, 255, 255};
    XColor4ub m_backgroundColour = {0, 0, 0, 255};
    uint16_t m_flags = 0;
    XTextCharacterMap m_characterMap;
    bool m_cloneShaders = false;
    uint32_t m_textDescVersion = kTextDescVersion;
    // The font records the kerning table was built from, held so a change shows as a new array.
    HuxArray* m_kerningSource = nullptr;
    XTextKerning m_kerning;
};
