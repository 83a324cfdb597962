#include "ui/Flow/LoadingScreen.h"

#include <atomic>

#include "ui/Animation/cIP2_2DAni_Control.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constinit std::atomic<LoadingScreen::WaitingHook> s_waiting{nullptr};
constinit std::atomic<LoadingScreen::DoneCallback> s_done{nullptr};
constinit std::atomic<bool> s_held{false};

// Whether a timeline of any item of the scene has a step that posts the done signal. A scene
// without one can never end the screen; waiting on it would hold the boot for good.
bool CanRaiseDone(const cIP2_2DScene* scene)
{
    const uint64_t done = cIP2_2DScene::HashSignalName(LoadingScreen::kDoneSignal);
    // The item table, not the tree: an item hangs from its parent only once the scene has run.
    for (uint32_t index = 1; index < cIP2_2DScene::kIDCapacity; ++index)
    {
        const cIP2_2DP* item = scene->GetItemByIndex(index);
        const cIP2_2DEventSys* events = item != nullptr ? item->GetEventSystem() : nullptr;
        if (events == nullptr || !events->HasEvents())
            continue;
        for (int32_t number = 1; number < cIP2_2DEventSys::kEventCount; ++number)
        {
            const cIP2_2DEvent* event = events->GetEvent(number);
            for (size_t i = 0; event != nullptr && i < event->GetStepCount(); ++i)
            {
                const auto* flag = dynamic_cast<const cIP2_2DAni_SetFlag*>(event->GetStep(i));
                if (flag != nullptr && !flag->m_keys.name.IsEmpty() &&
                    cIP2_2DScene::HashSignalName(flag->m_keys.name.GetString()) == done)
                    return true;
            }
        }
    }
    return false;
}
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
    {
        // Until its items are all read the scene cannot tell whether it will ever raise it.
        const auto* scene = dynamic_cast<const cIP2_RFlowScene*>(flow->GetCurrentScene());
        if (scene == nullptr || scene->GetScene() != shown || !scene->IsLoaded() || CanRaiseDone(shown))
            return;
    }
    done();
}

void SetHeldBack(bool held)
{
    s_held.store(held, std::memory_order_release);
}
} // namespace LoadingScreen
