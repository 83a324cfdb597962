// FirePunchGadget: the rising flaming punch. After a wind-up on the ground the owner is driven
// upward for a set time, hitting and pushing what it passes and gouging the land, then flips back
// and drops until it lands. A fire mesh rides the owner's "FireLocator" while it punches. Its
// run-time block (72 bytes) comes before the punch block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Render/PostProcessEffectDesc.h"

extern const CLSID CLSID_FirePunchGadget;

class FirePunchGadget : public PunchGadget
{
public:
    static constexpr uint32_t kEffects = 5;
    static constexpr float kPoseRepeat = 0.55f;
    static constexpr int32_t kGroundProbes = 30;

    enum PunchState : int32_t
    {
        kFirePunch_Ready = 0,
        kFirePunch_Rising = 1,
        kFirePunch_Falling = 2,
        kFirePunch_Done = 3,
    };

    struct FireBlock
    {
        int32_t state;
        float endTime;
        float riseVelocity[2];
        float lastPoint[3];
        uint8_t hitSomething;
        uint8_t reserved29[3];
        float impactPosition[2];
        uint8_t debugLines;
        uint8_t reserved41[3];
        float prePunchEnd;
        float backFlipEnd;
        float fallLength;
        uint8_t fireFinished;
        uint8_t firstHitPending;
        uint8_t hitFrontTargetsOnly;
        uint8_t dropSoundPending;
        uint8_t impactSoundPending;
        uint8_t reserved61[3];
        float dropPosition[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    int32_t StartLoopSound(ControlState* control) override;

    const FireBlock& GetFireBlock() const { return m_fire; }
    BaseMesh* GetFireMesh() const { return m_pFireMesh.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit FirePunchGadget(HuxClass* record = GetStaticClass());
    ~FirePunchGadget() override;

    void ReadDefinitionKeys() override;

private:
    void UpdateReady(ControlState& control);
    void UpdateRising(ControlState& control);
    void UpdateFalling(ControlState& control);
    // Done: the pose back, the use completed, the flame trail let go.
    void Finish();
    // One strike at the box centre: every target in the box hit and pushed, the land gouged.
    void Strike(ControlState& control, const XVector2f& point);
    void ReleaseOccupantOf(PhysicsEntity* part);
    // Something solid within 30 pixels below the owner's previous position.
    bool IsGroundClose(const ControlState& control) const;
    void ReloadFireMesh();
    // The definition's flame mesh and its effects, shown from the start of its burn loop.
    void LoadFireMesh();
    bool IsPunching() const;

    FireBlock m_fire;
    HuxPtr<BaseMesh> m_pFireMesh;
    PostProcessEffectDesc m_effects[kEffects];
    bool m_fireMeshLoaded = false;
    bool m_fireMeshAttached = false;
};

static_assert(sizeof(FirePunchGadget::FireBlock) == 72, "the fire punch block is 72 bytes");
static_assert(offsetof(FirePunchGadget::FireBlock, impactPosition) == 32 &&
                  offsetof(FirePunchGadget::FireBlock, prePunchEnd) == 44 &&
                  offsetof(FirePunchGadget::FireBlock, fireFinished) == 56 &&
                  offsetof(FirePunchGadget::FireBlock, dropPosition) == 64,
              "the fire punch block keeps its offsets");
