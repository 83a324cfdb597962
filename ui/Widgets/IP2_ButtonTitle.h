// IP2_ButtonTitle: the title buttons and tab buttons share: its text (cut at 3,071
// characters), the text id it is localised from at the next draw, its font by ID (the default
// font, whose ID is then kept, for an ID that names none) and the width the font measured.
// Held by its widget, whose flag bits say whether the title came from the localiser (bit 25)
// and whether it was localised (bit 26).
#pragma once

#include <cstdint>

#include "ui/Base/cIPB_FixedString.h"

class FM_Font;
class cIP2_2DP;

class IP2_ButtonTitle
{
public:
    // A text equal to the title changes nothing; else it is taken (each backslash-n a line
    // break with convertBreaks) and, when not empty, measured with its flag kept in bit 25.
    void Set(cIP2_2DP& item, const char* text, bool translated, bool convertBreaks);
    // The font of the ID (an ID with a zero half: the default font, whose ID is kept), then the
    // title measured again.
    void SetFontID(cIP2_2DP& item, uint32_t fontId, bool convertBreaks);
    // The font of the ID, or the default one (its ID then kept); null without either.
    FM_Font* ResolveFont();
    // Once per token (bit 26): the token's text, or the token itself, becomes the title.
    void Localise(cIP2_2DP& item, bool convertBreaks);
    // The default font's ID for a file's font ID whose index half is below 1000.
    static uint32_t FileFontID(uint32_t fontId);
    void Clear();

    cIPB_FixedString m_Title;
    cIPB_FixedString m_LocaliseTitleToken;
    uint32_t m_FontID = 0;
    FM_Font* m_pFont = nullptr;
    float m_TitleWidth = 0.0f;
};
