/*
 * Runs as a state machine over one shared Driver: Tick calls the function in step, which moves on
 * by storing its successor or waits by returning without storing one. The usual path runs from
 * SaveLive through StartPlayback, Settle, the fade-in steps and Watch to FadeOut, RestoreLive,
 * ResumeLive and Finish. StartPlayback and Settle can leave it through Abandon when a snapshot
 * fails or no turn can be played. Flags record the pause level and the open segment, so steps and
 * outside calls can take or end them repeatedly with one effect.
 */
#include "Skurls/Replay/InstantReplay.h"

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxClock.h"

namespace
{
typedef void (*Step)();

struct Driver
{
    Step step = nullptr;
    bool holdsPause = false;
    uint32_t player = 0;
    uint32_t viewer = UserMan::kNoUser;
    bool running = false;
    bool finished = false;
    bool segmentStarted = false;
    bool noWait = false;
    bool cameraSaved = false;
    float savedCamera[2] = {0.0f, 0.0f};
    float fadeEnd = 0.0f;
    uint32_t settleFrames = 0;
    GameSnapshot liveSnapshot;
    // What the restore of the live game answered in the last replay.
    HRESULT restoreResult = S_OK;
};
Driver& State()
{
    static Driver driver;
    return driver;
}
float (*s_clock)() = nullptr;

float Now()
{
    return s_clock != nullptr ? s_clock() : HuxGetTimeSeconds();
}

// The flag keeps the driver at one pause level however often this is called: RequestEnd may take
// it and RestoreLive ask again, and a single GivePause still balances both.
void TakePause()
{
    if (State().holdsPause)
        return;
    State().holdsPause = true;
    Game::Pause();
}

void GivePause()
{
    if (!State().holdsPause)
        return;
    State().holdsPause = false;
    Game::Unpause();
}

void SetHud(uint8_t value)
{
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->HudEnabled = value;
}

bool ReplayPlaying()
{
    ReplayMan* replays = ReplayMan::GetInstance();
    return replays != nullptr && replays->IsPlaying();
}

// Clears the flag before the call, so the several paths that end a replay close the segment once.
void EndSegment()
{
    if (!State().segmentStarted)
        return;
    State().segmentStarted = false;
    if (ReplayMan* replays = ReplayMan::GetInstance())
        replays->EndSegment();
}

void Finish();
void ResumeLive();
void RestoreLive();
void FadeOut();
void WaitFinished();
void Watch();
void ReleasePause();
void WaitHalfSecond();
void WaitFadeIn();
void Settle();
void StartPlayback();

void SaveLive()
{
    Driver& d = State();
    // Without the live game saved the replay would overwrite it for good: while the request
    // queue is full this step asks again in the next frame.
    if (FAILED(GameSnapshot::RequestSave(&d.liveSnapshot, kSnapshot_ReplayLive)))
        return;
    // Reached only once the save is queued, so a retried frame changes nothing. A skip request
    // left from before is taken here, or Watch would end the new replay at once.
    d.noWait = false;
    if (ReplayMan* replays = ReplayMan::GetInstance())
        replays->TakeSkipRequest();
    SetHud(0);
    HudFadeToBlack();
    d.step = &StartPlayback;
}

// Uncovers the live game, which the replay has not touched, and gives back the pause.
void Abandon()
{
    Driver& d = State();
    UserMan::RemoveUser(d.viewer);
    d.viewer = UserMan::kNoUser;
    HudFadeFromBlack();
    SetHud(1);
    InstantReplay::Stop();
}

void StartPlayback()
{
    Driver& d = State();
    // The screen must be fully covered and the save finished before the recorded turn may replace
    // the live state.
    if (IsHudFadeBusy() || GameSnapshot::IsPending(&d.liveSnapshot))
        return;
    // Without the live game saved, nothing could bring it back after the replay.
    if (!d.liveSnapshot.IsUsable() || FAILED(d.liveSnapshot.GetLastResult()))
    {
        GameLogError("instant replay: the live game could not be saved (0x%08X); the replay ends",
                     static_cast<unsigned>(d.liveSnapshot.GetLastResult()));
        Abandon();
        return;
    }
    ReplayMan* replays = ReplayMan::GetInstance();
    if (replays != nullptr)
        replays->RequestRefresh();
    if (!UserMan::IsUserActive(d.viewer))
        d.viewer = UserMan::AddLocalUser();
    // The viewer gets the player's input bindings, so that Watch can read the skip action from
    // that user while the turn plays.
    UserMan::CopyUserBinder(d.player, d.viewer);
    if (replays == nullptr || FAILED(replays->StartSegment(0, true)) || !replays->IsPlaying())
    {
        // Nothing to play (no recorded turn, or an online match).
        GameLogError("instant replay: there is no recorded turn to play; the replay ends");
        Abandon();
        return;
    }
    d.segmentStarted = true;
    d.fadeEnd = 0.0f;
    d.settleFrames = InstantReplay::kSettleFrames;
    d.step = &Settle;
}

void Settle()
{
    Driver& d = State();
    if (!ReplayPlaying())
        return;
    // A refused restore leaves the live game as it was: the recorded input must not run on it.
    ReplaySeg* segment = ReplayMan::GetInstance()->GetSegment();
    if (segment != nullptr && !GameSnapshot::IsPending(&segment->snapshot) &&
        FAILED(segment->snapshot.GetLastResult()))
    {
        GameLogError("instant replay: the turn's snapshot was not restored (0x%08X); the replay ends",
                     static_cast<unsigned>(segment->snapshot.GetLastResult()));
        EndSegment();
        Abandon();
        return;
    }
    // With kSettleFrames at 2, two ticks set the logic frame and return, and the third starts the
    // fade-in, so the picture stays covered meanwhile.
    if (d.settleFrames > 0)
    {
        d.settleFrames -= 1;
        if (WS_System* world = WS_System::GetInstance())
            world->SetLogicFrame(1);
        return;
    }
    HudFadeFromBlack();
    d.step = &WaitFadeIn;
}

void WaitFadeIn()
{
    if (IsHudFadeBusy())
        return;
    // The hold counts from the end of the fade, not its start: a fade seen finished at 12.0
    // seconds lets WaitHalfSecond pass at 12.5.
    State().fadeEnd = Now() + InstantReplay::kFadeHold;
    State().step = &WaitHalfSecond;
}

void WaitHalfSecond()
{
    if (Now() < State().fadeEnd)
        return;
    State().step = &ReleasePause;
}

void ReleasePause()
{
    // The level taken in Start is held up to here, so Tick answers true from this step on, until
    // the pause is taken again.
    GivePause();
    State().step = &Watch;
}

void Watch()
{
    Driver& d = State();
    // Stays in this step only while the viewer does not press skip, no end was requested, no skip
    // request is waiting and the segment still plays; one of these failing is enough to leave.
    if (!UserMan::IsUserActionActive(d.viewer, "SkipReplay") && !d.finished)
    {
        ReplayMan* replays = ReplayMan::GetInstance();
        const bool skipped = replays != nullptr && replays->TakeSkipRequest();
        if (!skipped && ReplayPlaying())
            return;
    }
    // Set for a skip or a played-out segment too, as WaitFinished passes on this flag alone.
    d.finished = true;
    d.step = &WaitFinished;
}

void WaitFinished()
{
    if (!State().finished)
        return;
    State().step = &FadeOut;
}

void FadeOut()
{
    HudFadeToBlack();
    State().finished = false;
    State().step = &RestoreLive;
}

void RestoreLive()
{
    Driver& d = State();
    if (!d.noWait && IsHudFadeBusy())
        return;
    // Playback ends and the viewer goes before the restore is queued, so recorded input cannot run
    // on the live state. A full queue repeats these lines next frame; the flags behind EndSegment
    // and TakePause make that repeat harmless.
    EndSegment();
    UserMan::RemoveUser(d.viewer);
    d.viewer = UserMan::kNoUser;
    TakePause();
    // The live game comes back in full or not yet: a full request queue is asked again in the
    // next frame.
    if (FAILED(GameSnapshot::RequestRestore(&d.liveSnapshot)))
        return;
    d.step = &ResumeLive;
}

void ResumeLive()
{
    Driver& d = State();
    if (GameSnapshot::IsPending(&d.liveSnapshot))
        return;
    if (FAILED(d.liveSnapshot.GetLastResult()))
        GameLogError("instant replay: the live game was not restored (0x%08X); play goes on from the replay",
                     static_cast<unsigned>(d.liveSnapshot.GetLastResult()));
    // Kept apart from the snapshot because Stop empties that one, while GetRestoreResult must
    // still answer afterwards. A failed restore takes the same way out as a good one, so the
    // screen and pause always come back.
    d.restoreResult = d.liveSnapshot.GetLastResult();
    if (ReplayMan* replays = ReplayMan::GetInstance())
        replays->RequestRefresh();
    if (d.cameraSaved)
    {
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->MoveTo(d.savedCamera[0], d.savedCamera[1]);
        d.cameraSaved = false;
    }
    HudFadeFromBlack();
    GivePause();
    d.step = &Finish;
}

void Finish()
{
    if (!State().noWait && IsHudFadeBusy())
        return;
    SetHud(1);
    InstantReplay::Stop();
}
} // namespace

namespace InstantReplay
{
void Start(uint32_t player)
{
    Driver& d = State();
    d.restoreResult = S_OK;
    d.player = player;
    d.finished = false;
    TakePause();
    d.running = true;
    d.step = &SaveLive;
    CameraMan* camera = CameraMan::GetInstance();
    if (camera != nullptr && camera->GetTrackingMode() == 2)
    {
        // The position is remembered only in tracking mode 2; ResumeLive moves the camera back
        // there after the restore and then drops the flag.
        camera->GetPosition(&d.savedCamera[0], &d.savedCamera[1], nullptr);
        d.cameraSaved = true;
    }
}

bool Tick()
{
    // One step per call: the successor a step stores runs in the next tick. The answer is read
    // after the step, so it reflects a pause just taken or given.
    if (Step step = State().step)
        step();
    return !State().holdsPause;
}

void RequestEnd()
{
    Driver& d = State();
    // Repeated calls do nothing while the flag stands, which matters as the turn logic calls this
    // each frame.
    if (d.finished)
        return;
    d.finished = true;
    // Only a running driver gives a pause level back: an idle one must not take one.
    if (d.step != nullptr)
        TakePause();
    else
        d.running = false;
    // Called directly, whether or not this driver opened the segment; clearing the flag below
    // stops RestoreLive from ending it a second time.
    if (ReplayMan* replays = ReplayMan::GetInstance())
        replays->EndSegment();
    d.segmentStarted = false;
}

bool IsRunning()
{
    return State().running;
}

void SetNoWait()
{
    State().noWait = true;
}

bool HoldsPause()
{
    return State().holdsPause;
}

HRESULT GetRestoreResult()
{
    return State().restoreResult;
}

void Stop()
{
    Driver& d = State();
    GivePause();
    // Frees the saved live game, so Stop must not come before ResumeLive has seen the restore
    // finish.
    GameSnapshot::Resize(&d.liveSnapshot, 0);
    EndSegment();
    d.step = nullptr;
    d.running = false;
    d.finished = false;
    d.noWait = false;
}

void SetClock(float (*clock)())
{
    s_clock = clock;
}
} // namespace InstantReplay
