/*
 * Keeps one font's glyphs in an array indexed by character code and fills a slot when its code is
 * first asked for. The slots own the glyphs, while the list borrows the same pointers in the order
 * they were stored, so the two must change together. GetGlyph tries the special font's table, then
 * its own slot, then rasterises. Until Initialise has run, lookups and makers answer null.
 */
#include "ui/Fonts/FM_FontTable.h"

#include <algorithm>

#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Fonts/FM_Glyph.h"
#include "ui/Base/cIPB_Log.h"

namespace
{
// Space and the pound sign, the small and capital letters, the digits, then the punctuation.
std::vector<uint16_t> DefaultCharacters()
{
    std::vector<uint16_t> codes = {0x20, 0xA3};
    for (uint16_t c = 'a'; c <= 'z'; ++c)
        codes.push_back(c);
    for (uint16_t c = 'A'; c <= 'Z'; ++c)
        codes.push_back(c);
    for (uint16_t c = '0'; c <= '9'; ++c)
        codes.push_back(c);
    // These 31 marks bring the total to 95, after the 2, 26, 26 and 10 codes above.
    for (char c : std::string_view("|\\/?#~@';:[]{}!\"$%^&*()_+=-<>,."))
        codes.push_back(static_cast<uint16_t>(c));
    return codes;
}

// Never null, so the result can go straight to a %s.
const char* NameOf(const FM_Font* font)
{
    const char* name = font != nullptr ? font->GetName().GetString() : nullptr;
    return name != nullptr ? name : "";
}
} // namespace

FM_FontTable::FM_FontTable() : m_slots(new FM_Glyph* [kSlotCount]()) {}

FM_FontTable::~FM_FontTable()
{
    FM_FontTable::Release();
}

void FM_FontTable::Release()
{
    // Slots are filled only while the table is initialised, so otherwise there is nothing to
    // delete.
    if (m_initialised)
    {
        for (uint32_t c = 0; c < kSlotCount; ++c)
        {
            delete m_slots[c];
            m_slots[c] = nullptr;
        }
    }
    m_list.clear();
    m_retired.clear();
    m_initialised = false;
}

bool FM_FontTable::Initialise(FM_Font* font)
{
    // A second call changes nothing, even with another font; Release has to come first.
    if (m_initialised)
        return true;
    m_pFont = font;
    // Set before the preload, because FindOwnGlyph and MakeGlyph answer null on a table that is
    // not initialised.
    m_initialised = true;
    if (font != nullptr && !font->IsBitmapOnly())
        PreloadDefaultCharacters();
    return true;
}

// The slot takes ownership and must be empty, or its earlier glyph would be lost while still
// listed. A null glyph leaves the slot empty, so the next lookup tries again.
FM_Glyph* FM_FontTable::Store(uint16_t code, FM_Glyph* glyph)
{
    if (glyph == nullptr)
        return nullptr;
    m_slots[code] = glyph;
    m_list.push_back(glyph);
    return glyph;
}

FM_Glyph* FM_FontTable::GetGlyph(uint32_t code)
{
    if (!m_initialised)
        return nullptr;
    // Higher bits are dropped: 0x10041 looks up slot 0x0041.
    const uint16_t slot = static_cast<uint16_t>(code);
    FM_Font* special = FM_FontManager::GetInstance()->GetSpecialFont();
    if (special != nullptr && special->GetTable() != nullptr)
    {
        if (FM_Glyph* glyph = special->GetTable()->FindOwnGlyph(slot))
            return glyph;
    }
    if (m_slots[slot] != nullptr)
        return m_slots[slot];
    return Store(slot, MakeGlyph(slot));
}

FM_Glyph* FM_FontTable::MakeOwnGlyph(uint16_t slot)
{
    if (m_pFont == nullptr || m_pFont->IsBitmapOnly())
        return nullptr;
    return Store(slot, MakeGlyph(slot));
}

FM_Glyph* FM_FontTable::MakeGlyph(uint32_t code)
{
    if (!m_initialised)
        return nullptr;
    auto glyph = std::make_unique<FM_Glyph>();
    if (!glyph->Initialise(m_pFont, static_cast<uint16_t>(code)))
    {
        cIPB_LogWarning("FM_Glyph::__MakeGlyph --> Problem Initialising Glyph for Font[%s] unicode [%x]",
                        NameOf(m_pFont), code & 0xFFFFu);
        return nullptr;
    }
    return glyph.release();
}

FM_Glyph* FM_FontTable::MakeGlyphFromImage(uint32_t code, const XImage* image)
{
    if (!m_initialised)
        return nullptr;
    const uint16_t slot = static_cast<uint16_t>(code);
    // The records of this frame point into the glyph that holds the code (its texture and
    // rectangle are read when the layer is flushed): that object takes the new image, so what
    // they point at stays alive and reads the new glyph.
    std::unique_ptr<FM_Glyph> glyph;
    if (FM_Glyph* old = m_slots[slot])
    {
        auto at = std::find(m_list.begin(), m_list.end(), old);
        if (at != m_list.end())
            m_list.erase(at);
        m_slots[slot] = nullptr;
        // Clears the contents but keeps the address that the records hold.
        old->Release();
        glyph.reset(old);
    }
    else
    {
        glyph = std::make_unique<FM_Glyph>();
    }
    if (!glyph->InitialiseFromImage(m_pFont, slot, image))
    {
        cIPB_LogWarning("FM_Glyph::__MakeGlyph --> Problem making glyph for unicode [%x] from XImage", slot);
        // Released, with no texture: a record that still points at it draws nothing.
        glyph->Release();
        m_retired.push_back(std::move(glyph));
        return nullptr;
    }
    // The glyph joins the end of the list even when it replaces an earlier one, so its packing
    // order changes.
    return Store(slot, glyph.release());
}

void FM_FontTable::PreloadDefaultCharacters()
{
    static const std::vector<uint16_t> codes = DefaultCharacters();
    for (uint16_t code : codes)
        FindOwnGlyph(code);
}
