// LaserStrikeGadget: the satellite laser. The player picks a point with the target helper; a
// satellite arrives high above it, charges and fires one straight beam of fixed width and length
// down through the point at the strike direction's slant. Every body whose box lies in the beam's
// cone takes the definition's damage once (bodies wholly in another hit's shadow are spared) and
// the land along the beam is cut as one damage shape. Made by the gadget manager for its kind; its
// 2,412-byte block is its snapshot state, before BaseGadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Render/PostProcessEffectDesc.h"
#include "WorldSystem/Destruction/WS_DamageRecords.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BaseMesh;
class BaseSound;
class PhysicsEntity;
struct ControlState;

extern const CLSID CLSID_LaserStrikeGadget;

class LaserStrikeGadget : public BaseGadget
{
public:
    static constexpr uint32_t kMaxHits = 64;
    static constexpr uint32_t kMaxOriginSteps = 999999;
    // Creatures, mines, crates, guns, magnets, drums, vehicles and stingers: what the beam burns.
    static constexpr uint32_t kBeamGroups = 0xCC47BCu;

    enum Phase : int32_t
    {
        kPhase_Arrive = 0,
        kPhase_Aim = 1,
        kPhase_Charge = 2,
        kPhase_Fire = 3,
        kPhase_Leave = 4,
        kPhase_Done = 5,
    };

    // Every point of the clamped world may be the target.
    class TargetCallback : public TargetHelperCallback
    {
    public:
        bool IsTargetValid(const XVector2f&) override { return true; }
    };

    struct Block
    {
        int32_t phase;
        float now;
        float phaseStartTime;
        float leaveEndTime;
        float arriveEndTime;
        float chargeLength;
        float fireLength;
        float leaveLength;
        float targetMoveTime;
        float moveSoundLinger;
        int32_t direction;
        float fireAngle;
        float strikeTop; // minus "StrikeTop": landscape coordinates
        float laserWidth;
        float laserLength;
        float halfAngle;
        int32_t hitCount;
        int32_t objectDamage;
        float lastTarget[2];
        float beamDirection[2];
        uint8_t recordingHits;
        uint8_t arrivalEventSent;
        uint8_t idleStarted;
        uint8_t pad91;
        float quads[kMaxHits][8];
        int32_t hitIndices[kMaxHits];
        uint8_t arrivalSoundPending;
        uint8_t fireSoundPending;
        uint8_t leaveSoundPending;
        uint8_t pad2399;
        float soundPosition[2];
        uint8_t occluderEnabled;
        uint8_t pad2409[3];
    };

    struct Settings
    {
        XString inAnim, idleAnim, chargeAnim, fireAnim, leaveAnim;
        XString inSound, idleSound, moveSound, fireSound, leaveSound;
        int32_t interest = 2;
        uint8_t rumbleSmall = 0, rumbleLarge = 0;
        float rumbleDropoffStart = 0.0f, rumbleDropoffEnd = 0.0f;
        float idlePulseSpeed = 0.0f, firePulseSpeed = 0.0f;
    };

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float time) override;
    int32_t IsReadyToPause(float time) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void PreSnapshotLoad() override;
    void PostSnapshotLoad() override;

    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void Cancel() override;
    void UpdateControl(ControlState& control) override;
    void OnTurnEndSignalled() override;

    virtual void AdvancePhase();
    virtual void UpdateArrive(ControlState& control);
    virtual void UpdateAim(ControlState& control);
    virtual void UpdateCharge(ControlState& control);
    virtual void UpdateFire(ControlState& control);
    virtual void UpdateLeave(ControlState& control);
    virtual void Abort();
    virtual void ApplyBeamDamage();
    virtual bool IsInBeam(const XVector2f& origin, const XVector2f& direction, PhysicsEntity* entity, float halfAngle);

    // The beam's top for a target (world coordinates): whole steps back up the beam until at
    // least the strike top, at most kMaxOriginSteps.
    XVector2f OriginOf(const XVector2f& target) const;
    // The beam rebuilt for the target and strike direction; with recording on, the hits recorded
    // and the damage applied.
    void UpdateBeam();
    // The tilt of a strike direction (radians): minus the fire angle for 0, plus for 1, else 0.
    float TiltOf(int32_t direction) const;

    const Block& GetStrikeBlock() const { return m_block; }
    const Settings& GetStrikeSettings() const { return m_settings; }
    const WS_DamageShape& GetDamageShape() const { return m_shape; }
    uint32_t GetShadowsDrawn() const { return m_shadowsDrawn; }
    // The rumble asked of the pad at the shot (-1 none) and whether the occluder's view is made.
    int32_t GetRumbleHandle() const { return m_rumble; }
    bool HasOccluderCamera() const { return m_occluderCameraMade != 0; }
    BaseMesh* GetSatelliteMesh() const { return m_pSatellite.Get(); }
    BaseMesh* GetBeamMesh() const { return m_pBeam.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LaserStrikeGadget(HuxClass* record = GetStaticClass());
    ~LaserStrikeGadget() override;

    void ReadDefinitionKeys() override;

private:
    void ReadStrikeKeys();
    void BuildDirection(int32_t direction);
    XVector2f CurrentOrigin() const;
    void ShowMeshes(bool on);
    void RotateMeshes();
    void PlayBoth(const XString& name, bool loop);
    void StartEffects(PostProcessEffectDesc* effects);
    void StopEffects(PostProcessEffectDesc* effects);
    void SetTurnClock(bool running);
    // The beam angle of a body: the angle from the upward vertical to the line to the origin,
    // negative left of it, and the shadow extent w.
    void BodyAngle(const XVector2f& origin, PhysicsEntity* entity, float* phi, float* extent) const;
    void RecordHit(PhysicsEntity* entity, float phi, float extent);
    void AddShapeEntry(PhysicsEntity* entity, float phi, float extent);
    void ResetHits();
    void DrawShadows();

    Block m_block;
    Settings m_settings;
    TargetCallback m_callback;
    WS_DamageShape m_shape;
    int32_t m_rumble = -1;
    uint8_t m_occluderCameraMade = 0;
    uint8_t m_shadowsRequested = 0;
    uint32_t m_shadowsDrawn = 0;
    float m_lastIdlePulse = 0.0f;
    float m_lastFirePulse = 0.0f;
    // The cone's half angle whose sine and cosine are kept (none yet: below any angle).
    float m_coneAngle = -1.0f;
    float m_coneSine = 0.0f;
    float m_coneCosine = 1.0f;
    HuxPtr<BaseMesh> m_pSatellite;
    HuxPtr<BaseMesh> m_pBeam;
    HuxPtr<BaseSound> m_pIdleSound;
    HuxPtr<BaseSound> m_pMoveSound;
    HuxPtr<BaseSound> m_pArrivalSound;
    PostProcessEffectDesc m_idleEffects[5];
    PostProcessEffectDesc m_chargeEffects[5];
    PostProcessEffectDesc m_fireEffects[5];
};

static_assert(sizeof(LaserStrikeGadget::Block) == 2412, "the laser strike's block is 2,412 bytes");
static_assert(offsetof(LaserStrikeGadget::Block, quads) == 92 && offsetof(LaserStrikeGadget::Block, hitIndices) == 2140 &&
                  offsetof(LaserStrikeGadget::Block, arrivalSoundPending) == 2396 &&
                  offsetof(LaserStrikeGadget::Block, soundPosition) == 2400 &&
                  offsetof(LaserStrikeGadget::Block, occluderEnabled) == 2408,
              "the laser strike's block keeps its offsets");
