// LandscapeLights: the in-match manager that holds a place for the landscape's light set. The
// game flow makes it by class id and keeps it; nothing supplies a light set yet, so it does no
// work of its own.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"

extern const CLSID CLSID_LandscapeLights;

class LandscapeLights : public BaseManager, public PublishedInstance<LandscapeLights>
{
public:
    // The live instance, or null.
    static LandscapeLights* Get() { return GetInstance(); }

    // The light set, if one was given (none is yet).
    IXUnknown* GetLightSet() const { return m_lightSet; }
    void SetLightSet(IXUnknown* lights) { m_lightSet = lights; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Publishes the instance.
    LandscapeLights();
    // Withdraws the instance, then the light set goes with its reference.
    ~LandscapeLights() override;

private:
    HuxPtr<IXUnknown> m_lightSet;
};
