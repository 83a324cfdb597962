// ProgressTrackerImpl: the real tracker of one gamer, built from the lock definitions of the
// content catalogue and the states stored in that gamer's save data. The entry table is indexed
// by lock id; every change of an objective is stored in the save data at once. Definitions are
// trusted content but packs add to them, so the evaluation of a quest's criteria guards itself
// against a cycle: an entry met again while it is being judged reads locked.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Rewards/Progress/ProgressTracker.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

namespace ProgressTracking
{
class ProgressTrackerImpl : public ProgressTracker
{
public:
    struct Entry
    {
        XString m_Name;
        bool m_bIsQuest = false;
        std::vector<uint32_t> m_Criteria;
        bool m_bSeen = false;
        bool m_bUnlocked = false;
        // Set while the entry is being judged, so a cycle of quests ends.
        bool m_bVisiting = false;
    };

    explicit ProgressTrackerImpl(const HuxPlatform::Gamer& gamer);

    bool IsUnlocked(const uint32_t& id) override;
    void MarkSeen(const uint32_t& id) override;
    bool IsNewlyUnlocked(const uint32_t& id) override;
    void Unlock(const uint32_t& id) override;
    void UnlockWithCriteria(const uint32_t& id) override;
    void ResetAll() override;

    uint32_t GetEntryCount() const { return uint32_t(m_Entries.size()); }

protected:
    ~ProgressTrackerImpl() override = default;

private:
    void LoadDefinitions();
    void ReadDefinitionBlock(const HuxScript::Datum* definition);
    // The entry the block names, named and its flags taken from its stored state; false when
    // the block has no readable "+Name".
    bool ReadNamedEntry(const HuxScript::Datum* block, uint32_t* id);
    void ReadObjective(const HuxScript::Datum* block);
    void ReadQuest(const HuxScript::Datum* block);
    // Entry id, or entry 0 for an id past the table.
    uint32_t LookUp(uint32_t id) const { return id < m_Entries.size() ? id : 0; }
    // Grows the table to hold the id.
    uint32_t Address(uint32_t id);
    bool IsEntryUnlocked(uint32_t index);
    void UnlockWithCriteriaAt(uint32_t id);
    void StoreEntryState(uint32_t index);

    HuxPlatform::Gamer m_Gamer;
    std::vector<Entry> m_Entries;
};
} // namespace ProgressTracking
