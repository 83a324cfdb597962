/*
 * Gives the match-loading scenes their shared steps: entry, fade timing, the world-name check and
 * the start of a bake. The loading state lives in the front-end cache, so without a cache it reads
 * as not started and changes to it are dropped. Fade checks look up the timeline afresh on each
 * call and count a missing one as done. Bake results come back through a shared mailbox that the
 * scene polls.
 */
#include "Skurls/Screens/MatchLoadingScreens.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Screens/MatchLoadingPorts.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

bool UICBInterface_ALL_SCENE::m_bOnLoadingScreen = false;

namespace
{
// The event's timeline on the fade item; null when the item or the event is missing.
cIP2_2DEvent* FadeEvent(const SceneItemRef& fade, int32_t event)
{
    const cIP2_2DP* item = fade.Get();
    const cIP2_2DEventSys* events = item != nullptr ? item->GetEventSystem() : nullptr;
    // Event numbers are shifted by two to reach the timeline: event 0 is timeline 2, event 1 is 3
    // and event 11 is 13.
    return events != nullptr ? events->GetEvent(UICBInterface_ALL_SCENE::FadeTimeline(event)) : nullptr;
}
} // namespace

uint32_t UICBInterface_ALL_SCENE::GetLoadingState()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return cache != nullptr ? cache->LoadingState : NUI_Cache::kNotStarted;
}

void UICBInterface_ALL_SCENE::SetLoadingState(uint32_t state)
{
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->SetLoadingState(state);
}

void UICBInterface_ALL_SCENE::EnterLoadingScreen(cIP2_2DP* root, cIP2_2DScene** scene, SceneItemRef* fade,
                                                 SceneItemRef* background)
{
    MatchLoadingPorts& ports = MatchLoadingPorts::Get();
    ports.ResetSceneHistory();
    SetLoadingState(NUI_Cache::kFadeToLoading);
    m_bOnLoadingScreen = true;
    ports.SetGamerInvolved(true);
    *scene = root->GetScene();
    fade->Find(*scene, kFadeItem);
    background->Find(*scene, kBackgroundItem);
}

float UICBInterface_ALL_SCENE::ReadBuildingFadeSpeed()
{
    float speed = kDefaultBuildingFadeSpeed;
    if (FAILED(GameVars::ToFloat("?BuildingFadeSpeed", &speed)))
        speed = kDefaultBuildingFadeSpeed;
    return speed;
}

bool UICBInterface_ALL_SCENE::FadeInReached(const SceneItemRef& fade)
{
    const cIP2_2DEvent* event = FadeEvent(fade, kFadeInEvent);
    // A time of exactly 110 ends the fade in, while the fade out needs more than 110.
    return event == nullptr || event->m_time_offset >= kFadeThreshold;
}

bool UICBInterface_ALL_SCENE::FadeOutPassed(const SceneItemRef& fade)
{
    const cIP2_2DEvent* event = FadeEvent(fade, kFadeOutEvent);
    return event == nullptr || event->m_time_offset > kFadeThreshold;
}

void UICBInterface_ALL_SCENE::FinishOnceFadedOut(const SceneItemRef& fade)
{
    if (FadeOutPassed(fade))
        SetLoadingState(NUI_Cache::kFinished);
}

void UICBInterface_ALL_SCENE::StartFadeOut(const SceneItemRef& fade)
{
    if (cIP2_2DEvent* event = FadeEvent(fade, kFadeOutEvent))
    {
        // Rewinding matters because FadeOutPassed reads this same time: a value above 110 left
        // from an earlier run would finish the screen at once.
        event->m_time_offset = 0.0f;
        event->m_active = true;
    }
}

void UICBInterface_ALL_SCENE::PlayFailure(const SceneItemRef& fade)
{
    // Mode 3: every item below the fade item, not the item itself.
    if (cIP2_2DP* item = fade.Get())
        item->PlayEvent(FadeTimeline(kFailureEvent), 3, 0, 0, 0.0f);
}

bool UICBInterface_ALL_SCENE::IsSafeWorldName(const std::string& name)
{
    // "Demo2Player" and "a.b" pass; an empty name, "a/b", "c:x" and "a..b" are refused.
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

std::shared_ptr<UICBInterface_ALL_SCENE::BakeMailbox> UICBInterface_ALL_SCENE::StartBakeWithMailbox(bool* accepted)
{
    auto mailbox = std::make_shared<BakeMailbox>();
    // Each hook holds the mailbox, so a hook that runs after the scene has gone still has one.
    *accepted = MatchLoadingPorts::Get().StartBake(
        [mailbox](float, bool, bool finished) {
            if (finished)
                mailbox->finished.store(true, std::memory_order_release);
        },
        [mailbox](bool success) {
            // Stored before the release of completed, so a reader that sees completed through an
            // acquiring load also sees this value, although the store itself is relaxed.
            mailbox->success.store(success, std::memory_order_relaxed);
            mailbox->completed.store(true, std::memory_order_release);
        });
    return mailbox;
}
