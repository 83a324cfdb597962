// WS_System: the one driver of the world. It owns the world's managers (the world scene graph
// and header, the runtime scene graph, the baker, the land collision map, the land destruction,
// the water and environment, the building registry, the id pools) and its run mode decides which
// of them exist and which steps run each frame: 0 not set, 1 and 2 the editor's, 3 the game's,
// 4 game and editor together. The game initialises it once at start-up in run mode 3 on the
// data root "data:"; a world load resets it, reads a world document's "World" member and starts
// the world; once a frame it updates and renders; snapshots carry its share. The game's task
// tree and the replay driver mark each unpaused logic frame for the land destruction; the
// destruction display runs the destruction step; a display resize marks it resized. It keeps
// the world's bounds, which physics and placement read, the objects of a fort's two sides, and
// the turn's wind, which it hands to the runtime scene graph. Main thread, but for the water
// level (physics jobs read it) and the generator thread's dump request.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "WorldSystem/WS_FortObject.h"
#include "WorldSystem/WS_Rect.h"
#include "WorldSystem/Water/WS_WaterGeomManager.h"
#include "XBase/XString.h"
#include "XBase/XUID.h"

class IXSequentialStream;
class LandTileGrid;
class StreamReader;
class StreamWriter;
class WS_Baker;
class WS_RandomGenerationPreview;
class WS_RunTimeSceneGraph;
class WS_SilhouetteRenderer;
class XLandscapeGeomSet;
struct WS_PrefabHeader;
struct WS_PrefabLoadChain;

class WS_System
{
public:
    static constexpr uint32_t kRenderLayerCount = 17;
    // The layer of a tier outside 1 to 3.
    static constexpr uint32_t kOtherTierLayer = 17;
    // Ids of the main pool, render ids the nodes can hold at once, buildings of the registry.
    static constexpr uint32_t kMainIds = 60000;
    static constexpr uint32_t kMouseSelectionIds = 499999;
    static constexpr uint32_t kBuildings = 1000;
    // Run modes: 0 not set, 1 and 2 the editor's, 3 the game's, 4 game and editor together.
    static constexpr int32_t kRunMode_Game = 3;
    static constexpr int32_t kRunMode_GameAndEditor = 4;
    // The level the error hook is given.
    static constexpr int32_t kErrorLevel = 1;
    // World y of the water after a reset.
    static constexpr float kInitialWaterLevel = WS_WaterGeomManager::kResetWaterLevel;
    // How far the sea's floor lies below a world's bottom edge: the water a round starts with
    // at that edge then has depth before a body in it drowns. The same 128 the water stands
    // above the bottom after a reset.
    static constexpr float kFloorDepth = 128.0f;

    // The game time in seconds, as the game's clock gives it.
    typedef float (*GameTimeSource)();
    // Called between the steps of long loads so a loading screen can stay drawn; the game
    // installs none.
    typedef void (*LoadingHook)();

    // The world system, made on first use (its defaults set) and never destroyed.
    static WS_System* GetInstance();
    // The program has the one GetInstance makes; a test makes its own the same way.
    WS_System();
    ~WS_System();
    WS_System(const WS_System&) = delete;
    WS_System& operator=(const WS_System&) = delete;

    // ---- start-up and world load ----
    // Every field to its start, in the order the managers need (run by the constructor).
    void SetDefaults();
    // Once: the collision pass's camera, the world scene graph current; always true. The game
    // runs it right before Initialise.
    bool PrepareCollision();
    // Stores run mode and option (also when already initialised, which is then all it does),
    // then the id pools (60,000 and 499,999), the building registry (1,000), the current scene
    // graph, the baker, the silhouette renderer (editor modes), the preview pass and the runtime
    // scene graph, and in run mode 3 the render layers' primitive pools. False with
    // "Cannot initialise the World System --> ..." when a pool or the graph cannot start.
    bool Initialise(int32_t runMode, const char* dataRoot, uint8_t option);
    bool Initialise(const char* root, int32_t runMode = kRunMode_Game) { return Initialise(runMode, root, 0); }
    // The render layers' primitive pools at their sizes; nothing without a scene script.
    void SizeRenderLayers();
    // The loaded world cleared: times, water, destruction, collision, runtime graph and its
    // engine objects, world graph, baked tiles, the damaged land; the run mode, the id pools
    // and the initialisation stay. Also the game's per-world stand-ins: the logic-frame mark,
    // the resized mark, the bounds, the water level and the wind start over.
    void Reset();
    // A world document's "World" member: the editor's "system" block, the header, the
    // environment and the scene graph; the scene graph's answer.
    bool SerialiseIn(const rapidjson::Value& world);
    // The baked land of a baked level (false without a baker, while the level generator is
    // busy, or when the land or the theme's destruction textures cannot be had).
    bool SerialiseInBakedWorld(IXSequentialStream* stream);
    // The last step of a world load: the destruction's theme textures (game modes), the water
    // told the world started, the damaged land texture.
    void StartWorld();
    // Before a theme bundle is unloaded: the destruction cleared (game modes), the water's world
    // released, the damaged land texture released.
    void ReleaseThemeResources();
    void ReleaseWaterResources() { m_water.ReleaseWorld(); }

    // ---- the frame ----
    // Nothing before Initialise. The header's environment set up once, the times kept, then the
    // run mode's update (3: the game's, 1 or 2: the editor's, 4: the game's then the editor's;
    // another mode is reported through the error hook). Always true.
    bool Update(float dt);
    // True at once before Initialise or without a render manager. Else the run mode's render:
    // the bake jobs, the preview pass and, in editor modes, the editor's render; rendered is
    // set true. Another run mode is reported through the error hook and answers false.
    bool Render(bool* rendered);
    // The destruction display's step: the land destruction's update, then the collision map's
    // read-back.
    void __RT_UpdateDestruction();

    // ---- snapshots ----
    // The world's runtime state into a snapshot and back: the runtime scene graph, the
    // building registry, the land destruction, each only after the one before succeeded.
    // Before Initialise there is no runtime graph: nothing is written or read and both answer
    // true.
    bool WriteState(StreamWriter* writer);
    bool ReadState(StreamReader* reader);

    // ---- the logic frame, the display ----
    // The task tree's and the replay driver's mark of an unpaused logic frame, which the land
    // destruction consumes in its update.
    void SetLogicFrame(uint8_t value) { m_destruction.SetSimulationAdvanced(value); }
    uint8_t GetLogicFrame() const { return m_destruction.GetSimulationAdvanced(); }
    // The display changed size: the world's render targets are made again for it.
    void MarkResized() { m_resized = 1; }
    bool IsResized() const { return m_resized != 0; }
    // After a display change: the resized mark cleared, the silhouette renderer (editor modes)
    // set up again for the new editor view.
    void RefreshRenderTargets();

    // ---- state ----
    int32_t GetRunMode() const { return m_runMode; }
    // Run modes 1, 2 and 4.
    bool isEditorMode() const { return m_runMode == 1 || m_runMode == 2 || m_runMode == 4; }
    bool IsGameMode() const { return m_runMode == kRunMode_Game || m_runMode == kRunMode_GameAndEditor; }
    bool IsInitialised() const { return m_initialised; }
    bool IsCollisionPrepared() const { return m_collisionPrepared; }
    // The fourth argument of Initialise; the random-landscape screens start no generation while
    // it is not 0.
    uint8_t GetOption() const { return m_option; }
    const XString& GetRoot() const { return m_root; }
    // Written by the match flow and the pause screen; triggers neither count down nor take
    // world messages while it is set.
    bool IsWorldPaused() const { return m_worldPaused; }
    void SetWorldPaused(bool paused) { m_worldPaused = paused; }
    // The round's land takes no damage: the match's switch, copied in by the landscape manager.
    bool IsLandIndestructible() const { return m_landIndestructible != 0; }
    void SetLandIndestructible(bool on)
    {
        m_landIndestructible = on ? 1 : 0;
        m_destruction.SetLandIndestructible(on);
    }
    // The sum of every dt given to Update since the last reset, and the last one.
    float GetAccumulatedTime() const { return m_accumulatedTime; }
    float GetLastFrameTime() const { return m_lastFrameTime; }

    // Where the world reads the game time; null: the time stands at 0.
    void SetGameTimeSource(GameTimeSource source) { m_gameTimeSource = source; }
    GameTimeSource GetGameTimeSource() const { return m_gameTimeSource; }
    float GetGameTime() const { return m_gameTimeSource != nullptr ? m_gameTimeSource() : 0.0f; }
    // The factor every world distance is scaled by: 0.5 while the application runs at reduced
    // scale, else 1.0.
    static float GetGlobalScale();
    // The land tiles' texture scale, set once while the application is made: 0.5 in the game
    // (its reduced resolution), 1.0 otherwise.
    static void SetLandTextureScale(float scale);
    static float GetLandTextureScale();

    // ---- managers ----
    WS_CollisionManager* GetCollisionManager() { return &m_collision; }
    WS_DestructionManager& GetDestructionManager() { return m_destruction; }
    WS_WaterGeomManager& GetWaterManager() { return m_water; }
    // The world's buildings, which the bake or a baked world's load registers.
    WS_BuildingManager& GetBuildingManager() { return m_buildingManager; }
    // Null before Initialise.
    WS_RunTimeSceneGraph* GetRunTimeSceneGraph() const { return m_pRunTime.get(); }
    WS_Baker* GetBaker() const { return m_pBaker.get(); }
    WS_SilhouetteRenderer* GetSilhouetteRenderer() const { return m_pSilhouette.get(); }
    // The baker's layer of the tier (a missing one entered empty first); null without one or
    // without a baker.
    LandTileGrid* GetBakedLayer(int32_t tier);
    // Forwarded to the baker; 0 without one.
    uint32_t GetBakedLandInfo(int32_t x, int32_t y, int32_t query) const;
    // Whether the interior of the building (1..7) at the world point has been shown to the
    // players; every interior stays hidden until the buildings reveal theirs.
    bool IsBuildingPixelRevealed(int32_t building, int32_t x, int32_t y) const
    {
        (void)building, (void)x, (void)y;
        return false;
    }

    // The playable area (world coordinates, top the largest y) and the depth of the floor below
    // its bottom edge, where bodies drown; (-4096, 2048, 4096, -2048) and 0 until a world sets
    // them.
    const WS_Rect& GetWorldBounds() const { return m_bounds; }
    float GetFloorDepth() const { return m_floorDepth; }
    void SetWorldBounds(const WS_Rect& bounds, float floorDepth)
    {
        m_bounds = bounds;
        m_floorDepth = floorDepth;
    }
    // The loaded world's bounds: its header's rectangle with the sea's floor kFloorDepth below
    // it. Every world load and every bake's end take them.
    void TakeWorldBounds() { SetWorldBounds(m_worldInfo.GetWorldRect(), kFloorDepth); }

    // The water level (world coordinates, y up), held by the water manager: -1920 after a
    // reset until a round sets it; physics reads it from its jobs on any thread.
    float GetWaterLevel() const { return m_water.GetWaterLevel(); }
    void SetWaterLevel(float level) { m_water.SetWaterLevel(level); }
    // (level + 2048) / 4096 once the water camera exists, else 0.
    float GetNormalisedWaterLevel() const { return m_water.GetNormalisedWaterLevel(); }
    // The turn's wind, -1 to 1; 0 until a turn chooses one. The runtime scene graph blows
    // with (wind, 0).
    float GetWind() const { return m_wind; }
    void SetWind(float wind);

    // True while the loaded or generated world is a fort world; the match builders may set it.
    bool IsFortMode() const { return m_fortMode; }
    void SetFortMode(bool on) { m_fortMode = on; }
    // The objects of fort side 0 or 1 in their order; null for another side or a side without
    // a list.
    const std::vector<WS_FortObject>* GetFortObjects(uint32_t side) const;
    void SetFortObjects(uint32_t side, const std::vector<WS_FortObject>& objects);
    void ClearFortObjects();

    // ---- editor and render layers ----
    // Bits of the editor's render modes, all set; bit 0 lets the editor's markers draw.
    uint32_t GetEditorRenderModeBitmask() const { return m_editorRenderModes; }
    void SetEditorRenderModeBitmask(uint32_t modes) { m_editorRenderModes = modes; }
    // The loaded world draws its high-detail extras (the highest graphics level).
    bool IsHighDetail() const { return m_highDetail; }
    void SetHighDetail(bool on) { m_highDetail = on; }
    // The editor's grid ("system" block of a world document).
    bool GetShowGrid() const { return m_bShowGrid; }
    int32_t GetGridUnit() const { return m_GridUnit; }
    // The editor shows only the nodes that bake into the land.
    bool GetShowBakeableOnly() const { return m_bShowBakeableOnly; }
    void SetShowBakeableOnly(bool only) { m_bShowBakeableOnly = only; }
    // The render-layer id of node tier 1, 2 or 3 (table entries 0 to 2), else 17.
    static uint32_t GetTierRenderLayer(int32_t tier);
    // Table entry (below 17) := a render-layer id; the baker and the preview pass store theirs.
    void SetRenderLayer(uint32_t entry, uint32_t layer);
    uint32_t GetRenderLayer(uint32_t entry) const { return entry < kRenderLayerCount ? m_renderLayers[entry] : 0; }
    // The layer of tiers outside 1 to 3 (17); the preview pass draws them into a layer of its own.
    void SetOtherTierLayer(uint32_t layer) { m_otherTierLayer = layer; }

    // ---- scene graphs and ids ----
    // The loaded world's node tree.
    WS_SceneGraph& GetWorldSceneGraph() { return m_worldSceneGraph; }
    // The graph updates and renders use; the world scene graph.
    WS_SceneGraph* GetSceneGraph() const { return m_pCurrentSceneGraph; }
    XUID& GetMainUID() { return m_mainUID; }
    // Render ids of the nodes, for silhouette picking.
    XUID& GetMouseSelectionUID() { return m_mouseSelectionUID; }
    // The loaded world's header.
    WS_WorldInfo& GetWorldInfo() { return m_worldInfo; }
    void SetLoadingHook(LoadingHook hook) { m_loadingHook = hook; }
    void LoadingGraphicalCallback()
    {
        if (m_loadingHook != nullptr)
            m_loadingHook();
    }

    // ---- random levels ----
    // The level generator raises it from its thread when a level is complete; the update takes
    // it (true once per raise) and asks the preview pass for a picture.
    void RequestRandomGenerationDump() { m_randomGenerationDump.store(true, std::memory_order_release); }
    bool TakeRandomGenerationDump() { return m_randomGenerationDump.exchange(false, std::memory_order_acq_rel); }
    // The picture of generated levels, made on first use and kept.
    WS_RandomGenerationPreview* GetRandomGenerationPreview();
    // The generator's poll, then a raised preview request goes to the preview pass as
    // "OUT_RANDOM_GEN_FILE".
    void UpdateRandomGeneration();
    // The preview renders while its pass is on or a drawing is asked for.
    void RenderRandomGenerationPreview();

    // ---- prefabs ----
    // Loads the prefab resource of id into target (emptied first): its header into header (null:
    // not kept), its scene graph with the load context handed to its nodes: the id of the
    // prefab being loaded around it, the failure list and the chain of prefabs loaded around
    // this one. False when the resource, its text or its document cannot be had, or when a
    // prefab inside fails for a cycle (the id then follows the inner ids on the failure list);
    // a prefab that would repeat one of the chain, or nest deeper than its limit, is refused
    // at once and its id put on the list.
    bool LoadPrefab(XID id, WS_SceneGraph* target, WS_PrefabHeader* header, const XID* loadingPrefabID,
                    std::vector<XID>* failedIDs, const WS_PrefabLoadChain* chain = nullptr);
    // The same from a parsed prefab document.
    bool LoadPrefabFromDocument(XID id, const rapidjson::Value& document, WS_SceneGraph* target,
                                WS_PrefabHeader* header, const XID* loadingPrefabID, std::vector<XID>* failedIDs,
                                const WS_PrefabLoadChain* chain = nullptr);

private:
    static constexpr uint32_t kFortSideCount = 2;

    // The run modes' frame steps.
    bool __RT_Update();
    bool __ED_Update();
    bool __ED_Render(bool* rendered);
    // Steps shared by the updates and the renders.
    void UpdateBakePass();
    void TakeDumpRequest();
    void UpdateWater(bool needsMainColour);
    void ProcessBakeJobs();
    void RenderPreview();
    // The foreground land's geometry set, which takes the building fades; null without one.
    XLandscapeGeomSet* ForegroundLand();

    bool m_collisionPrepared = false;
    bool m_initialised = false;
    std::atomic<bool> m_randomGenerationDump{false};
    uint8_t m_option = 0;
    bool m_worldPaused = false;
    uint8_t m_landIndestructible = 0;
    int32_t m_runMode = 0;
    float m_accumulatedTime = 0.0f;
    float m_lastFrameTime = 0.0f;
    WS_SceneGraph m_worldSceneGraph;
    WS_SceneGraph* m_pCurrentSceneGraph = nullptr;
    std::unique_ptr<WS_RunTimeSceneGraph> m_pRunTime;
    std::unique_ptr<WS_Baker> m_pBaker;
    std::unique_ptr<WS_SilhouetteRenderer> m_pSilhouette;
    WS_RandomGenerationPreview* m_pPreview = nullptr;
    XUID m_mainUID;
    WS_DestructionManager m_destruction;
    WS_CollisionManager m_collision;
    WS_WaterGeomManager m_water;
    WS_BuildingManager m_buildingManager;
    WS_WorldInfo m_worldInfo;
    uint32_t m_editorRenderModes = 0xFFFFFFFFu;
    bool m_bShowGrid = true;
    bool m_highDetail = true;
    bool m_bShowBakeableOnly = false;
    int32_t m_GridUnit = 64;
    uint32_t m_renderLayers[kRenderLayerCount] = {};
    XUID m_mouseSelectionUID;
    GameTimeSource m_gameTimeSource = nullptr;
    XString m_root;
    LoadingHook m_loadingHook = nullptr;

    uint8_t m_resized = 0;
    WS_Rect m_bounds = {-4096.0f, 2048.0f, 4096.0f, -2048.0f};
    float m_floorDepth = 0.0f;
    float m_wind = 0.0f;
    uint32_t m_otherTierLayer = kOtherTierLayer;
    bool m_fortMode = false;
    bool m_hasFortObjects[kFortSideCount] = {};
    std::vector<WS_FortObject> m_fortObjects[kFortSideCount];
};
