// One open wad: the wad file, held open through the default storage, and its directory kept
// in memory (groups keyed by path, each holding its entry nodes keyed by file name; the list
// of every entry in reading order; the page map from page id to page node). The wad system
// opens, owns and finally destroys each wad; everything read from the file is checked against
// the file's size before it is trusted, and a damaged wad is refused with an error line.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XBase/XFile.h"
#include "XWad/XWadFormat.h"
#include "XWad/XWadNode.h"

class WadArchive;
class XWadSystem;

// A directory of a wad: its path and its entries by file name (byte order).
struct XWadGroup
{
    std::string path;
    std::map<std::string, XWadNode*> entries;
    WadArchive* wad = nullptr;
};

class WadArchive
{
public:
    // system: the owner whose page callbacks release the page textures at Close; may be null.
    explicit WadArchive(XWadSystem* system);
    ~WadArchive();
    WadArchive(const WadArchive&) = delete;
    WadArchive& operator=(const WadArchive&) = delete;

    // Opens the file and reads the whole directory. False for an empty path, a file that
    // cannot be opened, a build-stamp mismatch or a damaged directory (logged); the wad is
    // then left closed and empty.
    bool Open(const char* path, int32_t priority, const char* mountPrefix);
    // Destroys every group and node (releasing page textures) and drops the file.
    void Close();

    // The node for a path inside this wad: "wad/" pieces dropped from its directory, the file
    // name lower-cased (ASCII), "." and "" meaning the root group "/". Null when absent.
    XWadNode* FindEntry(const char* path) const;
    // The node's group path, "/" and its name ("//name" for the root group).
    static std::string FullPath(const XWadNode* node);

    // count bytes of the wad file at offset, whole or not at all. Safe from several threads:
    // the file's position is moved and read under one lock.
    HRESULT ReadAt(uint32_t offset, void* buffer, uint32_t count);

    bool IsOpen() const { return m_open; }
    int32_t GetPriority() const { return m_priority; }
    // The normalised prefix, or nothing.
    const std::optional<std::string>& GetMountPrefix() const { return m_mountPrefix; }
    uint32_t GetFileSize() const { return m_fileSize; }
    const XWadFormat::Header& GetHeader() const { return m_header; }
    XWadSystem* GetSystem() const { return m_system; }

    // Every entry record kept, in reading order: a record that repeats a group and name lists
    // the first one's node again.
    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    XWadNode* GetEntry(uint32_t index) const { return index < m_entries.size() ? m_entries[index] : nullptr; }
    uint32_t GetGroupCount() const { return static_cast<uint32_t>(m_groups.size()); }
    const XWadGroup* FindGroup(const std::string& path) const;
    XWadNode* FindPage(uint32_t pageId) const;

private:
    // Where and why a directory was found damaged.
    struct Damage
    {
        const char* what;
        uint64_t offset;
    };
    typedef std::optional<Damage> Check;

    Check ReadDirectory();
    Check ReadGroup(uint64_t& position);
    Check ReadEntry(const std::string& groupPath, uint64_t& position);
    // size bytes at offset, which must lie inside the file.
    Check ReadRecord(uint64_t offset, uint32_t size, uint8_t* buffer);
    // The step past a record of at least `least` bytes that claims `size` bytes.
    Check Advance(uint64_t start, uint32_t size, uint32_t least, uint64_t& position) const;
    void AddEntry(const std::string& groupPath, const XWadFormat::EntryRecord& entry,
                  const XWadFormat::RectRecord* rect, const XWadFormat::ScaleRecord* scale);
    XWadGroup* FindOrCreateGroup(const std::string& path);
    void LinkPages();

    bool m_open = false;
    XFile m_file;
    std::mutex m_fileLock;
    XWadFormat::Header m_header;
    std::map<std::string, std::unique_ptr<XWadGroup>> m_groups;
    std::vector<std::unique_ptr<XWadNode>> m_nodes; // owns each node once
    std::vector<XWadNode*> m_entries;               // the list of all entries, owning nothing
    std::map<uint32_t, XWadNode*> m_pages;
    std::optional<std::string> m_mountPrefix;
    int32_t m_priority = 0;
    uint32_t m_fileSize = 0;
    XWadSystem* m_system;
    std::string m_path;
};
