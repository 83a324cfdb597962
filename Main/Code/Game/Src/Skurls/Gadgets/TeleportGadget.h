// TeleportGadget: moves its creature to a point chosen with the shared TargetHelper. Every
// targeting frame it asks the creature whether it would fit at the cursor and accepts a
// confirmed point only then; it then runs a timed sequence (wind-up, fire animation, the
// teleport-out effect, the creature parked far outside the world, the teleport-in effect, the
// creature placed and held in the air) and completes once the creature stands. The gadget
// manager makes it for its kind; its 36-byte block goes into snapshots ahead of the gadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"

extern const CLSID CLSID_TeleportGadget;

class TeleportGadget : public BaseGadget
{
public:
    enum Phase : uint32_t
    {
        kPhase_Start = 0,
        kPhase_Targeting = 1,
        kPhase_WindUp = 2,
        kPhase_FireAnim = 3,
        kPhase_Out = 4,
        kPhase_Away = 5,
        kPhase_In = 6,
        kPhase_Suspended = 7,
        kPhase_Falling = 8,
        kPhase_Done = 9,
    };
    // Where the creature waits between leaving and arriving (landscape coordinates).
    static constexpr float kParkedX = 999999.0f;
    static constexpr float kParkedY = -999999.0f;
    static constexpr const char* kRejectSound = "Skurls/HUD/Crafting_Reject";

    struct Block
    {
        float target[2];
        float phaseEnd;
        uint32_t phase;
        uint8_t targetFits;
        uint8_t rejectSoundPending;
        uint8_t inSoundPending;
        uint8_t outSoundPending;
        float outPosition[2];
        float chosenTarget[2];
    };

    // The delays read at Equip (seconds); a definition without one keeps the value it had.
    struct Delays
    {
        float preOut = 1.0f;
        float preIn = 1.0f;
        float out = 1.0f;
        float in = 1.0f;
        float suspended = 1.0f;
        float fireAnim = 1.0f;
    };

    // Answers its gadget's IsValidTarget.
    class TargetCallback : public TargetHelperCallback
    {
    public:
        explicit TargetCallback(TeleportGadget* gadget) : m_pGadget(gadget) {}
        bool IsTargetValid(const XVector2f& position) override { return m_pGadget->IsValidTarget(position); }

    private:
        TeleportGadget* m_pGadget;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    // A loaded phase past the last reads as done.
    void PostSnapshotLoad() override;

    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void Cancel() override;
    void UpdateControl(ControlState& control) override;
    void OnTurnEndSignalled() override;

    // The creature's last placement test passed and, in a cavern, the point lies inside the
    // world rectangle (edges included).
    virtual bool IsValidTarget(const XVector2f& position);
    // To the next phase; its end is now plus the phase's delay.
    virtual void AdvancePhase(float now);

    const Block& GetTeleportBlock() const { return m_teleport; }
    const Delays& GetDelays() const { return m_delays; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TeleportGadget(HuxClass* record = GetStaticClass());
    ~TeleportGadget() override = default;

    // A gadget loaded in use over one never equipped takes the delays of its definition too.
    void ReadDefinitionKeys() override;

private:
    void ReadDelays();
    void Stop();
    void EndActivity();
    void UpdateTargetingPhase(ControlState& control);
    void Depart(ControlState& control);
    void UpdateTimedPhase(ControlState& control);
    void SpawnEffect(const char* key, const XVector2f& at);
    static void BlockWalking(ControlState& control);
    static void PlaceOwner(ControlState& control, float x, float y);

    Block m_teleport;
    TargetCallback m_callback{this};
    Delays m_delays;
};

static_assert(sizeof(TeleportGadget::Block) == 36, "the teleport block is 36 bytes");
static_assert(offsetof(TeleportGadget::Block, outPosition) == 20, "out position at 20");
