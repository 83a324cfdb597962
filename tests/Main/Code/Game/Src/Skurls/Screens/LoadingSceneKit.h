// A loading screen's scene as the tests of the two match-loading scenes build it: the root,
// "Fade_Poly" with its fade-in and fade-out events, "HUX_Background_01", and below the fade item
// a child that plays the failure event.
#pragma once

#include "Skurls/Screens/MatchLoadingScreens.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace LoadingSceneKit
{
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

inline PlainItem* MakeItem(uint32_t index, const char* name)
{
    auto* item = new PlainItem;
    item->SetID(7001u << 16 | index);
    if (name != nullptr)
        item->SetName(name);
    return item;
}

struct LoadingScene
{
    using Scene = UICBInterface_ALL_SCENE;

    LoadingScene()
    {
        root = MakeItem(1, "Root");
        fade = MakeItem(2, Scene::kFadeItem);
        background = MakeItem(3, Scene::kBackgroundItem);
        failure = MakeItem(4, nullptr);
        for (int32_t event : {Scene::kFadeInEvent, Scene::kFadeOutEvent})
            fade->GetOrCreateEventSystem()->GetOrCreateEvent(Scene::FadeTimeline(event));
        failure->GetOrCreateEventSystem()->GetOrCreateEvent(Scene::FadeTimeline(Scene::kFailureEvent));
        fade->AddChild(failure);
        // Entered into the scene's table, as a loaded scene's items are; the scene deletes them.
        for (cIP2_2DP* item : {static_cast<cIP2_2DP*>(root), static_cast<cIP2_2DP*>(fade),
                               static_cast<cIP2_2DP*>(background)})
            scene.InsertItemTree(item);
    }
    cIP2_2DEvent* Fade(int32_t event) { return fade->GetEventSystem()->GetEvent(Scene::FadeTimeline(event)); }
    cIP2_2DEvent* FailureEvent()
    {
        return failure->GetEventSystem()->GetEvent(Scene::FadeTimeline(Scene::kFailureEvent));
    }
    bool Failed() { return FailureEvent()->m_active; }

    cIP2_2DScene scene;
    PlainItem* root = nullptr;
    PlainItem* fade = nullptr;
    PlainItem* background = nullptr;
    PlainItem* failure = nullptr;
};
} // namespace LoadingSceneKit
