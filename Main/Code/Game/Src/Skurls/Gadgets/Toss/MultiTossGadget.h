// MultiTossGadget: a toss of five payloads in five consecutive frames, each of its own kind and
// velocity ("Payloads.PayloadN", "DeployVelocities.VelocityN" for N = 1..5, read at each equip).
// No placement check; the use ends after the fifth. Its 64-byte block goes into snapshots ahead
// of the toss's.
#pragma once

#include <cstdint>

#include "Skurls/Gadgets/Toss/TossGadget.h"

extern const CLSID CLSID_MultiTossGadget;

class MultiTossGadget : public TossGadget
{
public:
    static constexpr uint32_t kPayloads = 5;

    struct MultiBlock
    {
        uint32_t kinds[kPayloads];
        float velocities[kPayloads][2]; // world coordinates
        int32_t nextIndex;
    };

    HUX_SNAPSHOT_BLOCK_SLOTS
    void Equip(ControlState* control) override;
    void Unequip(ControlState* control) override;
    void UpdateControl(ControlState& control) override;
    void UpdateToss(ControlState& control) override;

    const MultiBlock& GetMultiBlock() const { return m_multi; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit MultiTossGadget(HuxClass* record = GetStaticClass());
    ~MultiTossGadget() override;

private:
    void ReadEntries();
    void EndToss(ControlState& control);

    MultiBlock m_multi;
};

static_assert(sizeof(MultiTossGadget::MultiBlock) == 64, "the multi-toss's block is 64 bytes");
