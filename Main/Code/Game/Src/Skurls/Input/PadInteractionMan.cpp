#include "Skurls/Input/PadInteractionMan.h"

void PadInteractionMan::OnGamePaused() {}

void PadInteractionMan::ClearPause() {}
