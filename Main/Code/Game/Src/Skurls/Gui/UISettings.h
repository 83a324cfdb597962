// UISettings: the in-match interface settings (layout, overscan and scale of the HUD). The round logic makes
// it by class id and attaches it; while it exists it is published. Until it is built it has no state and does
// nothing each frame.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_UISettings;

class UISettings : public BaseManager, public PublishedInstance<UISettings>
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit UISettings(HuxClass* record = GetStaticClass());
    ~UISettings() override = default;
};
