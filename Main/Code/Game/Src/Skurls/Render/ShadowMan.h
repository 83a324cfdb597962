// ShadowMan: the game's shadow service. The application's start-up makes it under the task
// manager's root, beside the scene-script service. This game casts no shadows: the service
// holds an empty shadow object and an empty owned caster, and is never scheduled after its
// first update.
#pragma once

#include <memory>

#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_ShadowMan;

// Empty bounds start at the largest corner and grow down; the smallest positive normal float
// stands for a size of nothing; shadows are cast about the unit cube's centre.
extern const XVector3f g_ShadowBoundsEmpty;
extern const XVector3f g_ShadowSizeNone;
extern const XVector3f g_ShadowCentre;

class ShadowMan : public PublishedService<ShadowMan>
{
public:
    ShadowMan();
    static HuxClass* GetStaticClass();

    // The largest float: the service is never scheduled again.
    float Update(float time) override;
    float UpdateScheduled(float time) override;

    IXUnknown* GetShadow() const { return m_pShadow.Get(); }
    const XVector3f* GetCaster() const { return m_pCaster.get(); }

protected:
    ~ShadowMan() override = default;

private:
    HuxPtr<IXUnknown> m_pShadow;
    std::unique_ptr<XVector3f> m_pCaster;
};
