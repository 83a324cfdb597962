// BazookaPayload: the bazooka's shell, a missile that flies along its direction, detonates on
// contact with the land, creatures, crates and the placed and driven objects (not the ocean),
// and carries a looping flight sound beside its trail. The payload manager pools eight of them;
// the pie and the golden shell fly the same with their own definitions.
#pragma once

#include "Skurls/Payload/MissilePayload.h"
#include "XBase/HuxPtr.h"

class BaseSound;

extern const CLSID CLSID_BazookaPayload;

class BazookaPayload : public MissilePayload
{
public:
    void Initialise() override;
    float Update(float gameTime) override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    int32_t EnsureTrailEffect() override;
    void StopTrailEffect() override;

    BaseSound* GetTrailSound() const { return m_pTrailSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BazookaPayload(HuxClass* record = GetStaticClass());
    ~BazookaPayload() override;

private:
    HuxPtr<BaseSound> m_pTrailSound;
};
