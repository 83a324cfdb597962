// Two or more machines of one match session in one process: each machine is its own platform
// module and its own lobby service, and the wire between them delivers every broadcast buffer
// to each member, the sender included, stamped with the sender's rival code. A test makes the
// machine it steps current with Use (the module and the lobby GetInstance answers), and the
// clock is the test's own: Advance moves every machine's time.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuietPlatformKit.h"
#include "host/DataPage.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "XBase/HuxPtr.h"

namespace LoopbackKit
{
class Wire;
class Machine;

// The lobby service as the online layer will run it, played over the wire: a search runs until
// the test ends it, the session's activity and host come from the wire, each machine's one
// player is its own member of the session, and the ready manager keeps every member's ready
// state from the "ReadyReq" buffers it takes once a step, its counter rising while every member
// is ready. The lobby's members are the session's members in join order, each with its
// machine's name and a gamer of its code.
class KitLobby final : public NetSetup
{
public:
    explicit KitLobby(Machine& machine) : m_machine(machine) {}

    bool IsOnline() const override;
    bool IsSessionHost() const override;
    bool IsActive() const override { return searching; }
    uint32_t GetLastError() const override { return error; }
    void ClearState() override { error = 0; }
    bool StartRankedSearch() override { return Start("ranked"); }
    bool StartRankedFourSearch() override { return Start("four"); }
    bool StartQuickMatch() override { return Start("quick"); }
    void StartPublicMatch() override { Start("public"); }
    void RequestCancel() override;
    bool LeaveSession(uint32_t) override;
    void RestartSearchClock() override { ++searchClockRestarts; }
    void SendMatchAttr() override { ++matchAttrSends; }

    // This machine's own member: its place in the session's join order (0 outside a session).
    int32_t GetLocalPlayerIndex() const override;
    // This machine's own member reads its own ready state, another member what it reported.
    bool IsPlayerReady(int32_t member) const override;
    bool IsPlayerSlotInUse(int32_t member) const override;
    XString GetPlayerName(int32_t member) const override;
    const HuxPlatform::Gamer* GetPlayerGamer(int32_t member) const override;
    void ToggleReady() override;
    void ReadyResendAll() override;
    void ReadySyncLocal() override { ++readySyncs; }
    bool AreAllRivalsReady() const override;
    void RequestLocalReady() override;
    bool IsAllReadyLong() const override { return readyCounter > 180; }
    bool IsAllReadyShort() const override { return readyCounter > 60; }

    // One step of the ready manager.
    void Step();
    // The running search ends (0: found its players).
    void EndSearch(uint32_t lastError);

    bool searching = false;
    uint32_t error = 0;
    std::vector<std::string> calls;
    uint32_t searchClockRestarts = 0;
    uint32_t matchAttrSends = 0;
    uint32_t readyCounter = 0;
    uint32_t readySyncs = 0;
    bool localReady = false;
    std::map<uint64_t, bool> ready;

private:
    bool Start(const char* kind);
    mutable HuxPlatform::Gamer m_memberGamers[kLobbyMemberSlots];
    // Every member of the session (the others only, when asked) said it is ready.
    bool AreMembersReady(bool othersOnly) const;
    void SendReady();
    Machine& m_machine;
};

class Machine final : public QuietPlatform
{
public:
    Machine(Wire& wire, uint64_t code, const char* name);
    ~Machine() override;

    // The platform module and the lobby of this machine become the process's.
    void Use();

    bool IsConfabActive() override;
    bool IsConfabValid() override;
    bool IsConfabMaster() override;
    uint64_t GetConfabMasterCode() override;
    void RoamConfab() override { ++roams; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override;
    HRESULT SendConfabBuffer(const char* name, const std::vector<uint8_t>& bytes) override;
    // A page to the session reaches every other member.
    HRESULT SendConfabPage(const HuxPlatform::DataPage& page) override;
    bool TakeConfabBuffer(const char* name, HuxPlatform::ConfabBuffer* buffer) override;

    // What arrived, by name, oldest first.
    void Receive(uint64_t sender, const std::string& name, const std::vector<uint8_t>& bytes);
    size_t Waiting(const std::string& name) const;

    const uint64_t code;
    const std::string name;
    HuxPtr<KitLobby> lobby;
    uint32_t roams = 0;
    // The pages the other members sent this machine, oldest first.
    std::vector<HuxPlatform::DataPage> pages;

private:
    Wire& m_wire;
    std::map<std::string, std::deque<HuxPlatform::ConfabBuffer>> m_inbox;
};

class Wire
{
public:
    ~Wire();
    // The session: its members (in join order) and its host's code; active while open.
    void Open(uint64_t hostCode)
    {
        m_host = hostCode;
        m_active = true;
    }
    void Close() { m_active = false; }
    bool IsActive() const { return m_active; }
    uint64_t GetHost() const { return m_host; }
    void Join(Machine* machine) { m_members.push_back(machine); }
    void Leave(Machine* machine);
    const std::vector<Machine*>& GetMembers() const { return m_members; }
    // Every member receives the buffer as sent by the sender.
    void Deliver(uint64_t sender, const std::string& name, const std::vector<uint8_t>& bytes);
    // Every member but the sender receives the page.
    void DeliverPage(uint64_t sender, const HuxPlatform::DataPage& page);

private:
    std::vector<Machine*> m_members;
    uint64_t m_host = 0;
    bool m_active = false;
};

// A little-endian word of the given length (4 for a well-formed one).
std::vector<uint8_t> Word(uint32_t value, size_t length = 4);
} // namespace LoopbackKit
