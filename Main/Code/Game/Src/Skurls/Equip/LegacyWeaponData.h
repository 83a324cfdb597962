// LegacyWeaponData: the built-in table of legacy weapon records, by legacy weapon number 0..42,
// which tells the creature's weapon-use states how the creature holds, aims and fires each
// weapon. It has no data file: Initialise writes the values. The round's legacy set-up takes it
// through Get, hangs it under the task tree's root and initialises it every round; while it
// exists it is published. The table is
// constant during a round and not part of snapshots.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_LegacyWeaponData;

// One record: 92 words, of which the weapon states read seven.
struct LegacyWeaponEntry
{
    static constexpr uint32_t kWordCount = 92;
    static constexpr uint32_t kFireType = 12;
    static constexpr uint32_t kSubtype = 13;
    static constexpr uint32_t kMethod = 14;
    static constexpr uint32_t kCount = 15;
    static constexpr uint32_t kValue = 16;
    static constexpr uint32_t kHeldSelector = 24;  // low 16 bits, fire type 2
    static constexpr uint32_t kAimedSelector = 25; // fire type 1

    int32_t words[kWordCount];

    // 0 none, 1..4.
    uint32_t GetFireType() const { return uint32_t(words[kFireType]); }
    uint32_t GetSubtype() const { return uint32_t(words[kSubtype]); }
    uint32_t GetMethod() const { return uint32_t(words[kMethod]); }
    int32_t GetCount() const { return words[kCount]; }
    int32_t GetValue() const { return words[kValue]; }
    uint16_t GetHeldSelector() const { return uint16_t(uint32_t(words[kHeldSelector]) & 0xFFFFu); }
    uint32_t GetAimedSelector() const { return uint32_t(words[kAimedSelector]); }
};

class LegacyWeaponData : public BaseEntity, public PublishedInstance<LegacyWeaponData>
{
public:
    static constexpr int32_t kEntryCount = 43;

    // Zero the whole table, then write the records.
    void Initialise() override;
    // The published table, made by class id on first use when none exists (all records zero
    // until Initialise). Null only when the class is not registered.
    static LegacyWeaponData* Get();
    // The task tree now holds the table: the reference Get kept for it goes, so the table ends
    // with the tree that holds it.
    static void HandOverToTree();
    // The record of a legacy weapon number; null outside 0..42.
    const LegacyWeaponEntry* GetEntry(int32_t number) const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit LegacyWeaponData(HuxClass* record = GetStaticClass());
    ~LegacyWeaponData() override = default;

private:
    LegacyWeaponEntry m_entries[kEntryCount];
};
