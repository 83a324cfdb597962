// NetRank: the online ranking service (the players' ranks and ranked results). The game flow
// makes it at boot under the task manager's root. A rank request moves it through its fetching
// states (1 to 4) to ready (5); until the online layer answers, a request stays in state 1.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetRank;

class NetRank : public PublishedService<NetRank>
{
public:
    NetRank();
    static HuxClass* GetStaticClass();

    // A rank request or a ranked result is still on its way; nothing is ever sent yet.
    virtual bool HasPending() const { return false; }
    // The service has read the player's rank.
    virtual bool IsReady() const { return m_state == kState_Ready; }
    // A rank request is on its way.
    virtual bool IsBusy() const { return m_state >= kState_Requested && m_state < kState_Ready; }
    // Asks for the player's rank unless a request runs or the rank is there.
    virtual void RequestRank()
    {
        if (!IsBusy() && !IsReady())
            m_state = kState_Requested;
    }
    // Reading the player's points (states 1 to 4).
    bool IsReading() const { return IsBusy(); }
    // Reads the player's points again, even once read, unless a read is under way (forced: even
    // then); the reason is kept for the online layer.
    void RequestRead(uint32_t reason, bool force)
    {
        if (IsReading() && !force)
            return;
        m_readReason = reason;
        m_state = kState_Requested;
    }
    uint32_t GetReadReason() const { return m_readReason; }
    // The ranked-match record's current points become the ones the player has seen.
    static void ConfirmPoints();
    uint32_t GetState() const { return m_state; }
    // The online layer's progress: 0 idle, 1 to 4 fetching, 5 ready.
    void SetState(uint32_t state) { m_state = state; }
    // The rank entry of the player's new rating against the previous one's: 0 the same (or the
    // service not ready), 1 promoted, 2 demoted.
    virtual uint32_t CompareRanks() const { return 0; }
    // Forgets the player's rank and what is pending, for the next player's sign-in.
    virtual void Reset()
    {
        m_newRank = ChangeMark();
        m_state = 0;
    }
    // A new rank arrived (acknowledged when read); only a ready service reports one.
    ChangeMark& GetNewRankMark() { return m_newRank; }
    bool CheckNewRank() { return IsReady() && m_newRank.Acknowledge(); }

protected:
    ~NetRank() override = default;

private:
    static constexpr uint32_t kState_Requested = 1;
    static constexpr uint32_t kState_Ready = 5;
    ChangeMark m_newRank;
    uint32_t m_state = 0;
    uint32_t m_readReason = 0;
};
