// BackgroundMan: the round's manager of the scenery behind the landscape and of the level's
// ambient motion. It owns the theme's background entity (rebuilt when the theme changes), runs the
// wind particle effect steered by the world's wind, and raises the water when the turn logic asks,
// holding a busy activity so the turn waits while the level moves. The round logic makes it by
// class id and attaches it; while it exists it is published. Only the water activity id is in
// snapshots: the scenery never reaches the logical state.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

extern const CLSID CLSID_BackgroundMan;

class BaseBackground;

class BackgroundMan : public BaseManager, public PublishedInstance<BackgroundMan>
{
public:
    static constexpr float kNoWind = 999999.0f;
    static constexpr int32_t kWaterInterest = 5;
    static constexpr float kDriftSpeedLimit = 60.0f;
    static constexpr float kDriftRadiusLimit = 500.0f;
    static constexpr float kDriftScale = 60.0f;
    static constexpr uint32_t kWaterMusicChannel = 2;
    // Direction codes handed to the wind emitters: calm, to the right, to the left.
    static constexpr int32_t kWindCalm = 8;
    static constexpr int32_t kWindRight = 4;
    static constexpr int32_t kWindLeft = 2;

    // The background's task, or null outside a round.
    static TaskObject* GetTask();

    // Setting 0 does nothing; otherwise the target level rises by the turn statistics' amount for
    // the setting and a busy activity (interest 5) holds the turn until the water gets there.
    void RaiseWater(uint32_t setting);
    // The wind effect lets its particles finish and goes after the effects manager's delay.
    void StopWindParticles();
    // Copies the background-detail byte into the water's detail switch when they differ.
    void ApplyBackgroundDetail();

    void SetBackgroundDetail(uint8_t on) { m_backgroundDetail = on; }
    void SetWindParticlesOn(uint8_t on) { m_windParticlesOn = on; }
    int32_t GetWaterActivity() const { return m_waterActivity; }
    float GetWaterRiseSpeed() const { return m_waterRiseSpeed; }
    void SetWaterRiseSpeed(float speed) { m_waterRiseSpeed = speed; }
    int32_t GetWindEffect() const { return m_windEffect; }
    int32_t GetLastDirectionCode() const { return m_lastDirectionCode; }
    const XString& GetWindParticleName() const { return m_windParticleName; }
    BaseBackground* GetBackground() const { return m_background.Get(); }

    void Initialise() override;
    // The water rise.
    float Update(float gameTime) override;
    // The wind.
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // The process-wide finished state of the last wind update back to its start (a new process).
    static void ResetWindState();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BackgroundMan(HuxClass* record = GetStaticClass());
    ~BackgroundMan() override;

private:
    // Rebuilds the background and the wind effect when the theme's datum changed.
    void RefreshBackground();
    void RiseWater();
    void UpdateWind();

    // The snapshot block: the only state that reaches the turn.
    int32_t m_waterActivity = -1;

    HuxPtr<BaseBackground> m_background;
    uint32_t m_themeKey = 0;
    float m_waterRiseSpeed = 0.0f;
    float m_lastWind = kNoWind;
    float m_lastDriftY = kNoWind;
    XString m_windParticleName;
    int32_t m_windEffect = -1;
    int32_t m_lastDirectionCode = 0;
    uint8_t m_backgroundDetail = 1;
    uint8_t m_windParticlesOn = 1;
};
