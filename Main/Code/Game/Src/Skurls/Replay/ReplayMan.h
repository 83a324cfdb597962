// ReplayMan: the instant-replay service. It records each human turn as a segment from the last
// use of a weapon or tool: a snapshot of the game, the player's input changes frame by frame,
// the equipment requests and the turn's notable events, and decides at the end of the turn
// whether the turn deserves a replay. Playing a segment feeds the recorded input back through
// the input source "ReplayMan", so the turn runs again exactly. TaskMan calls FeedFrame before
// and EndFrame after each logic frame's input processing. One instance, published by its
// constructor; off in network games and while a replay file records or plays.
#pragma once

#include <cstdint>

#include "Skurls/Replay/ReplaySeg.h"
#include "Skurls/Replay/ReplaySet.h"
#include "Skurls/TaskTree/GameAllocator.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"
#include "XTask/Service.h"

class InputDevice;
class InputSource;
class InputTarget;

extern const CLSID CLSID_ReplayMan;

// Event types of a segment.
enum : uint32_t
{
    kReplayEvent_Blast = 1,
    kReplayEvent_Travel = 2,
    kReplayEvent_Notable = 3,
    kReplayEvent_Other = 4,
    kReplayEvent_TeamFirst = 5,
    kReplayEvent_Damage = 6,
    kReplayEvent_Kill = 7,
    kReplayEvent_RandomStrike = 8,
    kReplayEvent_GadgetUsed = 9,
    kReplayEvent_Target = 10,
    kReplayEvent_Panel = 11,
};

class ReplayMan : public Service, public GameAllocated
{
public:
    enum Mode : uint32_t
    {
        kMode_Recording = 0,
        kMode_Playing = 1,
        kMode_PlayingToo = 3,
        kMode_Idle = 4,
    };
    static constexpr uint32_t kCreatures = 16;
    // Input indices stay below this, so a record byte never reads as the frame end.
    static constexpr uint32_t kMaxRecordedIndex = 127;

    ReplayMan();

    // The service, or null while it does not exist.
    static ReplayMan* GetInstance();
    bool IsRecording() const { return m_mode == kMode_Recording; }
    bool IsPlaying() const { return m_mode == kMode_Playing; }
    uint32_t GetMode() const { return m_mode; }
    ReplaySeg* GetSegment() const { return m_pSegment; }
    ReplaySeg* GetTurnSegment() const { return m_pTurnSegment; }
    InputSource* GetSource() const { return m_pSource; }

    // Recording (play false) empties the turn's segment and queues a save of the game into it;
    // playing queues the restore of its snapshot and binds the source to the player. Nothing
    // in a network game (S_OK); E_FAIL when there is no segment to play or its snapshot holds no
    // completed save.
    HRESULT StartSegment(uint32_t turn, bool play);
    void EndSegment();
    void RecordInput(uint32_t index, float value);
    HRESULT RecordEvent(uint32_t type, uint64_t data, uint32_t index, uint32_t value);
    // An event's position as its data carries it: x's bits in the low word, y's in the high one.
    static uint64_t PackPosition(const XVector2f& at);
    void RecordDamage(uint32_t index, uint32_t value, uint64_t data);
    void RecordKill(uint32_t index, uint32_t extra, uint32_t value, uint64_t data);
    void RecordPanelEvent(uint32_t value);
    // A gadget deployed without capturing its owner's position for the replay.
    void MarkDeployment() { m_deploymentMarked = true; }
    bool IsDeploymentMarked() const { return m_deploymentMarked; }
    void ClearDeploymentMark() { m_deploymentMarked = false; }
    void RecordEquipRequest(uint32_t equipment, float time);
    bool ReadEquipRequest(uint32_t* equipment, float time);
    // The per-frame playback and recording steps.
    void FeedFrame();
    void EndFrame();

    void RequestReplay();
    bool IsReplayRequested() const { return m_replayRequested; }
    void ClearReplayRequest() { m_replayRequested = false; }
    void SuppressAutoReplay() { m_autoReplaySuppressed = true; }
    void AllowAutoReplay() { m_autoReplaySuppressed = false; }
    void RequestSkip();
    bool TakeSkipRequest();
    void RequestRefresh() { m_refreshPending = true; }
    // Asks a replay that plays (modes 1 and 3) to stop; nothing otherwise.
    void RequestStop()
    {
        if (m_mode == kMode_Playing || m_mode == kMode_PlayingToo)
            m_stopRequested = true;
    }
    bool IsStopRequested() const { return m_stopRequested; }
    void ClearStopRequest() { m_stopRequested = false; }
    bool ShouldAutoReplay(uint32_t turn);

    // Sound names from the game variables; no skip request.
    void Reset();
    float Update(float time) override;
    float UpdateScheduled(float time) override { return Update(time); }
    float UpdateEveryFrame(float time) override;
    uint32_t GetUpdateFlags() override { return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame; }
    int32_t HandleMessage(Message* message) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    ~ReplayMan() override;

private:
    ReplaySeg* PickSegment(uint32_t turn) const;
    // Recording, or playing, with the segment's snapshot done.
    bool IsRecordingLive() const;
    bool IsPlayingLive() const;
    void ReadFrameRecords();
    void RestoreGuiState(bool markUsed);
    float GameTime() const;

    uint32_t m_mode = kMode_Idle;
    HuxPtr<ReplaySeg> m_pTurnSegment;
    HuxPtr<ReplaySet> m_pEarlyTurns;
    HuxPtr<ReplaySet> m_pLaterTurns;
    HuxPtr<ReplaySeg> m_pSegment;
    HuxPtr<InputDevice> m_pDevice;
    HuxPtr<InputSource> m_pSource;
    HuxPtr<InputTarget> m_pTarget;
    float m_lastFrameTime = -1.0f;
    XString m_confirmSound;
    XString m_startSound;
    XString m_loopSound;
    bool m_replayRequested = false;
    bool m_refreshPending = false;
    bool m_stopRequested = false;
    bool m_autoReplaySuppressed = false;
    bool m_skipRequested = false;
    bool m_deploymentMarked = false;
    uint32_t m_user;
};
