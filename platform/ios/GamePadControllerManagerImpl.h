// GamePadControllerManagerImpl: the shell's game-controller discovery over the platform's
// controller framework. A lazily made singleton that hands player indices 0 to 3 to the
// connected controllers, latches each controller's pause presses and copies one controller's
// buttons and axes into a structControllerInput. The game polls it once per tick through the
// free functions below and forwards the values as pad input; this class sends no events.
#pragma once

#include <atomic>
#include <cstdint>

#include "HuxInput/structControllerInput.h"
#include "Skurls/Input/GameControllerPlatform.h"

namespace host
{
class GCController;
}

class GamePadControllerManagerImpl
{
public:
    static constexpr int32_t kMaxPlayers = 4;

    // The singleton, made on first use (and then asked to find controllers).
    static GamePadControllerManagerImpl* GetInstance();
    // Whether the system version supports controllers (7.0 or later).
    static bool IsValid();

    // True when supported and no wireless discovery runs; starts nothing.
    bool FindControllers(void* sender);
    // The controller set changed: indices are assigned again at the next housekeeping.
    void ControllersChanged(void* sender);
    // Stores the controller count for the game and reassigns indices after a change.
    void PerformGameControllerHouseKeeping();
    int32_t GetTotalControllers() const;
    void AssignIndexes();
    void LookForWireLessControllers();
    void StopLookingForWireLessControllers();
    bool AreWeLookingForWirelessControllers() const;
    // The first connected controller with that player index (-1: one without); null if none.
    host::GCController* GetController(int32_t playerIndex) const;
    // Player -1 uses flag 0, players 0 to 3 flags 1 to 4; others are ignored.
    void SetPausedValue(int32_t playerIndex, bool value);
    bool GetPausedValue(int32_t playerIndex) const;
    // Fills the record for its player index; false (record untouched) when there is nothing to read.
    bool PopulateControllerInput(structControllerInput* input);

    // Where housekeeping stores the number of connected controllers: the game's raw input
    // translator sets it while it exists and clears it before it goes.
    static void SetControllerCountTarget(int32_t* count);
    // Host only: forgets the singleton (the next GetInstance makes a fresh one).
    static void DestroyInstance();

private:
    GamePadControllerManagerImpl();

    // Flags are single bytes written by the framework's handlers and read by the game's tick.
    std::atomic<bool> m_bControllersChanged{true};
    std::atomic<bool> m_bSearchingForNewControllers{false};
    bool m_bosVersionSupported = false;
    std::atomic<bool> m_bPauseButtonPressed[kMaxPlayers + 1] = {};
};

// For engine and game code.
bool GamePadIsSupported();
bool GamePadFindControllers();
bool GamePadPopulateControllerInput(structControllerInput* input);
void GamePadHouseKeeping();
// The player index of a controller without one.
int32_t GamePadUnsetPlayerIndex();
// The manager as the game polls it; the shell installs it at launch.
IGameControllerPlatform* GamePadGetGamePlatform();
