// The glyphs the menus have the fonts prepare ahead for the game's language: for Russian, the
// Cyrillic capitals and small letters, so the first text that needs them does not stall.
#pragma once

#include <cstdint>

// The game's language index for Russian, and the glyphs prepared for it: U+0410 to U+0450.
constexpr uint32_t kRussianLanguage = 8;
constexpr uint16_t kCyrillicFirstGlyph = 0x0410;
constexpr uint32_t kCyrillicGlyphCount = 65;

// Where the glyph codes go: the font manager, unless a test puts its own recorder in (null puts
// the font manager back).
typedef void (*ScreenGlyphSink)(const uint16_t* codes, uint32_t count);
void SetScreenGlyphSink(ScreenGlyphSink sink);

// The glyphs of the language (the application's language index) handed over; whether there
// were any to hand.
bool PrepareLanguageGlyphs(uint32_t language);
// The application's language index; 0 without an application.
uint32_t GetApplicationLanguage();
