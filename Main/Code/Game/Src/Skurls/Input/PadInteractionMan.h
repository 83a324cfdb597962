// PadInteractionMan: the pad interaction manager: how game pads drive the menus and the match
// (the pad cursor, pad-only prompts). The game flow makes one by class id as a child of its
// task at every entry of the front end and of a match. The game pause tells it when the game
// pauses and clears its pause byte when the game runs again.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"

extern const CLSID CLSID_PadInteractionMan;

class PadInteractionMan : public BaseManager
{
public:
    // The game paused (a hook with nothing to do).
    static void OnGamePaused();
    // The game runs again: the service's pause byte is cleared (once the service exists).
    static void ClearPause();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    PadInteractionMan();
    ~PadInteractionMan() override = default;
};
