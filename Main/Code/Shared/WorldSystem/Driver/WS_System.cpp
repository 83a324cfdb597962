/*
 * Brings up the world's id pools, building manager, scene graph, baker and run-time graph, and
 * holds state shared around them, such as render layers, fort objects and wind. The first
 * GetInstance constructs the object with defaults; Initialise then makes the baker and run-time
 * graph, and until it has, lookups of baked land answer null or 0. Reset empties the world but
 * leaves the system initialised, whereas SetDefaults also drops that flag, so the next Initialise
 * goes through its whole sequence again.
 */
#include "WorldSystem/Driver/WS_System.h"

#include <new>

#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Random/WS_RandomGenerationPreview.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "WorldSystem/Driver/WS_SilhouetteRenderer.h"
#include "XApp/HuxTaskAppBase.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

namespace
{
// Process-wide rather than part of the system object, so neither Reset nor SetDefaults puts it
// back to 1.
float g_landTextureScale = 1.0f;

// The render layers whose primitive pools the game sizes before its first frame, in the order
// they are sized; -1 takes the primitive system's default.
struct LayerPool
{
    const char* layer;
    int32_t count;
};
// SizeRenderLayers looks each name up in the current scene script and skips one it does not find,
// so a misspelt entry goes unnoticed.
constexpr LayerPool kLayerPools[] = {
    {"Pass_PrimScratch:Layer_PrimScratch", -1},
    {"Pass_PrimScratch:Layer_PrimScratch3D", -1},
    {"Pass_OMGOccluder:Layer_OMGOccluder", 100},
    {"Damage", -1},
    {"BakePass:PPL_BAKE_1", -1},
    {"RandomGenerationPreview:PPL_RAND_1", -1},
    {"RandomGenerationPreview:PPL_RAND_2", -1},
    {"RandomGenerationPreview:PPL_RAND_3", -1},
    {"FishTankPass:BG_Copy_Layer", 1},
    {"FishTankPass:FishTank", 1},
    {"WaterReflectionPassBack:WaterReflectionLayer", 1},
    {"FWDP_Transparent:WS_LandscapeBG", -1},
    {"FWDP_Transparent:WS_LandscapeMID", -1},
    {"FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI", -1},
    {"FWDP_Transparent:PPL_GUIGAMEBG", -1},
    {"FWDP_Transparent:WS_LandscapeFG", -1},
    {"FWDP_Transparent:PPL_GUIGAMEFG", -1},
    {"WaterReflectionPassFront:WaterReflectionLayer", 1},
    {"LoadingScreen:FINAL_LoadingScreen", 50},
    {"UIPass:PPL_NEWGUI_1", 3000},
    {"UIPass:PPL_NEWGUI_1_OVERLAY", -1},
    {"UIPass:PPL_NEWGUI_2", 7000},
    {"UIPass:PPL_NEWGUI_2_OVERLAY", -1},
    {"UIPass:PPL_NEWGUI_3", -1},
    {"UIPass:PPL_NEWGUI_3_OVERLAY", -1},
    {"UIPass:PPL_NEWGUI_4", -1},
    {"UIPass:PPL_NEWGUI_4_OVERLAY", -1},
    {"UIPass:PPL_NEWGUI_5", -1},
    {"UIPass:PPL_NEWGUI_5_OVERLAY", -1},
    {"UIPass:PPL_NEWGUI_6", -1},
    {"UIPass:PPL_NEWGUI_6_OVERLAY", -1},
    {"UIPass:PPL_NEWGUI_7", -1},
    {"UIPass:PPL_NEWGUI_7_OVERLAY", -1},
    {"PostProcessA:PPL_Debug", -1},
    {"FWDP_Transparent:WS_RenderGeometry_GameBG", -1},
    {"FWDP_Transparent:WS_RenderGeometry_GameMID", -1},
    {"FWDP_Transparent:WS_RenderGeometry_GameFG", -1},
};

// A pool failing to start is reported and fails the start-up.
bool StartPool(XUID& pool, uint32_t count, const char* failure)
{
    // A pool already started keeps the ids it handed out.
    if (pool.IsInitialised() || pool.Initialise(count, false) != 0)
        return true;
    // The text is passed as an argument, not as the format, so a percent sign in it would print as
    // it is.
    WSRM_PrintError("%s", failure);
    return false;
}
} // namespace

WS_System* WS_System::GetInstance()
{
    // Never destroyed: the task tree and the displays may still ask for it from the exit path,
    // and nodes give their render ids back as they go, also when the program ends.
    static WS_System* const s_instance = new WS_System;
    return s_instance;
}

WS_System::WS_System()
{
    m_destruction.SetCollisionManager(&m_collision);
    SetDefaults();
}

// The preview is held by a plain owning pointer and needs this delete; when none was made the
// pointer is null and deleting it does nothing.
WS_System::~WS_System()
{
    delete m_pPreview;
}

// Runs from the constructor too, when the run-time graph, baker, silhouette renderer and preview
// do not exist yet, hence the null checks. Those already made are reset in place, not destroyed,
// and Initialise keeps them.
void WS_System::SetDefaults()
{
    m_editorRenderModes = 0xFFFFFFFFu;
    m_accumulatedTime = 0.0f;
    m_lastFrameTime = 0.0f;
    m_runMode = 0;
    m_bShowGrid = true;
    m_highDetail = true;
    m_bShowBakeableOnly = false;
    m_GridUnit = 64;
    for (uint32_t& layer : m_renderLayers)
        layer = 0;
    // Initialise starts the graph this points to and fails on null, so it has to be set before
    // then.
    m_pCurrentSceneGraph = &m_worldSceneGraph;
    m_worldSceneGraph.Reset();
    m_destruction.Shutdown();
    m_water.Reset();
    m_option = 0;
    m_worldPaused = false;
    m_loadingHook = nullptr;
    if (m_pRunTime)
        m_pRunTime->SetDefaults();
    m_collision.Reset();
    if (m_pBaker)
        m_pBaker->ClearJobs();
    if (m_pSilhouette)
        m_pSilhouette->Reset();
    if (m_pPreview != nullptr)
        m_pPreview->Reset();
    m_initialised = false;
}

// The camera is set up on the first call alone; later calls return at once, and the answer is true
// either way.
bool WS_System::PrepareCollision()
{
    if (m_collisionPrepared)
        return true;
    m_collision.SetUpCamera();
    m_pCurrentSceneGraph = &m_worldSceneGraph;
    m_collisionPrepared = true;
    return true;
}

// Can be called again after a failure: the initialised flag is set at the very end, so a retry
// repeats the steps, while pools already started and objects already made are kept.
bool WS_System::Initialise(int32_t runMode, const char* dataRoot, uint8_t option)
{
    // Mode and option are stored even when the system is already initialised. Such a call then
    // returns early, so switching to an editor mode this way makes no silhouette renderer, and
    // switching to the game mode sizes no layers.
    m_runMode = runMode;
    m_option = option;
    if (m_initialised)
        return true;
    m_root = dataRoot != nullptr ? dataRoot : "";
    if (!StartPool(m_mainUID, kMainIds, "Cannot initialise the World System --> UID Issue"))
        return false;
    if (!m_buildingManager.Initialise(kBuildings))
    {
        WSRM_PrintError("Cannot initialise the World System --> Building Manager Issue");
        return false;
    }
    if (!StartPool(m_mouseSelectionUID, kMouseSelectionIds,
                   "Cannot initialise the World System --> Mouse Selection UID Issue"))
        return false;
    if (m_pCurrentSceneGraph == nullptr || !m_pCurrentSceneGraph->Initialise())
    {
        WSRM_PrintError("Cannot initialise the World System --> SceneGraph Issue");
        return false;
    }
    // A failed start-up before may have made some of these already; they are kept.
    if (!m_pBaker)
        m_pBaker.reset(new WS_Baker(this));
    if (isEditorMode() && !m_pSilhouette)
        m_pSilhouette.reset(new WS_SilhouetteRenderer);
    GetRandomGenerationPreview();
    if (!m_pRunTime)
        m_pRunTime.reset(new WS_RunTimeSceneGraph);
    // Takes the raw pointer of the run-time graph, which this object owns, so the graph has to be
    // made first.
    m_collision.SetCollidableObjects(m_pRunTime.get());
    if (runMode == kRunMode_Game)
        SizeRenderLayers();
    m_initialised = true;
    return true;
}

// Needs the renderer, its scene script and its primitive system to exist already. Without them it
// returns silently and Initialise still succeeds, so the layers are not sized until SetDefaults
// allows another full start.
void WS_System::SizeRenderLayers()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
    if (script == nullptr || primitives == nullptr)
        return;
    for (const LayerPool& pool : kLayerPools)
    {
        // A layer the pipeline does not define has nothing to size.
        const int32_t layer = script->GetLayerIndex(pool.layer);
        // The index is signed so that a negative one can mean not found, and is tested before the
        // cast. A count of -1 arrives as 0xFFFFFFFF.
        if (layer >= 0)
            primitives->AllocateLayer(static_cast<uint32_t>(layer), static_cast<uint32_t>(pool.count));
    }
}

// Clears what belongs to one world. The run mode, root, id pools and fort objects stay; fort
// objects have their own ClearFortObjects.
void WS_System::Reset()
{
    m_accumulatedTime = 0.0f;
    m_lastFrameTime = 0.0f;
    m_water.ReleaseWorld();
    m_destruction.Clear();
    m_collision.Release();
    if (m_pRunTime)
        m_pRunTime->Clear();
    // Has to come before the Clear below, while the graph still holds the nodes whose resources
    // are released.
    WS_RunTimeSceneGraph::ReleaseHUXResourcesInScenegraph(&m_worldSceneGraph);
    m_worldSceneGraph.Clear();
    if (m_pBaker)
        m_pBaker->ReleaseTiles();
    if (IsGameMode())
        m_destruction.Clear();
    m_water.ReleaseWorld();
    m_worldInfo.ReleaseDamagedLandTexture();

    // What the game's flow keeps per world starts over with it.
    m_destruction.SetSimulationAdvanced(0);
    m_resized = 0;
    // Starting bounds of 8192 by 4096, centred on the origin.
    m_bounds = WS_Rect{-4096.0f, 2048.0f, 4096.0f, -2048.0f};
    m_floorDepth = 0.0f;
    SetWaterLevel(kInitialWaterLevel);
    m_wind = 0.0f;
}

// Tiers 1 to 3 read entries 0 to 2, so tier 3 gives m_renderLayers[2]; 0, 4 or a negative tier
// gives the separate other layer. The silhouette renderer swaps these entries while it draws a
// node, so the answer can differ during that draw.
uint32_t WS_System::GetTierRenderLayer(int32_t tier)
{
    if (tier < 1 || tier > 3)
        return GetInstance()->m_otherTierLayer;
    return GetInstance()->m_renderLayers[tier - 1];
}

void WS_System::SetRenderLayer(uint32_t entry, uint32_t layer)
{
    // An entry past the table is ignored, leaving the layers unchanged.
    if (entry < kRenderLayerCount)
        m_renderLayers[entry] = layer;
}

// Null means the side is out of range or was not set since the last clear; a side set with an
// empty list gives a pointer to an empty vector. The vector belongs to this object, and a later
// SetFortObjects changes it in place.
const std::vector<WS_FortObject>* WS_System::GetFortObjects(uint32_t side) const
{
    return side < kFortSideCount && m_hasFortObjects[side] ? &m_fortObjects[side] : nullptr;
}

void WS_System::SetFortObjects(uint32_t side, const std::vector<WS_FortObject>& objects)
{
    if (side >= kFortSideCount)
        return;
    m_fortObjects[side] = objects;
    m_hasFortObjects[side] = true;
}

void WS_System::ClearFortObjects()
{
    for (uint32_t side = 0; side < kFortSideCount; ++side)
    {
        m_fortObjects[side].clear();
        m_hasFortObjects[side] = false;
    }
}

// The run-time graph receives the wind as a horizontal vector, so 3 becomes (3, 0). Before that
// graph exists the value is only stored.
void WS_System::SetWind(float wind)
{
    m_wind = wind;
    if (m_pRunTime)
        m_pRunTime->SetWind(XVector2f(wind, 0.0f));
}

// The silhouette renderer exists only once Initialise has run in an editor mode; otherwise the
// water alone is told of the change.
void WS_System::RefreshRenderTargets()
{
    m_resized = 0;
    // The editor's pick surface follows the editor view.
    if (m_pSilhouette)
        m_pSilhouette->SetUp();
    // The water's passes get back surfaces the display took and bind the new reflection.
    m_water.OnDisplayChanged();
}

// Halves the scale when the application asks for it; with no application object the answer is 1.
float WS_System::GetGlobalScale()
{
    const HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance();
    return application != nullptr && application->IsReducedScale() ? 0.5f : 1.0f;
}

void WS_System::SetLandTextureScale(float scale)
{
    g_landTextureScale = scale;
}

float WS_System::GetLandTextureScale()
{
    return g_landTextureScale;
}

// The grid lies inside a tile set obtained from the baker, so the caller must not delete it, and
// should ask again after a Reset, which releases the baker's tiles.
LandTileGrid* WS_System::GetBakedLayer(int32_t tier)
{
    LandTileSet* set = m_pBaker ? m_pBaker->GetTileSet(tier) : nullptr;
    return set != nullptr ? &set->GetGrid() : nullptr;
}

uint32_t WS_System::GetBakedLandInfo(int32_t x, int32_t y, int32_t query) const
{
    return m_pBaker ? m_pBaker->GetBakedLandInfo(x, y, query) : 0;
}

// Tier 3 is the foreground. Null when there is no baker or no tile set for that tier.
XLandscapeGeomSet* WS_System::ForegroundLand()
{
    LandTileGrid* foreground = m_pBaker ? GetBakedLayer(3) : nullptr;
    return foreground != nullptr ? foreground->GetLayerGeometry().GetGeometrySet() : nullptr;
}
