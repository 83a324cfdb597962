// FM_FontTable: the glyphs of one font, one slot per 16-bit character code, and the order they
// were made in (the order the page packs them). Owned by its FM_Font. Every lookup asks the
// special font first, so a special character replaces its code in every font.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class FM_Font;
class FM_Glyph;
class XImage;

class FM_FontTable
{
public:
    static constexpr uint32_t kSlotCount = 65536;

    FM_FontTable();
    virtual ~FM_FontTable();
    // Every glyph destroyed, the list emptied, not initialised.
    virtual void Release();

    // Belongs to the font from now on; preloads the default characters unless it is bitmap-only.
    bool Initialise(FM_Font* font);
    // The special font's glyph of the code, else this table's (made now when missing), or null.
    FM_Glyph* GetGlyph(uint32_t code);
    // This table's glyph of the code, made now when missing and the font has a face. Every
    // glyph drawn passes here, for the special font's table first: the held glyph is answered
    // inline.
    FM_Glyph* FindOwnGlyph(uint32_t code)
    {
        if (!m_initialised)
            return nullptr;
        FM_Glyph* held = m_slots[code & 0xFFFFu];
        return held != nullptr ? held : MakeOwnGlyph(static_cast<uint16_t>(code));
    }
    // A newly rasterised glyph, not stored; null (with a warning) when it cannot be made.
    FM_Glyph* MakeGlyph(uint32_t code);
    // The glyph of the code made from the image, replacing any earlier one.
    FM_Glyph* MakeGlyphFromImage(uint32_t code, const XImage* image);
    // The 95 characters ordinary text needs, made up front so it needs no rebuild later.
    void PreloadDefaultCharacters();
    bool Update() { return true; }

    bool IsInitialised() const { return m_initialised; }
    const std::vector<FM_Glyph*>& GetGlyphs() const { return m_list; }
    FM_Glyph* GetSlot(uint32_t code) const { return m_slots[code & 0xFFFFu]; }

private:
    FM_Glyph* Store(uint16_t code, FM_Glyph* glyph);
    // The missing glyph of an empty slot, made and stored unless the font is bitmap-only.
    FM_Glyph* MakeOwnGlyph(uint16_t slot);

    bool m_initialised = false;
    std::vector<FM_Glyph*> m_list;
    std::unique_ptr<FM_Glyph*[]> m_slots;
    // Glyphs an image failed to replace, kept for the records still pointing at them.
    std::vector<std::unique_ptr<FM_Glyph>> m_retired;
    FM_Font* m_pFont = nullptr;
};
