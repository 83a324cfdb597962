// Criterion: one condition of a milestone, judged from the criteria events of play. The
// criteria service makes it through its factory, keeps it in a gamer's criteria set, hands it
// events and updates, and asks it to save when its dirty flag is set; the criterion keeps its
// own counters and stores its progress under Milestones/<owner>/<save name> of the gamer's
// save data, so that it survives between sessions.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Rewards/Criteria/CriteriaArg.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class Criterion
{
public:
    Criterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t missionID);
    virtual ~Criterion() = default;
    Criterion(const Criterion&) = delete;
    Criterion& operator=(const Criterion&) = delete;

    // Reads the definition's parameters and the saved progress; groupName and ownerName are
    // the two levels of the save path.
    virtual void Load(const char* groupName, const char* ownerName, const HuxScript::Datum* definition) = 0;
    // Just before the service deletes the criterion.
    virtual void OnRemove() {}
    virtual void Update(float time) { (void)time; }
    // Stores the progress in the gamer's save data.
    virtual void Save() = 0;
    virtual void OnEvent(int32_t eventType, const CriteriaArgList& arguments) = 0;
    // The type number 0..48 the save name is built from.
    virtual int32_t GetType() const = 0;
    // Immediate criteria receive events as they are posted and update every service update.
    virtual bool IsImmediate() const { return false; }
    // How many non-string and string arguments of one event the criterion may read.
    virtual uint32_t GetScalarArgCount() const = 0;
    virtual uint32_t GetStringArgCount() const { return 0; }
    // The two cells the milestone display shows: the complete flag against the target flag.
    virtual void GetStateCells(CriteriaArg* current, CriteriaArg* target) const;
    virtual void GetProgress(uint32_t* count, uint32_t* target) const;
    // With requireConfirmed, only a completion made by play since loading counts.
    virtual bool IsComplete(bool requireConfirmed) const;
    virtual void ForceComplete();
    virtual void ResetProgress();
    virtual void RefreshProgress() {}

    // Dirty when the value changes the flag.
    void SetComplete(bool value);
    bool IsCompleteFlag() const { return m_bComplete; }
    void SetProgress(uint32_t count, uint32_t target);
    // The type name of GetType followed by the criterion id, e.g. "CrateCollected3".
    XString GetSaveName() const;

    bool IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = false; }
    int32_t GetMissionID() const { return m_MissionID; }
    bool IsConfirmed() const { return m_bConfirmed; }
    const HuxPlatform::Gamer& GetGamer() const { return m_Gamer; }
    uint32_t GetCriterionID() const { return m_CriterionID; }

protected:
    // Load steps 1 and 3-4 shared by every class: the saved datum (null when none), the save
    // path kept, "+Completed" restored. Answers the saved datum for a class's own keys.
    HuxPtr<HuxScript::Datum> LoadCommon(const char* groupName, const char* ownerName);
    // Where "Completed" stands among the saved keys a class adds in AddSaveKeys.
    enum SaveOrder
    {
        kSave_CompletedFirst,
        kSave_CompletedLast,
        kSave_NoCompleted,
    };
    // Save steps 1-3 with "Completed"; a class with more keys adds them in AddSaveKeys.
    void SaveCommon(SaveOrder order = kSave_CompletedFirst);
    virtual void AddSaveKeys(HuxScript::Datum* saved) const { (void)saved; }
    // The criterion is judged by play: complete, and confirmed since loading.
    void Judge()
    {
        SetComplete(true);
        m_bConfirmed = true;
    }

    XString m_GroupName;
    XString m_OwnerName;
    HuxPlatform::Gamer m_Gamer;
    uint32_t m_CriterionID = 0;
    bool m_bConfirmed = false;
    bool m_bTarget = true;
    bool m_bDirty = true;
    bool m_bComplete = false;
    int32_t m_MissionID = -1;
    uint32_t m_Progress = 0;
    uint32_t m_ProgressTarget = 0;
};
