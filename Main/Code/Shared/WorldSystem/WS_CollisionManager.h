// WS_CollisionManager: the world's land collision. The game pause tells it when the game
// pauses and runs again.
#pragma once

class WS_CollisionManager
{
public:
    // A hook with nothing to do.
    static void OnGamePaused(bool paused);
};
