/*
 * Turns a language index into a run of character codes and hands it to one replaceable sink, by
 * default the font manager. For index 8 the loop yields U+0410 up to U+0450, 65 codes; another
 * index returns false before the sink is called.
 */
#include "Skurls/Screens/ScreenGlyphs.h"

#include "Skurls/App/GameApp.h"
#include "ui/Fonts/FM_FontManager.h"

namespace
{
void FontManagerGlyphs(const uint16_t* codes, uint32_t count)
{
    if (FM_FontManager* fonts = FM_FontManager::GetInstance())
        fonts->PreloadCharacters(codes, count);
}

ScreenGlyphSink s_sink = &FontManagerGlyphs;
} // namespace

void SetScreenGlyphSink(ScreenGlyphSink sink)
{
    s_sink = sink != nullptr ? sink : &FontManagerGlyphs;
}

uint32_t GetApplicationLanguage()
{
    const GameApp* application = GameApp::GetGameInstance();
    return application != nullptr ? application->GetLanguageIndex() : 0;
}

bool PrepareLanguageGlyphs(uint32_t language)
{
    if (language != kRussianLanguage)
        return false;
    uint16_t codes[kCyrillicGlyphCount];
    for (uint32_t i = 0; i < kCyrillicGlyphCount; ++i)
        codes[i] = static_cast<uint16_t>(kCyrillicFirstGlyph + i);
    s_sink(codes, kCyrillicGlyphCount);
    return true;
}
