// PadInteractionMan: the pad interaction service of a match. The game pause tells it when the
// game pauses and clears its pause byte when the game runs again.
#pragma once

class PadInteractionMan
{
public:
    // The game paused (a hook with nothing to do).
    static void OnGamePaused();
    // The game runs again: the service's pause byte is cleared (once the service exists).
    static void ClearPause();
};
