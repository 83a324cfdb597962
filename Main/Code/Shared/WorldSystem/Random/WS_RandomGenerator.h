// WS_RandomGenerator: builds random levels. A template (a world scene graph with random-start,
// dressing and decal nodes) and a world seed become concrete pieces: random prefabs of the
// current theme fitted together at their branch and placement nodes, kept out of exclusion
// zones and ordered in depth. The main thread posts requests while the generator is idle
// (state 1 or 2) and pumps Update once a frame; the theme registration and the generation run
// on the generator's own thread ("XTThread_Generic"), or on the caller's in the editor run
// modes. The state byte is the hand-over: the thread stores 1 last, with release, after every
// change it made to the graph and the resource manager; readers load it with acquire.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "WorldSystem/Random/WS_RandomResourceManager.h"
#include "WorldSystem/Utility/WS_UtilityTempArray.h"
#include "XBase/XString.h"
#include "XT/XTThread.h"

class RandomChain;
class WS_SceneGraph;
class WS_SGNodeBase;
class WS_SGNodeBranch;
class WS_SGNodePlacement;
class WS_SGNodePrefabRandom;
class WS_SGNodeRandomStart;
class WS_SGNodeFortRoot;
class WS_RSGNodeHUXObject;
struct LandObjectData;

class WS_RandomGenerator : public XTThread
{
public:
    enum State : uint8_t
    {
        kState_LoadingTextures = 0,
        kState_Idle = 1,
        kState_Created = 2,
        kState_RegisteringThemes = 3,
        kState_GenerateRequested = 4,
        kState_Generating = 5,
        kState_ReleaseRequested = 6,
        kState_ReleaseThenGenerate = 7,
        kState_ThemeChanged = 8,
        kState_GeneratingFort = 9,
    };

    static constexpr int32_t kCPUPriority = 280;
    static constexpr int32_t kCPUAffinity = 2;
    static constexpr uint32_t kMaxFailedFits = 5;
    static constexpr uint32_t kMaxPlacementAttempts = 4;
    static constexpr uint32_t kMaxPlacementRepeats = 20;
    static constexpr int32_t kMaxChainPriority = 17;
    static constexpr uint32_t kDecalPriority = 18;
    static constexpr uint32_t kDressingPriority = 19;
    static constexpr uint32_t kBuildingPriority = 20;

    // The generator, made on first use and never destroyed.
    static WS_RandomGenerator* GetInstance();
    // A job running on the generator's thread ends and the thread is reaped; nothing when the
    // generator was never made. Main thread, for an owner about to end or start again what the
    // jobs read (the resource tables, the world system, its loading hook).
    static void WaitForJob();

    uint8_t GetState() const { return m_State.load(std::memory_order_acquire); }
    // State 1 or 2: callers may post.
    bool IsIdle() const;

    // Idle only, once per set of resource tables: the registration of every theme's random
    // prefabs (state 3), on the thread. Tables made again since the last registration (their
    // resources deleted) first empty the pools built from them.
    void StartThemeRegistration();
    // Idle (1) only: the theme becomes current, its textures are queued for loading over the
    // next frames (state 0; 8 first when another theme was current).
    void RequestTheme(const char* theme);
    // Idle (1), a theme current and a graph given only: a level is generated into graph at the next Update
    // (after releasing the generated one when clearFirst and pieces are placed).
    void RequestGenerate(WS_SceneGraph* graph, uint8_t buildings, int32_t mapSize, bool clearFirst);
    // Idle (1) only: the generated level is released at the next Update.
    void RequestRelease(WS_SceneGraph* graph);
    // Pieces are placed.
    bool IsResolved() const { return m_ResourceManager.GetResolvedRandomPrefabCount() > 0; }
    // With a name: the generated level and that theme's graphics released (the current theme
    // forgotten when it is that one); without: the current theme's graphics. Callers are idle.
    void ReleaseThemeResources(const char* theme);
    // 0xFFFFFFFF draws a seed from the logical random generator (mod 2^31 - 1); the seed goes
    // into the world header.
    void ChooseWorldSeed(uint32_t seed);
    // Once a frame on the main thread.
    void Update();

    // The thread's body: the job of the state (3, 5 or 9), then state 1. 0.
    int Run(void* userData) override;
    void OnExit(int result) override;

    WS_RandomResourceManager& GetResourceManager() { return m_ResourceManager; }
    const XString& GetCurrentTheme() const { return m_CurrentTheme; }
    // The random prefabs of one theme ("fort": land prefabs, also registered mirrored).
    void RegisterTheme(const char* theme);
    // The generation job on the world scene graph.
    void Generate();
    // Milliseconds the last generation job took.
    uint32_t GetLastGenerationTime() const { return m_LastGenerationMs; }
    // The themes were registered from the resource tables in use.
    bool AreThemesRegistered() const;

    // ---- fort mode (the lobby and teams through WS_FortSetupServices) ----
    // Both forts built from the players' team choices on the graph's fort roots (locations 0 and
    // 1), recorded in the world header, then the rest of the level; the fort data is then ready.
    void GenerateFortMode(WS_SceneGraph* graph);
    // For a player joining a fort level whose other fort is set: the free location's fort, for
    // the alliance the taken one does not have (0 when none is taken). Main thread, generator
    // idle.
    void AssignFreeFortLocation(WS_SceneGraph* graph);
    // The player's fort built on the root: its prefab placed on the root (mirrored at location
    // 1), its spawn zones, extras and buildings given to the alliance (0 and 1 exchanged when
    // swapped; alliances other than 0 and 1 get no rectangles and no extras), its banners set up.
    // False, nothing built, without a root in a graph, for player -1 or without a fort.
    bool SetupFort(WS_SGNodeFortRoot* root, int32_t player, int32_t alliance, uint32_t location, bool swapped);
    // The banner's file by the alliance's colour, the player's picture on its texture, mirrored
    // with its fort.
    void SetupFortBanner(WS_RSGNodeHUXObject* banner, int32_t player, int32_t alliance, bool mirrored);
    // Whether a land object belongs to the team's fort extra choice.
    static bool IsFortExtraLandObject(const LandObjectData& record, int32_t extraType);

private:
    WS_RandomGenerator();
    ~WS_RandomGenerator() override;

    void SetState(uint8_t state) { m_State.store(state, std::memory_order_release); }
    // The world graph is about to delete its nodes: a running job ends first, then the placed
    // pieces leave the pool while they still exist.
    static void OnWorldGraphEmptying();
    void Reset();
    // The job of the state on the thread (or the caller's, in the editor run modes).
    void StartJob();
    void RegisterAllThemes();
    void ReleaseGeneratedLevel();
    void FinishGeneration();
    // The buildings of the last generated level into the building registry, on the caller's
    // (main) thread; nothing while a job runs or when none is waiting.
    void RegisterFinishedBuildings();
    // States 3, 5 and 9: the generator's thread owns the world graph and the databases.
    bool IsJobRunning() const
    {
        const uint8_t state = GetState();
        return state == kState_RegisteringThemes || state == kState_Generating || state == kState_GeneratingFort;
    }
    // The two fort slots' players, the first holding player 0 (swapped: it did not before).
    static bool ReadFortSlots(int32_t (&players)[2]);
    // The fort definition's land prefab into a new prefab node of the graph; null when there is
    // no fort or no node.
    static WS_SGNodeBase* LoadFortPrefab(WS_SceneGraph* graph, int32_t player);

    // The steps of one generation.
    void ProcessRandomStart(WS_SGNodeRandomStart* start);
    WS_SGNodePrefabRandom* ProcessChain(const RandomChain& chain, WS_SGNodePrefabRandom* piece);
    WS_SGNodePrefabRandom* PlaceRandomNode(WS_SGNodePrefabRandom* predecessor);
    bool FitRandomNode(WS_SGNodeBranch* branch, WS_SGNodePrefabRandom* candidate,
                       WS_SGNodePrefabRandom* predecessor, const XVector2f& direction);
    bool FitAtPlacementNode(WS_SGNodeBranch* branch, WS_SGNodePrefabRandom* predecessor,
                            WS_SGNodePrefabRandom* candidate, const XVector2f& direction);
    // The priority a piece attached in direction takes from its predecessor's, held to 0..17
    // with the sub-depth counters.
    void SetChainPriority(WS_SGNodePrefabRandom* candidate, WS_SGNodePrefabRandom* predecessor,
                          const XVector2f& direction);
    void SetupSubZ(WS_SGNodeBase* node, float& counter);
    void ResolveDressingNode(WS_SGNodeBase* node);
    void ResolveDecalNode(WS_SGNodeBase* node);
    // A candidate for a dressing or decal marker: its pick, made least used.
    WS_SGNodePrefabRandom* TakeMarkerCandidate(WS_SGNodeBase* node, RandomResourceDef& def);
    // Final positions and matrices brought up to date: of the moved piece's subtree, or of the
    // whole world graph (null, or a piece that has a parent).
    static void UpdateWorldTransforms(WS_SGNodeBase* moved);
    // The angle in degrees a piece takes for a range of v degrees, from the draw r.
    static float DrawAngle(uint32_t r, int32_t v);

    // The walks' plain functions.
    static bool EnterStart(WS_SGNodeBase* node);
    static bool EnterShown(WS_SGNodeBase* node);
    static void OnStart(WS_SGNodeBase* node);
    static void OnDressing(WS_SGNodeBase* node);
    static void OnDecal(WS_SGNodeBase* node);

    WS_SceneGraph* m_pTarget = nullptr;
    WS_SceneGraph* m_pPending = nullptr;
    // The graph of a finished generation whose buildings are still to be registered.
    WS_SceneGraph* m_pFinished = nullptr;
    WS_RandomResourceManager m_ResourceManager;
    std::vector<WS_SGNodeRandomStart*> m_ProcessedStarts;
    std::atomic<uint8_t> m_State{kState_Created};
    XString m_CurrentTheme;
    XString m_PreviousTheme;
    XString m_RequestedTheme;
    uint8_t m_Buildings = 1;
    int32_t m_MapSize = 2;
    bool m_bThemesRegistered = false;
    // The resource tables' generation the themes were registered from.
    uint32_t m_ThemeTables = 0;
    // A theme asked for before the registration job ended: its textures are queued once it has.
    bool m_bThemeTexturesPending = false;
    float m_LowerSubZ = 0.0f;
    float m_UpperSubZ = 0.0f;
    uint32_t m_LastGenerationMs = 0;

    WS_Utility::TempArray<WS_SGNodeBranch*> m_BranchList;
    WS_Utility::TempArray<WS_SGNodePlacement*> m_PlacementList;
};
