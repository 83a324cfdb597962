/*
 * Builds and reads a table of folder names, and works out the prefix that full paths start with.
 * Initialise empties the old state, sizes the id pool and the slot array and, on request, fills in
 * the fixed entries. AddEntry and Resolve both look a section up through FindSection, then scan
 * its entries. A change of the prefix goes through SetRootPrefix, which also publishes it outside
 * the object.
 */
#include "WorldSystem/Resources/WSRM_PathTable.h"

#include <cstring>
#include <new>

#include "WorldSystem/Files/WSRM_RootPrefix.h"

namespace
{
constexpr WSRM_PathTable::FixedEntry kFixedTable[] = {
    {"[ROOT]", "<ROOT>", "root:/uidata/"},
    {"[ROOT]", "<WAD>", ""},
    {"[SYSTEM]", "<SYSTEM>", "system/"},
    {"[DATA]", "<DATA>", "data/"},
    {"[MEGAMAP]", "<MEGAMAP>", "textures/megamaps/"},
    {"[SHADERS]", "<SHADERS>", "shaders/"},
    {"[MATERIAL]", "<MATERIAL>", "materials/"},
    {"[SOUND]", "<SOUND>", "sound/"},
    {"[MENU]", "<MENU>", "menus/"},
    {"[TEXTURE]", "<TEXTURE>", "textures/"},
    {"[MESH]", "<MESH>", "ui_hux/"},
    {"[ANIMATIONS]", "<ANIMATION>", "ui_hux/"},
    {"[FONT]", "<FONT>", "ui_fonts/"},
    {"[LIBRARY]", "<LIBRARY>", "library/"},
    {"[VIDEO]", "<VIDEO>", "root:/uidata/video/"},
    {"[WORLDS]", "<WORLDS>", "worlds/"},
    {"[THEMES]", "<THEMES>", "themes/"},
};
} // namespace

WSRM_PathTable::~WSRM_PathTable() = default;

const WSRM_PathTable::FixedEntry* WSRM_PathTable::GetFixedTable(uint32_t* count)
{
    if (count != nullptr)
        *count = static_cast<uint32_t>(sizeof(kFixedTable) / sizeof(kFixedTable[0]));
    return kFixedTable;
}

bool WSRM_PathTable::Initialise(uint32_t capacity, const char* baseFolder, const char* pathsFileName)
{
    Reset();
    m_baseFolder.Set(baseFolder != nullptr && baseFolder[0] != '\0' ? baseFolder : "./");
    m_baseFolder.NormaliseSeparators();
    if (m_pool.Initialise(capacity, false) == 0)
        return false;
    // Index 0 is never used, so a capacity of 1000 needs 1001 slots for the indices 1 to 1000.
    m_slotCount = capacity + 1;
    m_slots.reset(new (std::nothrow) std::unique_ptr<Section>[m_slotCount]);
    if (!m_slots)
    {
        m_slotCount = 0;
        m_pool.Shutdown();
        return false;
    }
    if (pathsFileName != nullptr)
        BuildDefaultTable();
    return true;
}

void WSRM_PathTable::Reset()
{
    m_slots.reset();
    m_slotCount = 0;
    m_pool.Shutdown();
    m_baseFolder.Clear();
    SetRootPrefix(nullptr);
}

void WSRM_PathTable::BuildDefaultTable()
{
    // AddEntry keeps the first definition, so a second run adds nothing. The 17 entries make 16
    // sections, because <ROOT> and <WAD> share [ROOT].
    for (const FixedEntry& entry : kFixedTable)
        AddEntry(entry.section, entry.tag, entry.folder);

    WSRM_String root;
    // [ROOT] is resolved without m_rootPrefix, which is the very value being computed here.
    Resolve("[ROOT]", "<ROOT>", root);
    WSRM_String prefix(m_baseFolder);
    prefix.Append(root);
    prefix.Replace(".", "");
    prefix.NormaliseSeparators();
    if (prefix.IsEmpty())
        prefix.Set(".");
    SetRootPrefix(prefix.GetBuffer());
}

void WSRM_PathTable::SetRootPrefix(const char* prefix)
{
    m_rootPrefix.Set(prefix);
    // WSRM_Resource strips the published prefix, not this member, when it derives relative paths.
    // Paths set before a change keep what was stripped then.
    WSRM_SetRootPrefix(m_rootPrefix.GetBuffer());
}

WSRM_PathTable::Section* WSRM_PathTable::FindSection(const char* name) const
{
    if (!m_slots || name == nullptr)
        return nullptr;
    WSRM_String query(name);
    query.ToUpper();
    const int32_t hash = query.Hash();
    const uint32_t end = m_pool.GetOptimizedLoopMax() < m_slotCount ? m_pool.GetOptimizedLoopMax() : m_slotCount;
    // Slot 0 is visited too but stays null, since AddEntry refuses index 0.
    for (uint32_t i = 0; i < end; ++i)
    {
        Section* section = m_slots[i].get();
        if (section != nullptr && section->hash == hash && section->name.Equals(query))
            return section;
    }
    return nullptr;
}

bool WSRM_PathTable::AddEntry(const char* section, const char* tag, const char* folder)
{
    Section* found = FindSection(section);
    if (found == nullptr)
    {
        if (!m_slots || section == nullptr)
            return false;
        const uint32_t slot = m_pool.AllocateID();
        if (slot == 0 || slot >= m_slotCount)
        {
            // An index beyond the array goes back to the pool; 0 and kLockedID are not given back.
            if (slot != 0 && slot != XUID::kLockedID)
                m_pool.FreeID(slot);
            return false;
        }
        std::unique_ptr<Section> made(new (std::nothrow) Section());
        if (!made)
        {
            m_pool.FreeID(slot);
            return false;
        }
        made->name.Set(section);
        // Upper-casing must come before hashing: FindSection hashes an upper-cased query, so a
        // hash of the caller's spelling could miss.
        made->name.ToUpper();
        made->hash = made->name.Hash();
        // The raw pointer stays valid after the move, which hands over ownership but leaves the
        // Section where it is.
        found = made.get();
        m_slots[slot] = std::move(made);
    }

    WSRM_String tagText(tag);
    const uint32_t hash = static_cast<uint32_t>(tagText.Hash());
    for (const Entry& entry : found->entries)
        if (entry.hash == hash && entry.tag.Equals(tagText))
            return true; // the first definition of a tag wins
    found->entries.push_back({std::move(tagText), hash, WSRM_String(folder)});
    return true;
}

bool WSRM_PathTable::Resolve(const char* section, const char* tag, WSRM_String& out) const
{
    out.Clear();
    const Section* found = FindSection(section);
    if (found == nullptr)
        return false;
    WSRM_String tagText(tag);
    const uint32_t hash = static_cast<uint32_t>(tagText.Hash());
    for (const Entry& entry : found->entries)
    {
        if (entry.hash != hash || !entry.tag.Equals(tagText))
            continue;
        // FindSection has already ruled out a null section, so strcmp is given text. The
        // comparison is on the caller's spelling: "[root]" finds the same section but takes the
        // other branch.
        if (std::strcmp(section, "[ROOT]") == 0)
        {
            out.Assign(entry.folder);
        }
        else
        {
            // With a prefix of "base/", [SYSTEM] and <SYSTEM> give "base/system/".
            out.Assign(m_rootPrefix);
            out.Append(entry.folder);
        }
        return true;
    }
    return false;
}
