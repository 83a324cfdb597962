/*
 * Maps event folders to the bank files that hold them, and sound names to event paths. One
 * process-wide table is filled on first use: the fixed rows come first, then two rows for each
 * named voice pack the registered source returns. Changing the source empties the table, so the
 * next lookup builds it again. One mutex covers building, searching and changing the source.
 */
#include "ui/Flow/cIP2_SoundBankTable.h"
#include "XBase/HuxNameHash.h"

#include <cstring>
#include <mutex>

namespace
{
// The fixed rows: an event folder and its comma-separated bank files. Where our bank files
// differ from the names these folders are known by, the rows name ours: the front end, the HUD,
// the weapons, the vehicles, the fanfares, the results and the front-end speech have one bank
// per group, the front-end music lives in the music bank and the china theme's tracks in the
// music and ambience banks. Themes we do not ship keep the names their banks would have.
struct FixedRow
{
    // Matched exactly, case and trailing slash included, which is why a folder can appear both
    // with and without the slash.
    const char* folder;
    const char* banks;
};
const FixedRow kFixedRows[] = {
    {"Skurls/HUD", "Skurls/HUD.bank"},
    {"Skurls/Frontend", "Skurls/Frontend.bank"},
    {"Skurls/Frontend/UI", "Skurls/Frontend.bank"},
    {"Skurls/Weapons", "Skurls/Weapons.bank"},
    {"Skurls/Vehicles", "Skurls/Vehicles.bank"},
    {"Skurls/FanFares", "Skurls/FanFares.bank"},
    {"Skurls/Frontend_Speech", "Skurls/Frontend_Speech.bank"},
    {"Skurls/RoundResults", "Skurls/RoundResults.bank"},
    {"Skurls/RoundResults/UI_Ranking", "Skurls/RoundResults.bank"},
    {"Skurls/Frontend_Music", "Skurls/Music.bank"},
    {"Skurls/Frontend_Music/", "Skurls/Music.bank"},
    {"Skurls/Themes/SuddenDeath", "Skurls/Themes/SuddenDeath.bank"},
    {"china", "Skurls/Ambience.bank,Skurls/Music.bank"},
    {"Skurls/Themes/China", "Skurls/Ambience.bank,Skurls/Music.bank"},
    {"england", "Amb_England.bank,Mus_England.bank"},
    {"Skurls/Themes/England", "Amb_England.bank,Mus_England.bank"},
    {"jungle", "Amb_Jungle.bank,Mus_Jungle.bank"},
    {"Skurls/Themes/Jungle", "Amb_Jungle.bank,Mus_Jungle.bank"},
    {"mexico", "Amb_Mexico.bank,Mus_Mexico.bank"},
    {"Skurls/Themes/Mexico", "Amb_Mexico.bank,Mus_Mexico.bank"},
    {"russia", "Amb_Russia.bank,Mus_Russia.bank"},
    {"Skurls/Themes/Russia", "Amb_Russia.bank,Mus_Russia.bank"},
    {"usa", "Amb_Manhattan.bank,Mus_Manhattan.bank"},
    {"Skurls/Themes/Manhattan", "Amb_Manhattan.bank,Mus_Manhattan.bank"},
    {"france", "Amb_Carentan.bank,Mus_Carentan.bank"},
    {"Skurls/Themes/Carentan", "Amb_Carentan.bank,Mus_Carentan.bank"},
    {"fort", "Amb_Forts.bank,Mus_Forts.bank"},
    {"Skurls/Themes/Forts", "Amb_Forts.bank,Mus_Forts.bank"},
    {"hell", "Amb_Hell.bank,Mus_Hell.bank"},
    {"Skurls/Themes/Hell", "Amb_Hell.bank,Mus_Hell.bank"},
    {"space", "Amb_Space.bank,Mus_Space.bank"},
    {"Skurls/Themes/Space", "Amb_Space.bank,Mus_Space.bank"},
};
// Adding or removing a fixed row means changing this count too.
static_assert(sizeof(kFixedRows) / sizeof(kFixedRows[0]) == 32, "the fixed rows");

// The lock guards both the rows and the source; empty rows mean the table has yet to be built.
struct Table
{
    std::mutex lock;
    std::vector<cIP2_SoundBankTable::Row> rows;
    cIP2_SoundBankTable::VoicePackSource source = nullptr;
};

Table& TheTable()
{
    // Constructed on the first call, so it is ready even for callers that run during static
    // initialisation.
    static Table table;
    return table;
}

void AddRow(std::vector<cIP2_SoundBankTable::Row>& rows, const std::string& folder, const std::string& banks)
{
    cIP2_SoundBankTable::Row row;
    row.folder = folder;
    row.hash = cIP2_SoundBankTable::Hash(folder.c_str());
    // Empty pieces between commas are skipped.
    size_t start = 0;
    // For "Skurls/Ambience.bank,Skurls/Music.bank" the comma is at 20, so the first piece is
    // characters 0 to 19 and the next search starts at 21. A trailing comma leaves start equal to
    // the size, which adds nothing and ends the loop.
    while (start <= banks.size())
    {
        const size_t comma = banks.find(',', start);
        const size_t end = comma == std::string::npos ? banks.size() : comma;
        if (end > start)
            row.banks.push_back(banks.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    rows.push_back(std::move(row));
}

// Two pack names keep the spelling their bank files have always had.
std::string SpeechBankName(const std::string& pack)
{
    if (pack == "ChineseFemale")
        return "Chinese_Female";
    if (pack == "ChineseMale")
        return "Chinese_Male";
    return pack;
}

// The caller must already hold the table's lock; std::mutex is not recursive, so this must not
// call Build or FindSoundBanks.
void BuildLocked(Table& table)
{
    if (!table.rows.empty())
        return;
    for (const FixedRow& row : kFixedRows)
        AddRow(table.rows, row.folder, row.banks);
    // Without a source the table holds the fixed rows alone, until SetVoicePackSource empties it
    // for a rebuild.
    if (table.source == nullptr)
        return;
    // The source runs with the lock held, so it must not call back into this table.
    for (const std::string& pack : table.source())
    {
        if (pack.empty())
            continue;
        // Only the bank name takes the special spelling; the folder keeps the pack's own.
        // ChineseMale gives folder "Skurls/Speech/ChineseMale/Radio" and bank
        // "Speech_Chinese_Male_Radio.bank".
        const std::string bank = "Speech_" + SpeechBankName(pack);
        AddRow(table.rows, "Skurls/Speech/" + pack + "/Clean", bank + ".bank");
        AddRow(table.rows, "Skurls/Speech/" + pack + "/Radio", bank + "_Radio.bank");
    }
}
} // namespace

uint64_t cIP2_SoundBankTable::Hash(const char* text)
{
    return HuxNameHash64(text);
}

void cIP2_SoundBankTable::SetVoicePackSource(VoicePackSource source)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    table.source = source;
    // Rows made from the old source must go, because BuildLocked does nothing while any row
    // exists.
    table.rows.clear();
}

void cIP2_SoundBankTable::Build()
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    BuildLocked(table);
}

const std::vector<cIP2_SoundBankTable::Row>& cIP2_SoundBankTable::GetRows()
{
    Build();
    // The reference is used after the lock is released, so a caller must not keep it across a
    // SetVoicePackSource call, which clears the rows.
    return TheTable().rows;
}

HRESULT cIP2_SoundBankTable::FindSoundBanks(const char* folder, std::vector<XString>& banks)
{
    if (folder == nullptr || folder[0] == '\0')
        return E_FAIL;
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.lock);
    BuildLocked(table);
    const uint64_t hash = Hash(folder);
    // The hash rejects most rows cheaply and the string comparison rules out collisions. Banks are
    // appended without removing duplicates, and an unknown folder still answers S_OK with nothing
    // added.
    for (const Row& row : table.rows)
        if (row.hash == hash && row.folder == folder)
            for (const std::string& bank : row.banks)
                banks.emplace_back(bank.c_str());
    return S_OK;
}

HRESULT cIP2_SoundBankTable::FormatEventPath(const char* name, XString& path)
{
    const char* text = name != nullptr ? name : "";
    constexpr const char kRoot[] = "Skurls/";
    // The root is dropped once, if present: "Skurls/HUD/Click" and "HUD/Click" both become
    // "event:/HUD/Click". A null name gives just "event:/". The minus one leaves out the
    // terminator, so seven characters are compared.
    if (std::strncmp(text, kRoot, sizeof(kRoot) - 1) == 0)
        text += sizeof(kRoot) - 1;
    path = XString("event:/") + text;
    return S_OK;
}

void cIP2_SoundBankTable::SoundGroupBanks(const char* group, std::vector<XString>& banks)
{
    // The list may already hold entries, so growth rather than emptiness shows whether the table
    // knew the group.
    const size_t before = banks.size();
    if (FAILED(FindSoundBanks(group, banks)))
        return;
    // A group that yields no banks falls back to a file of its own name: "Foo" gives "Foo.bank". A
    // null or empty group has already returned with the list unchanged.
    if (banks.size() == before)
        banks.push_back(XString(group) + ".bank");
}
