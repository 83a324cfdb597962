// VehicleDrillGadget: the drill at the front of the drill boat, its vehicle weapon. A fire press
// starts it for its duration: every frame it swings the blade towards an angle picked from the
// driver's aim and tests for land in front of the blade; every fourth frame it gouges the land
// with four cuts along the blade, hits or sucks in what lies in its box, collects crates and
// marks the boat as drilling once it reaches another vehicle. Its block (40 bytes) comes
// before the punch block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/Melee/PunchGadget.h"

class BaseSound;

extern const CLSID CLSID_VehicleDrillGadget;

class VehicleDrillGadget : public PunchGadget
{
public:
    enum DrillState : int32_t
    {
        kDrill_Ready = 0,
        kDrill_Started = 1,
        kDrill_Drilling = 2,
        kDrill_Finished = 3,
    };
    // Groups by bit: what the blade hits, what it sucks in, the vehicles it reaches and the
    // creature groups an occupant may be in.
    static constexpr uint32_t kHitMask = 0x8c478c;
    static constexpr uint32_t kSuckMask = 0x68c;
    static constexpr uint32_t kVehicleMask = 0xc0000;
    static constexpr uint32_t kVehicleContactMask = 0xc0000;
    static constexpr uint32_t kOwnMask = 60;
    // A vehicle this close to the box centre in x counts as reached.
    static constexpr float kContactReach = 30.0f;
    // The land is cut this far behind the blade once a stop.
    static constexpr float kAtRestCutBehind = 20.0f;
    // How long a turning input is held before the boat turns.
    static constexpr float kTurnHoldSecs = 0.25f;
    // How near the water level the tip may come (pixels).
    static constexpr float kWaterClearance = 8.0f;
    // Every fourth drilling frame gouges.
    static constexpr int32_t kGougeEvery = 4;
    static constexpr int32_t kGougesPerFrame = 4;

    struct DrillBlock
    {
        float endTime;
        float nextGibletTime;
        uint8_t hit;
        uint8_t digging;
        uint8_t reserved10[2];
        float notDiggingTimer;
        uint8_t atRest;
        uint8_t atRestGougeDone;
        uint8_t contactReported;
        uint8_t reserved19;
        float currentAngle;
        float targetAngle;
        float lerpFactor;
        int32_t state;
        int32_t frameCounter;
    };

    struct Tuning
    {
        bool debugLines = false;
        float duration = 0.0f;
        float gougeDistance = 0.0f;
        XVector2f bladeOffset{0.0f, 0.0f};
        XVector2f targetSize{0.0f, 0.0f};
        XVector2f targetOffset{0.0f, 0.0f};
        float lerpSpeed = 0.0f;
        float suckExplosionOffset = 0.0f;
        float gibletFrequencyScale = 0.0f;
        float gibletVelocityScale = 0.0f;
        float gibletSpawnInterval = 0.0f;
        float forwardsAngle = 0.0f;
        float maxUpwardsAngle = 0.0f;
        float maxDownwardsAngle = 0.0f;
        XVector2f gougeTestTopLeft{0.0f, 0.0f};
        XVector2f gougeTestBottomRight{0.0f, 0.0f};
        float noLongerDiggingDelay = 0.0f;
        XString drillSound;
        XString releaseSound;
        XString sawLoadSound;
    };

    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    bool IsActive() override { return m_drill.state == kDrill_Started || m_drill.state == kDrill_Drilling; }
    void OnTurnEndSignalled() override;

    // The target angle (degrees) the aim picks for the facing (0 left, 1 right, other none),
    // the aim angle a, the body angle in degrees and the vertical velocity.
    float PickTargetAngle(int32_t facing, float aim, float bodyDegrees, float verticalVelocity) const;
    // One step of the blade towards the new target.
    void StepTurning(float newTarget);

    const DrillBlock& GetDrillBlock() const { return m_drill; }
    DrillBlock& MutableDrillBlock() { return m_drill; }
    const Tuning& GetTuning() const { return m_tuning; }
    BaseSound* GetDrillSound() const { return m_sounds[0].Get(); }
    BaseSound* GetReleaseSound() const { return m_sounds[1].Get(); }
    BaseSound* GetSawLoadSound() const { return m_sounds[2].Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit VehicleDrillGadget(HuxClass* record = GetStaticClass());
    ~VehicleDrillGadget() override;

    void ReadDefinitionKeys() override;

private:
    // The drill's frame: where its blade and tip are, landscape y down, and its axis.
    struct Frame
    {
        float sign;
        float cosB;
        float sinB;
        XVector2f axis;
        XVector2f blade;
        XVector2f direction;
        XVector2f tip;
    };
    void ReadTuning();
    void UpdateReady(ControlState& control);
    void UpdateDrilling(ControlState& control);
    void Finish();
    bool ShouldFinish(ControlState& control);
    Frame MakeFrame(const ControlState& control) const;
    // A point relative to the vehicle, x mirrored by the facing, turned by the body angle.
    XVector2f FromVehicle(const ControlState& control, const Frame& f, const XVector2f& offset) const;
    // The three rays, the digging flag and, with "DebugLines", the lines of the test and the box.
    void TestLand(const ControlState& control, const Frame& f);
    void Gouge(const ControlState& control, const Frame& f);
    void GougeAt(const ControlState& control, const Frame& f, const XVector2f& worldPoint);
    void UpdateTurningRequest(ControlState& control);
    void PlaySound(BaseSound* sound, const XVector2f& world);
    static void StopSound(BaseSound* sound);

    DrillBlock m_drill;
    Tuning m_tuning;
    HuxPtr<BaseSound> m_sounds[3];
    // How long the left and right inputs have been held; the machine's own, never saved.
    float m_leftHeld = 0.0f;
    float m_rightHeld = 0.0f;
};

static_assert(sizeof(VehicleDrillGadget::DrillBlock) == 40, "the drill block is 40 bytes");
static_assert(offsetof(VehicleDrillGadget::DrillBlock, notDiggingTimer) == 12 &&
                  offsetof(VehicleDrillGadget::DrillBlock, currentAngle) == 20 &&
                  offsetof(VehicleDrillGadget::DrillBlock, frameCounter) == 36,
              "the drill block keeps its offsets");
