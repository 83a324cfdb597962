// TargetHelper: lets the player whose turn it is pick a point of the world for a targeted weapon
// or tool: a cursor that pad and keys steer and a pointer places, confirmed by the select input
// and abandoned by the cancel input, with an optional strike direction. The gadget manager keeps
// one (each simulation world its own) and hands it to every gadget; the creature placer keeps
// its own. Every candidate point is judged by the caller's callback; the helper clamps the
// cursor to the playable world, styles the HUD cursor and remembers the confirmed target.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_TargetHelper;

class TargetCursor;

// Asked for every candidate position (world coordinates) whether it may be the target.
class TargetHelperCallback
{
public:
    virtual bool IsTargetValid(const XVector2f& position) = 0;

protected:
    ~TargetHelperCallback() = default;
};

class TargetHelper : public BaseEntity
{
public:
    // The target actions, in the order of their names (kActionNames).
    enum TargetAction : uint32_t
    {
        kAction_Select = 0,
        kAction_Direction = 1,
        kAction_Cancel = 2,
        kAction_LeftRight = 3,
        kAction_UpDown = 4,
        kAction_Up = 5,
        kAction_Down = 6,
        kAction_Left = 7,
        kAction_Right = 8,
        kAction_WorldX = 9,
        kAction_WorldY = 10,
        kAction_AltFire = 11,
        kAction_MouseMoved = 12,
        kActionCount = 13,
    };
    static const char* const kActionNames[kActionCount];
    // One byte per registered input action: its target action, or 255.
    static constexpr uint32_t kInputActionSlots = 130;
    static constexpr uint8_t kNoAction = 255;

    enum State : int32_t
    {
        kState_Starting = 0,
        kState_Targeting = 1,
        kState_Ended = 2,
    };

    // The snapshot block, byte for byte.
    struct Block
    {
        uint8_t consumed; // steering used this update: bit 0 up, 1 down, 2 left, 3 right
        uint8_t pad1[3];
        float values[kActionCount];
        float defaults[kActionCount];
        uint8_t states[kActionCount];
        uint8_t enableMask[2]; // little-endian u16, bit n for action n
        uint8_t pad123;
        int32_t handlerId;
        uint8_t reserved128[4];
        int32_t state;
        int32_t strikeDirection; // 0 or 1; 2 until first toggled or set
        int32_t activityId;
        float start[2];
        float target[2];
        float steered[2];
        float reserved168;
        uint8_t targetValid;
        // Set from StartTargeting to EndTargeting or OnCompletion: the input handler is on the
        // gadget node then, and a load puts it back there from this byte.
        uint8_t listening;
        uint8_t reserved174[26];
        uint8_t requiresDirection;
        uint8_t directionLocked;
        uint8_t reserved202[42];
        float clampMargin[2]; // horizontal (kept only), vertical
        float reserved252[3];
        uint8_t cancelledByInput;
        uint8_t gadgetCancel;
        uint8_t chained;
        uint8_t confirmed;
        uint8_t confirmPending;
        uint8_t pad269[3];
        float deadzone[2];
        float trackingSpeed;
        float ramp;
        uint8_t reserved288[2];
        uint8_t pad290[2];
        uint8_t reserved292[8];
        int32_t ownerAlliance;
    };

    void Initialise() override;
    // Back on the gadget node exactly when the saved helper was.
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    int32_t GetSimulationIndex() override { return m_simulationIndex; }
    // A computer player's world gives its index before Initialise.
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }
    // "Pos2": the target position; setting it moves the steered position too.
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;

    // Binds the definition and puts every position at the start.
    virtual void SetUp(HuxScript::Datum* definition, const XVector2f& start);
    bool HasDefinition() const { return m_pDefinition.Get() != nullptr; }
    void SetDeadzone(float width, float height)
    {
        m_block.deadzone[0] = width;
        m_block.deadzone[1] = height;
    }
    void SetTrackingSpeed(float speed) { m_block.trackingSpeed = speed; }
    XVector2f GetDeadzone() const { return {m_block.deadzone[0], m_block.deadzone[1]}; }
    float GetTrackingSpeed() const { return m_block.trackingSpeed; }

    // A new choice: alternate fire confirms when chained; the direction cannot be toggled when
    // locked (and required); an owner alliance hides the cursor from other alliances online.
    virtual void StartTargeting(TargetHelperCallback* callback, bool chained, bool directionLocked,
                                int32_t ownerAlliance);
    // One step of the choice; true once it has ended (confirmed or cancelled).
    virtual bool UpdateTargeting();
    // The HUD cursor to the target position.
    void UpdateCursorPosition();
    virtual void EndTargeting();
    // Back to choosing after an ended choice; whether it had ended.
    virtual bool RestartTargeting();
    // The end of a gadget's use.
    virtual void OnCompletion();
    void HideCursor();
    void ResetInput();

    bool IsTargeting() const { return m_block.state == kState_Targeting; }
    virtual bool IsTargetConfirmed() { return m_block.confirmed != 0; }
    bool IsConfirmPending() const { return m_block.confirmPending != 0; }
    bool IsConfirmRejected() const { return m_confirmRejected != 0; }
    virtual bool WasCancelledByInput() { return m_block.cancelledByInput != 0; }
    virtual XVector2f GetTargetPosition() { return {m_block.target[0], m_block.target[1]}; }
    virtual XVector2f GetSteeredPosition() { return {m_block.steered[0], m_block.steered[1]}; }
    // The judge of the points; the owner gives it again after a load (no snapshot holds it).
    void SetCallback(TargetHelperCallback* callback) { m_pCallback = callback; }
    // The target and the steered position put at the world point.
    virtual void SetTargetPosition(const XVector2f& position);
    void SetStrikeDirection(int32_t direction) { m_block.strikeDirection = direction; }
    int32_t GetStrikeDirection() const { return m_block.strikeDirection; }
    // The gadget's cancel mark (BaseGadget::Cancel).
    void SetCancelMark(bool on) { m_block.gadgetCancel = on ? 1 : 0; }
    void SetClampMargins(float horizontal, float vertical)
    {
        m_block.clampMargin[0] = horizontal;
        m_block.clampMargin[1] = vertical;
    }
    XVector2f GetClampMargins() const { return {m_block.clampMargin[0], m_block.clampMargin[1]}; }
    // Clears each caller flag whose direction steered the cursor this update.
    void MaskSteeringInputs(uint8_t* up, uint8_t* down, uint8_t* left, uint8_t* right) const;
    // An action set as an input event would (the computer players); non-finite values read 0.
    void SetInputValue(uint32_t action, float value);
    // After a load: on the gadget node exactly when the saved helper was (unless simulated).
    void ListenAsLoaded();
    // The input handler's entry, as LogicalGuiInput calls it.
    void OnInputEvent(int32_t kind, int32_t inputAction, float value);
    const Block& GetBlock() const { return m_block; }
    // The target action of a registered input action, kNoAction for none or out of range.
    static uint8_t GetTargetAction(int32_t inputAction);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TargetHelper(HuxClass* record = GetStaticClass());
    ~TargetHelper() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    void BeginTargeting();
    void ContinueTargeting();
    void ProcessTargetInput();
    // The confirm step of ProcessTargetInput; true when the target was taken.
    bool Confirm(uint32_t action);
    void ToggleDirection();
    void ClampToWorld(float* position) const;
    void StyleCursor(bool valid);
    void ShowStrikeArrow();
    bool AskCallback();
    void AddActivityRecord();
    void RemoveActivityRecord();
    void SetListening(bool on);
    TargetCursor* Cursor();
    bool IsReal() { return IsSimulated() == 0; }
    bool IsHeld(uint32_t action) const { return (m_block.states[action] & 0x05) != 0; }
    bool IsPressed(uint32_t action) const { return (m_block.states[action] & 0xA0) != 0; }
    void Consume(uint32_t action);
    void Trace(const char* text, uint32_t value);

    Block m_block;
    HuxPtr<HuxScript::Datum> m_pDefinition;
    TargetHelperCallback* m_pCallback = nullptr;
    uint8_t m_confirmRejected = 0;
    int32_t m_simulationIndex = -1;
};

static_assert(sizeof(TargetHelper::Block) == 304, "the target block is 304 bytes");
static_assert(offsetof(TargetHelper::Block, states) == 108, "states at 108");
static_assert(offsetof(TargetHelper::Block, enableMask) == 121, "enable mask at 121");
static_assert(offsetof(TargetHelper::Block, handlerId) == 124, "handler id at 124");
static_assert(offsetof(TargetHelper::Block, state) == 132, "state at 132");
static_assert(offsetof(TargetHelper::Block, start) == 144, "start at 144");
static_assert(offsetof(TargetHelper::Block, requiresDirection) == 200, "direction flags at 200");
static_assert(offsetof(TargetHelper::Block, clampMargin) == 244, "margins at 244");
static_assert(offsetof(TargetHelper::Block, cancelledByInput) == 264, "flags at 264");
static_assert(offsetof(TargetHelper::Block, deadzone) == 272, "dead zone at 272");
static_assert(offsetof(TargetHelper::Block, reserved288) == 288, "reserved bytes at 288");
static_assert(offsetof(TargetHelper::Block, ownerAlliance) == 300, "alliance at 300");
