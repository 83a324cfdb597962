// CriteriaSet: the criteria of one gamer inside the criteria service, with the pool of event
// records posted to it. Criteria are added until the set is prepared; then it takes events,
// hands them to its queued criteria at its updates (at most 50 a time, oldest first) and
// updates a rotating window of at most 50 queued criteria, while immediate criteria get
// events as they are posted and an update every time.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Rewards/Criteria/Criterion.h"
#include "Skurls/Rewards/CriteriaEventRecord.h"

class CriteriaSet
{
public:
    static constexpr uint32_t kEventsPerUpdate = 50;
    static constexpr uint32_t kRotationWindow = 50;
    static constexpr uint32_t kPreparedRecords = 50;

    explicit CriteriaSet(const HuxPlatform::Gamer& gamer) : m_Gamer(gamer) {}
    ~CriteriaSet();
    CriteriaSet(const CriteriaSet&) = delete;
    CriteriaSet& operator=(const CriteriaSet&) = delete;

    const HuxPlatform::Gamer& GetGamer() const { return m_Gamer; }
    bool IsPrepared() const { return m_bPrepared; }
    bool IsPassDone() const { return m_bPassDone; }

    // Takes the criterion into the first free entry and loads it; answers its index.
    int32_t Add(std::unique_ptr<Criterion> criterion, const char* groupName, const char* ownerName,
                const HuxScript::Datum* definition);
    void Remove(uint32_t index);
    // The criterion at the index; null outside the list or for a removed one.
    Criterion* Find(uint32_t index) const;
    void Prepare();
    void Post(int32_t eventType, const CriteriaArgList& arguments);
    // currentMission: the front end's current mission number (-1 when none).
    void Update(float time, int32_t currentMission);
    void RestartPass();
    void SaveDirty();
    // Every criterion told and deleted, every record freed.
    void Clear();

    // What tests and the milestone display read of the set's state.
    uint32_t GetPoolSize() const { return uint32_t(m_EventPool.size()); }
    uint32_t GetPendingCount() const { return m_PendingCount; }
    uint32_t GetRotationStart() const { return m_RotationStart; }
    uint32_t GetRotationEnd() const { return m_RotationEnd; }
    uint32_t GetQueuedCount() const { return uint32_t(m_QueuedList.size()); }
    uint32_t GetScalarCapacity() const { return m_ScalarCapacity; }

private:
    static bool IsBoundElsewhere(const Criterion& criterion, int32_t currentMission);
    void HandlePending(int32_t currentMission);
    void ClampRotation();

    std::vector<std::unique_ptr<Criterion>> m_Criteria;
    std::deque<std::unique_ptr<CriteriaEventRecord>> m_EventPool;
    std::vector<uint32_t> m_ImmediateList;
    std::vector<uint32_t> m_QueuedList;
    HuxPlatform::Gamer m_Gamer;
    uint32_t m_StringCapacity = 0;
    uint32_t m_ScalarCapacity = 0;
    uint32_t m_RotationStart = 0;
    uint32_t m_RotationEnd = 0;
    uint32_t m_PendingCount = 0;
    bool m_bPrepared = false;
    bool m_bPassDone = true;
};
