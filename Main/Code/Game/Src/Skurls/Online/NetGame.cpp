#include "Skurls/Online/NetGame.h"

#include "Skurls/Explosion/ExplosionMan.h"

void NetGame::ResetFrameCounter() {}
void NetGame::ApplyReceivedEvents() {}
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
    if (s_pendingTeamLeave < 0)
        return false;
    if (team != nullptr)
        *team = uint32_t(s_pendingTeamLeave);
    s_pendingTeamLeave = -1;
    return true;
}

void NetGame::PostTeamLeave(uint32_t team)
{
    s_pendingTeamLeave = team;
}

void NetGame::BeginTurn(uint32_t) {}
void NetGame::EndTurn() {}

bool NetGame::IsLocalTurn()
{
    return true;
}

int32_t NetGame::QueueExplosion(bool force, float x, float y, float radius, float strength)
{
    return QueueLandHole(force ? 1u : 0u, x, y, radius, strength);
}

int32_t NetGame::QueueLandHole(uint32_t kind, float x, float y, float radius, float strength)
{
    LandCut cut;
    if (!LandCut::Make(0, x, y, radius, strength, uint8_t(kind), &cut))
        return 0;
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->AddLandCut(cut);
    return 0;
}
