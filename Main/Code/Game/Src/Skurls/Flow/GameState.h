// GameState: the global game-state record that any part of the game may write (menus, the
// lobby, the match flow, the platform module, the quit message) and the game flow applies at
// fixed points of its steps. Once Exit is requested no other request replaces it, so every
// path ends in the exit. The process has one record while the game runs: the application
// builds and publishes it as it starts and clears it when it goes.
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
    // Changed, current Boot, requested Attract.
    GameState() = default;

    // The record; null before the game has built it and after it is gone.
    static GameState* Get();
    // Builds the process's record and publishes it; one already published stays as it is.
    static GameState* Create();
    // Clears the publication and frees the record.
    static void Destroy();
    // "kGameState_Boot" .. "kGameState_Exit"; "[INVALID GAMESTATE]" for any other value.
    static const char* GetName(int32_t state);

    // A state other than the requested one becomes the request, unless Exit is requested;
    // either way the record is marked changed.
    void Request(int32_t state);
    // Clears the changed mark; the requested state becomes current.
    void Apply();

    bool IsCurrent(int32_t state) const { return m_current == state; }
    bool IsRequested(int32_t state) const { return m_requested == state; }
    bool IsChanged() const { return m_changed != 0; }
    int32_t GetCurrent() const { return m_current; }
    int32_t GetRequested() const { return m_requested; }

private:
    uint8_t m_changed = 1;
    int32_t m_current = kGameState_Boot;
    int32_t m_requested = kGameState_Attract;
};
