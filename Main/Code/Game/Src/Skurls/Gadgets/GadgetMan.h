// GadgetMan: the gadgets (weapons and tools) in use in a round. The round logic makes it by class id and
// attaches it; while it exists it is published. The creature asks it for equipment and hands it its
// control record every frame; in the real world it owns the creature selection. Until the gadgets come
// with their own code no gadget is ever current: a selection records the equipment and answers true.
// The gadgets take the equip serial at each equip and unequip.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class ControlState;
class SkurlSelectHelper;

extern const CLSID CLSID_GadgetMan;

class GadgetMan : public BaseManager, public PublishedInstance<GadgetMan>
{
public:
    static GadgetMan* Get() { return GetInstance(); }

    // The serial after incrementing it.
    uint32_t NextEquipSerial() { return ++m_equipSerial; }
    uint32_t GetEquipSerial() const { return m_equipSerial; }
    void SetCurrentEquip(int32_t equipIndex) { m_currentEquip = equipIndex; }
    // The payload manager's readiness of the current equipment's payload kind; true without one.
    bool IsCurrentPayloadReady() const;

    // ---- what the creature and the vehicles call ----
    // The equipment becomes current; false, nothing changed, for an index outside 0..77.
    virtual bool SelectEquip(int32_t equip, ControlState* control);
    // The current gadget's step with the acting creature's or vehicle's record.
    virtual void UpdateControl(ControlState& control);
    uint32_t GetCurrentGadgetKind() const { return m_currentKind; }
    int32_t GetCurrentEquip() const { return m_currentEquip; }
    int32_t GetRequestedEquip() const { return m_requestedEquip; }
    virtual bool IsCurrentGadgetActive() { return false; }
    // The creature index of the current gadget's owner; -1 with none current.
    virtual int32_t GetCurrentGadgetOwner() { return -1; }
    // The current gadget forgets an equipment request it has not yet served.
    virtual void DropCurrentGadgetRequest() {}
    // Whether the current gadget keeps the aiming interest while only the aim keys move.
    virtual bool KeepsAimInterest() { return false; }
    // True for every equipment in match type 1; false above 77; else the equipment's own wish
    // (none until equipment definitions are read here).
    bool IsAutoSelectNextTurn(int32_t equip) const;

    // ---- the creature selection (real world only) ----
    SkurlSelectHelper* GetSelectHelper() const { return m_selectHelper.Get(); }
    // The selection is choosing.
    bool IsSelectingSkurl() const;

    void Initialise() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GadgetMan(HuxClass* record = GetStaticClass());
    ~GadgetMan() override;

private:
    uint32_t m_currentKind = 0;
    uint32_t m_equipSerial = 0;
    int32_t m_currentEquip = 50;
    int32_t m_requestedEquip = 50;
    HuxPtr<SkurlSelectHelper> m_selectHelper;
};
