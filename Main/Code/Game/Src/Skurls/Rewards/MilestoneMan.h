// MilestoneMan: the service that owns every milestone of the player's career. The game flow
// makes it at boot; once the primary user's save data is in, LoadMilestones reads
// "scripts:/Scripts/Milestones.txt" and creates each milestone's criteria for that user's gamer.
// Each update judges a window of at most 50 milestones; the save service runs a whole pass and
// then has the progress stored. A milestone's index in the list is its id for every query.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Rewards/Milestone.h"
#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_MilestoneMan;

class MilestoneMan : public PublishedService<MilestoneMan>
{
public:
    static constexpr uint32_t kWindow = 50;

    MilestoneMan();
    static HuxClass* GetStaticClass();

    float Update(float time) override;
    // The program's task manager runs its services by their schedule: the same update.
    float UpdateScheduled(float time) override { return Update(time); }
    // Reads the options again and starts over; loaded milestones stay.
    virtual void Restart();
    // Every milestone's criteria handed back and the milestone deleted.
    virtual void Clear();
    // Once per Restart, unless "?AutoExec" or "?ScriptEditor" is set.
    void LoadMilestones();
    // The milestones of a file's datum (null: none), for the primary user's gamer; sets loaded.
    void ReadMilestones(const HuxScript::Datum* file);

    // The first milestone of the name (case-sensitive); -1 when none.
    int32_t FindMilestone(const char* name) const;
    // Out-of-range indices answer false, null, 0 and -1.
    bool IsMilestoneComplete(uint32_t index) const;
    const char* GetMilestoneName(uint32_t index) const;
    const char* GetMilestoneGUIName(uint32_t index) const;
    uint32_t GetRewardCount(uint32_t index) const;
    int32_t GetReward(uint32_t index, uint32_t slot) const;
    const Milestone* GetMilestone(uint32_t index) const;
    uint32_t GetMilestoneCount() const { return uint32_t(m_Milestones.size()); }

    // The save's pass: the window from the start, complete once it has wrapped.
    void BeginUpdatePass();
    bool IsUpdatePassComplete() const { return m_bPassComplete; }
    void SaveProgress();

    uint32_t GetWindowStart() const { return m_WindowStart; }
    uint32_t GetWindowEnd() const { return m_WindowEnd; }
    bool IsLoaded() const { return m_bLoaded; }
    bool AreAchievementsEnabled() const { return m_bAchievementsEnabled; }

protected:
    ~MilestoneMan() override;

private:
    void ReadOptions();

    std::vector<std::unique_ptr<Milestone>> m_Milestones;
    uint32_t m_WindowStart = 0;
    uint32_t m_WindowEnd = 0;
    bool m_bLoadingEnabled = true;
    bool m_bAchievementsEnabled = true;
    bool m_bLoaded = false;
    bool m_bPassComplete = true;
};
