// NetGame: the online match layer's in-match exchange of inputs and game events. The task
// tree runs its per-frame steps in a fixed place of each logic and render frame; its messages
// are stamped with the task tree's frame counter less the frame-stamp offset. The turn, round
// and placement logic call its named desync trace points at fixed places; they record nothing
// unless a desync log is installed.
#pragma once

#include <cstdint>

class NetGame
{
public:
    // Where the desync trace points go.
    class SyncLog
    {
    public:
        virtual ~SyncLog() = default;
        virtual void LogSyncPoint(const char* text, uint32_t value, const void* object) = 0;
    };
    // Installs the log (null: none); the caller keeps it alive while installed.
    static void SetSyncLog(SyncLog* log);
    // A desync trace point: the text names it, value and object say what it saw.
    static void LogSyncPoint(const char* text, uint32_t value, const void* object);
    // Whether a desync log is installed (callers skip building a trace text without one).
    static bool HasSyncLog();
    // A creature's equipment chosen by the local player, for the peers; nothing to send until
    // the online match layer exists.
    static void SendEquipChoice(uint32_t skurl, uint32_t equip) { (void)skurl, (void)equip; }

    // The match channel's pending team-leave notice (the local player surrendered or a peer
    // reported one): taking it clears it; false when none is pending.
    static bool TakePendingTeamLeave(uint32_t* team);
    static void PostTeamLeave(uint32_t team);
    // A networked turn of the team begins and ends (its owner, start frame and end-of-turn
    // exchange); nothing to do until the online match layer exists.
    static void BeginTurn(uint32_t team);
    static void EndTurn();

    // Whether this machine owns the current turn: always outside an online match.
    static bool IsLocalTurn();
    // An explosion's land cut (force flag, world position, radius, strength 0..1): outside an
    // online match queued with the explosion manager under key 0. 0 when queued (or nothing
    // to queue it with), 1 when it will come from the peer that plays the turn.
    static int32_t QueueExplosion(bool force, float x, float y, float radius, float strength);
    // A hole burnt into the land (a flame's): queued as an explosion's cut, its kind the flag.
    static int32_t QueueLandHole(uint32_t kind, float x, float y, float radius, float strength);

    // The per-frame steps; nothing happens until the online match layer exists.
    static void ResetFrameCounter();
    static void ApplyReceivedEvents();
    static void Send();
    static void LateUpdate();
    static void RenderUpdate();
};
