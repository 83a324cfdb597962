// RandomLandscapeLoadState: the loading screen where a lobby's decision to play becomes a match
// on a random landscape. Every machine agrees on one match description (the host builds and
// sends it, the others apply what they receive), the lobby preview's landscape is regenerated
// when the description names another, the world is baked behind the screen and the game flow
// is asked for the match; the screen fades out once the round opens. One instance, the scene
// callback's; the update steps the loading state, the graphical pass drives generator and bake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Skurls/Screens/MatchLoadingScreens.h"
#include "Skurls/Screens/SceneItemRef.h"

class cIP2_2DP;
class cIP2_2DScene;
class RLGRules;

class RandomLandscapeLoadState
{
public:
    // The lobby's game types as this screen tells them apart.
    static constexpr uint32_t kGame_Ranked2 = 1;
    static constexpr uint32_t kGame_Ranked4 = 2;
    static constexpr uint32_t kGame_Private = 3;
    static constexpr uint32_t kGame_Matchmaking = 4;
    static constexpr uint32_t kGame_LocalMultiplayer = 5;
    static constexpr uint32_t kError_HostMigrationFailed = 15;

    // The scene callback's instance.
    static RandomLandscapeLoadState& Get();

    void OnEnter(cIP2_2DP* root);
    void OnUpdate();
    // Message 3: the record back to its start.
    void OnExit();
    void OnGraphicalIdle();
    // Message 9: the flow leaves the scene.
    void OnLeave();

    // The report text when the match description's landscape differs from the generated one.
    static std::string DescribeRulesDifference(const RLGRules& described, const RLGRules& generated);
    // Whether two rules name the same landscape: theme, template, seed, size, buildings.
    static bool SameLandscape(const RLGRules& a, const RLGRules& b);

    cIP2_2DScene* m_pScene = nullptr;
    cIP2_2DP* m_pRootItem = nullptr;
    SceneItemRef m_fade;
    SceneItemRef m_background;
    std::string m_WorldName = UICBInterface_ALL_SCENE::kDefaultWorld;
    std::string m_ScratchPath;
    bool m_bMatchDescribed = false;
    bool m_bBakeStarted = false;
    bool m_bWorldBegun = false;
    uint32_t m_SpecStatus = 0;
    bool m_bRulesSent = false;
    bool m_bRulesChecked = false;
    bool m_bBakeDone = false;
    bool m_bFadeStarted = false;
    bool m_bMatchRequested = false;
    bool m_bGeneratorIdleSeen = false;
    // The collision pass made once the bake posted that it finished.
    bool m_bCollisionPassMade = false;
    // Where the bake's hooks post; held from the bake's start until the scene closes.
    std::shared_ptr<UICBInterface_ALL_SCENE::BakeMailbox> m_bake;

private:
    void DescribeMatch();
    void BuildMatchDescription();
    void WaitForWorld();
    void CheckHostMigration();
    void StartBake();
    // The finishing steps of what the bake's hooks posted, each once.
    void TakeBakeNews();
    void FinishWorld();
    void ReportMatchStart();
    void ReportLandscape(const std::string& kindScreen, const std::string& players);
    void ReportMatchmaking();
};
