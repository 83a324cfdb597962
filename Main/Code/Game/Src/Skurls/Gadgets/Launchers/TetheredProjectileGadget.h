// TetheredProjectileGadget: a launcher that remembers the physics index of the payload it
// launched last (-1 none), from set-up until it is put away. Its 4-byte block goes into
// snapshots ahead of the launcher's.
#pragma once

#include <cstdint>

#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"

extern const CLSID CLSID_TetheredProjectileGadget;

class TetheredProjectileGadget : public ProjectileGadget
{
public:
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Unequip(ControlState* control) override;
    void SetUp(uint32_t equipIndex, const HuxScript::Datum* definition) override;
    BasePayload* LaunchPayload(ControlState& control) override;

    int32_t GetLastPayloadIndex() const { return m_lastPayloadIndex; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TetheredProjectileGadget(HuxClass* record = GetStaticClass());
    ~TetheredProjectileGadget() override;

private:
    int32_t m_lastPayloadIndex = -1;
};
