/*
 * Keeps one pause count and one pair of exit flags for the whole game, in file-level variables
 * that the functions in Game share. The first pause walks the root task's children and freezes
 * them, then quiets sounds, particles and collision; the unpause that ends the nesting undoes
 * this. The mode chosen beforehand decides which task is woken again straight after the freeze.
 * Separately, the match flow raises an exit request that stays set until it is cleared or replaced
 * by the other kind.
 */
#include "Skurls/Flow/GamePause.h"

#include "Skurls/Camera/CameraProxy.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetTime.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XSPx/service/ParticleService.h"
#include "XTask/BaseTask.h"

namespace
{
int32_t s_pauseCount = 0;
int32_t s_pauseMode = Game::kPauseMode_Normal;
HuxPtr<TaskObject> s_pCameraProxy;
bool s_signOutExitRequested = false;
bool s_matchExitRequested = false;
int32_t s_neverRaised = 0;

TaskObject* Root()
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetRootTask() : nullptr;
}

// Does nothing while there is no task manager or root, so callers need no check of their own.
template <class Op> void ForEachRootChild(Op op)
{
    if (TaskObject* root = Root())
        ForEachChild(root, op);
}

bool InNetworkMatch()
{
    const GameState* state = GameState::Get();
    return state != nullptr && state->IsCurrent(kGameState_InMatch) && MatchSpec::IsNetworkGame();
}

// The particle clock stands still while the game is paused.
void SetParticlesPaused(bool paused)
{
    if (ParticleService* particles = ParticleService::GetInstance())
        particles->SetPaused(paused);
}

// What both modes do once the tasks are frozen.
void PauseSoundsAndEffects()
{
    // A network match keeps its sound categories playing through a pause; the particles stop in
    // either case.
    if (!InNetworkMatch())
    {
        if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
        {
            sounds->PauseCategory(1);
            sounds->PauseCategory(4);
        }
    }
    SetParticlesPaused(true);
}
} // namespace

namespace Game
{
void SetPaused(bool on)
{
    if (on)
        Pause();
    else
        Unpause();
}

bool IsPaused()
{
    return s_pauseCount > 0;
}

int32_t GetPauseCount()
{
    return s_pauseCount;
}

// Example: two callers pause, the count goes 1, then 2, and the second call returns early. The
// first Unpause leaves 1 and changes nothing; the second reaches 0 and resumes.
void Pause()
{
    s_pauseCount += 1;
    if (s_pauseCount > 1)
        return;
    TaskMan* tasks = TaskMan::GetInstance();
    if (s_pauseMode == kPauseMode_Normal)
    {
        ForEachRootChild([](TaskObject* child) { child->Pause(); });
        PauseSoundsAndEffects();
        // The proxy is itself a child of the root, so the loop has just paused it; waking it must
        // come after.
        if (s_pCameraProxy)
            s_pCameraProxy->Resume();
        PadInteractionMan::PauseRumble();
    }
    else if (s_pauseMode == kPauseMode_Sync && tasks != nullptr)
    {
        ForEachRootChild([](TaskObject* child) { child->Pause(); });
        PauseSoundsAndEffects();
        if (TaskObject* background = BackgroundMan::GetTask())
            background->Resume();
        tasks->SetRenderFrames(-1);
    }
    WS_CollisionManager::OnPause(true);
}

void Unpause()
{
    s_pauseCount -= 1;
    if (s_pauseCount > 0)
        return;
    // An unpause without a pause takes the count from 0 to -1; it is put back to 0, and the resume
    // steps below still run.
    if (s_pauseCount < 0)
        s_pauseCount = 0;
    // The mode is not consulted here: it may have changed since the pause, so the steps for both
    // modes are undone.
    ForEachRootChild([](TaskObject* child) { child->Resume(); });
    if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
    {
        sounds->ResumeCategory(1);
        sounds->ResumeCategory(4);
    }
    SetParticlesPaused(false);
    PadInteractionMan::ClearPause();
    // The loop above resumed the proxy with the other children, so it is paused again for normal
    // play.
    if (s_pCameraProxy)
        s_pCameraProxy->Pause();
    WS_CollisionManager::OnPause(false);
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->SetRenderFrames(0);
}

void SetPauseMode(int32_t mode)
{
    s_pauseMode = mode;
}

int32_t GetPauseMode()
{
    return s_pauseMode;
}

void CreateCameraProxy()
{
    TaskObject* root = Root();
    if (root == nullptr)
        return;
    IXUnknown* object = HuxCreateInstance(&CLSID_CameraProxy);
    if (object == nullptr)
        return;
    // Only a task-tree class may join the tree; anything else is dropped.
    IXSerializable* serializable = nullptr;
    if (FAILED(object->QueryInterface(&IID_IXSerializable, reinterpret_cast<void**>(&serializable))) ||
        serializable == nullptr)
    {
        // No interface was obtained, so no reference is held yet; taking one and giving it back
        // lets the object's own count dispose of it.
        object->AddRef();
        object->Release();
        return;
    }
    if (!BaseTask::ClassDerivesFrom(serializable->GetClass(), TaskObject::GetStaticClass()))
    {
        serializable->Release();
        return;
    }
    TaskObject* proxy = static_cast<TaskObject*>(serializable);
    // Must run before the new pointer is stored, or it would detach and drop the new proxy instead
    // of the old one.
    DestroyCameraProxy();
    s_pCameraProxy = proxy;
    // Gives back the reference from QueryInterface; the smart pointer now holds its own.
    serializable->Release();
    TaskMan::AttachChild(root, proxy);
    proxy->Pause();
}

void DestroyCameraProxy()
{
    if (!s_pCameraProxy)
        return;
    if (TaskObject* root = Root())
        TaskMan::DetachChild(root, s_pCameraProxy);
    s_pCameraProxy.Reset();
}

TaskObject* GetCameraProxy()
{
    return s_pCameraProxy;
}

void ResetMatchRequests()
{
    ClearExitRequests();
}

void RequestSignOutExit()
{
    const GameState* state = GameState::Get();
    if (state == nullptr || !state->IsCurrent(kGameState_InMatch))
        return;
    // The two flags exclude each other and the latest request wins: each setter clears the other's
    // flag.
    s_signOutExitRequested = true;
    s_matchExitRequested = false;
}

void RequestMatchExit()
{
    s_matchExitRequested = true;
    s_signOutExitRequested = false;
}

bool IsSignOutExitRequested()
{
    return s_signOutExitRequested;
}

bool IsMatchExitRequested()
{
    return s_matchExitRequested;
}

void ClearExitRequests()
{
    s_signOutExitRequested = false;
    s_matchExitRequested = false;
}

bool IsCountActive()
{
    return s_neverRaised > 0;
}

float GetFactor()
{
    return 2.0f;
}

void ResetPauseState()
{
    s_pauseCount = 0;
    s_pauseMode = kPauseMode_Normal;
    s_pCameraProxy.Reset();
    ClearExitRequests();
    NetTime::ResetHoldReasons();
}
} // namespace Game
