// FM_Font: one TrueType face at one pixel size, made and owned by FM_FontManager under a font
// id. It measures and draws text as one textured quad per glyph in a primitive layer: a single
// line, or a block wrapped to the text box with hyphens and colour changes. A caller sets the
// text box and alignments (and the second colour with its request, and the clip rectangle)
// before each draw; each draw resets the vertical alignment, the request and the clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorldSystem/Ids/XID.h"
#include "XMath/XMatrixTypes.h"
#include "ui/Fonts/FM_ColourSpan.h"
#include "ui/Fonts/FM_FontTable.h"
#include "ui/Base/cIPB_String.h"

typedef struct FT_FaceRec_* FT_Face;
class FM_Glyph;
class HMetalTexture;
class XPrimitiveSystem;
struct XPrimitive;

// The converted characters of a text: 16-bit units with the converter, code points without.
using FM_WideText = std::u32string;

// Empties out, then the characters of text; the count. Null text gives 0; invalid UTF-8 in the
// standard decoding gives no characters.
uint32_t FM_ConvertText(const char* text, bool converter, FM_WideText* out);

// The wrapped lines of a block: line k covers [starts[k], starts[k + 1]); a hyphened line
// shows one more character, replaced by '-'.
struct FM_TextLines
{
    std::vector<uint32_t> starts;
    std::vector<uint8_t> hyphen;
    uint32_t Count() const { return starts.empty() ? 0 : static_cast<uint32_t>(starts.size() - 1); }
};

class FM_Font
{
public:
    static constexpr uint16_t kFontType = 9007; // the XID type of fonts
    static constexpr uint32_t kMinimumPixelSize = 4;

    FM_Font();
    virtual ~FM_Font();
    FM_Font(const FM_Font&) = delete;
    FM_Font& operator=(const FM_Font&) = delete;

    virtual void Release();
    virtual uint32_t GetTextWidth(const char* text, bool converter);
    virtual uint32_t GetTextWidth(const char32_t* text);
    virtual void DrawText(int32_t layer, int32_t sort, const char* text, const float* colour, bool converter,
                          float x, float y);
    virtual void DrawText(int32_t layer, int32_t sort, const XMatrix4f* transform, const char* text,
                          const float* colour, bool converter);
    virtual void DrawTextBlock(int32_t layer, int32_t sort, const char* text, const float* colour,
                               int32_t lineSpacing, bool converter, bool draw, float x, float y);
    virtual void DrawTextBlock(int32_t layer, int32_t sort, const XMatrix4f* transform, const char* text,
                               const float* colour, int32_t lineSpacing, bool converter, bool draw);
    virtual void DrawTextBlock(int32_t layer, int32_t sort, const XMatrix4f* transform, const char* text,
                               const float* colour, int32_t lineSpacing, bool converter,
                               const std::vector<FM_ColourSpan>& spans, bool draw);
    // This font's own image glyphs from the list under "/extra_pc/"; true when every line loaded.
    virtual bool LoadSpecialCharacters();

    // The face of the named file at the size, its fallback face and the default characters.
    bool Initialise(XID id, const char* name, uint32_t pixelSize);
    // No face: image glyphs only.
    bool InitialiseBitmapOnly(XID id, const char* name, uint32_t pixelSize);
    // New glyphs since the last call mark the manager's page for rebuilding; always true.
    bool Update();

    // The wrapped lines of text in a box width wide; each line holds at least one character.
    FM_TextLines LayOut(const FM_WideText& text, float width, bool cjk);

    float GetTextHeight() const { return textHeight; }
    bool IsInitialised() const { return m_initialised; }
    bool IsBitmapOnly() const { return bitmapOnly; }
    bool HasChanged() const { return m_changed; }
    void MarkChanged() { m_changed = true; }
    XID GetId() const { return m_id; }
    const cIPB_String& GetName() const { return m_name; }
    uint32_t GetPixelSize() const { return m_pixelSize; }
    FM_FontTable* GetTable() const { return m_pTable.get(); }
    FT_Face GetFace() const { return m_face; }
    FT_Face GetFallbackFace() const { return m_fallback; }

    // Written by callers before a draw.
    bool secondColourRequest = false;
    bool bitmapOnly = false;
    float boxLeft = 0.0f, boxTop = 0.0f, boxRight = 0.0f, boxBottom = 0.0f;
    int32_t horizontalAlignment = 0; // 0 left, 1 centre, 2 right
    int32_t verticalAlignment = 0;   // 1 centre, else top
    // Glyphs cut to the rectangle (x, y, w, h in the layer's space, y the top edge) for one draw.
    bool clip = false;
    float clipRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float secondColour[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // Set by the page rebuild: the tallest FreeType glyph of the font.
    float lineHeight = 0.0f;
    float textHeight = 0.0f;
    HMetalTexture* specialPageTexture = nullptr;

private:
    // The pen's start x of a line of the given width, per the horizontal alignment.
    float StartX(float lineWidth) const;
    // Truncates toward zero when the alignment is centre or right.
    float AlignedY(float y) const;
    void FillGlyph(XPrimitive* primitive, const FM_Glyph& glyph, float penX, float penY,
                   const float* colour, int32_t sort, const XMatrix4f& transform) const;
    // One primitive per drawable glyph of the characters, the pen moving by each advance.
    void DrawCharacters(int32_t layer, int32_t sort, const XMatrix4f& transform, const char32_t* text,
                        size_t count, const float* colour, float penX, float penY);
    void DrawGlyph(XPrimitiveSystem* primitives, int32_t layer, int32_t sort, const XMatrix4f& transform,
                   const FM_Glyph& glyph, const float* colour, float penX, float penY) const;
    void FinishDraw();

    static constexpr XMatrix4f kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    bool m_initialised = false;
    bool m_changed = true;
    XID m_id;
    cIPB_String m_name;
    uint32_t m_pixelSize = 0;
    std::unique_ptr<FM_FontTable> m_pTable;
    FT_Face m_face = nullptr;
    FT_Face m_fallback = nullptr;
};
