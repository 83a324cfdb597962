/*
 * Loads the forts this platform shows into a fixed array and hands them out as XIDs. Load has to
 * run first: it fills the forts and the extra types that the lookups read. XIDs carry the array
 * position + 1, leaving 0 to mean nothing, and the lookups take the 1 off again. The list
 * functions write such XIDs into a store for the user interface.
 */
#include "Skurls/Catalogue/FortsMan.h"

#include <cstdio>

#include "HuxScript/Datum.h"
#include "Skurls/Catalogue/CosmeticCatalogue.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XServiceClass.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

const CLSID CLSID_FortsMan = {0xF447AEA5, 0x0C3F, 0x42F9, {0x9B, 0x8B, 0x96, 0x39, 0x6B, 0xB3, 0x5B, 0xC3}};

HUX_GAME_CLASS_RECORD(FortsMan, XServiceClass, Service)

namespace
{
constexpr const char* kFortsPath = "scripts:/Scripts/Forts.txt";
constexpr const char* kExtraKeys[FortsMan::kExtraTypeCount] = {
    "FE.FortExtraType.None",   "FE.FortExtraType.Vehicle",     "FE.FortExtraType.SentryGun",
    "FE.FortExtraType.Magnet", "FE.FortExtraType.HealthCrate", "FE.FortExtraType.ALL"};
// The list shows extras 0 to 4; "all" is never offered.
constexpr int32_t kListedExtras = 5;

// Empties a store holding less than the rows to come and gives it room for exactly that many.
void MakeRoom(cNDS_ID_Store& list, int32_t rows)
{
    if (list.GetCapacity() > rows)
        return;
    list.Clear();
    if (rows > 0)
        list.Allocate(rows);
}

void Append(cNDS_ID_Store& list, const XID& id)
{
    // The row count is the next free slot. A full store, or one without an array, drops the id
    // silently, so room has to be made beforehand.
    const int32_t count = list.GetRowCount();
    if (count >= list.GetCapacity() || list.GetIDArray() == nullptr)
        return;
    list.GetIDArray()[count] = id.GetFull();
    list.SetCount(count + 1);
}
} // namespace

FortsMan::FortsMan() : PublishedService(GetStaticClass()) {}

void FortsMan::SetExtras()
{
    for (uint32_t type = 0; type < kExtraTypeCount; ++type)
        m_extras[type] = {XID(g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE, static_cast<uint16_t>(type + 1)), type};
}

void FortsMan::Load()
{
    if (m_loaded)
        return;
    const HuxPtr<HuxScript::Datum> file = HuxScript::Datum::Load(kFortsPath);
    Load(file.Get());
}

void FortsMan::Load(const HuxScript::Datum* file)
{
    if (m_loaded)
        return;
    // Done before the file is looked at, so the extra types exist even when there is no fort file.
    SetExtras();
    // Sections are numbered from "Fort1" without gaps: the first missing number ends the loop, and
    // later ones are not seen.
    for (uint32_t number = 1; file != nullptr && number <= kMaxForts; ++number)
    {
        // Fits the longest case: 4 letters, 10 digits and the terminator make 15.
        char name[16];
        std::snprintf(name, sizeof name, "Fort%u", number);
        const HuxScript::Datum* section = file->FindNext(name, nullptr);
        if (section == nullptr)
            break;
        // A fort without a list is the file's way of leaving it out, not a fault of the file.
        if (!IsPlatformKeyShown(section, "?Platforms"))
            continue;
        // Skipped forts take no slot, so index and number can differ: if "Fort2" is left out,
        // "Fort3" gets index 1 and XID index 2.
        m_forts[m_fortCount].Read(m_fortCount, name, section);
        ++m_fortCount;
    }
    // Set even when the file was missing, so a later Load does not try again.
    m_loaded = true;
}

uint32_t FortsMan::FindFortByName(const char* name) const
{
    return FindFort(FortData::HashName(name), name);
}

uint32_t FortsMan::FindFort(uint32_t hash, const char* name) const
{
    for (uint32_t index = 0; name != nullptr && index < m_fortCount; ++index)
        if (m_forts[index].GetNameHash() == hash && m_forts[index].GetName() == name)
            return index;
    return kNotFound;
}

XID FortsMan::FortXid(uint32_t index)
{
    return XID(g_XIDTypeNumbers.GAME_FORT_DATA, static_cast<uint16_t>(index + 1));
}

const FortData* FortsMan::GetFortByXid(const XID& id) const
{
    if (id.GetType() != g_XIDTypeNumbers.GAME_FORT_DATA || id.GetIndex() == 0)
        return nullptr;
    return GetFort(id.GetIndex() - 1u);
}

const FortsMan::ExtraType* FortsMan::GetFortExtraByXid(const XID& id) const
{
    // m_extras is filled only by Load, hence the m_loaded test.
    if (!m_loaded || id.GetType() != g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE || id.GetIndex() == 0 ||
        id.GetIndex() > kExtraTypeCount)
        return nullptr;
    return &m_extras[id.GetIndex() - 1u];
}

int32_t FortsMan::FillFortList(cNDS_ID_Store& list) const
{
    MakeRoom(list, static_cast<int32_t>(m_fortCount));
    for (uint32_t index = 0; index < m_fortCount; ++index)
        Append(list, FortXid(index));
    return list.GetRowCount();
}

int32_t FortsMan::FillExtraTypeList(cNDS_ID_Store& list) const
{
    MakeRoom(list, kListedExtras);
    for (int32_t type = 0; type < kListedExtras; ++type)
        Append(list, XID(g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE, static_cast<uint16_t>(type + 1)));
    return list.GetRowCount();
}

const char* FortsMan::GetFortExtraTypeTextID(uint32_t type)
{
    // Type 0 and any type past the end both give the "None" key.
    return type >= 1 && type < kExtraTypeCount ? kExtraKeys[type] : kExtraKeys[0];
}
