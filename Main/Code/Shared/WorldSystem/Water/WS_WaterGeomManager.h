// WS_WaterGeomManager: the sea at the bottom of the world (the water in front of and behind the
// land, its reflection, the fish tank, the sky box, the background silhouettes) and the current
// water level, which the turn logic raises and the landscape, girders, particles and physics
// read (physics from its jobs on any thread, hence the atomic). One instance lives in the world
// system, with the environment record. The render scene builds the four water layers (back and
// front, high and low quality) when asked for them; from then on the world update runs Update
// every frame, which fills the water geometry sets from the environment and the wind.
#pragma once

#include <atomic>
#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XMath/XMatrixTypes.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "WorldSystem/Water/WS_Environment.h"
#include "WorldSystem/Water/WS_WaterShape.h"

class SceneLayer;
class ScenePass;

class WS_WaterGeomManager
{
public:
    // World y of the water surface after a reset: 128 above the bottom of the world.
    static constexpr float kResetWaterLevel = -1920.0f;
    // Both water quads' tiling as built; the environment's multipliers scale it.
    static constexpr float kTileU = 65.0f;
    static constexpr float kTileV = 10.0f;

    // The four water layer records in their order.
    enum Record : uint32_t
    {
        kBackHigh = 0,
        kFrontHigh = 1,
        kBackLow = 2,
        kFrontLow = 3,
        kRecordCount = 4
    };

    WS_WaterGeomManager();
    ~WS_WaterGeomManager();
    WS_WaterGeomManager(const WS_WaterGeomManager&) = delete;
    WS_WaterGeomManager& operator=(const WS_WaterGeomManager&) = delete;

    // Every field back to its start (the environment's reset values, the level -1920), cameras
    // and backdrop objects released.
    void Reset();
    // The backdrop objects of the world released.
    void ReleaseWorld();
    // The four water layers (back and front, high and low quality) all have their sets.
    bool HasWaterLayers() const;
    // The frame's water; false only when the passes cannot be set up. A scene script other than
    // the one the set-up bound (a game stopped and another started) is set up as the first was.
    bool Update();
    // The water camera taken from the script's water layer, the manager's own cameras made and
    // given to the passes and layers; outside the editor the water passes stay off until the
    // baked world is loaded. False while the reflection pass has no target.
    bool Initialise();
    // Looks the water layers up, which makes the render scene build them.
    void RequestWaterLayers();
    // Builds the next water record of a side (0 back, 1 front): the high-quality one first,
    // then the low. The parent is the layer instance the render scene made for it.
    void CreateWaterGeometry(uint32_t side, IXResourceInstance* parent);
    // The backdrop is reloaded and the reflection levels refreshed at the next update.
    void MarkWorldStarted();
    // Only the backdrop reload (an editor's new environment).
    void RequestBackdropReload() { m_backdropReload = true; }
    // The display changed: the water passes' surfaces made again, the reflection bound again.
    void OnDisplayChanged();
    // Stores the flag and switches the four water passes.
    void SetPassesEnabled(bool on);
    bool ArePassesEnabled() const { return m_passesEnabled; }
    bool IsSkyboxShown() const { return m_skyboxShown; }
    void SetSkyboxShown(bool shown) { m_skyboxShown = shown; }
    bool IsHighQuality() const { return m_highQuality; }
    void SetHighQuality(bool high) { m_highQuality = high; }
    // The second detail byte: whether the graphics run at their highest setting.
    bool IsHighQualityGraphics() const { return m_highQualityGraphics; }
    void SetHighQualityGraphics(bool high) { m_highQualityGraphics = high; }
    bool IsInitialised() const { return m_initialised; }

    float GetWaterLevel() const { return m_waterLevel.load(std::memory_order_relaxed); }
    void SetWaterLevel(float level) { m_waterLevel.store(level, std::memory_order_relaxed); }
    // (level + 2048) / 4096 once the water camera exists, else 0.
    float GetNormalisedWaterLevel() const;
    // Follows the wind in the game modes, kept within [bound, 1] (or its negative).
    float GetWaveStrength() const { return m_waveStrength; }

    WS_Environment& GetEnvironment() { return m_environment; }
    XWaterGeomSet* GetWaterSet(Record record) const { return m_records[record].set.Get(); }
    // The set's layer mode: 2 behind the land, 1 in front, 3 in the editor.
    uint32_t GetLayerMode(Record record) const;
    // The library name the record's shader draws with ("WSWater" or "WSWaterLow"), its
    // instance name ("WSWaterBack" or "WSWaterFront") and the set's layer mode.
    const char* GetShaderLibraryName(Record record) const { return m_records[record].library; }
    const char* GetShaderName(Record record) const { return m_records[record].name; }
    IXResourceInstance* GetWaterLayer(Record record) const { return m_records[record].layer.Get(); }
    IXResourceInstance* GetFishTankBack() const { return m_fishTankBack.Get(); }
    IXResourceInstance* GetFishTank() const { return m_fishTank.Get(); }
    IXResourceInstance* GetSkybox() const { return m_skybox.Get(); }
    // The record's shader and shape (null before it is built).
    const WS_WaterShape& GetWaterShape(Record record) const { return m_records[record].shape; }

private:
    struct WaterRecord
    {
        HuxPtr<IXResourceInstance> layer;
        HuxPtr<XWaterGeomSet> set;
        WS_WaterShape shape;
        const char* library = nullptr;
        const char* name = nullptr;
    };

    // The render scene's passes and layers the manager drives. They belong to the render
    // manager's scene script, which a stopped game takes down and the next start makes anew
    // while this manager lives on: they are looked up by name whenever used, never kept.
    static constexpr const char* kPassBack = "WaterPassBack";
    static constexpr const char* kPassFront = "WaterPassFront";
    static constexpr const char* kPassBackground = "BackgroundPass";
    static constexpr const char* kPassReflectionBack = "WaterReflectionPassBack";
    static constexpr const char* kPassReflectionFront = "WaterReflectionPassFront";
    static constexpr const char* kReflectionLayerBack = "WaterReflectionPassBack:WaterReflectionLayer";
    static constexpr const char* kReflectionLayerFront = "WaterReflectionPassFront:WaterReflectionLayer";
    // The pass or layer of that name in the current script; null without either.
    static ScenePass* FindPass(const char* name);
    static SceneLayer* FindLayer(const char* name);

    // A set-up whose reflection pass no longer looks through the reflection camera was made on
    // another script: it is undone (cameras let go), so the next Initialise sets up this one.
    void FollowScript();
    bool SetUpPasses();
    void SwitchWaterPasses(bool on);
    void ApplyQuality();
    void BindReflection();
    void FitReflectionCamera();
    void FitFishTankCamera();
    void StepWaveStrength(float dt);
    void LoadBackdrop();
    // The transparent background into the fish tank, the background into each reflection on.
    void CopyBackgrounds();
    // The fish tanks at the water, the sky box, the silhouettes placed and fogged.
    void PlaceBackdrop();
    // The fish tanks, sky box and silhouettes let go ("DRP_TransBG" off).
    void ReleaseBackdrop();
    void UpdateBackgroundReflectionLevels();
    // Fills one set from the settings, the wave strength and the water camera.
    void FillWaterSet(XWaterGeomSet* set);
    void ReleaseCameras();
    // The water camera's view x projection; false without a camera.
    bool GetWaterViewProjection(XMatrix4f& out) const;

    WS_Environment m_environment;
    XVector2f m_scrollA;
    XVector2f m_scrollB;
    float m_waveStrength;
    uint8_t m_wireframe;
    float m_speedFactor;
    bool m_initialised;
    bool m_passesEnabled;
    bool m_reflectionRebind;
    bool m_skyboxShown;
    HuxPtr<XCamera> m_waterCamera;
    // Given to both reflection passes and layers; the back pass holding it tells the script the
    // set-up was made on.
    HuxPtr<XCamera> m_reflectionCamera;
    HuxPtr<XCamera> m_fishTankCopyCamera;
    bool m_reflectionLevelsDirty;
    XMatrix4f m_waterModel;
    float m_lastClock;
    bool m_clockStarted;
    bool m_highQuality;
    bool m_highQualityGraphics = true;
    bool m_backdropReload;
    WaterRecord m_records[kRecordCount];
    HuxPtr<IXResourceInstance> m_fishTankBack;
    HuxPtr<IXResourceInstance> m_fishTank;
    HuxPtr<IXResourceInstance> m_skybox;
    std::atomic<float> m_waterLevel{kResetWaterLevel};
};
