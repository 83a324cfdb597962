// NetGame: the online match layer's in-match exchange of inputs and game events. The task
// tree runs its per-frame steps in a fixed place of each logic and render frame; its messages
// are stamped with the task tree's frame counter less the frame-stamp offset. The turn, round
// and placement logic call its named desync trace points at fixed places; they record nothing
// unless a desync log is installed.
#pragma once

#include <cstdint>
#include <vector>

struct XDamageShape;
struct WS_GirderData;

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
    // An equipment choice arrived from the peer on the channel: written, forgotten and true; none
    // arrives until the match channel carries them.
    static bool TakeReceivedEquip(uint32_t* equip, uint32_t channel)
    {
        (void)equip, (void)channel;
        return false;
    }

    // The match channel's pending team-leave notice (the local player surrendered or a peer
    // reported one): taking it clears it; false when none is pending.
    static bool TakePendingTeamLeave(uint32_t* team);
    static void PostTeamLeave(uint32_t team);
    // A networked turn of the team begins and ends (its owner, start frame and end-of-turn
    // exchange); nothing to do until the online match layer exists.
    static void BeginTurn(uint32_t team);
    static void EndTurn();

    // True while an online match waits for a peer; never offline.
    static bool IsStalled() { return s_stalled; }
    static void SetStalled(bool stalled) { s_stalled = stalled; }
    // The match session's mark the lobby screens show; set by the online match layer, and by
    // nothing yet.
    static bool GetSessionMark() { return s_sessionMark; }
    static void SetSessionMark(bool mark) { s_sessionMark = mark; }

    // The match session's message pages and the in-match event stream, as the online match
    // layer will carry them. Without one installed (every offline match) nothing is sent,
    // nothing arrives and every turn is this machine's.
    class MatchChannel
    {
    public:
        virtual ~MatchChannel() = default;
        virtual bool IsLocalTurn() = 0;
        // A message page of the form, its "Buffer" the bytes, to every player of the session.
        virtual void SendMatchBuffer(const char* form, const uint8_t* bytes, uint32_t length) = 0;
        // The "Buffer" of the next received page of the form; false when none waits.
        virtual bool TakeMatchBuffer(const char* form, std::vector<uint8_t>* bytes) = 0;
        // An in-match event of the kind to the other players, stamped with this frame.
        virtual void SendEventData(uint32_t kind, const uint8_t* bytes, uint32_t length) = 0;
        // The next received event stamped for the frame being run; false when none is due.
        virtual bool TakeDueEvent(uint32_t* kind, std::vector<uint8_t>* bytes) = 0;
        // This machine hosts the session; a channel that cannot tell is no host.
        virtual bool IsSessionHost() { return false; }
        // As TakeMatchBuffer, with whether the session's host sent the page; a channel that
        // cannot tell the sender says it was not the host.
        virtual bool TakeMatchBufferFrom(const char* form, std::vector<uint8_t>* bytes, bool* fromHost)
        {
            *fromHost = false;
            return TakeMatchBuffer(form, bytes);
        }
    };
    // Installs the channel (null: none); the caller keeps it alive while installed. Any match
    // description sent or received before is forgotten.
    static void SetMatchChannel(MatchChannel* channel);
    static MatchChannel* GetMatchChannel();

    // ---- the match description, from the session's host to the others before the match ----
    // 1 when it is this machine's own (no channel, or this machine hosts) or the host's has
    // arrived; 0 while waiting; 2 once the wait passed kMatchSpecWaitSecs (the platform dialog
    // "ConfabFailed" shown). A page that another player sent is dropped: only the host
    // describes the match.
    static uint32_t ReceiveMatchSpec(double nowSecs);
    static uint32_t ReceiveMatchSpec();
    static constexpr double kMatchSpecWaitSecs = 15.0;
    // The host's description arrived and is kept.
    static bool HasMatchSpec();
    // The kept description read into g_Ms; false (g_Ms as the read left it) when it does not read.
    static bool ApplyMatchSpec();
    // On the host: the description in its binary form (at most kMaxMatchSpecBytes) to every
    // other player as a "MatchSpec" page. Nothing elsewhere.
    static void SendMatchSpec();
    static constexpr uint32_t kMaxMatchSpecBytes = 65536;
    static void ForgetMatchSpec();

    // The in-match event kind that carries a crafting record.
    static constexpr uint32_t kEvent_Crafting = 6;
    // The most bytes an event's record carries.
    static constexpr uint32_t kMaxEventBytes = 255;

    // Whether this machine owns the current turn: always without a match channel.
    static bool IsLocalTurn();
    static void SendMatchBuffer(const char* form, const uint8_t* bytes, uint32_t length);
    static bool TakeMatchBuffer(const char* form, std::vector<uint8_t>* bytes);
    // A crafting record to the other players as an event of the crafting kind; a record
    // longer than an event carries is not sent.
    static void SendCraftingData(const uint8_t* bytes, uint32_t length);
    // An explosion's land cut (force flag, world position, radius, strength 0..1): outside an
    // online match queued with the explosion manager under key 0. 0 when queued (or nothing
    // to queue it with), 1 when it will come from the peer that plays the turn.
    static int32_t QueueExplosion(bool force, float x, float y, float radius, float strength);
    // A hole burnt into the land (a flame's): queued as an explosion's cut, its kind the flag.
    static int32_t QueueLandHole(uint32_t kind, float x, float y, float radius, float strength);

    // A laser strike's land cut and a placed girder, with the game time, for the peers: true when
    // the peer that plays the turn sends it and this machine must wait for it. Nothing to send
    // until the online match layer exists.
    static bool SendOMGDamageShape(const XDamageShape& shape, float time)
    {
        (void)shape, (void)time;
        return false;
    }
    static bool SendGirder(const WS_GirderData& girder, float time)
    {
        (void)girder, (void)time;
        return false;
    }

    // The input lock: a local and a shared mask of reason bits (0 the weapon panel open; the
    // camera holds still for 1 to 3). A reason sets the local bit and, on the machine playing
    // the turn or offline, the shared one the peers see; reasons outside 0..31 are ignored.
    // Applying at once has nothing to switch until the online match layer exists.
    static void SetInputLockFlag(uint32_t reason, bool set, bool applyNow);
    static bool IsInputLocked(uint32_t reason, bool shared = false);
    static uint32_t GetInputLockMask(bool shared = false);
    // Both masks clear (a match's start).
    static void ClearInputLocks();

    // The per-frame steps. Applying the received events hands each crafting event due at this
    // frame to the crafting manager; the other steps do nothing until the online match layer
    // exists.
    static void ResetFrameCounter();
    static void ApplyReceivedEvents();
    static void Send();
    static void LateUpdate();
    static void RenderUpdate();

private:
    static inline bool s_stalled = false;
    static inline bool s_sessionMark = false;
};
