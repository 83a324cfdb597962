/*
 * Advances the sea by one frame: the wind drives a signed wave strength, and this, the environment
 * settings and the water level are written into the back and front geometry sets of the quality in
 * use. Update first makes sure that the set-up belongs to the current scene script, then handles
 * the quality, the clock and the backdrop, and fills the sets last. Work that must wait for the
 * scene, such as loading the backdrop or binding the reflection, is requested through flags that a
 * later Update acts on. The model matrix is shared state: filling a set writes the water level
 * into it, and the next frame's silhouettes are placed with it.
 */
#include "WorldSystem/Water/WS_WaterGeomManager.h"

#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XMath/XMatrix4.h"
#include "XRender/scenescript/ScenePass.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/gamegeometry/XWaterGeomSet.h"

WS_WaterGeomManager::WS_WaterGeomManager()
{
    // Most plain fields have no initialiser in the class and get their first value from Reset, so
    // a new field needs a line there too. m_highQualityGraphics has its own initialiser and is
    // left alone by Reset.
    Reset();
}

WS_WaterGeomManager::~WS_WaterGeomManager() = default;

void WS_WaterGeomManager::Reset()
{
    m_fishTankBack = nullptr;
    m_fishTank = nullptr;
    m_skybox = nullptr;
    m_environment.Reset();
    m_scrollA = {0.05f, 0.05f};
    m_scrollB = {0.1f, 0.1f};
    m_waveStrength = 1.0f;
    m_wireframe = 0;
    // Nothing in the game changes the scroll speeds' common factor.
    m_speedFactor = 1.0f;
    m_initialised = false;
    m_passesEnabled = true;
    m_reflectionRebind = false;
    m_skyboxShown = true;
    ReleaseCameras();
    m_reflectionLevelsDirty = true;
    XMatrix4::SetIdentity(m_waterModel);
    m_lastClock = 0.0f;
    m_clockStarted = false;
    m_highQuality = true;
    m_backdropReload = false;
    for (WaterRecord& record : m_records)
    {
        record.shape.Release();
        record = WaterRecord();
    }
    SetWaterLevel(kResetWaterLevel);
}

void WS_WaterGeomManager::ReleaseCameras()
{
    m_waterCamera = nullptr;
    m_reflectionCamera = nullptr;
    m_fishTankCopyCamera = nullptr;
}

void WS_WaterGeomManager::ReleaseWorld()
{
    // Only the backdrop goes; cameras, water records and the set-up stay, so MarkWorldStarted is
    // enough to have the backdrop loaded again.
    ReleaseBackdrop();
}

bool WS_WaterGeomManager::HasWaterLayers() const
{
    for (const WaterRecord& record : m_records)
        if (!record.set)
            return false;
    return true;
}

void WS_WaterGeomManager::MarkWorldStarted()
{
    m_backdropReload = true;
    m_reflectionLevelsDirty = true;
}

float WS_WaterGeomManager::GetNormalisedWaterLevel() const
{
    if (!m_waterCamera)
        return 0.0f;
    // Maps -2048 to 0 and 2048 to 1; the reset level of -1920 gives 128 / 4096 = 0.03125.
    return (GetWaterLevel() + 2048.0f) / 4096.0f;
}

void WS_WaterGeomManager::StepWaveStrength(float dt)
{
    WS_System* system = WS_System::GetInstance();
    if (system->IsGameMode())
    {
        const WS_RunTimeSceneGraph* runtime = system->GetRunTimeSceneGraph();
        const float wind = runtime != nullptr ? runtime->GetWind().x : 0.0f;
        m_waveStrength = (1.0f - dt) * wind + dt * m_waveStrength;
    }
    // A calm sea still moves: the strength keeps at least the bound, on its own side of 0.
    const float bound = m_environment.m_MinWindModifier;
    // With a bound of 0.2, 0.05 becomes 0.2, -0.05 becomes -0.2 and 1.5 becomes 1. Exactly 0
    // counts as positive.
    if (m_waveStrength >= 0.0f)
        m_waveStrength = m_waveStrength < bound ? bound : (m_waveStrength > 1.0f ? 1.0f : m_waveStrength);
    else
        m_waveStrength = m_waveStrength > -bound ? -bound : (m_waveStrength < -1.0f ? -1.0f : m_waveStrength);
}

bool WS_WaterGeomManager::Update()
{
    // Must come before Initialise: it may clear m_initialised, and the set-up is then redone on
    // the new script within the same frame.
    FollowScript();
    if (!Initialise())
        return false;
    // Passes that are off are a normal state, not a failure, hence true. The clock stands still
    // meanwhile.
    if (!m_passesEnabled)
        return true;
    ApplyQuality();
    if (m_reflectionRebind)
    {
        // Cleared before the call because BindReflection sets it again when something is missing,
        // which gives a retry on the next frame.
        m_reflectionRebind = false;
        BindReflection();
    }

    const float now = WS_System::GetInstance()->GetGameTime();
    // The first frame starts the clock from the current time, so its dt is 0 and not the whole
    // game time so far.
    if (!m_clockStarted)
    {
        m_lastClock = now;
        m_clockStarted = true;
    }
    float dt = now - m_lastClock;
    // StepWaveStrength uses dt as a blend weight, so it has to stay within 0 to 1. Game time that
    // jumps from 20 to 50 while the passes are off gives 1, and time running backwards gives 0.
    dt = dt < 0.0f ? 0.0f : (dt > 1.0f ? 1.0f : dt);
    m_lastClock = now;
    StepWaveStrength(dt);

    if (m_backdropReload)
    {
        LoadBackdrop();
        m_backdropReload = false;
    }
    CopyBackgrounds();
    PlaceBackdrop();
    // Follows LoadBackdrop because only silhouettes that have an instance are counted.
    if (m_reflectionLevelsDirty)
        UpdateBackgroundReflectionLevels();

    const Record back = m_highQuality ? kBackHigh : kBackLow;
    const Record front = m_highQuality ? kFrontHigh : kFrontLow;
    FillWaterSet(m_records[back].set.Get());
    FillWaterSet(m_records[front].set.Get());
    return true;
}

bool WS_WaterGeomManager::GetWaterViewProjection(XMatrix4f& out) const
{
    if (!m_waterCamera)
        return false;
    XMatrix4::Multiply(out, *m_waterCamera->GetViewMatrix(), *m_waterCamera->GetProjectionMatrix());
    return true;
}

namespace
{
// (y / w + 1) / 2 of the point under the matrix: where it lands on the screen from its bottom.
float ScreenLevel(const XMatrix4f& m, float x, float y, float z)
{
    // Row vector with w taken as 1. A py / pw of -1 gives 0, 0 gives 0.5 and 1 gives 1; pw must
    // not be 0.
    const float py = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    const float pw = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    return (py / pw + 1.0f) / 2.0f;
}
} // namespace

void WS_WaterGeomManager::FillWaterSet(XWaterGeomSet* set)
{
    if (set == nullptr)
        return;
    const WS_Environment& e = m_environment;
    const float level = GetWaterLevel();
    XMatrix4f viewProjection;
    if (GetWaterViewProjection(viewProjection))
    {
        set->m_waterLevel = ScreenLevel(viewProjection, 0.0f, level, 0.0f);
        set->m_waterFrontLevel = ScreenLevel(viewProjection, 0.0f, level, 2500.0f);
    }
    else
    {
        set->m_waterLevel = 0.0f;
        set->m_waterFrontLevel = 0.0f;
    }
    set->m_waveSpeed = e.m_WaveSpeed;
    set->m_waveScale = e.m_WaveScale;
    set->m_lightPosition = e.m_LightPos;
    // The normals use the size of the strength, while the scroll speeds below use its sign as
    // well, so a wind from the other side reverses the scrolling without inverting the normals.
    const float strength = m_waveStrength < 0.0f ? -m_waveStrength : m_waveStrength;
    const float n = e.m_NormalMapMult * strength;
    set->m_normalMapMultA = {n, 1.0f, n};
    set->m_normalMapMultB = {n, 1.0f, n};
    set->m_vertexNormalMult = {0.0f, 0.0f, 0.0f};
    const float f = e.m_FinalNormalMult * strength;
    set->m_finalNormalMult = {f, 1.0f, f};
    set->m_wireframeMode = m_wireframe != 0;
    set->m_tileA = {e.m_TileMultA * kTileU, e.m_TileMultA * kTileV};
    set->m_tileB = {e.m_TileMultB * kTileU, e.m_TileMultB * kTileV};
    // For example a multiplier of 2, a strength of -0.5 and a factor of 1 give -1, so the reset
    // scroll of (0.05, 0.05) becomes (-0.05, -0.05).
    const float a = e.m_SpeedMultA * m_waveStrength * m_speedFactor;
    const float b = e.m_SpeedMultB * m_waveStrength * m_speedFactor;
    set->m_speedA = {m_scrollA.x * a, m_scrollA.y * a};
    set->m_speedB = {m_scrollB.x * b, m_scrollB.y * b};
    set->m_specularExp = e.m_SpecularExp;
    set->m_specularMult = e.m_SpecularMult;
    set->m_reflectivity = e.m_Reflectivity;
    set->m_fogStart = e.m_FogStart;
    set->m_fogEnd = e.m_FogEnd;
    set->m_ambientColor = e.m_AmbientColor;
    set->m_diffuseColor = e.m_DiffuseColor;
    set->m_specularColor = e.m_SpecularColor;
    set->m_fogColor = e.m_FogColor;
    m_waterModel.m[3][0] = 0.0f;
    m_waterModel.m[3][1] = level;
    m_waterModel.m[3][2] = 0.0f;
    set->m_modelMatrix = m_waterModel;
}

void WS_WaterGeomManager::UpdateBackgroundReflectionLevels()
{
    XWaterGeomSet* set = m_records[kBackHigh].set.Get();
    // The dirty flag stays set on this return, so the refresh waits until the high-quality set
    // exists and is in use.
    if (set == nullptr || !m_highQuality)
        return;
    struct Slot
    {
        int32_t index;
        float level;
        float depth;
    };
    Slot slots[WS_Environment::kBackgroundObjectCount];
    // Slots without an object keep level 1 and depth 1. Found objects are packed from the front,
    // so the empty slots come last.
    for (Slot& slot : slots)
        slot = {-1, 1.0f, 1.0f};
    XMatrix4f viewProjection;
    const bool camera = GetWaterViewProjection(viewProjection);
    uint32_t used = 0;
    for (uint32_t i = 0; camera && i < WS_Environment::kBackgroundObjectCount; ++i)
    {
        const BackgroundObject& object = m_environment.GetBackgroundObject(i);
        if (object.GetInstance() == nullptr)
            continue;
        // Silhouette heights are relative to the water: 50 at a level of -1920 is -1870 in the
        // world.
        const float y = object.m_Position.y + GetWaterLevel();
        const float z = object.m_Position.z;
        const XMatrix4f& view = *m_waterCamera->GetViewMatrix();
        const float viewZ = y * view.m[1][2] + z * view.m[2][2] + view.m[3][2];
        // An object in the camera's plane has no depth to normalise: its slot stays empty.
        if (viewZ == 0.0f)
            continue;
        const XCameraProjection& p = *m_waterCamera->GetProjection();
        const float nearPlane = p.Near;
        const float farPlane = p.Far;
        // Projected depth mapped to 0 at the near plane and 1 at the far one, for a camera looking
        // along -z. With near 1 and far 3, a viewZ of -1.5 gives (1 - 0) / 2 = 0.5.
        const float depth =
            (1.0f - (viewZ * (-(nearPlane + farPlane) / (farPlane - nearPlane)) -
                     nearPlane * 2.0f * farPlane / (farPlane - nearPlane)) /
                        viewZ) /
            2.0f;
        const Slot entry = {static_cast<int32_t>(i), ScreenLevel(viewProjection, 0.0f, y, z), depth};
        // Insertion by rising screen level: 0.6, 0.3, 0.5 end up as 0.3, 0.5, 0.6. Equal levels
        // keep their object order, and each depth moves along with its level.
        uint32_t at = used;
        while (at > 0 && slots[at - 1].level > entry.level)
        {
            slots[at] = slots[at - 1];
            --at;
        }
        slots[at] = entry;
        ++used;
    }
    set->m_backgroundReflectionLevels = {slots[0].level, slots[1].level, slots[2].level, slots[3].level};
    set->m_backgroundReflectionLevelsDepthNormalized = {slots[0].depth, slots[1].depth, slots[2].depth,
                                                        slots[3].depth};
    m_reflectionLevelsDirty = false;
}
