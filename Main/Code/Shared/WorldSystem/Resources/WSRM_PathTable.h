// WSRM_PathTable: the world resource system's fixed table of folders, in named sections of
// tag -> folder entries ("[SYSTEM]" / "<SYSTEM>" -> "system/"), and the root prefix that every
// full resource path begins with. Owned by WSRM_System, built at its start-up and only read
// afterwards. Section names are matched without case, tags exactly; the first definition of a
// tag wins. The prefix is published process-wide each time it changes, for the file stream.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "WorldSystem/Files/WSRM_String.h"
#include "XBase/XUID.h"

class WSRM_PathTable
{
public:
    static constexpr uint32_t kDefaultCapacity = 1000;

    // One entry of the fixed table; the UI's path system builds its roots from the same table.
    struct FixedEntry
    {
        const char* section;
        const char* tag;
        const char* folder;
    };
    // The 17 fixed entries in the order they are added; count receives their number.
    static const FixedEntry* GetFixedTable(uint32_t* count);

    WSRM_PathTable() = default;
    ~WSRM_PathTable();
    WSRM_PathTable(const WSRM_PathTable&) = delete;
    WSRM_PathTable& operator=(const WSRM_PathTable&) = delete;

    // Drops any previous table; the base folder is the given one (or "./") with separators
    // normalised; room for capacity sections. A non-null paths file name builds the fixed table
    // (the file itself is never read). False only without memory.
    bool Initialise(uint32_t capacity, const char* baseFolder, const char* pathsFileName);
    // Empties everything: sections, id pool, base folder and root prefix.
    void Reset();
    // Adds the 17 fixed entries, then computes the root prefix from the base folder and
    // "[ROOT]"/"<ROOT>".
    void BuildDefaultTable();
    // Adds tag -> folder to the section (made when missing); nothing when the section already
    // has the tag. False when no section could be made.
    bool AddEntry(const char* section, const char* tag, const char* folder);
    // out := the tag's folder, behind the root prefix unless the section is exactly "[ROOT]";
    // false (out empty) when the section or the tag is missing.
    bool Resolve(const char* section, const char* tag, WSRM_String& out) const;

    const WSRM_String& GetBaseFolder() const { return m_baseFolder; }
    const WSRM_String& GetRootPrefix() const { return m_rootPrefix; }
    // Replaces the prefix (null or "" empties it).
    void SetRootPrefix(const char* prefix);

private:
    struct Entry
    {
        WSRM_String tag;
        uint32_t hash;
        WSRM_String folder;
    };
    struct Section
    {
        WSRM_String name; // upper-cased
        int32_t hash;
        std::vector<Entry> entries;
    };

    // Upper-cased query, hash, then exact text; null when missing.
    Section* FindSection(const char* name) const;

    XUID m_pool;
    std::unique_ptr<std::unique_ptr<Section>[]> m_slots;
    uint32_t m_slotCount = 0;
    WSRM_String m_baseFolder;
    WSRM_String m_rootPrefix;
};
