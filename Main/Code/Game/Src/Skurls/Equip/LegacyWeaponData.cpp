/*
 * Builds the fixed weapon records in memory and hands out one shared copy. Get returns the
 * published table or creates one, and Made keeps a reference so that it lives until HandOverToTree
 * drops it. The records read as zero until Initialise has filled them row by row from kRows.
 * GetEntry gives pointers into the object itself, so they last no longer than the table.
 */
#include "Skurls/Equip/LegacyWeaponData.h"

#include <cstring>

#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LegacyWeaponData = {
    0xFCC00D9F, 0x902E, 0x4A7A, {0x8E, 0xE4, 0xD0, 0xB7, 0x53, 0xD5, 0x3A, 0x53}};

HUX_GAME_CLASS_RECORD(LegacyWeaponData, XEntityClass, BaseEntity)

namespace
{
// The words the weapon states read, by record; the records not listed stay zero.
struct Row
{
    int32_t number;
    int32_t fireType, subtype, method, count, value, heldSelector, aimedSelector;
};
// Row 14 must stay ahead of 15 and 26, since their copies are taken from its finished record. Each
// number indexes m_entries directly with no check, so it must lie in 0 to 42.
constexpr Row kRows[] = {
    {1, 1, 3, 2, 3, 0, 0, 29},   {2, 1, 12, 2, 3, 0, 0, 44},  {4, 1, 2, 2, 3, 0, 0, 20},
    {5, 1, 2, 2, 3, 0, 0, 37},   {6, 1, 2, 2, 0, 0, 0, 49},   {7, 1, 5, 1, 1, 500, 0, 2},
    {9, 1, 1, 1, 10, 0, 0, 5},   {10, 4, 1, 30, 0, 0, 0, 0},  {11, 4, 4, 0, 0, 0, 0, 0},
    {12, 2, 2, 3, 5, 0, 42, 21}, {13, 2, 1, 0, 0, 0, 0, 0},   {14, 2, 2, 3, 5, 0, 43, 21},
    {15, 2, 2, 3, 5, 0, 43, 21}, {16, 3, 0, 0, 0, 0, 0, 0},   {17, 3, 0, 40, 0, 0, 0, 100},
    {18, 4, 5, 15, 0, 0, 0, 0},  {19, 3, 0, 0, 0, 0, 0, 0},   {20, 4, 2, 30, 0, 0, 0, 0},
    {21, 4, 3, 0, 0, 0, 0, 0},   {22, 4, 6, 0, 0, 0, 0, 0},   {23, 3, 0, 0, 0, 0, 0, 0},
    {24, 1, 2, 2, 0, 0, 0, 50},  {26, 2, 2, 3, 5, 0, 46, 21}, {27, 3, 0, 0, 0, 0, 100, 100},
    {28, 2, 1, 0, 0, 0, 0, 0},   {32, 4, 7, 50, 0, 0, 0, 0},  {33, 2, 1, 0, 0, 0, 0, 0},
    {34, 2, 1, 0, 0, 0, 0, 0},   {35, 1, 2, 2, 0, 0, 0, 20},  {36, 3, 0, 0, 0, 0, 0, 0},
    {37, 2, 2, 3, 5, 0, 43, 0},  {38, 2, 2, 3, 5, 0, 43, 0},  {39, 3, 0, 0, 0, 0, 0, 0},
    {40, 1, 1, 1, 0, 0, 0, 0},   {41, 1, 5, 1, 0, 0, 0, 0},
};
// The records that start as a copy of the first 90 words of record 14.
constexpr int32_t kCopiesOf14[] = {15, 26};
// Words 90 and 91 are left out and stay zero in the copies.
constexpr uint32_t kCopiedWords = 90;

void WriteRow(LegacyWeaponEntry& entry, const Row& row)
{
    entry.words[LegacyWeaponEntry::kFireType] = row.fireType;
    entry.words[LegacyWeaponEntry::kSubtype] = row.subtype;
    entry.words[LegacyWeaponEntry::kMethod] = row.method;
    entry.words[LegacyWeaponEntry::kCount] = row.count;
    entry.words[LegacyWeaponEntry::kValue] = row.value;
    entry.words[LegacyWeaponEntry::kHeldSelector] = row.heldSelector;
    entry.words[LegacyWeaponEntry::kAimedSelector] = row.aimedSelector;
}
} // namespace

IXUnknown* LegacyWeaponData::Create()
{
    return static_cast<IXSerializable*>(new LegacyWeaponData);
}

LegacyWeaponData::LegacyWeaponData(HuxClass* record)
    : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(m_entries, 0, sizeof(m_entries));
}

namespace
{
// The table Get made, held until a task tree takes it.
HuxPtr<TaskObject>& Made()
{
    static HuxPtr<TaskObject> made;
    return made;
}
} // namespace

LegacyWeaponData* LegacyWeaponData::Get()
{
    if (LegacyWeaponData* published = GetInstance())
        return published;
    Made() = CreateTaskOfKind(CLSID_LegacyWeaponData, GetStaticClass(), "legacy weapon data", "table");
    return GetInstance();
}

void LegacyWeaponData::HandOverToTree()
{
    // The tree must hold its own reference first; otherwise this drops the last one and the table
    // ends here.
    Made().Reset();
}

void LegacyWeaponData::Initialise()
{
    // Zero first, so a second Initialise gives the same table.
    std::memset(m_entries, 0, sizeof(m_entries));
    for (const Row& row : kRows)
    {
        for (int32_t copy : kCopiesOf14)
        {
            if (row.number == copy)
                std::memcpy(m_entries[copy].words, m_entries[14].words, kCopiedWords * sizeof(int32_t));
        }
        // Comes after the copy so that the row's own words win: record 26 takes held selector 43
        // from record 14 and ends with 46.
        WriteRow(m_entries[row.number], row);
    }
    BaseEntity::Initialise();
}

const LegacyWeaponEntry* LegacyWeaponData::GetEntry(int32_t number) const
{
    // A number in range that has no row, such as 3, gives a zeroed record with fire type 0, not
    // null.
    return number >= 0 && number < kEntryCount ? &m_entries[number] : nullptr;
}
