// NetSetup: the lobby service, made at boot by the game flow under the task manager's root
// (GetInstance answers null while none exists); an instance publishes itself when made and
// withdraws when destroyed. The match description asks it which lobby player a participant is
// and whether that player is on this machine. A loaded replay file sets the match kind to 5.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/GameAllocator.h"
#include "XTask/Service.h"

extern const CLSID CLSID_NetSetup;

class NetSetup : public Service, public GameAllocated
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

    static void SetMatchKind(uint32_t kind);
    static uint32_t GetMatchKind();

    // The lobby service, or null.
    static NetSetup* GetInstance();

    NetSetup();
    ~NetSetup() override;
    NetSetup(const NetSetup&) = delete;
    NetSetup& operator=(const NetSetup&) = delete;

    // The lobby player (0 to 3) whose rival code is the code; -1 when none. No players yet.
    virtual int32_t FindPlayerByCode(uint64_t code) const;
    // Whether lobby player n exists and plays on this machine; false for -1.
    virtual bool IsPlayerLocal(int32_t player) const;

    // The debugging switch that makes every match count as a network game.
    void SetNetworkOverride(bool on);
    bool GetNetworkOverride() const { return m_networkOverride; }

private:
    bool m_networkOverride = false;
};
