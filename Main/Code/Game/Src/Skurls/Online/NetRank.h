// NetRank: the online ranking service (the players' ranks and ranked results). The game flow
// makes it at boot under the task manager's root; until the online layer is built it ranks
// nobody.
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
    // The service has read the player's rank; never yet.
    virtual bool IsReady() const { return false; }
    // The rank entry of the player's new rating against the previous one's: 0 the same (or the
    // service not ready), 1 promoted, 2 demoted.
    virtual uint32_t CompareRanks() const { return 0; }
    // Forgets the player's rank and what is pending, for the next player's sign-in.
    virtual void Reset() { m_newRank = ChangeMark(); }
    // A new rank arrived (acknowledged when read); only a ready service reports one.
    ChangeMark& GetNewRankMark() { return m_newRank; }
    bool CheckNewRank() { return IsReady() && m_newRank.Acknowledge(); }

protected:
    ~NetRank() override = default;

private:
    ChangeMark m_newRank;
};
