// AimAngleHelper: turns a creature's aim input into an aim angle for an aimable gadget. The aim
// is a position P whose integer part is the current wedge (an angular range) and whose fraction,
// 0..0.5, is half the travelled part of that wedge. Angles are degrees, 0 straight up and 90
// level to the right (world, y up); the matching unit direction is (sin, cos). The gadget manager
// keeps one helper per equipment entry, loaded from that entry's definition; a gadget activates
// its equipment's helper, updates it each frame it aims and reads the angle when it fires.
#pragma once

#include <cstddef>
#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_AimAngleHelper;

struct ControlState;

class AimAngleHelper : public BaseEntity
{
public:
    static constexpr uint32_t kMaxWedges = 8;
    static constexpr uint32_t kWedgeNameSize = 20;
    // Seconds the animation blend takes to come back after StartAnimationTransition.
    static constexpr float kTransitionTime = 0.6f;

    enum Style : int32_t
    {
        kStyle_Click = 0,
        kStyle_Press = 1,
        kStyle_OnPress = 2,
        kStyle_Auto = 3,
    };
    enum LoopStyle : int32_t
    {
        kLoop_None = 0,
        kLoop_Cycle = 1,
        kLoop_Loop = 2,
    };
    // The input channels: the actions "SkurlUp", "SkurlDown", "SkurlAimAngleSet", "SkurlAimAngle".
    enum Channel : uint32_t
    {
        kChannel_Up = 0,
        kChannel_Down = 1,
        kChannel_AngleSet = 2,
        kChannel_Angle = 3,
        kChannelCount = 4,
    };

    struct Wedge
    {
        float direction; // -1 max to min, +1 min to max
        float min;
        float max;
        char name[kWedgeNameSize];
    };

    // The snapshot block, every byte at its fixed offset.
    struct Block
    {
        float inputValues[kChannelCount];
        float resetValues[kChannelCount];
        uint8_t channelBits[kChannelCount];
        uint8_t channelMask;
        uint8_t pad37[3];
        int32_t handlerId;
        int32_t style;
        int32_t loopStyle;
        float speed;
        float currentStep;
        float accelerationTime;
        uint8_t useFacing;
        uint8_t showReticle;
        uint8_t pad66[2];
        float transitionEnd;
        float transitionRate;
        float transitionStart;
        float dropOriginOffset[2];
        float dropRadialOffset[2];
        float angleOffset;
        float shellOffset[2];
        float shellPositionOffset[2];
        float aimPosition;
        uint32_t wedgeCount;
        float animAngleMin;
        float animAngleMax;
        float animAngleSpan;
        Wedge wedges[kMaxWedges];
        int32_t lastFacing;
        uint8_t upLatch;
        uint8_t downLatch;
        uint8_t pad398[2];
        float reticlePosition[2];
    };

    // What Load reads and Activate copies into the working state.
    struct Config
    {
        float deadZoneUp;
        float deadZoneDown;
        int32_t style;
        int32_t loopStyle;
        float speed;
        float accelerationTime;
        uint8_t useFacing;
        uint8_t showReticle;
        float shellOffset[2];
        float shellPositionOffset[2];
        float animAngleMin;
        float animAngleMax;
        float animAngleSpan;
        Wedge wedges[kMaxWedges];
        uint32_t wedgeCount;
        float initialPosition;
        float gravityResponse;
        float windResponse;
        float mass;
        float launchForce;
        // The payload's velocity kept each physics step (1: no drag).
        float airFriction;
        float minShotPower;
        float maxShotPower;
        float worldGravity;
        float dropRadialOffset[2];
        float dropOriginOffset[2];
    };

    void Initialise() override;

    // Reads the tuning and the definition's "AimAngleHelper" section (gadget datum: the
    // equipment's "Gadget" section) and finds the initial aim position of x.
    virtual void Load(HuxScript::Datum* gadget, int32_t equipIndex, float initialPosition);
    // The configuration into the working state, the aim at the remembered position.
    virtual void Activate(float rememberedPosition);
    virtual void Deactivate();
    // After a load: on or off the gadget node as the loaded gadgets say (unless simulated).
    void SetListening(bool on);
    // Once per logic frame while the owner aims (the task walk never updates a helper: the
    // gadget manager keeps them paused).
    using BaseEntity::Update;
    virtual void Update(ControlState* control);

    // Degrees for the facing side (mirrored with use facing), plus the angle offset; with a
    // direction asked for, its (sin, cos).
    float GetAimAngle(int32_t facing, XVector2f* direction);
    void SetAimAngle(int32_t facing, float degrees);
    // The angle nearest degrees (offset included, as GetAimAngle gives it) that the wedges let the
    // helper stand at for the facing: what an aim at degrees comes to.
    float GetReachableAngle(int32_t facing, float degrees) const;
    // The current angle plus delta, kept in the facing side's half circle.
    void AddAimAngle(int32_t facing, float delta);
    float GetAimPosition() const { return m_block.aimPosition; }
    void SetAngleOffset(float degrees) { m_block.angleOffset = degrees; }
    float GetAngleOffset() const { return m_block.angleOffset; }
    void SetDropOriginOffset(const XVector2f& offset);
    void SetDropRadialOffset(const XVector2f& offset);

    // The offsets turned by radians (counter-clockwise), mirrored for the side.
    XVector2f RotateDropOriginOffset(int32_t facing, float radians) const;
    XVector2f RotateShellPositionOffset(int32_t facing, float radians) const;
    XVector2f RotateDropRadialOffset(int32_t flag, float radians) const;
    XVector2f RotateShellOffset(float radians) const;

    // 0 for a wedge past the table.
    float GetWedgeMin(uint32_t index) const;
    float GetWedgeMax(uint32_t index) const;
    uint32_t GetWedgeCount() const { return m_block.wedgeCount; }

    // The current wedge's animation name and the blend for the current angle.
    void GetAnimationBlend(const char** name, float* blend);
    // The blend comes back from the middle of wedge 0 over kTransitionTime.
    void StartAnimationTransition();
    void SetShowReticle(bool on);
    // A gadget's own drop offsets (the rope's), in place of the ones the helper's set-up read.
    void SetRadialOffset(const XVector2f& offset)
    {
        m_block.dropRadialOffset[0] = offset.x;
        m_block.dropRadialOffset[1] = offset.y;
    }
    void SetOriginOffset(const XVector2f& offset)
    {
        m_block.dropOriginOffset[0] = offset.x;
        m_block.dropOriginOffset[1] = offset.y;
    }
    bool IsReticleShown() const { return m_block.showReticle != 0; }

    // The ballistic values kept for the gadgets and the computer players.
    const Config& GetConfig() const { return m_config; }
    const Block& GetBlock() const { return m_block; }
    int32_t GetHandlerId() const { return m_block.handlerId; }

    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    int32_t GetSimulationIndex() override { return m_simulationIndex; }
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AimAngleHelper(HuxClass* record = GetStaticClass());
    ~AimAngleHelper() override;

private:
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);
    void ResetInputs();
    void ReadGameVars();
    // The angle for the facing without the angle offset.
    float GetBaseAngle(int32_t facing) const;
    // The input direction of this frame by the style (-1, 0 or +1; Press: the held value).
    float ReadInputDirection();
    // Moves t at the wedge's end by the loop style; k may change with it.
    void ApplyLoopStyle(int32_t* k, float* t) const;
    void ShowHudReticle(bool on);
    // The HUD reticle shown at the stored reticle position, turned for the aim angle.
    void PlaceHudReticle(float degrees);

    Block m_block;
    int32_t m_simulationIndex = -1;
    float m_deadZoneUp = 0.0f;
    float m_deadZoneDown = 0.0f;
    float m_reticleZOffset = 0.0f;
    Config m_config;
};

static_assert(sizeof(AimAngleHelper::Wedge) == 32, "a wedge is 32 bytes");
static_assert(sizeof(AimAngleHelper::Block) == 408, "the aim block is 408 bytes");
static_assert(offsetof(AimAngleHelper::Block, handlerId) == 40, "handler id at 40");
static_assert(offsetof(AimAngleHelper::Block, useFacing) == 64, "use facing at 64");
static_assert(offsetof(AimAngleHelper::Block, transitionEnd) == 68, "transition at 68");
static_assert(offsetof(AimAngleHelper::Block, aimPosition) == 116, "aim position at 116");
static_assert(offsetof(AimAngleHelper::Block, wedges) == 136, "wedges at 136");
static_assert(offsetof(AimAngleHelper::Block, lastFacing) == 392, "last facing at 392");
static_assert(offsetof(AimAngleHelper::Block, reticlePosition) == 400, "reticle at 400");
