// MissionLoadState: the loading screen of a mission, a training level, a challenge or any match
// on a stored world. It picks the world, reads the match description stored with it, loads the
// world (a world file baked as it loads, or a baked level file), hands the mission script to the
// event system, fills the mission information the in-match screens show and asks the game flow
// for the match. One instance, the scene callback's; the update steps the loading state, the
// graphical pass loads the world. LoadWorldFile and the world step also run without the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Skurls/Screens/MatchLoadingScreens.h"
#include "Skurls/Screens/SceneItemRef.h"

class cIP2_2DP;
class cIP2_2DScene;
class WSJsonDocument;
struct CampaignStruct;

class MissionLoadState
{
public:
    // The world file's envelope version this program writes and expects.
    static constexpr double kWorldVersion = 1.0;
    // A world file above this size is refused unread.
    static constexpr uint64_t kMaxWorldFileBytes = 64ull << 20;
    // The theme resource groups a stored world loads.
    static constexpr uint32_t kThemeGroupFlags = 11;
    static constexpr const char* kDefaultLevel = "MissionTest01";
    // The baked level file's sections.
    enum Chunk : int32_t
    {
        kChunk_BakedWorld = 1,
        kChunk_MatchSpec = 2,
        kChunk_WorldInfo = 3,
        kChunk_RunTimeGraph = 4,
        kChunk_Environment = 5,
        kChunk_Events = 6,
    };

    static MissionLoadState& Get();
    MissionLoadState();
    ~MissionLoadState();
    MissionLoadState(const MissionLoadState&) = delete;
    MissionLoadState& operator=(const MissionLoadState&) = delete;

    void OnEnter(cIP2_2DP* root);
    void OnUpdate();
    void OnExit();
    void OnGraphicalIdle();

    // The world file's match description read (the parsed document kept for the world step)
    // and the mission information filled; false when the file is missing, too large, does not
    // parse or has no "World" object.
    bool LoadWorldFile();
    // The auto-executed level's world, with no scene: the world file read and kept without its
    // match description (the level's stands); false, nothing kept, when the name is refused or
    // the file is not a world.
    bool StartWorldWithoutScene(const std::string& world);
    // Each logic frame after it: once the baker's pass can take it the world is built and baked
    // as on the screen, whose finish asks for the match; then the bake's news taken. True once
    // nothing is left to do (at once for a world that cannot be built, and for a bake that ended
    // without its land: the game left in the front end, the match description invalidated).
    bool StepWorldWithoutScene();
    // The match description of the baked level file; false when it or its section cannot be read.
    bool LoadBakedMatch();
    // The kept world document's world read and its bake started.
    bool LoadMissionGFXFromWLD();
    // What the bake's completion leaves to do: the run-time graph, the mission script, the
    // background theme, the triggers, the world graph cleared; the document freed.
    void FinishWorldFromDocument();
    bool LoadBakedWorld();
    // The hooks' news taken, each step once: the collision pass and the match request when the
    // bake finished, the document's finishing steps when it completed.
    void TakeBakeNews();

    // The fade and background items of the scene (a test or the auto-execution may leave them).
    cIP2_2DScene* m_pScene = nullptr;
    cIP2_2DP* m_pRootItem = nullptr;
    uint32_t m_Context = 0;
    SceneItemRef m_fade;
    SceneItemRef m_background;
    bool m_bWorldPrepared = false;
    bool m_bWorldLoadStarted = false;
    std::string m_WorldName = UICBInterface_ALL_SCENE::kDefaultWorld;
    std::string m_LevelPath;
    std::unique_ptr<WSJsonDocument> m_pWorldDocument;
    bool m_bWorldChosen = false;
    bool m_bGraphicalSeen = false;
    // The route chosen with the world: the world file (true) or the baked level file.
    bool m_bWorldFileRoute = true;
    bool m_bCollisionPassMade = false;
    bool m_bWorldFinished = false;
    std::shared_ptr<UICBInterface_ALL_SCENE::BakeMailbox> m_bake;

private:
    void ChooseAndLoadMatch();
    // The world of the auto-executed level given up, said why: nothing of the level is played.
    void GiveUpWorldWithoutScene(const char* why);
    // LoadWorldFile's reading: the file checked, parsed and kept.
    bool ReadWorldDocument();
    // The world name as the game variables and the mission record give it; false when the name
    // given may not go into a path.
    bool ChooseWorld();
    void FillMissionInformation(uint32_t matchType, bool report);
    void ReportMissionStart();
    void Fail();
    void CheckWorldVersion();
    void Reset();
};
