// AngledGadget: the base of every gadget its owner aims before it fires (the projectile gadgets and
// the direct-fire guns). It runs the numbered use sequence (0 idle .. 10 shutdown) from the
// control step, one virtual handler per state that subclasses override, with the reset delay after
// a shot and the shutdown delay before the use completes, both against the control's logic time.
// In the real world it shows a muzzle mesh at each shot and throws out one of a ring of 16
// cartridge meshes. Its 20-byte sequence block goes into snapshots ahead of the base gadget's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Gadgets/BaseGadget.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class XMeshInstance;

extern const CLSID CLSID_AngledGadget;

class AngledGadget : public BaseGadget
{
public:
    static constexpr uint32_t kCartridges = 16;
    // Key paths are built into buffers of this size.
    static constexpr uint32_t kKeyPathSize = 64;

    enum State : int32_t
    {
        kState_Idle = 0,
        kState_Ready = 1,
        kState_Two = 2,
        kState_Three = 3,
        kState_Four = 4,
        kState_Triggered = 5,
        kState_Six = 6,
        kState_Firing = 7,
        kState_Activated = 8,
        kState_ResetDelay = 9,
        kState_Shutdown = 10,
    };
    // Presentation requests for the next render frame.
    enum Presentation : uint8_t
    {
        kPresent_Load = 0x01,
        kPresent_Shot = 0x02,
        kPresent_HideUnequipped = 0x04,
        kPresent_HideAfterLoad = 0x08,
    };
    // Control status bits, gadget flag and modes this class reads or writes.
    static constexpr uint32_t kStatus_OwnerReady = 8;
    static constexpr uint32_t kStatus_OwnerSinking = 9;
    static constexpr uint32_t kGadgetFlag_Firing = 6;

    // The sequence block, in snapshot order.
    struct SequenceBlock
    {
        int32_t angleState;
        float stateDeadline;
        float nextShotTime;
        int32_t muzzleVehicle;
        float shutdownTime;
    };

    // A mesh shown at a locator: the instance exists while loaded.
    struct MeshRecord
    {
        bool loaded = false;
        HuxPtr<XMeshInstance> mesh;
        XString locator;
    };

    // What SetUp reads after the base's keys; a missing key keeps the last value.
    struct AngledSettings
    {
        bool allowAimBetweenShots = false;
        float resetDelay = 0.0f;
        float shutdownDelay = 0.0f;
        bool hideOnCompletion = false;
        XString muzzleMeshName;
        XString muzzleLocator;
        XString cartridgeMeshName;
        XString cartridgeLocator;
    };

    // ---- task and entity slots ----
    void Initialise() override;
    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // ---- base gadget slots ----
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    void Equip(ControlState* control) override;
    void Unequip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    void OnTurnEndSignalled() override;

    // ---- the sequence's slots, in order ----
    // Moves angleState to the next state of the subclass's sequence (nothing here).
    virtual void AdvanceState(ControlState* control);
    virtual void OnReady(ControlState& control);
    virtual void OnState2(ControlState& control);
    virtual void OnState3(ControlState& control);
    virtual void OnState4(ControlState& control);
    virtual void OnTriggered(ControlState& control);
    virtual void OnState6(ControlState& control);
    virtual void OnFiring(ControlState& control);
    virtual void OnActivated(ControlState& control);
    // Called by subclasses when a shot leaves.
    virtual void OnShot(ControlState& control);
    virtual void OnResetDelay(ControlState& control);
    virtual void OnResetDelayOver() {}
    virtual void OnShutdown(ControlState& control);
    // Entering 10 starts the shutdown delay; entering 5 resets the gadget input.
    virtual void SetState(ControlState* control, int32_t state);
    // Real world: the muzzle and a cartridge on the next render frame.
    virtual void ShowShot(ControlState& control);

    // ---- accessors ----
    int32_t GetAngleState() const { return m_sequence.angleState; }
    float GetStateDeadline() const { return m_sequence.stateDeadline; }
    void SetStateDeadline(float time) { m_sequence.stateDeadline = time; }
    float GetNextShotTime() const { return m_sequence.nextShotTime; }
    float GetShutdownTime() const { return m_sequence.shutdownTime; }
    int32_t GetMuzzleVehicle() const { return m_sequence.muzzleVehicle; }
    uint32_t GetCartridgeIndex() const { return m_cartridgeIndex; }
    uint8_t GetPresentation() const { return m_presentation; }
    const SequenceBlock& GetSequenceBlock() const { return m_sequence; }
    const AngledSettings& GetAngledSettings() const { return m_angled; }
    const MeshRecord& GetMuzzle() const { return m_muzzle; }
    const MeshRecord& GetCartridge(uint32_t index) const { return m_cartridges[index % kCartridges]; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AngledGadget(HuxClass* record = GetStaticClass());
    ~AngledGadget() override;

    void ReadDefinitionKeys() override;

    SequenceBlock m_sequence;
    AngledSettings m_angled;

private:
    void ReadKeys();
    // ---- presentation (AngledGadgetPresentation.cpp) ----
    void LoadMeshes();
    void PresentShot();
    void HideUnequipped();
    void HideAfterLoad();
    uint32_t m_cartridgeIndex = 0;
    uint8_t m_presentation = 0;
    MeshRecord m_muzzle;
    MeshRecord m_cartridges[kCartridges];
};

static_assert(sizeof(AngledGadget::SequenceBlock) == 20, "the sequence block is 20 bytes");
static_assert(offsetof(AngledGadget::SequenceBlock, shutdownTime) == 16, "the sequence block keeps its offsets");
