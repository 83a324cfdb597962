// GadgetMan: the gadgets (weapons and tools) in use in a round. The round logic makes it by class id and
// attaches it; while it exists it is published. Here so far: the equip serial the gadgets take at each
// equip and unequip, and whether the current equipment's payloads are ready; the gadget table, the
// selection and the per-frame drive come with the manager itself.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_GadgetMan;

class GadgetMan : public BaseManager, public PublishedInstance<GadgetMan>
{
public:
    // The serial after incrementing it.
    uint32_t NextEquipSerial() { return ++m_equipSerial; }
    uint32_t GetEquipSerial() const { return m_equipSerial; }
    // The equipment selected now (78 none).
    void SetCurrentEquip(uint32_t equipIndex) { m_currentEquip = equipIndex; }
    uint32_t GetCurrentEquip() const { return m_currentEquip; }
    // The payload manager's readiness of the current equipment's payload kind; true without one.
    bool IsCurrentPayloadReady() const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit GadgetMan(HuxClass* record = GetStaticClass());
    ~GadgetMan() override = default;

private:
    uint32_t m_equipSerial = 0;
    uint32_t m_currentEquip = 78;
};
