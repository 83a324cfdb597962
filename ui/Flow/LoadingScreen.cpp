#include "ui/Flow/LoadingScreen.h"

#include <atomic>

#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constinit std::atomic<LoadingScreen::WaitingHook> s_waiting{nullptr};
constinit std::atomic<LoadingScreen::DoneCallback> s_done{nullptr};
constinit std::atomic<bool> s_held{false};
} // namespace

namespace LoadingScreen
{
void SetHooks(WaitingHook waiting, DoneCallback done)
{
    s_waiting.store(waiting, std::memory_order_release);
    s_done.store(done, std::memory_order_release);
}

void Render()
{
    const WaitingHook waiting = s_waiting.load(std::memory_order_acquire);
    const DoneCallback done = s_done.load(std::memory_order_acquire);
    if (s_held.load(std::memory_order_acquire) || waiting == nullptr || done == nullptr || !waiting())
        return;
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
    cIP2_2DScene* shown = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene2D() : nullptr;
    // The signal is taken only while the game waits: one posted earlier still ends the screen.
    if (shown != nullptr && !shown->TakeSignal(kDoneSignal))
        return;
    done();
}

void SetHeldBack(bool held)
{
    s_held.store(held, std::memory_order_release);
}
} // namespace LoadingScreen
