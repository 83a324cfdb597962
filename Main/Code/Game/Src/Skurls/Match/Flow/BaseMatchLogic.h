// BaseMatchLogic: the flow logic of a match. It makes the match statistics (and the tally
// manager when none exists), seats the active users as players and adds users for the teams
// nobody controls, then plays rounds: each round's ender and logic are made by the class ids
// the description names and attached under it, the round is opened once it reports ready and
// removed once it is dead, and another round follows unless the round or the match is decided.
// At the end it lets go of every child, releases the users it seated, removes the users it
// added and invalidates the description. Its task flags byte is not restored from snapshots.
#pragma once

#include <cstdint>

#include "Skurls/Match/Flow/BaseFlowLogic.h"

// The published id of this class, the match description's default match logic.
extern const CLSID CLSID_BaseMatchLogic;

class BaseRoundEnder;

class BaseMatchLogic : public BaseFlowLogic
{
public:
    static constexpr uint32_t kUserSlots = 8;
    // The slots of the users seated as players (4 + player) follow those added for teams.
    static constexpr uint32_t kSeatedSlots = 4;

    // Step 0; the user slots cleared, so that no user of an earlier match is released or
    // removed by this one.
    void Initialise() override;
    // The current step, once; the logic step.
    float Update(float gameTime) override;
    // A round logic is attached.
    bool IsInProgress() override;
    uint32_t GetStep() const { return uint32_t(m_step); }
    uint32_t GetUserSlot(uint32_t slot) const;
    BaseFlowLogic* GetRoundLogic() const { return m_pRoundLogic; }
    BaseFlowEnder* GetRoundEnder() const { return m_pRoundEnder; }
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseMatchLogic(HuxClass* record = GetStaticClass());
    ~BaseMatchLogic() override = default;

private:
    void CreateStatistics();
    void StartRound();
    void SeatUsers();
    void EndRound();
    void EndMatch();
    // Result 4 on the match ender.
    void AbortMatch();

    int32_t m_step = 0;
    BaseFlowLogic* m_pRoundLogic = nullptr;
    BaseFlowEnder* m_pRoundEnder = nullptr;
    uint32_t m_users[kUserSlots];
};
