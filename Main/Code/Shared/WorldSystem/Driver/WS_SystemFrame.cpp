// The world system's frame: the update and the render by run mode, each step named to the step
// trace as it runs, and the destruction display's step.
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_DriverHooks.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Random/WS_RandomGenerationPreview.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "WorldSystem/Driver/WS_SilhouetteRenderer.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"

namespace
{
// SetIdentity fills a matrix in place, so this wraps it to give the graph updates below a fresh
// matrix by value.
XMatrix4f Identity()
{
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    return identity;
}

// The surface the editor's water waits for before it asks for its layers.
bool HasMainColourTarget()
{
    // A missing render manager, scene script or surface each answers false, so the editor's water
    // simply asks again on its next update.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    return script != nullptr && script->FindSurface("DRS_MainColour") != nullptr;
}
} // namespace

// The results of the mode steps are dropped here: a failed step shows in the printed errors, not
// in the return value.
bool WS_System::Update(float dt)
{
    if (!m_initialised)
        return true;
    // Checked each frame but run only until the header reports its environment set up, and before
    // the mode's step, so that step finds it done.
    if (!m_worldInfo.IsEnvironmentSetUp())
    {
        WS_TraceStep("environment");
        m_worldInfo.SetUpEnvironment();
    }
    // Kept here rather than in the mode steps, so mode 4 counts a frame once: two frames of 0.016
    // leave a sum of 0.032 and a last time of 0.016.
    m_accumulatedTime += dt;
    m_lastFrameTime = dt;
    switch (m_runMode)
    {
    case 1:
    case 2:
        __ED_Update();
        break;
    case kRunMode_Game:
        __RT_Update();
        break;
    case kRunMode_GameAndEditor:
        __RT_Update();
        __ED_Update();
        break;
    default:
        WS_ReportError(kErrorLevel, "WS_System::Update --> Run Mode not set for the World System --> Cannot Update");
        break;
    }
    return true;
}

// Building and water failures are printed and the frame goes on; only the runtime graph's result
// is returned. Needs the runtime graph, which Update's initialised check guards.
bool WS_System::__RT_Update()
{
    WS_TraceStep("buildings");
    if (!m_buildingManager.Update(ForegroundLand()))
        WSRM_PrintError("WS_System::__RT_Update --> Problem updating the Building Manager");
    WS_TraceStep("generator");
    // Polled before the dump request is taken, so a request raised up to here is served in the
    // same frame.
    WS_RandomGenerator::GetInstance()->Update();
    TakeDumpRequest();
    UpdateWater(false);
    if (m_pBaker)
    {
        WS_TraceStep("land water level");
        for (int32_t tier = 1; tier <= 3; ++tier)
            if (LandTileGrid* layer = GetBakedLayer(tier))
                layer->GetLayerGeometry().UpdateWaterLevel();
    }
    // While the generator is busy, the bake pass and the scene graph's runtime update wait; the
    // runtime graph below still runs.
    if (WS_RandomGenerator::GetInstance()->IsIdle())
    {
        UpdateBakePass();
        // The scene graph gets its runtime update only while jobs are queued; Render's
        // ProcessBakeJobs works on that queue later.
        if (m_pBaker && m_pBaker->HasQueuedJobs())
        {
            WS_TraceStep("scene graph runtime update");
            m_pCurrentSceneGraph->UpdateRuntime(nullptr, true, Identity(), 0.0f);
        }
    }
    WS_TraceStep("runtime graph");
    const bool updated = m_pRunTime->Update(nullptr, true, Identity(), 0.0f);
    if (!updated)
        WSRM_PrintError("WS_System::__RT_Update --> Problem updating the Scenegraph");
    return updated;
}

bool WS_System::__ED_Update()
{
    UpdateBakePass();
    TakeDumpRequest();
    WS_TraceStep("generator");
    WS_RandomGenerator::GetInstance()->Update();
    WS_TraceStep("scene graph editor update");
    const bool updated = m_pCurrentSceneGraph->UpdateEditor(nullptr, true, Identity(), 0.0f);
    UpdateWater(true);
    return updated;
}

// Asked again on each call until the pass reports ready, after which this costs one check.
void WS_System::UpdateBakePass()
{
    if (m_pBaker && !m_pBaker->IsBakePassReady())
    {
        WS_TraceStep("bake pass");
        m_pBaker->UpdateBakePassState();
    }
}

// The flag is exchanged for false, so several raises before this call give one picture.
void WS_System::TakeDumpRequest()
{
    // The request is taken also without a preview pass, which drops it.
    if (TakeRandomGenerationDump() && m_pPreview != nullptr)
    {
        WS_TraceStep("preview request");
        m_pPreview->Request("OUT_RANDOM_GEN_FILE");
    }
}

// One call either updates the layers or requests them, never both, and the request repeats until
// they exist. The game passes false and requests at once; the editor passes true and waits for its
// surface.
void WS_System::UpdateWater(bool needsMainColour)
{
    if (m_water.HasWaterLayers())
    {
        WS_TraceStep("water");
        if (!m_water.Update())
            WSRM_PrintError("WS_System::__RT_Update --> Problem updating the water Manager");
    }
    else if (!needsMainColour || HasMainColourTarget())
    {
        WS_TraceStep("water layers");
        m_water.RequestWaterLayers();
    }
}

// On the early return and in an unknown run mode the caller's flag stays untouched, so it should
// be set beforehand. A null pointer is allowed: the local flag takes the result.
bool WS_System::Render(bool* rendered)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (!m_initialised || renderer == nullptr)
        return true;
    bool scratch = true;
    bool& out = rendered != nullptr ? *rendered : scratch;
    switch (m_runMode)
    {
    case 1:
    case 2:
        return __ED_Render(&out);
    // __ED_Render repeats the bake and preview steps; each checks for work first, so the repeat
    // does only what is still pending.
    case kRunMode_GameAndEditor:
        out = true;
        ProcessBakeJobs();
        RenderPreview();
        return __ED_Render(&out);
    case kRunMode_Game:
        out = true;
        ProcessBakeJobs();
        RenderPreview();
        return true;
    default:
        WS_ReportError(kErrorLevel, "WS_System::Render --> Run Mode not set for the World System --> Cannot Render");
        return false;
    }
}

bool WS_System::__ED_Render(bool* rendered)
{
    ProcessBakeJobs();
    // The silhouette renderer exists only when the first start-up was in an editor mode.
    if (m_pSilhouette && (m_pSilhouette->IsPassEnabled() || m_pSilhouette->IsPickPending()))
    {
        WS_TraceStep("silhouette");
        m_pSilhouette->Render();
    }
    RenderPreview();
    WS_TraceStep("scene graph render");
    *rendered = m_pCurrentSceneGraph->Render();
    WS_TraceStep("frame");
    if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
        renderer->RenderFrame(-1, -1, 0.0f);
    *rendered = true;
    return true;
}

// The queue is tested first so that the trace names this step only when jobs really run.
void WS_System::ProcessBakeJobs()
{
    if (m_pBaker && m_pBaker->HasQueuedJobs())
    {
        WS_TraceStep("bake jobs");
        m_pBaker->ProcessBakeJobs();
    }
}

void WS_System::RenderPreview()
{
    if (m_pPreview != nullptr && (m_pPreview->IsPassEnabled() || m_pPreview->IsDirty()))
    {
        WS_TraceStep("preview");
        m_pPreview->Render();
    }
}

// A failed destruction update is printed and does not hold back the collision read-back.
void WS_System::__RT_UpdateDestruction()
{
    WS_TraceStep("destruction");
    if (!m_destruction.Update())
        WSRM_PrintError("WS_System::__RT_Update --> Problem updating the Destruction Manager");
    WS_TraceStep("collision read-back");
    if (!m_collision.UpdateReadback())
        WSRM_PrintError("WS_System::__RT_Update --> Problem updating the Collision Manager");
}
