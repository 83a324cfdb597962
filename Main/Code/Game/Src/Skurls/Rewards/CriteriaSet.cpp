#include "Skurls/Rewards/CriteriaSet.h"

#include <algorithm>

CriteriaSet::~CriteriaSet()
{
    Clear();
}

int32_t CriteriaSet::Add(std::unique_ptr<Criterion> criterion, const char* groupName, const char* ownerName,
                         const HuxScript::Datum* definition)
{
    Criterion* added = criterion.get();
    auto free = std::find(m_Criteria.begin(), m_Criteria.end(), nullptr);
    uint32_t index = uint32_t(free - m_Criteria.begin());
    if (free != m_Criteria.end())
        *free = std::move(criterion);
    else
        m_Criteria.push_back(std::move(criterion));
    (added->IsImmediate() ? m_ImmediateList : m_QueuedList).push_back(index);
    added->Load(groupName, ownerName, definition);
    return int32_t(index);
}

void CriteriaSet::Remove(uint32_t index)
{
    Criterion* criterion = Find(index);
    if (criterion == nullptr)
        return;
    // Asked again, a criterion may answer otherwise than when it was filed (a crate criterion
    // reads its time limit only at Load): take it off the list that holds it.
    std::vector<uint32_t>* list = criterion->IsImmediate() ? &m_ImmediateList : &m_QueuedList;
    if (std::find(list->begin(), list->end(), index) == list->end())
        list = list == &m_ImmediateList ? &m_QueuedList : &m_ImmediateList;
    auto at = std::find(list->begin(), list->end(), index);
    if (at != list->end())
        list->erase(at);
    criterion->OnRemove();
    m_Criteria[index].reset();
    ClampRotation();
}

Criterion* CriteriaSet::Find(uint32_t index) const
{
    return index < m_Criteria.size() ? m_Criteria[index].get() : nullptr;
}

void CriteriaSet::ClampRotation()
{
    // A shorter queue must not leave the window reaching past its end.
    const uint32_t length = uint32_t(m_QueuedList.size());
    m_RotationStart = std::min(m_RotationStart, length);
    m_RotationEnd = std::min(m_RotationEnd, length);
}

void CriteriaSet::Prepare()
{
    if (m_bPrepared)
        return;
    m_StringCapacity = 0;
    m_ScalarCapacity = 0;
    for (uint32_t index : m_QueuedList)
    {
        m_StringCapacity = std::max(m_StringCapacity, m_Criteria[index]->GetStringArgCount());
        m_ScalarCapacity = std::max(m_ScalarCapacity, m_Criteria[index]->GetScalarArgCount());
    }
    for (uint32_t n = 0; n < kPreparedRecords; ++n)
        m_EventPool.push_back(std::make_unique<CriteriaEventRecord>(m_ScalarCapacity, m_StringCapacity));
    m_RotationStart = 0;
    m_RotationEnd = std::min(kRotationWindow, uint32_t(m_QueuedList.size()));
    m_bPrepared = true;
}

void CriteriaSet::Post(int32_t eventType, const CriteriaArgList& arguments)
{
    // Grow the pool only when every record holds a pending event.
    if (m_PendingCount < m_EventPool.size())
        m_EventPool[m_PendingCount]->Fill(eventType, arguments);
    else
    {
        m_EventPool.push_back(std::make_unique<CriteriaEventRecord>(m_ScalarCapacity, m_StringCapacity));
        m_EventPool.back()->Fill(eventType, arguments);
    }
    ++m_PendingCount;
    // Immediate criteria hear the event now, whatever mission they are bound to.
    for (uint32_t index : m_ImmediateList)
        m_Criteria[index]->OnEvent(eventType, CriteriaArgList(arguments));
}

bool CriteriaSet::IsBoundElsewhere(const Criterion& criterion, int32_t currentMission)
{
    return criterion.GetMissionID() != -1 && criterion.GetMissionID() != currentMission;
}

void CriteriaSet::HandlePending(int32_t currentMission)
{
    const uint32_t n = std::min(m_PendingCount, kEventsPerUpdate);
    for (uint32_t k = 0; k < n; ++k)
    {
        // The record stays first and pending while the criteria hear it: an event a criterion
        // has posted meanwhile went into the first free record behind the pending ones.
        CriteriaEventRecord& record = *m_EventPool.front();
        const CriteriaArgList arguments = record.GetArguments();
        for (uint32_t index : m_QueuedList)
        {
            Criterion& criterion = *m_Criteria[index];
            if (!IsBoundElsewhere(criterion, currentMission))
                criterion.OnEvent(record.GetEventType(), arguments);
        }
        record.Clear();
        m_EventPool.push_back(std::move(m_EventPool.front()));
        m_EventPool.pop_front();
        --m_PendingCount;
    }
}

void CriteriaSet::Update(float time, int32_t currentMission)
{
    if (!m_bPrepared)
        return;
    HandlePending(currentMission);
    for (uint32_t index : m_ImmediateList)
    {
        if (!IsBoundElsewhere(*m_Criteria[index], currentMission))
            m_Criteria[index]->Update(time);
    }
    ClampRotation();
    for (uint32_t position = m_RotationStart; position < m_RotationEnd; ++position)
        m_Criteria[m_QueuedList[position]]->Update(time);
    const uint32_t length = uint32_t(m_QueuedList.size());
    m_RotationStart += kRotationWindow;
    if (m_RotationStart >= length)
    {
        m_RotationStart = 0;
        m_bPassDone = true;
    }
    m_RotationEnd = std::min(length, m_RotationStart + kRotationWindow);
}

void CriteriaSet::RestartPass()
{
    m_RotationStart = 0;
    m_RotationEnd = std::min(kRotationWindow, uint32_t(m_QueuedList.size()));
    // A set that was never prepared is never updated, so its pass could never end and the
    // flush before a save would wait on it for ever; it has nothing to rotate over.
    m_bPassDone = !m_bPrepared;
}

void CriteriaSet::SaveDirty()
{
    for (const std::unique_ptr<Criterion>& criterion : m_Criteria)
    {
        if (criterion == nullptr || !criterion->IsDirty())
            continue;
        criterion->Save();
        criterion->ClearDirty();
    }
}

void CriteriaSet::Clear()
{
    for (std::unique_ptr<Criterion>& criterion : m_Criteria)
    {
        if (criterion == nullptr)
            continue;
        criterion->OnRemove();
        criterion.reset();
    }
    m_Criteria.clear();
    m_ImmediateList.clear();
    m_QueuedList.clear();
    for (std::unique_ptr<CriteriaEventRecord>& record : m_EventPool)
        record->Clear();
    m_EventPool.clear();
    m_PendingCount = 0;
}
