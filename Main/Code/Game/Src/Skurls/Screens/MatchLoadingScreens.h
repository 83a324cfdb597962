// UICBInterface_ALL_SCENE: what the two match-loading scenes share: the mark that a loading
// screen is up, the fade item's timing (event 0 fades the screen in, 1 out, 11 plays on failure),
// the check of a world name that outside data gives before it goes into a path, and the bake
// hooks' mailbox. The random-landscape scene (RandomLandscapeLoadState) and the mission scene
// (MissionLoadState) keep their own state; their callbacks are in MatchStartScene and
// MissionLoadingScene.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Skurls/Screens/SceneItemRef.h"

class cIP2_2DP;
class cIP2_2DScene;

class UICBInterface_ALL_SCENE
{
public:
    // The time both fades are measured against.
    static constexpr float kFadeThreshold = 110.0f;
    static constexpr int32_t kFadeInEvent = 0;
    static constexpr int32_t kFadeOutEvent = 1;
    static constexpr int32_t kFailureEvent = 11;
    static constexpr const char* kFadeItem = "Fade_Poly";
    static constexpr const char* kBackgroundItem = "HUX_Background_01";
    static constexpr const char* kDefaultWorld = "Demo2Player";
    static constexpr float kDefaultBuildingFadeSpeed = 0.1f;

    // Set while a loading screen is up: the platform pump then keeps platform dialog requests
    // from becoming UI dialogs.
    static bool m_bOnLoadingScreen;

    // The timeline an event of the fade item plays on. The flow plays timeline 2 on every item
    // when it shows a screen, and nothing else starts the fade in: event 0 is that timeline, and
    // the later events follow it in order.
    static constexpr int32_t kShowTimeline = 2;
    static int32_t FadeTimeline(int32_t event) { return event + kShowTimeline; }
    // Event 0 has reached the threshold (its time at least it) or event 1 has passed it (more
    // than it). A screen without its fade item or without the event never waits on it.
    static bool FadeInReached(const SceneItemRef& fade);
    static bool FadeOutPassed(const SceneItemRef& fade);
    // Loading state 5's step: the screen is finished (state 6) once the fade out has passed.
    static void FinishOnceFadedOut(const SceneItemRef& fade);
    // Event 1 started: its time 0 and running.
    static void StartFadeOut(const SceneItemRef& fade);
    // Event 11 on the fade item's descendants.
    static void PlayFailure(const SceneItemRef& fade);

    // The front-end cache's loading state (0 without the cache) and its change (nothing without).
    static uint32_t GetLoadingState();
    static void SetLoadingState(uint32_t state);
    // What both scenes do first on entry: the flow's history reset, loading state 1, the loading
    // screen marked up, the primary gamer involved; the scene and its two items found.
    static void EnterLoadingScreen(cIP2_2DP* root, cIP2_2DScene** scene, SceneItemRef* fade, SceneItemRef* background);
    // The game variable "BuildingFadeSpeed", 0.1 when it is not set.
    static float ReadBuildingFadeSpeed();

    // A world or level name that may go into "worlds:/%s.wld" or "level:/%s.%s": not empty of
    // meaning as a path part, no '/', '\\', ':' and no "..". Names come from game variables and
    // from mission records that content packs bring.
    static bool IsSafeWorldName(const std::string& name);

    // What the bake hooks post: the baker calls them from its own step, so they only set these
    // marks and the scene runs the steps, once each, in its own passes. A scene left mid-bake
    // drops its hold; the hooks then post into a mailbox nobody reads.
    struct BakeMailbox
    {
        std::atomic<bool> finished{false};
        std::atomic<bool> completed{false};
        std::atomic<bool> success{false};
        // True once: the first time it is asked after the hook posted, taken is then set.
        static bool TakeOnce(const std::atomic<bool>& posted, bool* taken)
        {
            if (*taken || !posted.load(std::memory_order_acquire))
                return false;
            *taken = true;
            return true;
        }
    };
    // A new mailbox and the two hooks posting into it.
    static std::shared_ptr<BakeMailbox> StartBakeWithMailbox(bool* accepted);

    // A scene callback's dispatch: 1 enter (with a root), 2 update, 3 exit, 6 the graphical
    // pass, 9 the flow leaving the scene (for a state that acts on it); 1 for every message.
    template <class State> static uint32_t Dispatch(State& state, cIP2_2DP* root, uint32_t message)
    {
        if (message == 1 && root != nullptr)
            state.OnEnter(root);
        else if (message == 2)
            state.OnUpdate();
        else if (message == 3)
            state.OnExit();
        else if (message == 6)
            state.OnGraphicalIdle();
        else if constexpr (requires { state.OnLeave(); })
        {
            if (message == 9)
                state.OnLeave();
        }
        return 1;
    }
};
