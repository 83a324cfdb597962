// GadgetMan: the gadgets (weapons and tools) of one world. It makes one gadget per gadget kind,
// the target, fuse and 78 aim helpers they share and, in the real world, the creature selection,
// all as its paused children. It decides whether a requested equipment may be selected, switches
// gadgets (chained ones included), re-selects after a use, and answers the creature, vehicles,
// HUD, turn logic and computer players about the current gadget. The round logic makes the real
// world's by class id; while it exists it is published. Its snapshot state is a 20-byte block.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

class AimAngleHelper;
class BaseGadget;
class FuseTimeHelper;
class GadgetWatcher;
class Skurl;
class SkurlSelectHelper;
class TargetHelper;
struct ControlState;

extern const CLSID CLSID_GadgetMan;

class GadgetMan : public BaseManager, public PublishedInstance<GadgetMan>
{
public:
    static constexpr uint32_t kKindCount = 30;
    static constexpr uint32_t kEquipSlots = 78;
    static constexpr int32_t kEquip_Nothing = 50;

    // The snapshot block, in its order.
    struct Block
    {
        uint32_t currentKind;
        int32_t currentEquip;
        int32_t requestedEquip;
        uint8_t knockoutFlag;
        uint8_t reserved13[3];
        uint32_t equipSerial;
    };

    static GadgetMan* Get() { return GetInstance(); }

    // ---- task slots ----
    void Initialise() override;
    // In a simulation only: the current gadget's update.
    float Update(float gameTime) override;
    void OnDetached() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    int32_t GetSimulationIndex() override { return m_simulationIndex; }
    // A computer player's world sets its index before Initialise.
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }
    // A simulation world's manager: its index, and the match's manager published again.
    void StandForWorld(int32_t index, GadgetMan* matchManager)
    {
        m_simulationIndex = index;
        HandBackPublication(matchManager);
    }

    // ---- selection (GadgetManSelect.cpp) ----
    // The equipment becomes current (or the current gadget's chained one); false, nothing
    // changed, when refused or for an index outside 0..77 or a kind above 29.
    virtual bool SelectEquip(int32_t equip, ControlState* control);
    // The current gadget's step with the acting creature's or vehicle's record, then its
    // hand-over, deselect and re-equip requests.
    virtual void UpdateControl(ControlState& control);
    void ReselectKind(ControlState& control, uint32_t kind, bool resetup);
    // The turn's end: the payloads told, the current gadget cancelled and put away.
    void OnTurnEnding();
    // The same without the payloads and the cancel (vehicles, computer players).
    void DropCurrentGadget();
    void OnRoundEnding();
    // The aim helper of the equipment, selecting the equipment first when its helper is not the
    // current one; null outside 0..77.
    AimAngleHelper* GetAimHelperFor(int32_t equip);

    // ---- the round's and turn's hooks ----
    void OnPayloadsRoundStart();
    void OnPayloadsRoundEvent(int32_t value);
    // The knockout cycle: marked, and the payloads told.
    void OnKnockoutCycle();
    // The current gadget's turn-ending hook; nothing without a gadget.
    void NotifyTurnEnding();

    // ---- queries ----
    uint32_t NextEquipSerial() { return ++m_block.equipSerial; }
    uint32_t GetEquipSerial() const { return m_block.equipSerial; }
    bool IsCurrentPayloadReady() const;
    uint32_t GetCurrentGadgetKind() const { return m_block.currentKind; }
    BaseGadget* GetCurrentGadget() const;
    int32_t GetCurrentEquip() const { return m_block.currentEquip; }
    int32_t GetRequestedEquip() const { return m_block.requestedEquip; }
    bool IsKnockoutMarked() const { return m_block.knockoutFlag != 0; }
    uint32_t GetUsedGadgetKind() const;
    BaseGadget* GetUsedGadget() const;
    bool CanCurrentGadgetChainTo(int32_t equip) const;
    // In a simulation world: a pooled payload of the equipment's kind exploded at the landscape
    // position. False in the match, or when the world has none to take.
    bool ExplodeEquipmentAt(uint32_t equip, const XVector2f& at);
    int32_t GetShotsRemaining() const;
    virtual bool IsCurrentGadgetActive();
    bool HasChainedEquip() const;
    // True for every equipment in match type 1; false above 77; else the definition's
    // "Gadget.AutoSelectNextTurn".
    bool IsAutoSelectNextTurn(int32_t equip) const;
    // The creature id of the current gadget's owner; -1 with none current.
    virtual int32_t GetCurrentGadgetOwner();
    // The current gadget forgets an equipment request it has not yet served.
    virtual void DropCurrentGadgetRequest() {}
    // The current gadget keeps the aiming interest while only the aim keys move.
    virtual bool KeepsAimInterest();
    // The control switch: while off, the gadget control step does nothing (a computer player
    // turns its worlds' off around its equipment choice).
    void SetControlEnabled(bool on) { m_enabled = on ? 1 : 0; }
    bool IsControlEnabled() const { return m_enabled != 0; }
    void SetWatcher(GadgetWatcher* watcher);
    bool SetInputValue(uint32_t action, float value);
    bool ClearInputValue(uint32_t action);
    float GetMaxTargetExtent() const { return m_maxTargetExtent; }
    const Block& GetBlock() const { return m_block; }

    // ---- children ----
    BaseGadget* GetGadget(uint32_t kind) const { return kind < kKindCount ? m_gadgets[kind] : nullptr; }
    AimAngleHelper* GetAimHelper(uint32_t equip) const { return equip < kEquipSlots ? m_aimHelpers[equip] : nullptr; }
    AimAngleHelper* GetCurrentAimHelper() const { return m_pCurrentAimHelper; }
    TargetHelper* GetTargetHelper() const { return m_pTargetHelper; }
    FuseTimeHelper* GetFuseHelper() const { return m_pFuseHelper; }
    SkurlSelectHelper* GetSelectHelper() const { return m_pSelectHelper; }

    // ---- the target helper (neutral answers and nothing done without one) ----
    bool IsTargeting() const;
    bool IsTargetConfirmPending() const;
    // The jet pack's (kind 5) speed limit on each axis, for the computer players' flight plans;
    // zero without one.
    XVector2f GetJetPackMaxSpeed() const;
    // Clears the direction flags the cursor's steering used this update.
    void MaskTargetSteering(uint8_t* up, uint8_t* down, uint8_t* left, uint8_t* right) const;
    // The computer players: a target action's value, both positions, the strike direction.
    void SetTargetInput(uint32_t action, float value);
    void SetTargetPosition(const XVector2f& position);
    void SetStrikeDirection(int32_t direction);

    // ---- the creature selection (real world only; neutral answers without one) ----
    // Choosing (state 2) or 3.
    bool IsSelectingSkurl() const;
    void BeginSkurlSelect(int32_t team, int32_t member);
    // As BeginSkurlSelect with mode bit 0 raised for the call, the former bit put back.
    void BeginSkurlSelectImmediate(int32_t team, int32_t member);
    // Mode bits 0 and 1 together.
    void SetSkurlSelectEnabled(bool on);
    bool UpdateSkurlSelect();
    bool ConfirmSkurlSelect();
    void EndSkurlSelect();
    Skurl* GetSelectedSkurl() const;

    // ---- pass-throughs for the computer players (GadgetManQueries.cpp) ----
    float GetAimAngle(int32_t facing, XVector2f* direction) const;
    float GetAngleOffset() const;
    void SetAimAngle(int32_t facing, float degrees);
    void SetFuseIndex(uint32_t index);
    // The melee gadget's target point from a world position and facing (1 right); the position
    // itself for other gadgets.
    XVector2f GetPunchTargetPoint(int32_t equip, const XVector2f& position, int32_t facingRight) const;
    XVector2f GetPunchOffset(int32_t equip) const;
    bool HasLaserSight(int32_t equip) const;
    // The explosion figures of the equipment's gadget (zero for kind 0 and outside the table).
    float GetBlastReach(int32_t equip) const;
    float GetBlastDamage(int32_t equip) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GadgetMan(HuxClass* record = GetStaticClass());
    ~GadgetMan() override;

private:
    void CreateHelpers();
    void CreateGadgets();
    void MeasureTargetExtent();
    // Pauses the current helper, makes the equipment's current, hands it to the kind's gadget
    // and resumes it (nothing when it is already current).
    void SwitchAimHelper(int32_t equip, uint32_t kind);
    void ForgetAimHelper();
    // After a load the helpers listen on the gadget node as the loaded gadgets say.
    void ListenAsLoaded();
    void ResetToNothing();
    bool PassesRealWorldChecks(int32_t equip, ControlState* control);
    void HandOver(ControlState& control);

    Block m_block{};
    int32_t m_simulationIndex = -1;
    uint8_t m_enabled = 1;
    float m_maxTargetExtent = 0.0f;
    // Set once Initialise has taken a load of the equipment definitions; the destructor gives it back.
    bool m_holdsDefinitions = false;
    BaseGadget* m_gadgets[kKindCount] = {};
    AimAngleHelper* m_aimHelpers[kEquipSlots] = {};
    AimAngleHelper* m_pCurrentAimHelper = nullptr;
    TargetHelper* m_pTargetHelper = nullptr;
    FuseTimeHelper* m_pFuseHelper = nullptr;
    SkurlSelectHelper* m_pSelectHelper = nullptr;
};

static_assert(sizeof(GadgetMan::Block) == 20, "the manager's snapshot block is 20 bytes");
