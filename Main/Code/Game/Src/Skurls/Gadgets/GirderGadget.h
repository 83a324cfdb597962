// GirderGadget: places a steel girder. The player moves the target helper's cursor and turns the
// girder in fixed steps (running through a normal and an alternate length); a preview girder of
// the world's destruction manager shows it, red while the spot is refused. A spot must keep the
// girder inside the world and above the water, clear of bodies, solid land and hidden buildings
// the player's alliance does not hold, and fewer than 50 girders may stand. Made by the gadget
// manager for its kind; its 160-byte block is its snapshot state, before BaseGadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

struct ControlState;
struct WS_GirderData;
struct WS_GirderRecord;
class WS_DestructionManager;

extern const CLSID CLSID_GirderGadget;

class GirderGadget : public BaseGadget
{
public:
    static constexpr const char* kHandlerName = "GirderGadget";
    static constexpr uint32_t kMaxGirders = 50;
    // The placement test runs only while the switch holds this value.
    static constexpr int32_t kPlacementTestOn = 0xCC4FFE;
    static constexpr const char* kRejectSound = "Skurls/HUD/Crafting_Reject";

    enum Action : uint32_t
    {
        kAction_RotateLeft = 0,
        kAction_RotateRight = 1,
        kAction_FuseNext = 2,
        kAction_Fire = 3,
        kActions = 4,
    };
    enum State : int32_t
    {
        kState_Start = 0,
        kState_Targeting = 1,
        kState_Placed = 2,
        kState_Done = 3,
    };
    // "Normal" 0, "Wide" 2, any other name 4 (a type the destruction manager refuses, so such a
    // girder is never placed); 1 and 3 are the first two on the alternate length.
    enum GirderType : int32_t
    {
        kType_Normal = 0,
        kType_NormalAlt = 1,
        kType_Wide = 2,
        kType_WideAlt = 3,
        kType_Other = 4,
    };

    // A spot is allowed when the last placement test allowed it.
    class TargetCallback : public TargetHelperCallback
    {
    public:
        explicit TargetCallback(GirderGadget* gadget) : m_gadget(gadget) {}
        bool IsTargetValid(const XVector2f&) override { return m_gadget->GetPlacementValid(); }

    private:
        GirderGadget* m_gadget;
    };

    struct Block
    {
        float values[kActions];
        float defaults[kActions];
        uint8_t states[kActions];
        uint8_t enableMask;
        uint8_t pad37[3];
        int32_t handlerId;
        uint8_t chained;
        uint8_t pad45[3];
        int32_t state;
        float lastTarget[2];
        int32_t step;
        int32_t angles;
        int32_t steps;
        int32_t placementSwitch;
        float height;
        float width;
        float altWidth;
        float halfLength;
        float angleDegrees;
        float placementRadius;
        float cooldown;
        float releaseTime;
        float corners[8];
        uint8_t inUse;
        uint8_t placementValid;
        uint8_t pad142[2];
        int32_t girderType;
        uint8_t placeSoundPending;
        uint8_t rotateSoundPending;
        uint8_t rejectSoundPending;
        uint8_t pad151;
        float soundPosition[2];
    };

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PostSnapshotLoad() override;

    void Unequip(ControlState* control) override;
    void Equip(ControlState* control) override;
    void Cancel() override;
    void UpdateControl(ControlState& control) override;
    void OnTurnEndSignalled() override;

    virtual bool IsPlacementValid(const XVector2f& target);
    virtual bool GetPlacementValid() { return m_block.placementValid != 0; }
    virtual void AdvanceState();

    // The four corners for the target (world) from the step, the lengths and the type.
    void ComputeCorners(const XVector2f& target);
    // The handler's work for one event on an input-action index.
    void HandleGirderInput(int32_t kind, int32_t actionIndex, float value);
    // The girders placed in the world (the preview left out).
    static uint32_t CountPlacedGirders(const WS_DestructionManager& manager);

    const Block& GetGirderBlock() const { return m_block; }
    const WS_GirderRecord* GetPreview() const { return m_pPreview; }
    bool IsPlaced() const { return m_placed != 0; }
    float GetRotationHeldCooldown() const { return m_rotationHeldCooldown; }
    float GetCameraMoveDelayAfterPlace() const { return m_cameraMoveDelay; }
    const XString& GetRotateSound() const { return m_rotateSound; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GirderGadget(HuxClass* record = GetStaticClass());
    ~GirderGadget() override;

    void ReadDefinitionKeys() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    void ReadGirderKeys();
    void UpdateTargeting(ControlState& control);
    void PlaceGirder(ControlState& control);
    void EndUse();
    void ResetRotateActions();
    bool Held(uint32_t action) const { return (m_block.states[action] & 0x05) != 0; }
    bool Released(uint32_t action) const
    {
        return (m_block.enableMask & (1u << action)) != 0 && (m_block.states[action] & 0x40) != 0;
    }
    // The preview made (real world) when none is kept; forgotten when the manager no longer
    // holds it.
    void EnsurePreview(float time);
    WS_GirderData PlacedData() const;
    void RemovePreview();

    Block m_block;
    TargetCallback m_callback;
    WS_GirderRecord* m_pPreview = nullptr;
    uint8_t m_placed = 0;
    XString m_rotateSound;
    float m_rotationHeldCooldown = 0.0f;
    float m_cameraMoveDelay = 0.5f;
};

static_assert(sizeof(GirderGadget::Block) == 160, "the girder's block is 160 bytes");
static_assert(offsetof(GirderGadget::Block, handlerId) == 40 && offsetof(GirderGadget::Block, state) == 48 &&
                  offsetof(GirderGadget::Block, corners) == 108 && offsetof(GirderGadget::Block, inUse) == 140 &&
                  offsetof(GirderGadget::Block, girderType) == 144 &&
                  offsetof(GirderGadget::Block, soundPosition) == 152,
              "the girder's block keeps its offsets");
