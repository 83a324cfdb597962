// The mount table of the virtual file system: mount names ("scripts", "root", "worlds") mapped
// to folder paths or to storages of their own. Owned by XMultiStorage, which resolves every
// "name:rest" path through it. Names are case-sensitive and unique. A rest whose ".." segments
// would climb above the mount's root is refused, so names from outside (a world or mission
// name put into "worlds:/%s.wld") cannot reach files beyond their mount.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/XString.h"

struct XMountRecord
{
    XString name;
    XString target;
    HuxPtr<IXStorage> storage; // null for a folder mount
    uint8_t flag = 0;
};

class XMountTable
{
public:
    // E_FAIL without a ':' or a mount of that name; E_XSTORAGE_OUTSIDEMOUNT for a rest that
    // climbs out of its mount. Outputs are touched only on success. With outStorage given and a
    // storage-bound mount, out is relative to that storage and *outStorage borrows it;
    // otherwise out is the target followed directly by the rest and *outStorage is null.
    HRESULT Resolve(const char* path, XString* out, IXStorage** outStorage, uint8_t* outFlag) const;
    // Whether the path names a storage-bound mount whose target names no folder: empty, or
    // separators alone (content packs and missions use one backslash). Its full target would
    // turn the rest into a rooted path, so such a mount has no folder to fall back to.
    bool IsBoundWithoutFolder(const char* path) const;

    // Defines or redefines a mount. A target that itself starts with a mount name is stored
    // resolved through that mount.
    HRESULT Set(const char* name, const char* target, IXStorage* storage, uint8_t flag);
    // The last record takes the removed one's place. Answers 0 also when nothing matched.
    HRESULT Remove(const char* name);

    uint32_t GetCount() const { return static_cast<uint32_t>(m_records.size()); }
    const XMountRecord& GetRecord(uint32_t index) const { return m_records[index]; }
    void Clear() { m_records.clear(); }

private:
    // Newest first; exact byte comparison of the whole name.
    const XMountRecord* Find(std::string_view name) const;
    XMountRecord* Find(std::string_view name);

    std::vector<XMountRecord> m_records;
};
