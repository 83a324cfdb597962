/*
 * Routes match traffic through one installed channel and keeps the state around it in file
 * statics: the sync log, a pending team leave and the input locks. Without a channel, sends do
 * nothing, takes answer false and the turn counts as local. Land cuts go straight to the explosion
 * manager.
 */
#include "Skurls/Online/NetGame.h"

#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Explosion/ExplosionMan.h"

namespace
{
NetGame::MatchChannel* s_pChannel = nullptr;
}

void NetGame::SetMatchChannel(MatchChannel* channel)
{
    s_pChannel = channel;
    // A description belongs to the channel it came through, so installing or removing one drops
    // it.
    ForgetMatchSpec();
}

NetGame::MatchChannel* NetGame::GetMatchChannel()
{
    return s_pChannel;
}

void NetGame::ResetFrameCounter() {}

void NetGame::ApplyReceivedEvents()
{
    if (s_pChannel == nullptr)
        return;
    uint32_t kind = 0;
    std::vector<uint8_t> bytes;
    while (s_pChannel->TakeDueEvent(&kind, &bytes))
    {
        // Events of other kinds are taken and dropped, so they do not hold up those behind them.
        if (kind != kEvent_Crafting)
            continue;
        if (CraftingMan* crafting = CraftingMan::Get())
            crafting->QueueRequest(bytes.data(), uint32_t(bytes.size()));
    }
}

void NetGame::SendMatchBuffer(const char* form, const uint8_t* bytes, uint32_t length)
{
    if (s_pChannel != nullptr && form != nullptr && bytes != nullptr)
        s_pChannel->SendMatchBuffer(form, bytes, length);
}

bool NetGame::TakeMatchBuffer(const char* form, std::vector<uint8_t>* bytes)
{
    // Cleared first, so no bytes of an earlier take remain when there is no channel. The pointer
    // must not be null.
    bytes->clear();
    return s_pChannel != nullptr && form != nullptr && s_pChannel->TakeMatchBuffer(form, bytes);
}

void NetGame::SendCraftingData(const uint8_t* bytes, uint32_t length)
{
    if (s_pChannel != nullptr && bytes != nullptr && length != 0 && length <= kMaxEventBytes)
        s_pChannel->SendEventData(kEvent_Crafting, bytes, length);
}
void NetGame::Send() {}
void NetGame::LateUpdate() {}
void NetGame::RenderUpdate() {}

namespace
{
NetGame::SyncLog* s_pSyncLog = nullptr;
}

bool NetGame::HasSyncLog()
{
    return s_pSyncLog != nullptr;
}

void NetGame::SetSyncLog(SyncLog* log)
{
    s_pSyncLog = log;
}

void NetGame::LogSyncPoint(const char* text, uint32_t value, const void* object)
{
    if (s_pSyncLog != nullptr)
        s_pSyncLog->LogSyncPoint(text, value, object);
}

namespace
{
// -1: no notice pending. Written and taken on the main thread.
int64_t s_pendingTeamLeave = -1;
} // namespace

bool NetGame::TakePendingTeamLeave(uint32_t* team)
{
    // The 64-bit store holds every 32-bit team number beside the -1 that means none.
    if (s_pendingTeamLeave < 0)
        return false;
    if (team != nullptr)
        *team = uint32_t(s_pendingTeamLeave);
    s_pendingTeamLeave = -1;
    return true;
}

void NetGame::PostTeamLeave(uint32_t team)
{
    // One notice is held; a second post before the take replaces the first.
    s_pendingTeamLeave = team;
}

void NetGame::BeginTurn(uint32_t) {}
void NetGame::EndTurn() {}

bool NetGame::IsLocalTurn()
{
    return s_pChannel == nullptr || s_pChannel->IsLocalTurn();
}

int32_t NetGame::QueueExplosion(bool force, float x, float y, float radius, float strength)
{
    return QueueLandHole(force ? 1u : 0u, x, y, radius, strength);
}

int32_t NetGame::QueueLandHole(uint32_t kind, float x, float y, float radius, float strength)
{
    LandCut cut;
    // Parameters that Make refuses queue nothing, and the answer is still 0.
    if (!LandCut::Make(0, x, y, radius, strength, uint8_t(kind), &cut))
        return 0;
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->AddLandCut(cut);
    return 0;
}

namespace
{
uint32_t s_localInputLocks = 0;
uint32_t s_sharedInputLocks = 0;
} // namespace

void NetGame::SetInputLockFlag(uint32_t reason, bool set, bool applyNow)
{
    (void)applyNow;
    // Shifting a 32-bit value by 32 or more is undefined, so such reasons stop here. Reason 3
    // gives bit 8.
    if (reason >= 32)
        return;
    const uint32_t bit = 1u << reason;
    s_localInputLocks = set ? (s_localInputLocks | bit) : (s_localInputLocks & ~bit);
    // The shared mask changes only during a local turn, so the two masks can differ.
    if (IsLocalTurn())
        s_sharedInputLocks = set ? (s_sharedInputLocks | bit) : (s_sharedInputLocks & ~bit);
}

bool NetGame::IsInputLocked(uint32_t reason, bool shared)
{
    return reason < 32 && ((shared ? s_sharedInputLocks : s_localInputLocks) & (1u << reason)) != 0;
}

uint32_t NetGame::GetInputLockMask(bool shared)
{
    return shared ? s_sharedInputLocks : s_localInputLocks;
}

void NetGame::ClearInputLocks()
{
    s_localInputLocks = 0;
    s_sharedInputLocks = 0;
}
