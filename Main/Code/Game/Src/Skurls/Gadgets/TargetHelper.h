// TargetHelper: the task by which a player picks a point of the world, as gadgets and the
// creature placer need: a cursor the target actions move, each candidate position asked of the
// owner's callback, a chosen target or a cancel. Here so far: what its owners call; the cursor
// and its input come with the gadgets, so until then no target is ever chosen.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_TargetHelper;

// Asked for every candidate position (world coordinates) whether it may be the target.
class TargetHelperCallback
{
public:
    virtual bool IsTargetAcceptable(const XVector2f& position) = 0;

protected:
    ~TargetHelperCallback() = default;
};

class TargetHelper : public BaseEntity
{
public:
    // Keeps the tuning and puts the cursor at the position.
    virtual void SetUp(HuxScript::Datum* tuning, const XVector2f& start);
    virtual void StartTargeting(TargetHelperCallback* callback, uint32_t flags, uint32_t moreFlags, int32_t id);
    virtual bool HasTarget();
    // Back to choosing after a rejected target.
    virtual void ResumeTargeting();
    virtual void EndTargeting();
    // The chosen target and the cursor (world coordinates); whether the player cancelled.
    virtual XVector2f GetTarget();
    virtual XVector2f GetCursor();
    virtual bool WasCancelled();
    // The gadget's cancel mark.
    void SetCancelled(bool on) { m_cancelled = on; }
    // The dead zone and tracking speed the gadget gives when targeting starts.
    void SetDeadzone(float width, float height)
    {
        m_deadzone[0] = width;
        m_deadzone[1] = height;
    }
    void SetTrackingSpeed(float speed) { m_trackingSpeed = speed; }
    XVector2f GetDeadzone() const { return {m_deadzone[0], m_deadzone[1]}; }
    float GetTrackingSpeed() const { return m_trackingSpeed; }
    // The end of a gadget's use: targeting over, the tuning kept.
    virtual void OnCompletion();
    bool IsConfigured() const { return m_pTuning.Get() != nullptr; }

    bool IsTargeting() const { return m_targeting; }
    // A computer player's world gives its index before Initialise.
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }
    int32_t GetSimulationIndex() override { return m_simulationIndex; }

    // One targeting step; true once targeting has ended (a target chosen or cancelled).
    virtual bool UpdateTargeting() { return HasTarget() || WasCancelled(); }
    // The HUD's target marker and refresh; nothing until the HUD draws them.
    void UpdateHudMarker() {}
    void RefreshHud() {}
    void ResetInput() { ++m_inputResets; }
    uint32_t GetInputResetCount() const { return m_inputResets; }
    void SetCameraClampAdjustment(const XVector2f& adjustment) { m_clampAdjustment = adjustment; }
    XVector2f GetCameraClampAdjustment() const { return m_clampAdjustment; }
    // The target and the cursor put at the world point.
    virtual void SetTargetPosition(const XVector2f& position) { m_cursor = position; }
    // The strike direction: 1 toward +x, 0 toward -x.
    void SetStrikeDirection(int32_t direction) { m_strikeDirection = direction; }
    int32_t GetStrikeDirection() const { return m_strikeDirection; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TargetHelper(HuxClass* record = GetStaticClass());
    ~TargetHelper() override = default;

private:
    HuxPtr<HuxScript::Datum> m_pTuning;
    TargetHelperCallback* m_pCallback = nullptr;
    XVector2f m_cursor{0.0f, 0.0f};
    bool m_targeting = false;
    bool m_cancelled = false;
    float m_deadzone[2] = {0.0f, 0.0f};
    float m_trackingSpeed = 0.0f;
    int32_t m_simulationIndex = -1;
    XVector2f m_clampAdjustment{0.0f, 0.0f};
    int32_t m_strikeDirection = 0;
    uint32_t m_inputResets = 0;
};
