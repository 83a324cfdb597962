// The fade scene that opens the front end: on entry it starts the flow's threaded preload of the
// scene files (and, for Russian, has the fonts prepare the Cyrillic capitals and small letters);
// once the preload is done it shows "Fade_Poly" and starts its fade timeline, once a visit.
// Called by the flow (1 entry, 2 update); answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

constexpr const char* kFadeSceneItem = "Fade_Poly";
constexpr int32_t kFadeSceneEvent = 10;

uint32_t FadeScene(cIP2_2DP* root, uint32_t message);
