// cIPB_PathSystem: the registry of the UI's named path roots. A root ("[SYSTEM]") holds named
// entries ("<SYSTEM>"), each a path that is absolute or lies under m_BasePath; GetPath turns a
// root and an entry into the path a UI reader opens. The UI start-up initialises it once with
// the built-in roots; afterwards it is only read. The newest live one is current, so a test can
// stand in for it; the process has its own from the first use on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxPublished.h"
#include "XBase/XUID.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_String.h"

class cIPB_PathSystem : public HuxPublished<cIPB_PathSystem>
{
public:
    static constexpr uint32_t kMaxRoots = 100;

    struct Entry
    {
        cIPB_String name;
        uint32_t hash = 0;
        cIPB_String path;
        bool absolute = false;
    };
    struct Root
    {
        cIPB_String name;
        uint32_t hash = 0;
        std::vector<Entry> entries;
    };

    cIPB_PathSystem();
    virtual ~cIPB_PathSystem();

    static cIPB_PathSystem* GetInstance();

    // Resets the log; with a paths-file name, the built-in roots under the base path. True.
    virtual bool Initialise(const char* pathsFile, const char* basePath);
    bool InitialiseRoots(uint32_t maxRoots, const char* pathsFile, const char* basePath);
    bool AddDefaultRoots();
    // Every root and entry gone, as before the first Initialise: what a finished UI leaves for
    // the next one or for readers that fall back to the base path.
    void Shutdown() { Release(); }
    // The root registered under the upper-cased name, or null.
    const Root* FindRoot(const char* name) const;
    // The first registration of an entry name wins; false when no root id is left, or for a
    // root or an entry without a name.
    bool AddPath(const char* rootName, const char* entryName, const char* path);
    // The entry's path (under the base path unless absolute or of "[ROOT]"); out is replaced
    // whatever the answer, and empty when it is false. The names may lie in out itself.
    virtual bool GetPath(const char* rootName, const char* entryName, cIPB_String* out) const;
    bool IsInitialised() const { return m_initialised; }
    cIPB_Log& GetLog() { return m_log; }

    // The folder relative entries lie under; other UI readers append fixed names to it.
    cIPB_String m_BasePath;

private:
    // Frees the roots and the ids; nothing is registered afterwards.
    void Release();

    XUID m_rootIds;
    std::vector<std::unique_ptr<Root>> m_roots; // indexed by root id
    uint32_t m_maxRoots = 0;
    bool m_initialised = false;
    cIPB_Log m_log;
};
