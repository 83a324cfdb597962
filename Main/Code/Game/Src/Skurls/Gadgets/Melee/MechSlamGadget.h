// MechSlamGadget: the mech's slam. A fire press stops the mech and charges for the drop hold;
// in the air it is then driven down by the drop force until it lands, on the ground it slams at
// once; the slam is one forced punch, and the use completes after the punch hold. Its block
// (12 bytes) comes before the punch block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/Melee/PunchGadget.h"

extern const CLSID CLSID_MechSlamGadget;

class MechSlamGadget : public PunchGadget
{
public:
    // The charge's screen effects, "ChargeEffect1".."ChargeEffect5".
    static constexpr uint32_t kChargeEffects = 5;
    // How close the charge's end, or the ground under a drop, lets the mech brace itself.
    static constexpr float kBraceTime = 0.15f;
    static constexpr float kBraceHeight = 100.0f;
    static constexpr float kGroundRange = 10000.0f;
    static constexpr float kLandingClearance = 8.0f;

    enum SlamState : uint32_t
    {
        kSlam_Ready = 0,
        kSlam_Charging = 1,
        kSlam_Dropping = 2,
        kSlam_Slamming = 3,
        kSlam_Done = 4,
    };

    struct SlamBlock
    {
        uint32_t state;
        float slamEnd;
        uint8_t slamPending;
        uint8_t reserved9[3];
    };

    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;

    const SlamBlock& GetSlamBlock() const { return m_slam; }
    float GetDropHoldTime() const { return m_dropHoldTime; }
    float GetPunchHoldTime() const { return m_punchHoldTime; }
    // Where a slam from the place comes down: the ground within reach below it, raised by the
    // landing clearance and half the mech's height. False with no ground within reach.
    static bool FindSlamLanding(const XVector2f& at, float reach, float halfHeight, XVector2f* landing);
    // Whether the slam, landing there, reaches the target in both axes.
    bool IsWithinReach(const XVector2f& landing, const XVector2f& target) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MechSlamGadget(HuxClass* record = GetStaticClass());
    ~MechSlamGadget() override;

    void ReadDefinitionKeys() override;

private:
    // The two holds; none in a computer player's trial, which cannot wait them out.
    void ReadHoldTimes();
    void UpdateReady(ControlState& control, float now);
    void UpdateCharging(ControlState& control, float now);
    void UpdateDropping(ControlState& control, float now);
    void UpdateSlamming(ControlState& control, float now);
    // Landed (or sinking): the mech's own moves back, and the slam after the punch hold.
    void Land(ControlState& control, float now);
    void Complete();
    // The ground within reach below the mech.
    bool IsGroundNear(const ControlState& control) const;
    static void Halt(ControlState& control);

    SlamBlock m_slam;
    float m_dropHoldTime = 0.0f;
    float m_punchHoldTime = 0.0f;
};

static_assert(sizeof(MechSlamGadget::SlamBlock) == 12, "the slam block is 12 bytes");
static_assert(offsetof(MechSlamGadget::SlamBlock, slamPending) == 8, "the slam block keeps its offsets");
