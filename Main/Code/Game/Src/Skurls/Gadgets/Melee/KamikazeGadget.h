// KamikazeGadget: the creature flies along its aim like a torch, one step a logic frame, burning
// a tunnel with the gadget's blast and hitting what its box passes, until hard ground, a vehicle
// ahead, the world's edge or (after the burn time) the first touch ends the flight; then it dies.
// Its block (64 bytes) comes before the punch block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Render/PostProcessEffectDesc.h"

class BaseSound;

extern const CLSID CLSID_KamikazeGadget;

class KamikazeGadget : public PunchGadget
{
public:
    static constexpr uint32_t kEffects = 5;
    static constexpr float kPoseRepeat = 0.55f;
    // The flying frames that cut without asking the land first.
    static constexpr uint32_t kUncheckedFrames = 3;
    // At most this many cuts or box tests a frame between two centres: a step that long is no
    // flight, and an unbounded count would stall the frame.
    static constexpr uint32_t kMaxSplits = 64;
    static constexpr const char* kFlightDebugLayer = "PostProcessA:PPL_Debug";

    enum FlightState : uint32_t
    {
        kKamikaze_Ready = 0,
        kKamikaze_Flying = 1,
        kKamikaze_Exploding = 2,
        kKamikaze_Done = 3,
    };

    // What one burn found: nothing, land touched, or ground that stops the flight.
    enum BurnAnswer : int32_t
    {
        kBurn_Clear = 0,
        kBurn_Touched = 1,
        kBurn_Hard = 2,
    };

    struct FlightBlock
    {
        uint32_t state;
        int32_t ownerCreature;
        float vehicleStopAngle;
        float step;
        float heading;
        float windUpEnd;
        float burnEnd;
        float lastPoseTime;
        float position[2];
        float previousCentre[2];
        float direction[2];
        uint8_t debugLines;
        uint8_t waiting;
        uint8_t reserved58[2];
        uint32_t frameCounter;
    };

    void Initialise() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    int32_t StartLoopSound(ControlState* control) override;

    const FlightBlock& GetFlightBlock() const { return m_flight; }
    BaseSound* GetTorchSound() const { return m_pTorchSound.Get(); }
    bool IsLandIndestructible() const { return m_landIndestructible; }

    // The points a segment from the previous centre to the centre is sampled at: the centre
    // stepped back towards the previous one, n of them for a segment of length d and a spacing
    // (none when the spacing is not positive); at most kMaxSplits.
    static uint32_t CountSplits(float d, float spacing);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit KamikazeGadget(HuxClass* record = GetStaticClass());
    ~KamikazeGadget() override;

    void ReadDefinitionKeys() override;

private:
    void Launch(ControlState& control);
    void Fly(ControlState& control);
    void Explode(ControlState& control);
    // The flight's end: the owner held, the timer, trail and torch stopped.
    void EndFlight(ControlState& control);
    // Step C: true when a vehicle ahead ended the flight; hit set when a body took the blast.
    bool HitEntities(const ControlState& control, const ExplosionDesc& blast, const XVector2f& centre,
                     const XVector2f& previous, bool* hit);
    // Step E at a world point.
    int32_t Burn(const ExplosionDesc& blast, const XVector2f& world);
    bool IsVehicleAhead(const ControlState& control, PhysicsEntity* entity) const;
    void LoadExplosionEffects();
    void StartKamikazeTimer() const;
    void StopKamikazeTimer() const;

    FlightBlock m_flight;
    HuxPtr<BaseSound> m_pTorchSound;
    PostProcessEffectDesc m_effects[kEffects];
    bool m_landIndestructible = false;
};

static_assert(sizeof(KamikazeGadget::FlightBlock) == 64, "the kamikaze block is 64 bytes");
static_assert(offsetof(KamikazeGadget::FlightBlock, position) == 32 &&
                  offsetof(KamikazeGadget::FlightBlock, direction) == 48 &&
                  offsetof(KamikazeGadget::FlightBlock, debugLines) == 56 &&
                  offsetof(KamikazeGadget::FlightBlock, frameCounter) == 60,
              "the kamikaze block keeps its offsets");
