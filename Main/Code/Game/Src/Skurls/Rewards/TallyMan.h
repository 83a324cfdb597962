// TallyMan: the tally manager, which counts what the player did in the front end and in
// matches for the results screens and the criteria. The game flow makes one by class id as a
// child of its task at every entry of the front end; while it exists it is published. Until the
// rewards are built it counts nothing and only keeps the last mission result reported; the
// game events of a round (TallyGameEvent) reach it and are dropped.
#pragma once

#include <cstdint>

#include "Skurls/Rewards/TallyMissionResult.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_TallyMan;

// One thing that happened in a round, for the tallies: a death (1), a drowning (2), damage (3),
// a weapon fired (5), a vehicle entered (6) or left (7), poison (8), a building entered (9) or
// left (10). The building events carry the building and the world's building count.
struct TallyGameEvent
{
    TallyGameEvent(uint32_t eventKind, int32_t creature, int32_t equip, int32_t tracker)
        : kind(eventKind), skurl(creature), equipIndex(equip), trackerValue(tracker)
    {
    }

    uint32_t kind = 0;
    int32_t skurl = -1;
    int32_t equipIndex = -1;
    int32_t trackerValue = 0;
    int32_t team = -1;
    int32_t building = 0;
    uint32_t buildingCount = 0;
    // The creature events' attacker, damage or poison amount, turn and damage kind.
    int32_t attackerSkurl = -1;
    int32_t attackerTeam = -1;
    int32_t amount = 0;
    uint32_t turn = 0;
    int32_t damageKind = 0;
};

class TallyMan : public BaseManager, public PublishedInstance<TallyMan>
{
public:
    // A mission's round ended so.
    virtual void OnMissionResult(const TallyMissionResult& record);
    virtual void OnGameEvent(const TallyGameEvent& event) { (void)event; }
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
