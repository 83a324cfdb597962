/*
 * Moves the water in the logic update and steers the wind effect in the render update. RaiseWater
 * only sets a target and adds an activity; RiseWater then steps the level there, removes the
 * activity and clears its id. Initialise builds the background for the current theme and reads the
 * player's settings. An id of -1 means none, for the activity as for the wind effect, and the wind
 * code does nothing without an effect.
 */
#include "Skurls/Render/BackgroundMan.h"

#include <cmath>

#include "HuxScript/Datum.h"
#include "HuxScript/Token.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BaseBackground.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BackgroundMan = {
    0x33F7AB3A, 0x1306, 0x4DFF, {0x98, 0x43, 0xDC, 0x6F, 0x4D, 0x76, 0x7D, 0x29}};

HUX_GAME_CLASS_RECORD(BackgroundMan, XEntityClass, BaseManager)

HUX_SNAPSHOT_BLOCK_DEFINE(BackgroundMan, BaseManager, &m_waterActivity)

namespace
{
constexpr const char* kDefaultWindParticles = "PFX_EnvJungle";
constexpr float kWaterEpsilon = 1e-9f;
constexpr float kCalmWind = 0.25f;
constexpr float kCalmDriftY = -0.25f;

// Whether every emitter of the wind effect had finished in the previous wind update: false at
// the process's start, so the first update always hands the emitters their direction code.
bool s_windFinished = false;

// The sign bit also tells -0.0 from 0.0, which a comparison with zero would not.
bool Negative(float value)
{
    return std::signbit(value);
}
} // namespace

IXUnknown* BackgroundMan::Create()
{
    return static_cast<IXSerializable*>(new BackgroundMan);
}

BackgroundMan::BackgroundMan(HuxClass* record)
    : BaseManager(record != nullptr ? record : GetStaticClass()), m_windParticleName(kDefaultWindParticles)
{
}

BackgroundMan::~BackgroundMan() = default;

TaskObject* BackgroundMan::GetTask()
{
    return GetInstance();
}

void BackgroundMan::ResetWindState()
{
    // With the flag false, the next UpdateWind hands over the direction code even if the wind is
    // the same.
    s_windFinished = false;
}

void BackgroundMan::Initialise()
{
    BaseManager::Initialise();
    // The key goes back to the one that stands for no theme, so RefreshBackground builds again
    // even for the theme used before. Without a theme the keys match, and it returns without
    // making a background.
    m_themeKey = HuxScript::Hash("");
    m_background.Reset();
    RefreshBackground();
    m_lastWind = kNoWind;
    m_lastDriftY = kNoWind;
    m_waterActivity = -1;
    // If the game variable does not replace this zero, RiseWater takes the level to its target in
    // one step.
    m_waterRiseSpeed = 0.0f;
    GameVars::ToFloat("WaterRiseSpeed", &m_waterRiseSpeed);
    // Zero is none of the codes 8, 4 and 2, so the first wind update sees a change.
    m_lastDirectionCode = 0;
    if (EffectsMan::Get() != nullptr)
        EffectsMan::StartEffect(m_windEffect, m_windParticlesOn);

    // Both switches start as on and stay so when there is no game instance to ask.
    m_backgroundDetail = 1;
    m_windParticlesOn = 1;
    if (GameApp* app = GameApp::GetGameInstance())
    {
        const GameSettings& settings = app->GetSettings();
        m_backgroundDetail = settings.BackgroundDetail ? 1 : 0;
        WS_WaterGeomManager& water = WS_System::GetInstance()->GetWaterManager();
        water.SetHighQuality(m_backgroundDetail != 0);
        m_windParticlesOn = settings.WindParticles ? 1 : 0;
        if (TaskMan* tasks = TaskMan::GetInstance())
            tasks->SetRenderFrames(1);
        water.SetHighQualityGraphics(settings.GraphicsQuality == 1);
    }
}

void BackgroundMan::RefreshBackground()
{
    HuxScript::Datum* theme = ThemeMan::GetCurrentThemeDatum();
    const uint32_t key = theme != nullptr ? theme->GetNameHash() : HuxScript::Hash("");
    if (key == m_themeKey)
        return;
    // The old background has two holders, this pointer and the task tree, and must leave both
    // before the new one is attached. RemoveAllChildren takes every child, so anything else hung
    // under this manager goes too.
    m_background.Reset();
    TaskMan::RemoveAllChildren(this);
    m_themeKey = key;
    if (IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_BaseBackground))
    {
        // A new object comes without a reference: the pointer takes the first, the tree the next.
        m_background = static_cast<BaseBackground*>(static_cast<IXSerializable*>(made));
        AddChild(m_background.Get());
    }
    // Set first, so that a theme without the entry, or with one that gives no text, keeps the
    // default name.
    m_windParticleName = kDefaultWindParticles;
    const char* name = nullptr;
    if (theme != nullptr)
        if (const HuxScript::Datum* wind = theme->Find("Background.WindParticleName"))
            name = wind->GetValueText();
    if (name != nullptr)
        m_windParticleName = name;
    // Made only while no effect is held: overwriting a live id would leave the old effect with
    // nobody able to stop or release it.
    if (EffectsMan::Get() != nullptr && m_windEffect == -1 && !m_windParticleName.IsEmpty())
    {
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        m_windEffect = EffectsMan::CreateEffect(static_cast<const char*>(m_windParticleName), 0, white);
    }
}

void BackgroundMan::RaiseWater(uint32_t setting)
{
    if (setting == 0)
        return;
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    // The rise is measured from the level now, not from an earlier target. With the level at 15 on
    // its way to 30, an amount of 20 sets the target to 35.
    turn->SetTargetWaterLevel(BaseTurnStats::GetWaterLevel(false) + turn->GetWaterRiseAmount(setting));
    ActivityMan* activities = ActivityMan::GetInstance();
    // A raise while the water still moves keeps the one activity its arrival removes.
    if (activities != nullptr && m_waterActivity == -1)
    {
        m_waterActivity = activities->AddActivity(kActivityHandle_None);
        activities->SetActive(m_waterActivity, true, "BackgroundMan");
        activities->SetInterest(m_waterActivity, kWaterInterest);
    }
}

float BackgroundMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    RiseWater();
    return kLogicStep;
}

void BackgroundMan::RiseWater()
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return;
    const float current = BaseTurnStats::GetWaterLevel(false);
    const float target = turn->GetTargetWaterLevel();
    if (std::fabs(target - current) > kWaterEpsilon)
    {
        // A speed that cannot move the water (0, negative, NaN, or a step too small to change
        // the level) would keep the turn waiting for ever: the level goes to the target at once.
        const float step = m_waterRiseSpeed * kLogicStep;
        const bool up = target > current;
        float level = target;
        if (step > 0.0f && std::isfinite(step))
            level = up ? current + step : current - step;
        if (level == current)
            level = target;
        // Arrival is tested by direction, so a step past the target is cut back to it. Rising from
        // 10.0 to 10.5 in steps of 0.2 gives 10.2, 10.4, then 10.6, which becomes 10.5.
        if (up ? level >= target : level <= target)
        {
            level = target;
            if (ActivityMan* activities = ActivityMan::GetInstance(); activities != nullptr && m_waterActivity != -1)
                activities->RemoveActivity(m_waterActivity);
            // Cleared even without an activity manager; a stale id would keep RaiseWater from
            // adding the next activity.
            m_waterActivity = -1;
            if (CameraMan* camera = CameraMan::GetInstance())
                camera->StopShake();
        }
        BaseTurnStats::SetWaterLevel(false, level);
    }
    else if (m_waterActivity != -1)
    {
        // Nothing to move (a setting without an amount): the turn must not wait for it.
        if (ActivityMan* activities = ActivityMan::GetInstance())
            activities->RemoveActivity(m_waterActivity);
        m_waterActivity = -1;
    }
    // The sound sits at the camera's x and the water's height, so it is placed again even while
    // the level stands still.
    CameraMan* camera = CameraMan::GetInstance();
    SoundResourceMan* sounds = SoundResourceMan::GetInstance();
    if (camera != nullptr && sounds != nullptr)
    {
        float x = 0.0f, y = 0.0f, zoom = 0.0f;
        camera->GetPosition(&x, &y, &zoom);
        sounds->SetMusicPosition(kWaterMusicChannel, {x, BaseTurnStats::GetWaterLevel(false), 0.0f});
    }
}

float BackgroundMan::RenderUpdate(float renderTime)
{
    UpdateWind();
    // The effect is switched only when its state and the setting differ. One that has died while
    // the setting is on is therefore enabled again at the next render update.
    if (EffectsMan::Get() != nullptr && m_windEffect != -1 &&
        EffectsMan::IsEffectAlive(m_windEffect) != (m_windParticlesOn != 0))
        EffectsMan::SetEffectEnabled(m_windEffect, m_windParticlesOn != 0);
    return BaseManager::RenderUpdate(renderTime);
}

void BackgroundMan::UpdateWind()
{
    if (m_windEffect == -1 || EffectsMan::Get() == nullptr)
        return;
    EffectsMan::SetEffectEmitterRange(m_windEffect, kDriftSpeedLimit, kDriftRadiusLimit, 0.0f);
    const float wind = WS_System::GetInstance()->GetWind();
    // Asked before a new code is handed over, and stored at the end for the next call to use; this
    // call still goes by the previous answer.
    const bool finished = EffectsMan::HasEffectFinished(m_windEffect);
    int32_t code = kWindCalm;
    float driftY = kCalmDriftY;
    // The limit itself counts as wind: 0.25 gives code 4, -0.25 gives code 2, and 0.1 stays calm
    // with code 8. In a calm the effect also drifts along y, by -0.25 times 60, or -15.
    if (std::fabs(wind) >= kCalmWind)
    {
        code = wind > 0.0f ? kWindRight : kWindLeft;
        driftY = 0.0f;
    }
    EffectsMan::SetEffectEmitterVector(m_windEffect, {wind * kDriftScale, driftY * kDriftScale, 0.0f});
    // The sign test catches a turn that the code does not show: from 0.1 to -0.1 the code stays 8.
    if (Negative(wind) != Negative(m_lastWind) || code != m_lastDirectionCode || !s_windFinished)
        if (EffectsMan::SetEffectEmitterValue(m_windEffect, uint32_t(code)) == 0)
        {
            // Remembered only when the call returns zero. Otherwise a changed code still differs
            // at the next update and is tried again.
            m_lastDirectionCode = code;
            EffectsMan::SetEffectEmitterPoint(m_windEffect, {0.0f, 0.0f, 0.0f});
        }
    m_lastWind = wind;
    m_lastDriftY = driftY;
    s_windFinished = finished;
}

void BackgroundMan::StopWindParticles()
{
    if (m_windEffect != -1)
    {
        EffectsMan::StopEffect(m_windEffect, 0);
        EffectsMan::ReleaseEffectDelayed(m_windEffect);
    }
    // Without the id, UpdateWind and RenderUpdate leave the ending effect alone, a second stop
    // does nothing, and RefreshBackground may make a new effect.
    m_windEffect = -1;
    m_lastWind = kNoWind;
    m_lastDriftY = kNoWind;
}

void BackgroundMan::ApplyBackgroundDetail()
{
    WS_WaterGeomManager& water = WS_System::GetInstance()->GetWaterManager();
    if (water.IsHighQuality() != (m_backgroundDetail != 0))
        water.SetHighQuality(m_backgroundDetail != 0);
}

void BackgroundMan::OnDetached()
{
    BaseManager::OnDetached();
    // Leaving the tree drops only the tree's reference; held here, the background would outlive
    // the detachment.
    m_background.Reset();
    m_lastWind = kNoWind;
    m_lastDriftY = kNoWind;
}
