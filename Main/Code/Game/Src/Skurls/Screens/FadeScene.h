// The fade scene that opens the front end: on entry it starts the flow's threaded preload of the
// scene files (and, for Russian, has the fonts prepare the Cyrillic capitals and small letters);
// once the preload is done it shows "Fade_Poly" and starts its fade timeline, once a visit.
// Called by the flow (1 entry, 2 update); answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

constexpr const char* kFadeSceneItem = "Fade_Poly";
constexpr int32_t kFadeSceneEvent = 10;
// The game's language index for Russian, and the glyphs prepared for it: U+0410 to U+0450.
constexpr uint32_t kFadeSceneRussian = 8;
constexpr uint16_t kFadeSceneFirstGlyph = 0x0410;
constexpr uint32_t kFadeSceneGlyphCount = 65;

// Where the glyph codes go: the font manager, unless a test puts its own recorder in (null puts
// the font manager back).
typedef void (*FadeSceneGlyphSink)(const uint16_t* codes, uint32_t count);
void SetFadeSceneGlyphSink(FadeSceneGlyphSink sink);

uint32_t FadeScene(cIP2_2DP* root, uint32_t message);
