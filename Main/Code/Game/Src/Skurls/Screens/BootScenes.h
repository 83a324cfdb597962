// The boot, credits and pass-through scenes of the front end. The legal screen stands while the
// boot loads: it starts the level generator's thread, lets the boot go on and fades out once the
// generator is idle. The credits roll between two letterbox bars with their own music. Each keeps
// its state in its own statics, emptied on exit; the flow calls them (1 entry, 2 update, 3 exit,
// 9 leave) and each answers 1.
#pragma once

#include <cstddef>
#include <cstdint>

class cIP2_2DP;

constexpr const char* kLegalFadeItem = "Fade_Poly";
constexpr const char* kLegalTextItem = "TXT_Legal";
constexpr const char* kLegalDoneSignal = "LoadingDone";
// The "Fade_Poly" timeline that fades the legal screen out.
constexpr int32_t kLegalFadeEvent = 10;

constexpr const char* kCreditsMasterItem = "MNU_Master";
constexpr const char* kCreditsRollItem = "MNU_Credits_01";
constexpr const char* kCreditsTopBar = "PLY_TopLetterbox";
constexpr const char* kCreditsBottomBar = "PLY_BottomLetterbox";
constexpr const char* kCreditsMusicBank = "Skurls/Frontend_Music/";
constexpr const char* kCreditsMusicEvent = "Skurls/Frontend_Music/Qyv";
// The roll item's timeline that moves the credits.
constexpr int32_t kCreditsRollEvent = 2;
constexpr float kCreditsMusicRamp = 0.5f;

// Whether a credits line spanning lower..upper (y up) is shown between the bars: its range
// overlaps bottomLimit..topLimit, the bars' own extent included.
bool CreditsLineShown(float lower, float upper, float topLimit, float bottomLimit);
// The credits lines the roll keeps now (tests read it: items deleted mid-roll leave it).
size_t CreditsLineCount();

uint32_t UICallback_FadeScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_InputScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LegalScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_Credits(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_Blank(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_DockedScreen(cIP2_2DP* root, uint32_t message);
