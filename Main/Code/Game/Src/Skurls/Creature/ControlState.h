// ControlState: the record through which an entity that can hold a gadget (the creature, a
// vehicle) and its current gadget talk once per logic frame. The owner fills the report half
// at the start of its control step; the gadget fills the command half (requests, modes, gadget
// flags and the values that go with them) and the owner serves it right after. Plain data,
// touched only on the logic thread; every byte is set by the constructor so a record carried
// in a snapshot block never holds stray bytes.
#pragma once

#include <cstdint>

struct ControlState
{
    // Initial modes: bits 1-10, 12-14, 16, 17 and 23-25.
    static constexpr uint32_t kInitialModes = 0x038377FEu;
    // Initial gadget flags: gravity on (bit 7) only.
    static constexpr uint32_t kInitialGadgetFlags = 0x80u;
    static constexpr uint32_t kInitialStatus = 0x100u;
    static constexpr int32_t kInitialInterest = 12;

    // ---- the report half ----
    uint32_t status;
    float time;
    int32_t skurlIndex;
    int32_t teamMemberIndex;
    int32_t teamIndex;
    int32_t vehicleIndex;
    int32_t ownerEntityId;
    int32_t facingRight; // 1 right, 0 left, 2 not yet reported
    float position[2];
    float velocity[2];
    float spinAngle;
    float reserved[2];
    float aimValue;
    float forcedPower; // only Reset puts it back to -1
    float upAxis;
    float downAxis;
    float leftAxis;
    float rightAxis;
    // ---- the command half: requests, modes and gadget flags form one flag block ----
    uint32_t requests;
    uint32_t modes;
    uint32_t gadgetFlags;
    float airDrag;
    uint32_t gadgetWord23;
    float windFactor;
    int32_t facing;
    uint32_t gadgetWord26;
    float impulseA[2];
    float impulseB[2];
    float newVelocity[2];
    float targetPosition[2];
    uint32_t gadgetWords31[4];
    float angleDegrees;
    float poseValue;
    float newAimValue;
    float gadgetValue35;
    int32_t activityInterest;
    float probePosition[2];
    uint8_t poserRequest[16];
    float poserValue;
    int32_t gadgetValue40;

    // Every byte 0, then Reset.
    ControlState();

    // Every field that has an initial value gets it; the rest stay.
    void Reset();
    // The command half back to its initial values (a gadget does this before it writes).
    void ResetCommands();

    // The two flag blocks: three consecutive words, the first one addressed by TestFlag/SetFlag,
    // the second by SetFlagB, the third by SetFlagC.
    uint32_t* ReportFlags() { return &status; }
    uint32_t* CommandFlags() { return &requests; }
    static bool TestFlag(const uint32_t* block, uint32_t bit);
    static void SetFlag(uint32_t* block, uint32_t bit, bool on);
    static void SetFlagB(uint32_t* block, uint32_t bit, bool on);
    static void SetFlagC(uint32_t* block, uint32_t bit, bool on);

    bool TestStatus(uint32_t bit) const { return Test(status, bit); }
    void SetStatus(uint32_t bit, bool on) { Set(status, bit, on); }
    bool TestRequest(uint32_t bit) const { return Test(requests, bit); }
    void SetRequest(uint32_t bit, bool on) { Set(requests, bit, on); }
    bool TestMode(uint32_t bit) const { return Test(modes, bit); }
    void SetMode(uint32_t bit, bool on) { Set(modes, bit, on); }
    bool TestGadgetFlag(uint32_t bit) const { return Test(gadgetFlags, bit); }
    void SetGadgetFlag(uint32_t bit, bool on) { Set(gadgetFlags, bit, on); }

private:
    // Bits 32 and above are never set.
    static bool Test(uint32_t word, uint32_t bit) { return bit < 32 && (word >> bit & 1u) != 0; }
    static void Set(uint32_t& word, uint32_t bit, bool on)
    {
        if (bit >= 32)
            return;
        word = on ? word | (1u << bit) : word & ~(1u << bit);
    }
};

static_assert(sizeof(ControlState) == 216, "the control state is 54 words");
