/*
 * Judges one gamer's locks from a table the constructor fills: definition blocks name the entries,
 * the save data gives their states. An entry with criteria opens once they are all open, judged
 * recursively on demand; one without them opens by a direct unlock. Queries use LookUp, which
 * leaves the table's size alone, while the unlocks and MarkSeen use Address, which can grow it and
 * so end references into it.
 */
#include "Skurls/Rewards/Progress/ProgressTrackerImpl.h"

#include <strings.h>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"

using HuxScript::Datum;

namespace ProgressTracking
{
namespace
{
// The stored states: locked, unlocked, unlocked and seen.
constexpr uint32_t kStored_Locked = 1;
constexpr uint32_t kStored_Unlocked = 2;
constexpr uint32_t kStored_Seen = 3;

// Block names match in any letter case, unlike lock names.
bool NameIs(const Datum* datum, const char* name)
{
    return strcasecmp(datum->GetNameText(), name) == 0;
}
} // namespace

ProgressTrackerImpl::ProgressTrackerImpl(const HuxPlatform::Gamer& gamer) : m_Gamer(gamer)
{
    m_Entries.resize(3);
    m_Entries[kLock_Invalid].m_Name = "INVALID";
    m_Entries[kLock_NoLock].m_Name = "NO_LOCK";
    m_Entries[kLock_NeverUnlocked].m_Name = "NEVER_UNLOCKED";
    m_Entries[kLock_NoLock].m_bUnlocked = true;
    LoadDefinitions();
}

void ProgressTrackerImpl::LoadDefinitions()
{
    ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    // Without the catalogue the tracker knows just the three special locks.
    if (groups == nullptr)
        return;
    if (!groups->HasControllers())
        groups->CreateControllers();
    const uint32_t count = groups->GetEntryCount(kProgressLockGroup);
    for (uint32_t i = 0; i < count; ++i)
        if (const Datum* definition = groups->GetEntryDatum(kProgressLockGroup, i))
            ReadDefinitionBlock(definition);
}

void ProgressTrackerImpl::ReadDefinitionBlock(const Datum* definition)
{
    // Last to first, so names new to the module receive their ids in that order.
    for (uint32_t i = definition->GetChildCount(); i-- > 0;)
    {
        const Datum* block = definition->GetChild(i);
        if (NameIs(block, "Objective"))
            ReadObjective(block);
        else if (NameIs(block, "Quest"))
            ReadQuest(block);
    }
}

bool ProgressTrackerImpl::ReadNamedEntry(const Datum* block, uint32_t* id)
{
    XString name;
    if (FAILED(HuxScript::ToString(block, "+Name", &name)))
        return false;
    *id = Address(GetLockId(name));
    // Taken after Address, since a resize would leave the reference dangling.
    Entry& entry = m_Entries[*id];
    entry.m_Name = name;
    // 0 matches no stored state, so if the call writes nothing the lock reads as closed and
    // unseen.
    uint32_t state = 0;
    SaveData::GetProgressLock(m_Gamer, name, &state);
    entry.m_bUnlocked = state == kStored_Unlocked || state == kStored_Seen;
    entry.m_bSeen = state == kStored_Seen;
    return true;
}

void ProgressTrackerImpl::ReadObjective(const Datum* block)
{
    uint32_t id = 0;
    ReadNamedEntry(block, &id);
}

void ProgressTrackerImpl::ReadQuest(const Datum* block)
{
    uint32_t id = 0;
    if (!ReadNamedEntry(block, &id))
        return;
    m_Entries[id].m_bIsQuest = true;
    for (uint32_t i = 0; i < block->GetChildCount(); ++i)
    {
        const Datum* criteria = block->GetChild(i);
        if (!NameIs(criteria, "Criteria"))
            continue;
        // Last to first: the list holds the criteria in the reverse of the file's order.
        for (uint32_t c = criteria->GetChildCount(); c-- > 0;)
        {
            // Taken before the entry is addressed again: a new name can grow the table.
            const uint32_t criterion = GetLockId(XString(criteria->GetChild(c)->GetValueText()));
            // The id may lie past the table until its own definition is read; until then LookUp
            // turns it into entry 0.
            m_Entries[id].m_Criteria.push_back(criterion);
        }
        break;
    }
}

uint32_t ProgressTrackerImpl::Address(uint32_t id)
{
    if (id >= m_Entries.size())
        m_Entries.resize(size_t(id) + 1);
    return id;
}

// Walks the reversed list from its back, thus in the file's order, and stops at the first closed
// criterion: A, B, C in the file is held as C, B, A and judged A, B, C. An open result is kept in
// m_bUnlocked, so later calls skip the walk.
bool ProgressTrackerImpl::IsEntryUnlocked(uint32_t index)
{
    Entry& entry = m_Entries[index];
    if (entry.m_bUnlocked)
        return true;
    // A quest met again while it is judged is part of a cycle: it cannot open itself.
    if (entry.m_Criteria.empty() || entry.m_bVisiting)
        return false;
    entry.m_bVisiting = true;
    bool open = true;
    for (size_t c = m_Entries[index].m_Criteria.size(); open && c-- > 0;)
        open = IsEntryUnlocked(LookUp(m_Entries[index].m_Criteria[c]));
    m_Entries[index].m_bVisiting = false;
    if (open)
        m_Entries[index].m_bUnlocked = true;
    return open;
}

void ProgressTrackerImpl::StoreEntryState(uint32_t index)
{
    const bool open = IsEntryUnlocked(index);
    const Entry& entry = m_Entries[index];
    // An entry no definition named has no name to store under: a save entry of the empty name
    // would be shared by every such id and read back by none, so it stays in memory.
    if (entry.m_Name.IsEmpty())
        return;
    uint32_t state = kStored_Locked;
    // An open objective is stored as 3 at once, an open quest as 2 until it is seen, so
    // IsNewlyUnlocked still reports it after a reload.
    if (open)
        state = !entry.m_bIsQuest || entry.m_bSeen ? kStored_Seen : kStored_Unlocked;
    SaveData::SetProgressLock(m_Gamer, entry.m_Name, state);
}

bool ProgressTrackerImpl::IsUnlocked(const uint32_t& id)
{
    return IsEntryUnlocked(LookUp(id));
}

bool ProgressTrackerImpl::IsNewlyUnlocked(const uint32_t& id)
{
    const uint32_t index = LookUp(id);
    if (!m_Entries[index].m_bIsQuest || m_Entries[index].m_bSeen)
        return false;
    return IsEntryUnlocked(index);
}

void ProgressTrackerImpl::MarkSeen(const uint32_t& id)
{
    const uint32_t index = Address(id);
    // Tests the flag without judging criteria: a quest must already have been found open, by an
    // earlier query or in the save.
    if (!m_Entries[index].m_bUnlocked)
        return;
    m_Entries[index].m_bSeen = true;
    StoreEntryState(index);
}

void ProgressTrackerImpl::Unlock(const uint32_t& id)
{
    const uint32_t index = Address(id);
    // An entry with criteria opens through them, not by a direct unlock.
    if (!m_Entries[index].m_Criteria.empty())
        return;
    m_Entries[index].m_bUnlocked = true;
    StoreEntryState(index);
}

void ProgressTrackerImpl::UnlockWithCriteria(const uint32_t& id)
{
    UnlockWithCriteriaAt(id);
}

// Opens the objectives beneath an entry, depth first. A quest gets no flag of its own here; that
// is left to the next IsEntryUnlocked, which judges its criteria.
void ProgressTrackerImpl::UnlockWithCriteriaAt(uint32_t id)
{
    const uint32_t index = Address(id);
    if (m_Entries[index].m_bUnlocked || m_Entries[index].m_bVisiting)
        return;
    if (m_Entries[index].m_Criteria.empty())
    {
        m_Entries[index].m_bUnlocked = true;
        StoreEntryState(index);
        return;
    }
    // By id at every step: the walk may grow the table under it.
    m_Entries[index].m_bVisiting = true;
    for (size_t c = m_Entries[index].m_Criteria.size(); c-- > 0;)
        UnlockWithCriteriaAt(m_Entries[index].m_Criteria[c]);
    m_Entries[index].m_bVisiting = false;
}

void ProgressTrackerImpl::ResetAll()
{
    const auto kept = [](size_t i) { return i == kLock_NoLock || i == kLock_NeverUnlocked; };
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (!kept(i))
        {
            m_Entries[i].m_bSeen = false;
            m_Entries[i].m_bUnlocked = false;
        }
    // A second pass, because storing judges quests by their criteria: in a single pass a quest
    // could be judged open by a criterion not yet reset, and keep that result. A quest whose sole
    // criterion is NO_LOCK opens again here and is stored as 2.
    for (size_t i = m_Entries.size(); i-- > 0;)
        if (!kept(i))
            StoreEntryState(uint32_t(i));
}
} // namespace ProgressTracking
