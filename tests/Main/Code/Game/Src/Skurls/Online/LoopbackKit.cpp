/*
 * Joins several machines in one process over a shared wire, so that online code can run without a
 * network. Use makes one machine the platform's module and publishes its lobby; platform calls
 * then reach that machine until another is used. A buffer goes over the wire into the inbox of
 * every member, its sender included, and waits there by name until taken, while pages skip the
 * sender. Lobbies exchange their ready states as such buffers, which each lobby reads in its own
 * Step.
 */
#include "LoopbackKit.h"

#include <algorithm>

#include "Skurls/Online/NetBuffer.h"

namespace LoopbackKit
{
Machine::Machine(Wire& wire, uint64_t rivalCode, const char* machineName)
    : code(rivalCode), name(machineName), m_wire(wire)
{
    lobby = new KitLobby(*this);
    // The wire keeps a plain pointer, so it must outlive the machine, which takes itself off again
    // when destroyed.
    m_wire.Join(this);
}

Machine::~Machine()
{
    m_wire.Leave(this);
    // The platform is left without a module even if another machine was in use; that one needs Use
    // again.
    Platform::SetModule(nullptr);
}

void Machine::Use()
{
    Platform::SetModule(this);
    lobby->Publish();
}

bool Machine::IsConfabActive()
{
    return m_wire.IsActive();
}

bool Machine::IsConfabValid()
{
    // A host code of 0 means there is no host, so a hosting machine needs another code.
    return m_wire.GetHost() != 0;
}

bool Machine::IsConfabMaster()
{
    return m_wire.GetHost() == code;
}

uint64_t Machine::GetConfabMasterCode()
{
    return m_wire.GetHost();
}

// Members come in the wire's order, and a position in this list is the lobby's member index. Only
// this machine's own entry carries a local gamer.
std::vector<HuxPlatform::Rival> Machine::GetConfabRivals()
{
    std::vector<HuxPlatform::Rival> rivals;
    for (const Machine* member : m_wire.GetMembers())
    {
        HuxPlatform::Rival rival(member->code, member->name.c_str());
        if (member == this)
            rival.SetLocalGamer(HuxPlatform::Gamer(member->code, 0, member->name.c_str()));
        rivals.push_back(rival);
    }
    return rivals;
}

HRESULT Machine::SendConfabBuffer(const char* bufferName, const std::vector<uint8_t>& bytes)
{
    m_wire.Deliver(code, bufferName, bytes);
    return S_OK;
}

HRESULT Machine::SendConfabPage(const HuxPlatform::DataPage& page)
{
    // Pages are refused while the wire is inactive; buffers above are delivered regardless.
    if (!m_wire.IsActive())
        return E_FAIL;
    m_wire.DeliverPage(code, page);
    return S_OK;
}

bool Machine::TakeConfabBuffer(const char* bufferName, HuxPlatform::ConfabBuffer* buffer)
{
    // Looked up with find so that asking for a name does not create an inbox. Buffers leave in the
    // order they arrived.
    auto found = m_inbox.find(bufferName);
    if (found == m_inbox.end() || found->second.empty())
        return false;
    *buffer = found->second.front();
    found->second.pop_front();
    return true;
}

void Machine::Receive(uint64_t sender, const std::string& bufferName, const std::vector<uint8_t>& bytes)
{
    HuxPlatform::ConfabBuffer buffer;
    buffer.sender = sender;
    buffer.bytes = bytes;
    m_inbox[bufferName].push_back(buffer);
}

size_t Machine::Waiting(const std::string& bufferName) const
{
    auto found = m_inbox.find(bufferName);
    return found != m_inbox.end() ? found->second.size() : 0;
}

Wire::~Wire() = default;

void Wire::Leave(Machine* machine)
{
    m_members.erase(std::remove(m_members.begin(), m_members.end(), machine), m_members.end());
}

void Wire::Deliver(uint64_t sender, const std::string& bufferName, const std::vector<uint8_t>& bytes)
{
    for (Machine* member : m_members)
        member->Receive(sender, bufferName, bytes);
}

void Wire::DeliverPage(uint64_t sender, const HuxPlatform::DataPage& page)
{
    for (Machine* member : m_members)
        if (member->code != sender)
            member->pages.push_back(page);
}

bool KitLobby::IsOnline() const
{
    // This asks the machine in use, not the lobby's own, so the lobby's machine must be in use for
    // its answer to be about itself.
    return Platform::GetConfab().IsActive();
}

bool KitLobby::IsSessionHost() const
{
    return Platform::GetConfab().IsActive() && Platform::GetConfab().IsMaster();
}

bool KitLobby::Start(const char* kind)
{
    // A second start during a search is refused and not recorded.
    if (searching)
        return false;
    searching = true;
    error = 0;
    calls.push_back(std::string("start ") + kind);
    return true;
}

void KitLobby::EndSearch(uint32_t lastError)
{
    searching = false;
    error = lastError;
}

void KitLobby::RequestCancel()
{
    calls.push_back("cancel");
    // A cancel is recorded even with no search running, but only a running one ends with the
    // cancelled error.
    if (searching)
        EndSearch(NetSetup::kError_Cancelled);
}

bool KitLobby::LeaveSession(uint32_t)
{
    calls.push_back("leave");
    return !searching;
}

int32_t KitLobby::GetLocalPlayerIndex() const
{
    const std::vector<HuxPlatform::Rival> rivals = Platform::GetConfab().GetRivals();
    for (size_t member = 0; member < rivals.size(); ++member)
        if (rivals[member].GetRivalCode() == m_machine.code)
            return static_cast<int32_t>(member);
    // Not being in the list also gives 0, the same as the first member.
    return 0;
}

bool KitLobby::IsPlayerReady(int32_t member) const
{
    // The own state is known at once; another member's is the last one received, and not ready
    // until one has been.
    if (member == GetLocalPlayerIndex())
        return localReady;
    const HuxPlatform::Rival rival = GetMemberRival(member);
    if (!rival.IsValid())
        return false;
    const auto found = ready.find(rival.GetRivalCode());
    return found != ready.end() && found->second;
}

bool KitLobby::IsPlayerSlotInUse(int32_t member) const
{
    return GetMemberRival(member).IsValid();
}

XString KitLobby::GetPlayerName(int32_t member) const
{
    const HuxPlatform::Rival rival = GetMemberRival(member);
    return rival.IsValid() ? rival.GetName(false) : XString("");
}

const HuxPlatform::Gamer* KitLobby::GetPlayerGamer(int32_t member) const
{
    const HuxPlatform::Rival rival = GetMemberRival(member);
    if (!rival.IsValid() || member >= int32_t(kLobbyMemberSlots))
        return nullptr;
    // Stored in the lobby so the returned pointer stays good; the next call for the same member
    // overwrites it.
    m_memberGamers[member] = HuxPlatform::Gamer(rival.GetRivalCode(), 0, GetPlayerName(member));
    return &m_memberGamers[member];
}

void KitLobby::SendReady()
{
    const uint8_t state = localReady ? 1 : 0;
    NetBuffer_Broadcast("ReadyReq", &state, 1);
}

void KitLobby::ToggleReady()
{
    localReady = !localReady;
    calls.push_back(localReady ? "ready" : "not ready");
    SendReady();
}

void KitLobby::ReadyResendAll()
{
    calls.push_back("resend");
    SendReady();
}

void KitLobby::RequestLocalReady()
{
    // Toggling only when not ready keeps a repeated request from switching it off again.
    if (!localReady)
        ToggleReady();
}

bool KitLobby::AreMembersReady(bool othersOnly) const
{
    const std::vector<HuxPlatform::Rival> rivals = Platform::GetConfab().GetRivals();
    for (const HuxPlatform::Rival& rival : rivals)
    {
        if (othersOnly && rival.GetRivalCode() == m_machine.code)
            continue;
        auto found = ready.find(rival.GetRivalCode());
        if (found == ready.end() || !found->second)
            return false;
    }
    // An empty session is not ready. A machine alone in its session is, when only the others are
    // asked about.
    return !rivals.empty();
}

bool KitLobby::AreAllRivalsReady() const
{
    return AreMembersReady(true);
}

void KitLobby::Step()
{
    HuxPlatform::ConfabBuffer buffer;
    // Takes all waiting states, so the latest from each sender wins; a buffer that is not one byte
    // long is dropped.
    while (NetBuffer_Take("ReadyReq", &buffer))
        if (buffer.bytes.size() == 1)
            ready[buffer.sender] = buffer.bytes[0] != 0;
    // Counts steps in a row with everyone ready; one member not ready sets it back to 0.
    readyCounter = AreMembersReady(false) ? readyCounter + 1 : 0;
    // Received host options stay up until the lobby scene has acknowledged them.
    GetMark(kMark_HostOptions).Settle();
}

std::vector<uint8_t> Word(uint32_t value, size_t length)
{
    std::vector<uint8_t> bytes(length, 0);
    // Lowest byte first: 0x0102 in three bytes is 02 01 00. Stopping at four bytes keeps the shift
    // below 32; bytes beyond stay 0.
    for (size_t i = 0; i < length && i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}
} // namespace LoopbackKit
