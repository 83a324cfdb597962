/*
 * Loads a wad's directory into groups and nodes, then answers lookups by path or page id and
 * serves reads from the file. Open checks the size, the header and the build stamp, walks the
 * groups and their entries, and links pages last; damage on the way closes the archive again. One
 * position travels by reference through the directory readers, each of which leaves it at the next
 * record. The node list owns the nodes, while the entry list, page map and groups hold plain
 * pointers to them.
 */
#include "XWad/WadArchive.h"

#include "XBase/XDefaultStorage.h"
#include "XBase/XStreamReadAt.h"
#include "XWad/XWadBuildStamp.h"
#include "XWad/XWadModule.h"
#include "XWad/XWadPath.h"
#include "XWad/XWadSystem.h"

WadArchive::WadArchive(XWadSystem* system) : m_system(system) {}

WadArchive::~WadArchive()
{
    Close();
}

// ---- opening ---------------------------------------------------------------------------------

bool WadArchive::Open(const char* path, int32_t priority, const char* mountPrefix)
{
    // An empty path is refused before Close, so a wad that is already open stays open; any later
    // failure leaves the archive closed.
    if (path == nullptr || path[0] == '\0')
        return false;
    Close();
    m_path = path;
    m_mountPrefix = XWadPath::CleanMountPrefix(mountPrefix);
    m_priority = priority;

    // A wad that is simply not there is no damage: the game probes wads until one is missing.
    if (FAILED(m_file.Open(path, kXStorage_Read)))
        return false;

    XStreamStat stat;
    uint8_t header[XWadFormat::kHeaderSize];
    // Holds the first damage found; an empty value means all is well so far, and each later stage
    // runs only then.
    Check damage;
    if (FAILED(m_file.Stat(&stat)))
        damage = Damage{"its size cannot be read", 0};
    else if (stat.size > kXStreamLargestSeek)
        damage = Damage{"it is too large", stat.size};
    else
    {
        // Must be set before ReadRecord, which measures against it. A file shorter than the header
        // is refused there.
        m_fileSize = stat.size;
        damage = ReadRecord(0, XWadFormat::kHeaderSize, header);
    }
    if (!damage)
    {
        m_header = XWadFormat::ParseHeader(header);
        // Checked before the directory, committed only once the whole wad has been accepted,
        // so a refused base wad leaves the stamp as it was.
        if (XWadFormat::HasBuildStamp(m_header.version) &&
            !XWadBuildStamp::Accepts(m_header.variant, m_header.stamp))
        {
            // A refused stamp closes the archive without the error line that damage gets below.
            Close();
            return false;
        }
        damage = ReadDirectory();
    }
    if (damage)
    {
        XWadLogError("Wad \"%s\" refused: %s (offset %llu)", path, damage->what,
                     static_cast<unsigned long long>(damage->offset));
        Close();
        return false;
    }

    if (XWadFormat::HasBuildStamp(m_header.version))
        XWadBuildStamp::Commit(m_header.variant, m_header.stamp);
    // Waits for the whole directory, since a page may be listed after the entries that refer to
    // it.
    LinkPages();
    m_open = true;
    return true;
}

void WadArchive::Close()
{
    // The textures are dropped first, while the nodes that lead to them still exist. The
    // containers of plain pointers are then emptied before the nodes they point to.
    for (const std::unique_ptr<XWadNode>& node : m_nodes)
    {
        if (m_system != nullptr && node->GetPageTexture() != nullptr)
            m_system->DropPageTextures(node->GetPageTexture());
    }
    m_pages.clear();
    m_groups.clear();
    m_entries.clear();
    m_nodes.clear();
    m_file.Close();
    m_open = false;
}

// ---- the directory ---------------------------------------------------------------------------

WadArchive::Check WadArchive::ReadRecord(uint64_t offset, uint32_t size, uint8_t* buffer)
{
    // A record may end exactly at the end of the file: with 100 bytes, 16 bytes at offset 84 pass
    // and at offset 90 do not.
    if (offset + size > m_fileSize)
        return Damage{"a record runs past the end of the file", offset};
    if (FAILED(ReadAt(static_cast<uint32_t>(offset), buffer, size)))
        return Damage{"a record cannot be read", offset};
    return std::nullopt;
}

// The stored size, not the size of the known fields, decides where the next record starts. A
// record at 200 with size 64 and 48 known bytes moves the position to 264, past 16 bytes nobody
// reads. A size of 0 fails the first test and so cannot hold the reading in place.
WadArchive::Check WadArchive::Advance(uint64_t start, uint32_t size, uint32_t least, uint64_t& position) const
{
    // A record shorter than what was read from it would move the reading backwards.
    if (size < least)
        return Damage{"a record is smaller than its fields", start};
    position = start + size;
    if (position > m_fileSize)
        return Damage{"a record size runs past the end of the file", start};
    return std::nullopt;
}

WadArchive::Check WadArchive::ReadDirectory()
{
    // Groups follow one another without an index, so each can be found only by reading through all
    // entries of the one before.
    uint64_t position = m_header.firstGroupOffset;
    for (uint32_t g = 0; g < m_header.groupCount; ++g)
    {
        if (Check damage = ReadGroup(position))
            return damage;
    }
    return std::nullopt;
}

WadArchive::Check WadArchive::ReadGroup(uint64_t& position)
{
    const uint64_t start = position;
    uint8_t record[XWadFormat::kGroupRecordSize];
    if (Check damage = ReadRecord(start, XWadFormat::kGroupRecordSize, record))
        return damage;
    XWadFormat::GroupRecord group;
    if (!XWadFormat::ParseGroup(record, &group))
        return Damage{"a group path is not terminated", start};
    // The group's record size covers only its own record; its entries start right after it and are
    // read in the loop below.
    if (Check damage = Advance(start, group.recordSize, XWadFormat::kGroupRecordSize, position))
        return damage;
    CallFileIdleHook();

    for (uint32_t e = 0; e < group.entryCount; ++e)
    {
        if (Check damage = ReadEntry(group.path, position))
            return damage;
    }
    return std::nullopt;
}

// Moves the position past the entry and its extension records before deciding whether to keep it,
// so a skipped entry does not throw off the next one.
WadArchive::Check WadArchive::ReadEntry(const std::string& groupPath, uint64_t& position)
{
    const uint64_t start = position;
    uint8_t record[XWadFormat::kEntryRecordSize];
    if (Check damage = ReadRecord(start, XWadFormat::kEntryRecordSize, record))
        return damage;
    XWadFormat::EntryRecord entry;
    if (!XWadFormat::ParseEntry(record, &entry))
        return Damage{"an entry name is not terminated", start};
    if (Check damage = Advance(start, entry.recordSize, XWadFormat::kEntryRecordSize, position))
        return damage;

    // Extension records: a record of the expected type is kept and sized by itself; any other
    // type is skipped at its fixed length.
    std::optional<XWadFormat::RectRecord> rect;
    if (XWadFormat::HasRectRecord(m_header.version))
    {
        const uint64_t at = position;
        if (Check damage = ReadRecord(at, XWadFormat::kRectRecordSize, record))
            return damage;
        const XWadFormat::RectRecord parsed = XWadFormat::ParseRect(record);
        // Assumes the fixed length first. Only a record of the expected type replaces this with
        // its own size; for another type the size field is ignored.
        position = at + XWadFormat::kRectRecordSize;
        if (parsed.type == XWadFormat::kExtension_Rect)
        {
            rect = parsed;
            if (Check damage = Advance(at, parsed.size, XWadFormat::kRectRecordSize, position))
                return damage;
        }
    }
    std::optional<XWadFormat::ScaleRecord> scale;
    if (XWadFormat::HasScaleRecord(m_header.version))
    {
        const uint64_t at = position;
        if (Check damage = ReadRecord(at, XWadFormat::kScaleRecordSize, record))
            return damage;
        const XWadFormat::ScaleRecord parsed = XWadFormat::ParseScale(record);
        position = at + XWadFormat::kScaleRecordSize;
        if (parsed.type == XWadFormat::kExtension_Scale)
        {
            scale = parsed;
            if (Check damage = Advance(at, parsed.size, XWadFormat::kScaleRecordSize, position))
                return damage;
        }
    }

    // Entries for another variant are no damage; they are left out before their data range is
    // checked.
    if (entry.variant != m_header.variant)
        return std::nullopt;
    // Added in 64 bits: in 32 bits an offset of 0xFFFFFFF0 and a size of 0x20 would wrap to 0x10
    // and pass.
    if (static_cast<uint64_t>(entry.dataOffset) + entry.storedSize > m_fileSize)
        return Damage{"an entry's data lies outside the file", start};
    if ((entry.flags & XWadFormat::kFlag_Compressed) != 0 && entry.storedSize < XWadFormat::kCompressedPrefix)
        return Damage{"a compressed entry is too short for its size field", start};
    // The rect and scale pointers refer to locals and hold only for this call; null means the
    // entry has no such record.
    AddEntry(groupPath, entry, rect ? &*rect : nullptr, scale ? &*scale : nullptr);
    return std::nullopt;
}

XWadGroup* WadArchive::FindOrCreateGroup(const std::string& path)
{
    // The lookup inserts an empty pointer for a new path, filled just below. Groups sit in their
    // own allocations, so the pointers nodes keep to them survive growth of the map.
    std::unique_ptr<XWadGroup>& slot = m_groups[path];
    if (!slot)
    {
        slot = std::make_unique<XWadGroup>();
        slot->path = path;
        slot->wad = this;
    }
    return slot.get();
}

void WadArchive::AddEntry(const std::string& groupPath, const XWadFormat::EntryRecord& entry,
                          const XWadFormat::RectRecord* rect, const XWadFormat::ScaleRecord* scale)
{
    // Group "gfx" and name "a.dds" give "gfx/a.dds"; an empty group path gives the name alone,
    // with no leading separator. The result is then split again, so the group key comes from that
    // split and not directly from groupPath.
    std::string fullPath = groupPath;
    if (!groupPath.empty())
        fullPath += '/';
    fullPath += entry.name;
    XWadPath::NormaliseSeparators(fullPath);

    const std::optional<std::string> directory = XWadPath::DirectoryPart(fullPath);
    const std::optional<std::string> file = XWadPath::FilePart(fullPath);
    // No name is left to find the entry by.
    if (!file)
        return;
    // Entries without a directory share the group "/", the same key FindEntry falls back to.
    XWadGroup* group = FindOrCreateGroup(directory ? *directory : std::string("/"));

    // A second record of the same group and name makes no node: the first one stays in the
    // group and is listed once more.
    auto found = group->entries.find(*file);
    if (found != group->entries.end())
    {
        // Duplicates make m_entries longer than m_nodes, and the second record's offset, size and
        // flags are dropped.
        m_entries.push_back(found->second);
        return;
    }

    m_nodes.push_back(std::make_unique<XWadNode>(entry, *file, group, rect, scale));
    XWadNode* node = m_nodes.back().get();
    m_entries.push_back(node);
    group->entries.emplace(*file, node);
    if (node->IsPage())
    {
        // As with names, the first page to claim an id keeps it. Page id 0 gets no texture, and
        // LinkPages passes over it too.
        m_pages.emplace(node->GetPageId(), node);
        if (node->GetPageId() != 0)
            node->CreatePageTexture();
    }
}

// Ties entries to the page with their id. An entry with neither page flag gets the page itself,
// one with only the alternate flag is hung on the page's texture, and one marked as a page is left
// alone. An id without a page in this wad leaves the entry unlinked.
void WadArchive::LinkPages()
{
    for (XWadNode* node : m_entries)
    {
        if (node->GetPageId() == 0)
            continue;
        XWadNode* page = FindPage(node->GetPageId());
        if (page == nullptr)
            continue;
        const uint32_t kind = node->GetFlags() & (XWadFormat::kFlag_Page | XWadFormat::kFlag_AlternatePage);
        if (kind == XWadFormat::kFlag_AlternatePage)
        {
            if (page->GetPageTexture() != nullptr)
                page->GetPageTexture()->alternate = node;
        }
        else if (kind == 0)
        {
            node->SetPage(page);
        }
    }
}

// ---- lookups and reads -----------------------------------------------------------------------

XWadNode* WadArchive::FindEntry(const char* path) const
{
    if (path == nullptr)
        return nullptr;
    std::string text(path);
    XWadPath::ReplaceAll(text, "wad/", "");
    std::optional<std::string> directory = XWadPath::DirectoryPart(text);
    if (directory)
        XWadPath::NormaliseSeparators(*directory);
    std::optional<std::string> file = XWadPath::FilePart(path);
    if (!file)
        return nullptr;
    XWadPath::LowerAscii(*file);

    // A missing, empty or "." directory means the root group, which AddEntry files under "/".
    std::string key = directory && !directory->empty() && *directory != "." ? *directory : std::string("/");
    XWadPath::ReplaceAll(key, "./", "");

    const XWadGroup* group = FindGroup(key);
    if (group == nullptr)
        return nullptr;
    auto found = group->entries.find(*file);
    return found != group->entries.end() ? found->second : nullptr;
}

std::string WadArchive::FullPath(const XWadNode* node)
{
    const XWadGroup* group = node->GetGroup();
    std::string path = group != nullptr ? group->path : std::string();
    path += '/';
    path += node->GetName();
    return path;
}

const XWadGroup* WadArchive::FindGroup(const std::string& path) const
{
    // Uses find and not the index operator, so asking for an unknown path does not create an empty
    // group.
    auto found = m_groups.find(path);
    return found != m_groups.end() ? found->second.get() : nullptr;
}

XWadNode* WadArchive::FindPage(uint32_t pageId) const
{
    auto found = m_pages.find(pageId);
    return found != m_pages.end() ? found->second : nullptr;
}

HRESULT WadArchive::ReadAt(uint32_t offset, void* buffer, uint32_t count)
{
    // All reads share one stream, so the lock keeps two threads from disturbing each other's
    // position.
    std::lock_guard<std::mutex> guard(m_fileLock);
    // Tests the file and not m_open, because Open reads the header and directory through here
    // before m_open is set.
    if (!m_file.IsOpen())
        return E_FAIL;
    return XStreamReadExactlyAt(m_file.GetStream(), offset, buffer, count);
}
