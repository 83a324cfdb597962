// TallyMan: the tally manager, which counts what the player did in the front end and in
// matches for the results screens and the criteria. The game flow makes one by class id as a
// child of its task at every entry of the front end; while it exists it is published. Until the
// rewards are built it counts nothing and only keeps the last mission result reported.
#pragma once

#include "Skurls/Rewards/TallyMissionResult.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_TallyMan;

class TallyMan : public BaseManager, public PublishedInstance<TallyMan>
{
public:
    // A mission's round ended so.
    virtual void OnMissionResult(const TallyMissionResult& record);
    // The last result reported; whether one was.
    const TallyMissionResult& GetLastMissionResult() const { return m_lastMission; }
    bool HasMissionResult() const { return m_hasMission; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TallyMan(HuxClass* record = GetStaticClass());
    ~TallyMan() override = default;

private:
    TallyMissionResult m_lastMission;
    bool m_hasMission = false;
};
