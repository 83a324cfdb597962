// TallyMan: the single door through which the game tells the challenge system what happened.
// Game code fills a tally record and hands it to one of the operations; the tally turns it into
// a criteria event and posts it to the primary user's criteria set, counts the match
// statistics and sends the analytics events. It also keeps the start of the current match.
// The game flow makes one at boot and the match logic at match start when none exists; while
// it exists it is published. The game-event and crate posters are serialised by one lock.
#pragma once

#include <cstdint>

#include "Skurls/Rewards/Criteria/CriteriaArg.h"
#include "Skurls/Rewards/TallyMissionResult.h"
#include "Skurls/Rewards/TallyRecords.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XT/XTCriticalSection.h"

extern const CLSID CLSID_TallyMan;

class TallyMan : public BaseManager, public PublishedInstance<TallyMan>
{
public:
    static constexpr uint32_t kUnset = 0xFFFFFFFFu;

    // Match start (result 0) and results; a start is tallied even during a replay.
    virtual void OnMissionResult(const TallyMissionResult& record);
    virtual void OnGameEvent(const TallyGameEvent& event);
    virtual void OnCrateEvent(const TallyCrateEvent& event);
    virtual void OnTurnEvent(const TallyTurnEvent& event);
    virtual void OnCraftEvent(const TallyCraftEvent& event);
    virtual void OnVehicleEvent(const TallyVehicleEvent& event);
    virtual void OnProgressEvent(const TallyProgressEvent& event);
    // The crafting code's and the vehicles' entry points: the same events as OnCraftEvent and
    // OnVehicleEvent (a destroyed vehicle is kind 1, a damaged one kind 0).
    void PostCraftingEvent(const TallyCraftEvent& event) { OnCraftEvent(event); }
    void OnVehicleDamaged(const TallyVehicleDamage& damage);
    // Posts the match start once one is tallied and the reward and criteria services exist.
    void PostMatchStarted();
    // Sends the event for a team played by a local, human user.
    void LogGameAnalytics(int32_t team, const char* action, const char* category);

    // A match start has been tallied since the manager was made.
    bool IsMatchStartTallied() const { return m_StartTick != kUnset && m_SessionNumber != kUnset; }
    uint64_t GetStartServerCode() const { return m_StartServerCode; }
    uint32_t GetStartTick() const { return m_StartTick; }
    uint32_t GetSessionNumber() const { return m_SessionNumber; }
    int32_t GetStartMissionNumber() const { return m_StartMissionNumber; }
    bool IsMatchStarted() const { return m_bMatchStarted; }
    // The last mission record reported; whether one was.
    const TallyMissionResult& GetLastMissionResult() const { return m_lastMission; }
    bool HasMissionResult() const { return m_hasMission; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TallyMan(HuxClass* record = GetStaticClass());
    ~TallyMan() override;

private:
    // Posts to the primary user's set; false (nothing posted) without a criteria service.
    static bool Post(int32_t eventType, const CriteriaArgList& arguments);
    static bool CanPost();
    void PostResult(const TallyMissionResult& record);
    void LogMissionAnalytics(bool completed);
    void PostCreatureEvent(int32_t eventType, const TallyGameEvent& event, int32_t amount);

    uint64_t m_StartServerCode = ~uint64_t(0);
    uint32_t m_StartTick = kUnset;
    uint32_t m_SessionNumber = kUnset;
    uint32_t m_StartCounter = 0;
    int32_t m_StartMissionNumber = -1;
    bool m_bMatchStarted = false;
    XTCriticalSection m_Lock;
    TallyMissionResult m_lastMission;
    bool m_hasMission = false;
};
