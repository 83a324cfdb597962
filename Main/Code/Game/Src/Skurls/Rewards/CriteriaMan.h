// CriteriaMan: the service that owns every live criterion, one criteria set per gamer. The
// milestone service adds each milestone's criteria, the save service prepares a gamer's set
// once its save data is loaded and flushes the changed criteria before a save, and the
// tallies post the criteria events of play. The game flow makes it at boot under the task
// manager's root; each update serves at most 10 sets, in rotation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Rewards/Criteria/CriteriaArg.h"
#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_CriteriaMan;

class Criterion;
class CriteriaSet;

namespace HuxScript
{
class Datum;
}

class CriteriaMan : public PublishedService<CriteriaMan>
{
public:
    static constexpr uint32_t kSetsPerUpdate = 10;

    CriteriaMan();
    static HuxClass* GetStaticClass();

    // The criterion of a type number 0..48, not yet loaded; null for any other type. The
    // caller owns it.
    virtual Criterion* CreateCriterion(const HuxPlatform::Gamer& gamer, uint32_t criterionID, int32_t type,
                                       int32_t missionID);

    // Adds the criterion the definition's name types to the gamer's set (made when missing);
    // answers its index, or -1 for a prepared set, an unknown name or an empty gamer.
    int32_t AddCriterion(const HuxPlatform::Gamer& gamer, const char* groupName, const char* ownerName,
                         uint32_t criterionID, const HuxScript::Datum* definition, int32_t missionID);
    void RemoveCriterion(const HuxPlatform::Gamer& gamer, uint32_t index);
    // Sizes the set's event records from its queued criteria; the set takes no more criteria.
    void PrepareGamer(const HuxPlatform::Gamer& gamer);
    // Queues the event for the gamer's set and hands it at once to the set's immediate
    // criteria; the values are copied before it returns.
    void PostEvent(const HuxPlatform::Gamer& gamer, int32_t eventType, const CriteriaArgList& arguments);
    // Answers the time until the next update, 1/60 s.
    float Update(float time) override;
    // The program's task manager runs its services by their schedule: the same update.
    float UpdateScheduled(float time) override { return Update(time); }

    // The flush before a save: a new pass over every set's queued criteria, done once each
    // set's rotation has covered its whole queue; then the changed criteria are saved.
    void RestartUpdatePass();
    bool IsUpdatePassDone() const;
    void SaveDirty();

    // What the milestone service asks of a criterion; cells and counts are left alone, and
    // IsComplete answers false, when the gamer or index names none.
    void GetStateCells(const HuxPlatform::Gamer& gamer, uint32_t index, CriteriaArg* current,
                       CriteriaArg* target) const;
    void GetProgress(const HuxPlatform::Gamer& gamer, uint32_t index, uint32_t* count, uint32_t* target) const;
    bool IsComplete(const HuxPlatform::Gamer& gamer, uint32_t index, bool requireConfirmed) const;

    // Every set deleted; Restart then starts the set rotation again.
    void Clear();
    void Restart();

    // The gamer's set; null when it has none.
    CriteriaSet* FindSet(const HuxPlatform::Gamer& gamer) const;
    uint32_t GetSetCount() const { return uint32_t(m_Sets.size()); }
    CriteriaSet* GetSet(uint32_t position) const;
    uint32_t GetSetRotationStart() const { return m_SetRotationStart; }
    uint32_t GetSetRotationEnd() const { return m_SetRotationEnd; }

protected:
    ~CriteriaMan() override;

private:
    Criterion* FindCriterion(const HuxPlatform::Gamer& gamer, uint32_t index) const;

    std::vector<std::unique_ptr<CriteriaSet>> m_Sets;
    uint32_t m_SetRotationStart = 0;
    uint32_t m_SetRotationEnd = 0;
};
