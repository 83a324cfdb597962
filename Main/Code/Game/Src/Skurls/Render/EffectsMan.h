// EffectsMan: the round's particle effects by handle. Here so far: the entries the bodies use;
// no effect is made yet (CreateEffect answers -1, as when no slot is free). While it exists it
// is published.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_EffectsMan;

class EffectsMan : public BaseManager, public PublishedInstance<EffectsMan>
{
public:
    virtual int32_t CreateEffect(const char* name, uint32_t kindFlags);
    virtual void StartEffectAt(int32_t handle, const XVector2f& worldPosition, uint32_t flag);
    virtual void AttachEffect(int32_t handle, uint32_t entityHandle, uint32_t flag);
    virtual void StopEffect(int32_t handle, uint32_t mode);
    virtual void ReleaseEffectDelayed(int32_t handle);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit EffectsMan(HuxClass* record = GetStaticClass());
    ~EffectsMan() override = default;
};
