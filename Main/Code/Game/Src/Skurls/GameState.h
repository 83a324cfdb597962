// GameState: the global game-state record that any part of the game may write and the game
// flow applies at fixed points of its steps. The game pause asks whether a match is on.
#pragma once

#include <cstdint>

enum : int32_t
{
    kGameState_Boot = 0,
    kGameState_Attract = 1,
    kGameState_TrcCheck = 2,
    kGameState_FrontEnd = 3,
    kGameState_InMatch = 4,
    kGameState_Restart = 5,
    kGameState_Exit = 6,
};

class GameState
{
public:
    // The record; null until the game flow has built it.
    static GameState* Get();
    bool IsCurrent(int32_t state) const { return m_current == state; }
    bool IsRequested(int32_t state) const { return m_requested == state; }
    bool IsChanged() const { return m_changed != 0; }

private:
    uint8_t m_changed = 1;
    int32_t m_current = kGameState_Boot;
    int32_t m_requested = kGameState_Attract;
};
