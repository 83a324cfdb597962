#include "ui/Base/cIPB_PathSystem.h"

#include <cstring>
#include <mutex>

#include "WorldSystem/Resources/WSRM_PathTable.h"

namespace
{
const cIPB_PathSystem::Entry* FindEntry(const cIPB_PathSystem::Root& root, const char* name)
{
    if (name == nullptr)
        return nullptr;
    const uint32_t hash = cIPB_String::GetHash(name);
    for (const cIPB_PathSystem::Entry& entry : root.entries)
        if (entry.hash == hash && entry.name == name)
            return &entry;
    return nullptr;
}
} // namespace

cIPB_PathSystem::cIPB_PathSystem()
{
    m_log.Reset();
}

cIPB_PathSystem::~cIPB_PathSystem()
{
    Release();
}

cIPB_PathSystem* cIPB_PathSystem::GetInstance()
{
    // The flows' preload thread logs through the default callback, which comes here: the
    // process's own path system is made once, whichever thread asks first.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    return GetOrMake();
}

void cIPB_PathSystem::Release()
{
    m_rootIds.Shutdown();
    m_roots.clear();
    m_maxRoots = 0;
    m_initialised = false;
}

bool cIPB_PathSystem::Initialise(const char* pathsFile, const char* basePath)
{
    m_log.Reset();
    if (pathsFile == nullptr)
        return true;
    return InitialiseRoots(kMaxRoots, pathsFile, basePath);
}

bool cIPB_PathSystem::InitialiseRoots(uint32_t maxRoots, const char* pathsFile, const char* basePath)
{
    // Taken whole before the base path changes: the text given may be the base path's own.
    const cIPB_String base(basePath != nullptr ? basePath : ".");
    Release();
    m_BasePath = base;
    m_rootIds.Initialise(maxRoots, false);
    m_maxRoots = maxRoots;
    m_roots.resize(static_cast<size_t>(maxRoots) + 1);
    // The paths file is not read: its name only selects the built-in roots.
    if (pathsFile != nullptr)
        AddDefaultRoots();
    m_initialised = true;
    return true;
}

bool cIPB_PathSystem::AddDefaultRoots()
{
    // The roots receive ids 1 to 16 in the table's order.
    uint32_t count = 0;
    const WSRM_PathTable::FixedEntry* table = WSRM_PathTable::GetFixedTable(&count);
    for (uint32_t i = 0; i < count; ++i)
        AddPath(table[i].section, table[i].tag, table[i].folder);
    if (m_BasePath.IsEmpty())
        m_BasePath.Set(".");
    return true;
}

const cIPB_PathSystem::Root* cIPB_PathSystem::FindRoot(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    cIPB_String upper(name);
    upper.ToUpper();
    const uint32_t hash = upper.GetHash();
    const uint32_t end = m_rootIds.GetOptimizedLoopMax();
    for (uint32_t id = 0; id < end && id < m_roots.size(); ++id)
    {
        const Root* root = m_roots[id].get();
        if (root != nullptr && root->hash == hash && root->name == upper)
            return root;
    }
    return nullptr;
}

bool cIPB_PathSystem::AddPath(const char* rootName, const char* entryName, const char* path)
{
    // A root or an entry without a name can never be looked up: registering one would only take
    // a root id or grow the root with each call.
    if (rootName == nullptr || entryName == nullptr)
        return false;
    Root* root = const_cast<Root*>(FindRoot(rootName));
    if (root == nullptr)
    {
        if (!m_rootIds.IsInitialised())
            return false;
        const uint32_t id = m_rootIds.AllocateID();
        // The allocator counts whole 32-bit words, so it can answer ids past the table.
        if (id == 0 || id >= m_maxRoots || id >= m_roots.size())
        {
            if (id != 0 && id != XUID::kLockedID)
                m_rootIds.FreeID(id);
            return false;
        }
        m_roots[id] = std::make_unique<Root>();
        root = m_roots[id].get();
        root->name.Set(rootName);
        root->hash = root->name.GetHash();
    }
    if (FindEntry(*root, entryName) != nullptr)
        return true;
    Entry entry;
    entry.name.Set(entryName);
    entry.hash = entry.name.GetHash();
    entry.path.Set(path);
    entry.path.NormalisePath();
    entry.absolute = entry.path.IsAbsolutePath();
    root->entries.push_back(entry);
    return true;
}

bool cIPB_PathSystem::GetPath(const char* rootName, const char* entryName, cIPB_String* out) const
{
    if (out == nullptr)
        return false;
    // The names are read before the out string is touched: a caller may hand in names held in
    // the string it asks to be filled.
    const Root* root = FindRoot(rootName);
    const Entry* entry = root != nullptr ? FindEntry(*root, entryName) : nullptr;
    if (entry == nullptr)
    {
        out->Clear();
        return false;
    }
    *out = std::strcmp(rootName, "[ROOT]") == 0 || entry->absolute ? entry->path : m_BasePath + entry->path;
    return true;
}
