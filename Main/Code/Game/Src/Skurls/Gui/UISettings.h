// UISettings: the in-match interface settings (layout, overscan and scale of the HUD). The round logic makes
// it by class id and attaches it; while it exists it is published. Here so far: the HUD's memory per team of
// the fuse and aim last chosen, which the gadgets read at set-up and write when targeting starts.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_UISettings;

class UISettings : public BaseManager, public PublishedInstance<UISettings>
{
public:
    static constexpr uint32_t kTeams = 4;

    // ---- the current team's memory (the turn statistics' team); no team: 0 and nothing kept ----
    int32_t GetFuseIndex() const;
    void SetFuseIndex(int32_t index);
    float GetFuseValue() const;
    void SetFuseValue(float value);
    float GetAimPosition() const;
    void SetAimPosition(float position);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit UISettings(HuxClass* record = GetStaticClass());
    ~UISettings() override = default;

private:
    struct TeamMemory
    {
        int32_t fuseIndex;
        float fuseValue;
        float aimPosition;
    };
    // Null without a current team.
    TeamMemory* Current();
    const TeamMemory* Current() const;

    TeamMemory m_teams[kTeams]{};
};
