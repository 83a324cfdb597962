// UISettings: the in-match interface settings (layout, overscan and scale of the HUD). The round logic makes
// it by class id and attaches it; while it exists it is published. Until it is built it has no state and does
// nothing each frame.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_UISettings;

class UISettings : public BaseManager, public PublishedInstance<UISettings>
{
public:
    static constexpr uint32_t kTeams = 4;

    // What the HUD remembers for the team whose turn it is (BaseTurnStats::GetCurrentTeam): its
    // last aim position and fuse choice. Without a current team in 0..3 nothing is stored and
    // the getters answer 0.
    void SetAimPosition(float position);
    float GetAimPosition() const;
    void SetFuseValue(float value);
    float GetFuseValue() const;
    void SetFuseIndex(int32_t index);
    int32_t GetFuseIndex() const;
    // The remembered target, cleared once a strike has used it; the integer setting kept for the
    // team (2 by default and without a current team, as a spawn description's).
    void SetRememberedTarget(bool remembered);
    bool HasRememberedTarget() const;
    void ClearRememberedTarget() { SetRememberedTarget(false); }
    // The target the team last confirmed (world coordinates); it counts as remembered.
    void SetLastTarget(const XVector2f& position);
    XVector2f GetLastTarget() const;
    void SetTurnSetting(uint32_t setting);
    uint32_t GetTurnSetting() const;
    // The facing a launch from the sky takes for the team: the kept setting.
    uint32_t GetLaunchFacing() const { return GetTurnSetting(); }
    // The magnet drone's mode last chosen (1 attract, 0 repel; 0 by default).
    void SetMagnetMode(uint32_t mode);
    uint32_t GetMagnetMode() const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit UISettings(HuxClass* record = GetStaticClass());
    ~UISettings() override = default;

private:
    struct TeamMemory
    {
        float aimPosition = 0.0f;
        float fuseValue = 0.0f;
        int32_t fuseIndex = 0;
        bool rememberedTarget = false;
        uint32_t turnSetting = 2;
        uint32_t magnetMode = 0;
        XVector2f lastTarget{0.0f, 0.0f};
    };
    // The current team's memory, or null.
    TeamMemory* CurrentTeam();
    const TeamMemory* CurrentTeam() const;

    TeamMemory m_teams[kTeams];
};
