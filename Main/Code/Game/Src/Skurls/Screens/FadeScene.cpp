/*
 * Keeps one visit's state in s_fade: entry resets it and starts the preload, then each update
 * polls the flow until the fade can begin.
 */
#include "Skurls/Screens/FadeScene.h"

#include "Skurls/Screens/SceneItemRef.h"
#include "Skurls/Screens/ScreenGlyphs.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;

struct FadeState
{
    SceneItemRef fade;
    bool fadeStarted = false;
};
FadeState s_fade;

void Enter(cIP2_2DP* root)
{
    // Clearing fadeStarted here is what lets a second visit fade again.
    s_fade = FadeState{};
    s_fade.fade.Find(root->GetScene(), kFadeSceneItem);
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->StartPreload();
    // Outside the flow check, so the glyphs are requested even when there is no flow system.
    PrepareLanguageGlyphs(GetApplicationLanguage());
}

void Update()
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (s_fade.fadeStarted || flow == nullptr || !flow->IsPreloadComplete())
        return;
    // Set before the item is looked up, so a missing item is not tried again on later updates.
    s_fade.fadeStarted = true;
    cIP2_2DP* fade = s_fade.fade.Get();
    if (fade == nullptr)
        return;
    fade->SetActive(true);
    fade->GetOrCreateEventSystem()->SetEventState(kFadeSceneEvent, 1, 0.0f);
}
} // namespace

uint32_t FadeScene(cIP2_2DP* root, uint32_t message)
{
    if (root == nullptr)
        return 1;
    if (message == kMsg_Enter)
        Enter(root);
    else if (message == kMsg_Update)
        Update();
    return 1;
}
