// RoundResultsScreen: the round results scene's state and steps. On entry it shows the theme's
// results backdrop and banner, the commanders' reaction and a parade, and starts the results
// music; each update plays the crowd and the winner's fanfare once, takes the restart or the
// continue, and shows the new rewards one at a time before the leave. Everything outside the
// screen is reached through RoundResultsPorts. One screen for the program; entry and exit reset it.
// Logic thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Skurls/Screens/SceneItemRef.h"
#include "XBase/XRandom.h"

class cIP2_2DP;
class cIP2_2DScene;

class RoundResultsScreen
{
public:
    // The leave events of "MNU_Quit".
    static constexpr int32_t kContinueEvent = 9;
    static constexpr int32_t kRestartEvent = 10;
    static constexpr int32_t kRewardEvent = 11;
    // The accept input of the 2D UI.
    static constexpr uint32_t kAcceptInput = 11;
    // No choice is taken before this many seconds.
    static constexpr float kChoiceFloor = 5.0f;
    static constexpr float kNetworkAutoContinue = 30.0f;
    static constexpr float kLocalAutoContinue = 120.0f;
    static constexpr uint32_t kThemeGroupFlags = 12;
    static constexpr const char* kInviteDialog = "Destructive Invite Dialog";

    RoundResultsScreen() { m_random.SeedFromClock(); }

    // The program's one screen.
    static RoundResultsScreen& Get();

    void OnEnter(cIP2_2DP* root);
    void OnUpdate();
    void OnExit();
    // The results music stopped and the three sounds this screen started.
    void StopResultsSounds();
    // Back to the state before any entry (the screen's exit does this, and a test between cases).
    void Reset();

    // The parade's own generator: the results draw from it, never from the simulation's stream.
    XRandom& ParadeRandom() { return m_random; }
    bool IsContinuing() const { return m_continuing; }
    bool HasLeft() const { return m_leftResults; }
    float AutoContinueAfter() const { return m_autoContinueAfter; }

private:
    void ShowCommanders();
    void ShowBackdrop();
    void PlayCrowdAndFanfare();
    void Restart();

    cIP2_2DScene* m_scene = nullptr;
    SceneItemRef m_quit, m_sky, m_banner, m_generals, m_continue, m_restart;
    float m_enteredAt = 0.0f;
    bool m_crowdDone = false;
    int32_t m_lastRewardShown = -1;
    bool m_continuing = false;
    bool m_leftResults = false;
    // A restart is taken once per entry: its event sends the flow back into the round.
    bool m_restarted = false;
    float m_autoContinueAfter = 0.0f;
    std::string m_fanfareSound, m_paradeSound, m_crowdSound;
    XRandom m_random;
};
