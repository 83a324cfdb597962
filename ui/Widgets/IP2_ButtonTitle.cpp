/*
 * Keeps a button's title together with its font and measured width. Set stores and measures text,
 * and both SetFontID and Localise go through it. Set skips text it already holds, so a new font
 * has to clear the title first.
 */
#include "ui/Widgets/IP2_ButtonTitle.h"

#include <string>

#include "WorldSystem/Ids/XID.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
std::string WithBreaks(const char* text)
{
    std::string out;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // Turns a backslash and an n into one line break. Looking one character ahead stays inside
        // the string, since c[1] is at worst the terminator.
        if (c[0] == '\\' && c[1] == 'n')
        {
            out += '\n';
            ++c;
            continue;
        }
        out += *c;
    }
    return out;
}

uint32_t DefaultFontID()
{
    const FM_Font* font = FM_FontManager::GetInstance()->GetDefaultFont();
    return font != nullptr ? font->GetId().GetFull() : 0u;
}
} // namespace

FM_Font* IP2_ButtonTitle::ResolveFont()
{
    FM_FontManager* manager = FM_FontManager::GetInstance();
    FM_Font* font = nullptr;
    // Both halves of the id must be non-zero for a lookup; 0x00050000, for example, goes straight
    // to the default font.
    if ((m_FontID >> 16) != 0 && (m_FontID & 0xFFFFu) != 0)
    {
        XID id;
        id.SetFull(m_FontID);
        font = manager->GetFont(id);
    }
    if (font == nullptr)
    {
        font = manager->GetDefaultFont();
        // Stores the default's id, so the next call looks that font up directly.
        if (font != nullptr)
            m_FontID = font->GetId().GetFull();
    }
    m_pFont = font;
    return font;
}

void IP2_ButtonTitle::Set(cIP2_2DP& item, const char* text, bool translated, bool convertBreaks)
{
    if (text == nullptr)
        text = "";
    const std::string stored = convertBreaks ? WithBreaks(text) : std::string(text);
    if (m_Title == text || m_Title == stored.c_str())
        return;
    m_Title.Set(stored.c_str());
    if (m_Title.GetLength() == 0)
        return;
    if (FM_Font* font = ResolveFont())
        m_TitleWidth = static_cast<float>(font->GetTextWidth(m_Title.GetBuffer(), translated));
    item.SetFlagBits(cIP2_2DP::kFlag_Localised, translated);
}

void IP2_ButtonTitle::SetFontID(cIP2_2DP& item, uint32_t fontId, bool convertBreaks)
{
    m_FontID = fontId;
    // Set returns before resolving a font when the title is empty, so it is done here as well.
    ResolveFont();
    // The same text again is not measured: forget it first so the new font measures it.
    const std::string title = m_Title.GetBuffer();
    // title is a copy, because clearing would take the buffer's text away.
    m_Title.Clear();
    Set(item, title.c_str(), item.HasFlagBits(cIP2_2DP::kFlag_Localised), convertBreaks);
}

void IP2_ButtonTitle::Localise(cIP2_2DP& item, bool convertBreaks)
{
    // The token is translated once; the flag has to be cleared before it is looked up again.
    if (item.HasFlagBits(cIP2_2DP::kFlag_TextDone))
        return;
    if (m_LocaliseTitleToken.GetLength() > 0)
    {
        const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
        const bool hooked = system != nullptr && system->GetTextLookup() != nullptr;
        std::string text;
        bool translated = false;
        item.TranslateText(m_LocaliseTitleToken.GetBuffer(), nullptr, text, translated);
        Set(item, text.c_str(), hooked, convertBreaks);
    }
    item.SetFlagBits(cIP2_2DP::kFlag_TextDone, true);
}

uint32_t IP2_ButtonTitle::FileFontID(uint32_t fontId)
{
    // Low halves under 1000 give the default font's id, or 0 without one: 999 is replaced, 1000 is
    // kept.
    return (fontId & 0xFFFFu) < 1000 ? DefaultFontID() : fontId;
}

void IP2_ButtonTitle::Clear()
{
    m_Title.Clear();
    m_LocaliseTitleToken.Clear();
    m_FontID = 0;
    m_pFont = nullptr;
    m_TitleWidth = 0.0f;
}
