/*
 * Turns text into glyph quads for a primitive layer and manages the FreeType faces behind them. A
 * draw converts the bytes to wide characters, measures them when the alignment needs it, places
 * the pen around the centre of the text box, then fills one record per drawable glyph from the
 * font's table. An Initialise call has to succeed first, since the table it makes is what
 * measuring and drawing read. Box, alignment, second colour and clip are fields the caller sets
 * beforehand, so one font carries that state from call to call.
 */
#include "ui/Fonts/FM_Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "XBase/HuxStringHelpers.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Fonts/FM_FontFile.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Fonts/FM_Glyph.h"
#include "ui/Base/cIPB_Log.h"

namespace
{
constexpr const char* kFallbackName = "Qyv_fallback";
constexpr uint32_t kGlyphFlags = kPrimitiveFlag_Indirect | kPrimitiveFlag_Matrix;
// A second-colour glyph carries the scissor bit too; its scissor rectangle is its own quad, so
// a rectangle left in the record by an earlier clipped draw never cuts it.
constexpr uint32_t kSecondColourFlags = kGlyphFlags | kPrimitiveFlag_Scissor;
constexpr float kClipMargin = 1.0f;

// Points are row vectors here: the offset sits in the fourth row, where ClipToQuad reads it as
// m[3][0] and m[3][1].
XMatrix4f Translation(float x, float y)
{
    XMatrix4f m = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, 0, 1}}};
    return m;
}

// The scissor is applied in the layer's space, after the record's own matrix: the quad's
// corners through the matrix, as a rectangle whose y is its top edge, with a pixel to spare on
// every side. The flush snaps a scissor to whole pixels otherwise than it snaps a quad's
// corners (its top lands a row higher), so a rectangle of the quad's own size loses the
// quad's last row; only the quad is drawn, so the margin shows nothing more.
void ClipToQuad(XPrimitive* p)
{
    // With an identity matrix, a quad at (10, 20) of 8 x 12 spans x 10 to 18 and y 8 to 20, so the
    // scissor becomes x 9, y 21, width 10, height 14.
    const XMatrix4f& m = p->matrix;
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    for (int corner = 0; corner < 4; ++corner)
    {
        // Bit 0 of the corner picks the right side and bit 1 the lower one; y grows upwards, so
        // the height is subtracted. All four corners are needed because the matrix may rotate or
        // mirror the quad.
        const float x = p->x + ((corner & 1) != 0 ? p->width : 0.0f);
        const float y = p->y - ((corner & 2) != 0 ? p->height : 0.0f);
        const float tx = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
        const float ty = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
        left = corner == 0 ? tx : std::min(left, tx);
        right = corner == 0 ? tx : std::max(right, tx);
        bottom = corner == 0 ? ty : std::min(bottom, ty);
        top = corner == 0 ? ty : std::max(top, ty);
    }
    p->scissorX = left - kClipMargin;
    p->scissorY = top + kClipMargin;
    p->scissorWidth = right - left + 2.0f * kClipMargin;
    p->scissorHeight = top - bottom + 2.0f * kClipMargin;
}

bool IsBreak(char32_t c)
{
    return c == 10 || c == 13;
}

// Standard UTF-8 into code points; false on a malformed or overlong sequence.
bool DecodeUtf8(const unsigned char* s, FM_WideText* out)
{
    // Bytes E2 82 AC, for example, start with code 2 and two bytes to follow, then give 0x82 and
    // finally 0x20AC.
    while (*s != 0)
    {
        const unsigned char lead = *s;
        uint32_t count = 0;
        char32_t code = 0;
        if (lead < 0x80)
            code = lead;
        else if ((lead & 0xE0) == 0xC0)
            count = 1, code = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            count = 2, code = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            count = 3, code = lead & 0x07;
        else
            return false;
        ++s;
        for (uint32_t i = 0; i < count; ++i, ++s)
        {
            // The terminating zero fails this test too, so a sequence cut short by the end of the
            // string is refused before anything past it is read.
            if ((*s & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (*s & 0x3F);
        }
        // The least code point that needs 0, 1, 2 or 3 following bytes. C0 80 decodes to 0, which
        // is under 0x80, and is refused as overlong.
        static const char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[count] || code > 0x10FFFF)
            return false;
        out->push_back(code);
    }
    return true;
}
} // namespace

uint32_t FM_ConvertText(const char* text, bool converter, FM_WideText* out)
{
    out->clear();
    if (text == nullptr)
        return 0;
    if (converter)
    {
        // No more 16-bit units than bytes, and one for the end.
        const size_t bytes = std::strlen(text);
        std::vector<uint16_t> units(bytes + 1);
        HuxUtf8ToUtf16(text, units.data());
        out->reserve(bytes);
        for (const uint16_t* u = units.data(); *u != 0; ++u)
            out->push_back(*u);
    }
    else if (!DecodeUtf8(reinterpret_cast<const unsigned char*>(text), out))
    {
        // The decoder may have appended characters before it met the bad byte; they are dropped so
        // that a text is converted whole or not at all.
        out->clear();
    }
    return static_cast<uint32_t>(out->size());
}

FM_Font::FM_Font()
{
    // The members already have their initial values, so no face is freed here. The qualified name
    // states that this class's own version runs, as virtual dispatch does not reach a derived
    // class during construction or destruction.
    FM_Font::Release();
}

FM_Font::~FM_Font()
{
    FM_Font::Release();
}

void FM_Font::Release()
{
    // The faces belong to the manager's FreeType library and have to be freed while it still
    // exists. Nulling them afterwards lets Release run again, as it does when the destructor
    // follows an explicit call.
    if (m_face != nullptr)
        FT_Done_Face(m_face);
    if (m_fallback != nullptr)
        FT_Done_Face(m_fallback);
    m_face = nullptr;
    m_fallback = nullptr;
    m_pTable.reset();
    m_pixelSize = 0;
    boxLeft = boxTop = boxRight = boxBottom = 0.0f;
    horizontalAlignment = 0;
    verticalAlignment = 0;
    lineHeight = 0.0f;
    textHeight = 0.0f;
    m_initialised = false;
    // Left raised so that the first Update after the next initialisation fills the table and marks
    // the page.
    m_changed = true;
}

bool FM_Font::Initialise(XID id, const char* name, uint32_t pixelSize)
{
    // An initialised font keeps its first id, name and size: a second call reports success without
    // looking at its arguments. Release has to come first to change them.
    if (m_initialised)
        return true;
    if (id.GetType() == 0 || id.GetIndex() == 0 || name == nullptr || pixelSize < kMinimumPixelSize)
        return false;
    m_name.Set(name);
    m_pixelSize = pixelSize;
    m_id = id;
    FT_Library library = FM_FontManager::GetInstance()->GetLibrary();
    // FreeType reads a memory face from the caller's buffer without copying it, so the file's
    // contents must stay in place until the face is freed in Release.
    const FM_FontFile& file = FM_GetFontFile(name);
    if (library == nullptr || file.size == 0 ||
        FT_New_Memory_Face(library, file.contents.data(), file.size, 0, &m_face) != 0)
    {
        // Nothing was opened, so the pointer must be null or Release would hand it to
        // FT_Done_Face.
        m_face = nullptr;
        cIPB_LogError("FM_Font :: Initialise --> Error Creating Freetype Face for [%s][%d]", name, pixelSize);
        return false;
    }
    if (FT_Set_Pixel_Sizes(m_face, 0, pixelSize) != 0)
    {
        cIPB_LogError("FM_Font :: Initialise --> Error Setting Pointsize to Face --> [%s][%d]", name, pixelSize);
        return false;
    }
    // The fallback face is optional: if its file is empty or cannot be opened, the font still
    // initialises with m_fallback null.
    const FM_FontFile& fallback = FM_GetFontFile(kFallbackName);
    if (fallback.size != 0 &&
        FT_New_Memory_Face(library, fallback.contents.data(), fallback.size, 0, &m_fallback) == 0)
        FT_Set_Pixel_Sizes(m_fallback, 0, pixelSize);
    else
        m_fallback = nullptr;
    // The table is given the font itself, so name, size and both faces are set before this point.
    m_pTable = std::make_unique<FM_FontTable>();
    if (!m_pTable->Initialise(this))
    {
        cIPB_LogError("FM_Font :: Initialise --> Problem Creating the font table --> [%s][%d]", name, pixelSize);
        Release();
        return false;
    }
    m_initialised = true;
    return true;
}

bool FM_Font::InitialiseBitmapOnly(XID id, const char* name, uint32_t pixelSize)
{
    if (m_initialised)
        return true;
    if (id.GetType() == 0 || id.GetIndex() == 0 || name == nullptr || pixelSize < kMinimumPixelSize)
        return false;
    m_name.Set(name);
    m_pixelSize = pixelSize;
    m_id = id;
    // Set before the table is given the font, so it can already be read there. Both faces stay
    // null on this path.
    bitmapOnly = true;
    m_pTable = std::make_unique<FM_FontTable>();
    if (!m_pTable->Initialise(this))
    {
        cIPB_LogError("FM_Font :: Initialise --> Problem Creating the font table --> [%s][%d]", name, pixelSize);
        Release();
        return false;
    }
    m_initialised = true;
    return true;
}

bool FM_Font::Update()
{
    // A change noted before initialisation is not lost: the flag stays up until the first call
    // after it. Clearing it last makes the table update and the marking run once per batch of
    // changes.
    if (m_initialised && m_changed)
    {
        m_pTable->Update();
        FM_FontManager::GetInstance()->MarkDirty();
        m_changed = false;
    }
    return true;
}

uint32_t FM_Font::GetTextWidth(const char* text, bool converter)
{
    if (text == nullptr || *text == '\0')
        return 0;
    FM_WideText wide;
    if (FM_ConvertText(text, converter, &wide) == 0)
        return 0;
    return GetTextWidth(wide.c_str());
}

uint32_t FM_Font::GetTextWidth(const char32_t* text)
{
    if (text == nullptr || !m_pTable)
        return 0;
    uint32_t width = 0;
    for (const char32_t* c = text; *c != 0; ++c)
    {
        // Each advance loses its fraction before it is added: two of 7.75 measure 14, while
        // drawing moves the pen by 15.5. The step through a signed integer keeps a negative
        // advance defined; the unsigned sum then wraps and so subtracts it. Characters without a
        // glyph add nothing.
        if (const FM_Glyph* glyph = m_pTable->GetGlyph(*c))
            width += static_cast<uint32_t>(static_cast<int64_t>(glyph->advance));
    }
    return width;
}

float FM_Font::StartX(float lineWidth) const
{
    // x 0 is the middle of the box. In a box 200 wide, a line of 51 starts at -25 when centred
    // (-25.5 truncated), at 49 when right aligned and at -100 when left aligned.
    const float w = boxRight - boxLeft;
    if (horizontalAlignment == 1)
        return std::trunc(-lineWidth / 2.0f);
    if (horizontalAlignment == 2)
        return std::trunc(w / 2.0f - lineWidth);
    return -w / 2.0f;
}

float FM_Font::AlignedY(float y) const
{
    // The horizontal alignment decides this, not the vertical one: -12.5 becomes -12 for centred
    // or right-aligned text and stays -12.5 for left-aligned text.
    return horizontalAlignment == 1 || horizontalAlignment == 2 ? std::trunc(y) : y;
}

void FM_Font::FillGlyph(XPrimitive* p, const FM_Glyph& glyph, float penX, float penY, const float* colour,
                        int32_t sort, const XMatrix4f& transform) const
{
    // The record keeps the address of the glyph's texture field rather than its value, so the
    // glyph has to stay where it is until the record has been drawn.
    p->type = static_cast<uint32_t>(glyph.kind);
    // The page texture and rectangle the glyph holds when the frame is drawn.
    p->textureRef0 = const_cast<HMetalTexture**>(&glyph.texture);
    p->uvSource = glyph.rect;
    p->x = penX + glyph.xOffset;
    p->y = penY + glyph.yOffset;
    p->width = glyph.width;
    p->height = glyph.height;
    const float* corners = secondColourRequest ? secondColour : colour;
    XPrimitiveSystem::SetColours(p, 0, corners);
    p->key = sort;
    p->matrix = transform;
    p->flags = kGlyphFlags;
    // The second colour takes precedence over the caller's clip, as a record has a single scissor
    // rectangle. ClipToQuad reads the position, size and matrix from the record, so it can run
    // only after they are filled in.
    if (secondColourRequest)
    {
        p->flags = kSecondColourFlags;
        ClipToQuad(p);
    }
    else if (clip)
    {
        p->flags |= kPrimitiveFlag_Scissor;
        p->scissorX = clipRect[0];
        p->scissorY = clipRect[1];
        p->scissorWidth = clipRect[2];
        p->scissorHeight = clipRect[3];
    }
}

void FM_Font::DrawCharacters(int32_t layer, int32_t sort, const XMatrix4f& transform, const char32_t* text,
                             size_t count, const float* colour, float penX, float penY)
{
    XPrimitiveSystem* primitives = FM_FontManager::GetInstance()->GetPrimitiveSystem();
    // The pen is a copy, so the caller's position does not change. Line breaks and characters
    // without a glyph neither draw nor move it.
    for (size_t i = 0; i < count; ++i)
    {
        if (IsBreak(text[i]))
            continue;
        const FM_Glyph* glyph = m_pTable->GetGlyph(text[i]);
        if (glyph == nullptr)
            continue;
        DrawGlyph(primitives, layer, sort, transform, *glyph, colour, penX, penY);
        penX += glyph->advance;
    }
}

void FM_Font::DrawGlyph(XPrimitiveSystem* primitives, int32_t layer, int32_t sort, const XMatrix4f& transform,
                        const FM_Glyph& glyph, const float* colour, float penX, float penY) const
{
    // A full layer gives no record; the caller's pen moves on all the same.
    if (glyph.leftOut || primitives == nullptr)
        return;
    if (XPrimitive* p = primitives->NewPrimitive(static_cast<uint32_t>(layer), 0))
        FillGlyph(p, glyph, penX, penY, colour, sort, transform);
}

void FM_Font::FinishDraw()
{
    // The box, the horizontal alignment and the second colour itself are kept for the next draw.
    verticalAlignment = 0;
    secondColourRequest = false;
    clip = false;
}

void FM_Font::DrawText(int32_t layer, int32_t sort, const char* text, const float* colour, bool converter, float x,
                       float y)
{
    const XMatrix4f transform = Translation(x, y);
    DrawText(layer, sort, &transform, text, colour, converter);
}

void FM_Font::DrawText(int32_t layer, int32_t sort, const XMatrix4f* transform, const char* text,
                       const float* colour, bool converter)
{
    FM_WideText wide;
    if (!m_pTable || FM_ConvertText(text, converter, &wide) == 0)
    {
        // A clip is for one draw: it never reaches the next caller's text.
        clip = false;
        return;
    }
    const float h = boxBottom - boxTop;
    // Left-aligned text starts at the box edge whatever its width, so the measuring pass is
    // skipped.
    const float penX = StartX(horizontalAlignment == 0 ? 0.0f : static_cast<float>(GetTextWidth(wide.c_str())));
    float penY = AlignedY(-h / 2.0f);
    // For a box 40 high and a lineHeight of 20, the pen starts at -20, and centring moves it to
    // -10. The box height cancels out, leaving minus half the line height, apart from what
    // AlignedY truncated.
    if (verticalAlignment == 1)
        penY += h / 2.0f - lineHeight / 2.0f;
    DrawCharacters(layer, sort, transform != nullptr ? *transform : kIdentity, wide.c_str(), wide.size(),
                   colour, penX, penY);
    FinishDraw();
}

void FM_Font::DrawTextBlock(int32_t layer, int32_t sort, const char* text, const float* colour,
                            int32_t lineSpacing, bool converter, bool draw, float x, float y)
{
    if (text == nullptr)
        return;
    const XMatrix4f transform = Translation(x, y);
    DrawTextBlock(layer, sort, &transform, text, colour, lineSpacing, converter, draw);
}

void FM_Font::DrawTextBlock(int32_t layer, int32_t sort, const XMatrix4f* transform, const char* text,
                            const float* colour, int32_t lineSpacing, bool converter, bool draw)
{
    if (text == nullptr)
        return;
    // The empty span list means no colour changes, so the block is drawn in the one colour given.
    DrawTextBlock(layer, sort, transform, text, colour, lineSpacing, converter, {}, draw);
}
