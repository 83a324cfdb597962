/*
 * Routes each request about a gamer's criteria to that gamer's own set, found by a linear search,
 * and runs the sets' updates in turns. Adding a criterion is the one path that makes a set, and it
 * has to happen before the gamer is prepared, because a prepared set is refused more. Events go to
 * the gamer's set as they are posted, while updates work through a window of sets whose bounds
 * carry over from one call to the next. The flush before a save depends on those updates to finish
 * its pass.
 */
#include "Skurls/Rewards/CriteriaMan.h"

#include <algorithm>

#include "HuxScript/Datum.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Rewards/Criteria/CriterionTypes.h"
#include "Skurls/Rewards/CriteriaSet.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_CriteriaMan = {
    0x6487FD40, 0x82EC, 0x43F3, {0xA7, 0x0C, 0xAC, 0xD8, 0x72, 0xD2, 0x8E, 0xF5}};

HUX_GAME_CLASS_RECORD(CriteriaMan, XServiceClass, Service)

namespace
{
constexpr float kUpdateInterval = 1.0f / 60.0f;

// The index half of the front end's current mission id; -1 without a front-end cache, which
// only unbound criteria match.
int32_t CurrentMissionNumber()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // The mask leaves 0 to 65535, so no cached mission can be mistaken for -1; an id of 0x00020005
    // gives 5.
    return cache != nullptr ? int32_t(cache->MissionXid & 0xFFFFu) : -1;
}
} // namespace

CriteriaMan::CriteriaMan() : PublishedService(GetStaticClass()) {}

CriteriaMan::~CriteriaMan() = default;

CriteriaSet* CriteriaMan::FindSet(const HuxPlatform::Gamer& gamer) const
{
    for (const std::unique_ptr<CriteriaSet>& set : m_Sets)
    {
        if (set->GetGamer() == gamer)
            return set.get();
    }
    return nullptr;
}

CriteriaSet* CriteriaMan::GetSet(uint32_t position) const
{
    return position < m_Sets.size() ? m_Sets[position].get() : nullptr;
}

Criterion* CriteriaMan::FindCriterion(const HuxPlatform::Gamer& gamer, uint32_t index) const
{
    const CriteriaSet* set = FindSet(gamer);
    return set != nullptr ? set->Find(index) : nullptr;
}

int32_t CriteriaMan::AddCriterion(const HuxPlatform::Gamer& gamer, const char* groupName, const char* ownerName,
                                  uint32_t criterionID, const HuxScript::Datum* definition, int32_t missionID)
{
    // An empty gamer equals no set, so each call would add a set nothing could find again.
    if (!gamer.IsValid() || definition == nullptr)
        return -1;
    CriteriaSet* set = FindSet(gamer);
    if (set == nullptr)
    {
        // The vector holds pointers, so its growth moves no set and a pointer from FindSet or
        // GetSet stays good until Clear.
        m_Sets.push_back(std::make_unique<CriteriaSet>(gamer));
        set = m_Sets.back().get();
    }
    if (set->IsPrepared())
        return -1;
    // The gamer's set exists by this point, so a definition whose type cannot be made answers -1
    // but still leaves the set behind.
    const int32_t type = CriterionTypeFromName(definition->GetNameText());
    std::unique_ptr<Criterion> criterion(CreateCriterion(set->GetGamer(), criterionID, type, missionID));
    if (criterion == nullptr)
        return -1;
    return set->Add(std::move(criterion), groupName, ownerName, definition);
}

void CriteriaMan::RemoveCriterion(const HuxPlatform::Gamer& gamer, uint32_t index)
{
    if (CriteriaSet* set = FindSet(gamer))
        set->Remove(index);
}

void CriteriaMan::PrepareGamer(const HuxPlatform::Gamer& gamer)
{
    if (CriteriaSet* set = FindSet(gamer))
        set->Prepare();
}

void CriteriaMan::PostEvent(const HuxPlatform::Gamer& gamer, int32_t eventType, const CriteriaArgList& arguments)
{
    if (CriteriaSet* set = FindSet(gamer))
        set->Post(eventType, arguments);
}

// Serves the window worked out by the previous call, then moves it on. With 25 sets and both
// bounds at 0, the first call serves none and picks 10 to 19; the next calls serve 10 to 19, 20 to
// 24, then 0 to 9. With 10 sets or fewer the start always wraps to 0 and the window covers them
// all. A set added after the window was chosen waits for a later one.
float CriteriaMan::Update(float time)
{
    const int32_t mission = CurrentMissionNumber();
    const uint32_t end = std::min(m_SetRotationEnd, uint32_t(m_Sets.size()));
    for (uint32_t position = m_SetRotationStart; position < end; ++position)
        m_Sets[position]->Update(time, mission);
    const uint32_t count = uint32_t(m_Sets.size());
    m_SetRotationStart += kSetsPerUpdate;
    if (m_SetRotationStart >= count)
        m_SetRotationStart = 0;
    m_SetRotationEnd = std::min(count, m_SetRotationStart + kSetsPerUpdate);
    return kUpdateInterval;
}

void CriteriaMan::RestartUpdatePass()
{
    for (const std::unique_ptr<CriteriaSet>& set : m_Sets)
        set->RestartPass();
}

// True at once when there are no sets. Otherwise Update must keep running between
// RestartUpdatePass and this check, and with more than 10 sets one call cannot reach them all.
bool CriteriaMan::IsUpdatePassDone() const
{
    return std::all_of(m_Sets.begin(), m_Sets.end(),
                       [](const std::unique_ptr<CriteriaSet>& set) { return set->IsPassDone(); });
}

void CriteriaMan::SaveDirty()
{
    for (const std::unique_ptr<CriteriaSet>& set : m_Sets)
        set->SaveDirty();
}

void CriteriaMan::GetStateCells(const HuxPlatform::Gamer& gamer, uint32_t index, CriteriaArg* current,
                                CriteriaArg* target) const
{
    if (const Criterion* criterion = FindCriterion(gamer, index))
        criterion->GetStateCells(current, target);
}

void CriteriaMan::GetProgress(const HuxPlatform::Gamer& gamer, uint32_t index, uint32_t* count,
                              uint32_t* target) const
{
    if (const Criterion* criterion = FindCriterion(gamer, index))
        criterion->GetProgress(count, target);
}

bool CriteriaMan::IsComplete(const HuxPlatform::Gamer& gamer, uint32_t index, bool requireConfirmed) const
{
    const Criterion* criterion = FindCriterion(gamer, index);
    return criterion != nullptr && criterion->IsComplete(requireConfirmed);
}

// Set pointers handed out earlier are dead after this. The bounds go back to 0 with the sets, so
// sets added later start with an empty window.
void CriteriaMan::Clear()
{
    m_Sets.clear();
    m_SetRotationStart = 0;
    m_SetRotationEnd = 0;
}

// Keeps the sets and resets only the window, so the next Update serves none and just works out the
// window after it.
void CriteriaMan::Restart()
{
    m_SetRotationStart = 0;
    m_SetRotationEnd = 0;
}
