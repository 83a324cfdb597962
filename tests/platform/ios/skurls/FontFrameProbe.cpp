/*
 * Waits for the game shell to be ready, then takes one snapshot of the font manager and preloads a
 * range of letters. Later frames only watch whether those glyphs, and the default font's 'a', have
 * been given a place in a page. The seen flag switches between the two phases.
 */
#include "FontFrameProbe.h"

#include <vector>

#include "Skurls/App/GameShell.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Fonts/FM_Glyph.h"

void StartupTest::FontFrameProbe::OnDisplayFrame(uint32_t frame)
{
    FM_FontManager* manager = FM_FontManager::GetInstance();
    if (seen)
    {
        FM_Font* first = manager->GetFont(XID(FM_Font::kFontType, 1000));
        const FM_Glyph* be = first != nullptr ? first->GetTable()->GetSlot(preloadFirst + 1) : nullptr;
        // With the snapshot on frame 10, frame 11 is passed over and frame 12 is the first that
        // can count. Once set, the flag stays set.
        if (frame > m_seenAt + 1 && be != nullptr && be->pageNode != nullptr)
            preloadPacked = true;
        if (FM_Font* font = manager->GetDefaultFont(); font != nullptr && !pagePacked)
        {
            const FM_Glyph* a = font->GetTable()->GetSlot('a');
            pagePacked = a != nullptr && a->pageNode != nullptr && a->texture == manager->GetMainPage();
            mainPage = manager->GetMainPage() != nullptr;
        }
        return;
    }
    if (!GameShell::Process().IsReady())
        return;
    seen = true;
    m_seenAt = frame;
    for (FM_Font* font : manager->GetFonts())
        fonts += font->IsBitmapOnly() ? 0 : 1;
    if (FM_Font* special = manager->GetSpecialFont())
    {
        specialFont = special->GetId() == XID(FM_Font::kFontType, FM_FontManager::kSpecialFontId);
        specialGlyphs = static_cast<uint32_t>(special->GetTable()->GetGlyphs().size());
    }
    if (FM_Font* blitz = manager->FindFont("Blitzkrieg NF", 24))
        blitzkrieg24 = blitz->GetId().GetIndex();
    if (FM_Font* font = manager->GetDefaultFont())
    {
        defaultFontId = font->GetId().GetIndex();
    }
    std::vector<uint16_t> letters;
    // The 32-bit counter lets the inclusive loop end even when the last letter is 0xFFFF. The
    // default range 0x410 to 0x450 gives 65 letters.
    for (uint32_t c = preloadFirst; c <= preloadLast; ++c)
        letters.push_back(static_cast<uint16_t>(c));
    FM_Font* first = manager->GetFont(XID(FM_Font::kFontType, 1000));
    const bool madeBefore = first != nullptr && first->GetTable()->GetSlot(preloadFirst + 1) != nullptr;
    manager->PreloadCharacters(letters.data(), static_cast<uint32_t>(letters.size()));
    const FM_Glyph* be = first != nullptr ? first->GetTable()->GetSlot(preloadFirst + 1) : nullptr;
    // Holds only if this very call made the glyph: absent before, present now and not yet in a
    // page.
    preloadMade = !madeBefore && be != nullptr && be->pageNode == nullptr;
}
