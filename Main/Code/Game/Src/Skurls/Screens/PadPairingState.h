// PadPairingState: the pad pairing scene's state. While the scene shows, a second player joins
// the local game by pressing "A" on a game pad (with one pad connected it joins at once): the
// scene adds a guest user sharing the primary player's gamer, seats it in a free local lobby
// slot with a team the players before it do not use, and sends the flow back. The scene
// callback owns the one instance; it lives for the whole run. Main thread only.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

class cIP2_2DP;
class cIP2_2DScene;

class PadPairingState
{
public:
    static constexpr int32_t kNoUser = -1;
    static constexpr int32_t kBackEvent = 9;
    // The last input method the scene shows its prompts for.
    static constexpr uint32_t kTouchInputMethod = 4;

    static PadPairingState& Get();

    // The scene callback's body: 1 enter, 2 update, 3 and 9 leave; answers 1.
    uint32_t HandleMessage(cIP2_2DP* item, uint32_t message);

    bool IsPaired() const { return m_paired; }
    int32_t GetUser() const { return m_user; }
    bool AreLatchesClean() const { return m_latchesClean; }
    // Back to the state of start-up, touching nothing else (a UI that starts again).
    void Clear() { *this = PadPairingState(); }

private:
    PadPairingState() = default;

    void Enter(cIP2_2DP* item);
    void Update();
    void Leave();
    // The team index the new slot plays; -1 when the user has no team.
    static int32_t ChooseTeam(uint32_t owner, int32_t slot);

    cIP2_2DScene* m_scene = nullptr;
    cIP2_2DP* m_item = nullptr;
    cIP2_2DP* m_navBack = nullptr;
    cIP2_2DP* m_pairingPad = nullptr;
    int32_t m_user = kNoUser;
    GamerSibling m_gamer;
    bool m_latchesClean = true;
    bool m_paired = false;
};
