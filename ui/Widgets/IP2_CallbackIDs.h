// IP2_CallbackIDs: what the widgets that name callbacks (lock, activator and dialog callbacks)
// share: whether an ID is a real one, the function the 2D system's callback registry holds for
// it, whether the flow shows a loading screen, and the editor check's line for a callback ID
// the registry does not know.
#pragma once

#include <cstdint>

#include "ui/Flow/cIP2_CallbackInterface.h"

class cIP2_2DP;

// Both halves (type and index) non-zero.
inline bool IP2_IsRealID(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

// Whether the registry has a record under the ID.
bool IP2_HasCallbackRecord(uint32_t id);
// The function of the record under the ID; null without a record or a function.
cIP2_CallbackFunc IP2_FindCallbackFunction(uint32_t id);
// Whether the flow is showing a loading screen (false without a flow).
bool IP2_IsLoadingScreenShown();
// "AnalyseID Item[index][name] --> <what> ID[type][index]": the type by number above the
// largest registered type, else by its name.
void IP2_ReportBadCallbackID(const cIP2_2DP& item, const char* what, uint32_t id);
