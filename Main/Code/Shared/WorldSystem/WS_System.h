// WS_System: the world system, which runs the world's runtime scene graph, collision, land
// destruction and water. The game's task tree marks every unpaused logic frame for it through
// the logic-frame byte, which the world consumes in its own update. The game's destruction
// display runs its pending destruction, and a display resize marks it resized. It owns the
// land collision map and keeps the world's bounds, which physics and placement read; it owns the
// world scene graph, the render-layer ids the nodes draw into and the pool of their render ids.
// The UI start-up initialises it on the data root, and the application gives it the game's
// clock. Until its runtime is built, initialising only remembers the root. It knows whether
// its world is a fort world and the objects each of a fort's two sides places, and the water
// level and the wind of the turn, which the turn statistics mirror into it.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "WorldSystem/WS_FortObject.h"

#include <rapidjson/fwd.h>

#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/WS_BuildingManager.h"

#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "WorldSystem/WS_CollisionManager.h"
#include "WorldSystem/WS_Rect.h"
#include "XBase/XString.h"
#include "XBase/XUID.h"

class StreamReader;
class StreamWriter;
class WS_RandomGenerationPreview;
struct WS_PrefabHeader;
struct WS_PrefabLoadChain;

class WS_System
{
public:
    static constexpr uint32_t kRenderLayerCount = 17;
    // The layer of a tier outside 1 to 3.
    static constexpr uint32_t kOtherTierLayer = 17;
    // Render ids the nodes can hold at once.
    static constexpr uint32_t kMouseSelectionIds = 499999;
    // Run modes: 0 not set, 1 and 2 the editor's, 3 the game's, 4 game and editor together.
    static constexpr int32_t kRunMode_Game = 3;

    // The game time in seconds, as the game's clock gives it.
    typedef float (*GameTimeSource)();

    // The world system, made on first use and never destroyed.
    static WS_System* GetInstance();

    void SetLogicFrame(uint8_t value) { m_logicFrame = value; }
    // The world's runtime state into a snapshot and back; true on success.
    bool WriteState(StreamWriter* writer);
    bool ReadState(StreamReader* reader);
    uint8_t GetLogicFrame() const { return m_logicFrame; }

    // Land destruction queued since the last destruction update.
    bool HasPendingDestruction() const { return m_pendingDestruction != 0; }
    // Draws the queued destruction into the land.
    void UpdateDestruction();
    // The display changed size: the world's render targets are made again for it.
    void MarkResized() { m_resized = 1; }
    bool IsResized() const { return m_resized != 0; }
    void RefreshRenderTargets();

    WS_CollisionManager* GetCollisionManager() { return &m_collision; }
    // The playable area (world coordinates, top the largest y) and the depth of the floor below
    // its bottom edge; (-4096, 2048, 4096, -2048) and 0 until a world sets them.
    const WS_Rect& GetWorldBounds() const { return m_bounds; }
    float GetFloorDepth() const { return m_floorDepth; }
    void SetWorldBounds(const WS_Rect& bounds, float floorDepth)
    {
        m_bounds = bounds;
        m_floorDepth = floorDepth;
    }

    // Stores the run mode (also when already initialised, which is then all it does), then
    // starts the runtime over the folder mount of the root ("data:") with the nodes' render-id
    // pool; true on success.
    bool Initialise(const char* root, int32_t runMode = kRunMode_Game);
    int32_t GetRunMode() const { return m_runMode; }
    // Run modes 1, 2 and 4.
    bool isEditorMode() const { return m_runMode == 1 || m_runMode == 2 || m_runMode == 4; }
    bool IsInitialised() const { return m_initialised != 0; }
    const XString& GetRoot() const { return m_root; }
    // An empty world again (the game flow's entry of the front end): the logic-frame byte,
    // the queued destruction, the resized mark, the bounds, the water and the wind start over; the root, the
    // initialisation and the clock stay.
    void Reset();
    // Where the world reads the game time; null: the time stands at 0.
    void SetGameTimeSource(GameTimeSource source) { m_gameTimeSource = source; }
    GameTimeSource GetGameTimeSource() const { return m_gameTimeSource; }
    float GetGameTime() const { return m_gameTimeSource != nullptr ? m_gameTimeSource() : 0.0f; }
    // The factor every world distance is scaled by: 0.5 while the application runs at reduced
    // scale, else 1.0.
    static float GetGlobalScale();

    // The water level (world coordinates, y up): the default world's bottom edge until a round
    // sets it; physics reads it from its jobs on any thread.
    static constexpr float kInitialWaterLevel = -2048.0f;
    float GetWaterLevel() const { return m_waterLevel.load(std::memory_order_relaxed); }
    void SetWaterLevel(float level) { m_waterLevel.store(level, std::memory_order_relaxed); }
    // The turn's wind, -1 to 1; 0 until a turn chooses one.
    float GetWind() const { return m_wind; }
    void SetWind(float wind) { m_wind = wind; }
    // Set by the match flow and the pause screen: trigger nodes neither count down nor take
    // world messages while it is.
    bool IsWorldPaused() const { return m_worldPaused; }
    void SetWorldPaused(bool paused) { m_worldPaused = paused; }

    // True while the loaded or generated world is a fort world; the match builders may set it.
    bool IsFortMode() const { return m_fortMode; }
    void SetFortMode(bool on) { m_fortMode = on; }
    // The objects of fort side 0 or 1 in their order; null for another side or a side without
    // a list.
    const std::vector<WS_FortObject>* GetFortObjects(uint32_t side) const;
    void SetFortObjects(uint32_t side, const std::vector<WS_FortObject>& objects);
    void ClearFortObjects();

    // Bits of the editor's render modes, all set; bit 0 lets the editor's markers draw.
    uint32_t GetEditorRenderModeBitmask() const { return m_editorRenderModes; }
    void SetEditorRenderModeBitmask(uint32_t modes) { m_editorRenderModes = modes; }
    // The render-layer id of node tier 1, 2 or 3 (table entries 0 to 2), else 17.
    static uint32_t GetTierRenderLayer(int32_t tier);
    // Table entry (below 17) := a render-layer id; the baker and the preview pass store theirs.
    void SetRenderLayer(uint32_t entry, uint32_t layer);
    uint32_t GetRenderLayer(uint32_t entry) const { return entry < kRenderLayerCount ? m_renderLayers[entry] : 0; }
    // The layer of tiers outside 1 to 3 (17); the preview pass draws them into a layer of its own.
    void SetOtherTierLayer(uint32_t layer) { m_otherTierLayer = layer; }
    // The loaded world's node tree.
    WS_SceneGraph& GetWorldSceneGraph() { return m_worldSceneGraph; }
    // Render ids of the nodes, for silhouette picking.
    XUID& GetMouseSelectionUID() { return m_mouseSelectionUID; }
    // The loaded world's header.
    WS_WorldInfo& GetWorldInfo() { return m_worldInfo; }
    // The editor shows only the nodes that bake into the land.
    bool GetShowBakeableOnly() const { return m_bShowBakeableOnly; }
    void SetShowBakeableOnly(bool only) { m_bShowBakeableOnly = only; }
    // Called between the steps of long loads so a loading screen can stay drawn; the game
    // installs none.
    typedef void (*LoadingHook)();
    void SetLoadingHook(LoadingHook hook) { m_loadingHook = hook; }
    void LoadingGraphicalCallback()
    {
        if (m_loadingHook != nullptr)
            m_loadingHook();
    }
    // The level generator raises it from its thread when a level is complete; the run-time
    // update takes it (true once per raise) and asks the preview pass for a picture.
    void RequestRandomGenerationDump() { m_randomGenerationDump.store(true, std::memory_order_release); }
    bool TakeRandomGenerationDump() { return m_randomGenerationDump.exchange(false, std::memory_order_acq_rel); }
    // The picture of generated levels, made on first use and kept.
    WS_RandomGenerationPreview* GetRandomGenerationPreview();
    // The run-time update's level-generation step: the generator's poll, then a raised preview
    // request goes to the preview pass as "OUT_RANDOM_GEN_FILE".
    void UpdateRandomGeneration();
    // The render step's preview: it renders while its pass is on or a drawing is asked for.
    void RenderRandomGenerationPreview();

    // The world's buildings, which the world scene graph registers.
    WS_BuildingManager& GetBuildingManager() { return m_buildingManager; }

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

    WS_System() = default;
    WS_System(const WS_System&) = delete;
    WS_System& operator=(const WS_System&) = delete;

    uint8_t m_logicFrame = 0;
    uint8_t m_pendingDestruction = 0;
    uint8_t m_resized = 0;
    WS_Rect m_bounds = {-4096.0f, 2048.0f, 4096.0f, -2048.0f};
    float m_floorDepth = 0.0f;
    std::atomic<float> m_waterLevel{kInitialWaterLevel};
    float m_wind = 0.0f;
    bool m_worldPaused = false;
    WS_CollisionManager m_collision;
    uint8_t m_initialised = 0;
    XString m_root;
    GameTimeSource m_gameTimeSource = nullptr;
    bool m_fortMode = false;
    bool m_hasFortObjects[kFortSideCount] = {};
    std::vector<WS_FortObject> m_fortObjects[kFortSideCount];

    uint32_t m_editorRenderModes = 0xFFFFFFFFu;
    uint32_t m_renderLayers[kRenderLayerCount] = {};
    WS_SceneGraph m_worldSceneGraph;
    XUID m_mouseSelectionUID;
    int32_t m_runMode = 0;
    bool m_bShowBakeableOnly = false;
    LoadingHook m_loadingHook = nullptr;
    WS_WorldInfo m_worldInfo;
    std::atomic<bool> m_randomGenerationDump{false};
    uint32_t m_otherTierLayer = kOtherTierLayer;
    WS_RandomGenerationPreview* m_pPreview = nullptr;
    WS_BuildingManager m_buildingManager;
};
