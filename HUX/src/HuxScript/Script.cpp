// The script system's process-wide state, its start-up and shutdown, and loading and freeing
// chunks by name over the loaded list.
#include "HuxScript/Script.h"

#include <cstring>
#include <new>

#include "HuxScript/ArenaInst.h"
#include "HuxScript/ChunkReader.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "XBase/IXStorage.h"
#include "XBase/XDefaultStorage.h"

namespace HuxScript
{
namespace
{
// The game's own script folders. Chunk names come from code and from the dependency tables of
// chunks already read; neither may reach a file outside these.
constexpr const char* kScriptMounts[] = {"scripts:", "bootScripts:", "mission_scripts:"};
// "%s.lef" is formatted into 1,023 characters; a longer name would open a cut one.
constexpr size_t kMaxScriptName = 1023 - 4;

struct ScriptSystem
{
    int32_t users = 0;
    ArenaInst* arena = nullptr;
    Store* segment = nullptr;
    Chunk** loaded = nullptr;
    uint32_t loadedCount = 0;
    uint32_t loadedCapacity = 0;
};

ScriptSystem g_system;

int64_t IndexOfLoaded(const char* scriptName)
{
    for (uint32_t i = 0; i < g_system.loadedCount; ++i)
    {
        if (std::strcmp(g_system.loaded[i]->GetName(), scriptName) == 0)
            return i;
    }
    return -1;
}

bool AppendLoaded(Chunk* chunk)
{
    if (g_system.loadedCount == g_system.loadedCapacity)
    {
        const uint32_t capacity = g_system.loadedCapacity == 0 ? 1 : g_system.loadedCapacity * 2;
        Chunk** grown = new (std::nothrow) Chunk*[capacity];
        if (grown == nullptr)
            return false;
        for (uint32_t i = 0; i < g_system.loadedCount; ++i)
            grown[i] = g_system.loaded[i];
        delete[] g_system.loaded;
        g_system.loaded = grown;
        g_system.loadedCapacity = capacity;
    }
    g_system.loaded[g_system.loadedCount++] = chunk;
    return true;
}

// The list's last entry takes the chunk's place. Looked up by pointer: loads and frees of
// other chunks in between move entries about.
void RemoveLoaded(const Chunk* chunk)
{
    for (uint32_t i = 0; i < g_system.loadedCount; ++i)
    {
        if (g_system.loaded[i] == chunk)
        {
            g_system.loaded[i] = g_system.loaded[--g_system.loadedCount];
            g_system.loaded[g_system.loadedCount] = nullptr;
            return;
        }
    }
}

void DestroySystem()
{
    delete g_system.segment;
    g_system.segment = nullptr;
    delete g_system.arena;
    g_system.arena = nullptr;
    delete[] g_system.loaded;
    g_system.loaded = nullptr;
    g_system.loadedCount = 0;
    g_system.loadedCapacity = 0;
}

bool HasParentSegment(const char* path)
{
    const char* segment = path;
    for (const char* c = path;; ++c)
    {
        if (*c == '/' || *c == '\\' || *c == ':' || *c == '\0')
        {
            if (c - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return true;
            if (*c == '\0')
                return false;
            segment = c + 1;
        }
    }
}
} // namespace

bool IsScriptNameAllowed(const char* scriptName)
{
    if (scriptName == nullptr)
        return false;
    const size_t length = std::strlen(scriptName);
    if (length > kMaxScriptName || HasParentSegment(scriptName))
        return false;
    for (const char* mount : kScriptMounts)
    {
        const size_t mountLength = std::strlen(mount);
        if (length > mountLength && std::strncmp(scriptName, mount, mountLength) == 0)
            return true;
    }
    return false;
}

HRESULT Initialise(StoreCallback first, StoreCallback second)
{
    if (g_system.users > 0)
    {
        ++g_system.users;
        return E_FAIL;
    }
    InitialiseErrorRecord();
    InitialiseDatums();
    g_system.arena = new ArenaInst;
    g_system.segment = new Store;
    for (StoreCallback callback : {first, second})
    {
        const HRESULT hr = callback != nullptr ? callback(g_system.segment) : S_OK;
        if (FAILED(hr))
        {
            // A start that does not count leaves nothing behind for the next one to trip on.
            DestroySystem();
            ShutdownDatums();
            ShutdownErrorRecord();
            return hr;
        }
    }
    g_system.loadedCount = 0;
    g_system.users = 1;
    return S_OK;
}

HRESULT Shutdown(StoreCallback first, StoreCallback second)
{
    if (g_system.users == 0 || --g_system.users > 0)
        return S_OK;
    // Each Free lowers one count, so this ends even when chunks hold each other.
    while (g_system.loadedCount > 0)
        Free(g_system.loaded[0]->GetName());
    delete[] g_system.loaded;
    g_system.loaded = nullptr;
    g_system.loadedCapacity = 0;
    if (second != nullptr)
        second(g_system.segment);
    if (first != nullptr)
        first(g_system.segment);
    DestroySystem();
    ShutdownDatums();
    ShutdownErrorRecord();
    return S_OK;
}

void Update() {}

HRESULT Load(const char* scriptName)
{
    if (g_system.arena == nullptr)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Load : *** FAILURE ***\n\t...the script system is not started\n");
        return E_FAIL;
    }
    if (!IsScriptNameAllowed(scriptName))
    {
        ReportError(kErrorLevel_Failure,
                    "HuxScript::Load : *** FAILURE ***\n\t...the script '%s' is not under a script mount\n",
                    scriptName != nullptr ? scriptName : "");
        return E_FAIL;
    }

    XString fileName;
    fileName.Format("%s.lef", scriptName);
    IXStorage* storage = GetDefaultStorage();
    HuxPtr<IXStream> stream;
    ChunkReader reader;
    if (storage == nullptr || FAILED(storage->OpenStream(fileName, kXStorage_Read, stream.Receive())) || !stream ||
        FAILED(reader.Open(stream)))
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Load : *** FAILURE ***\n\t...couldn't open script file '%s'\n",
                    static_cast<const char*>(fileName));
        return E_FAIL;
    }

    const int64_t listed = IndexOfLoaded(scriptName);
    if (listed >= 0)
    {
        g_system.loaded[listed]->AddLoad();
        return S_OK;
    }

    Chunk* chunk = new (std::nothrow) Chunk(g_system.arena, scriptName);
    if (chunk == nullptr || !AppendLoaded(chunk))
    {
        delete chunk;
        return E_FAIL;
    }
    // Listed before its sections are read, so a dependency cycle finds it and only counts.
    if (FAILED(chunk->Read(reader)))
    {
        RemoveLoaded(chunk);
        ReportError(kErrorLevel_Continuation, "\t...from script '%s'\n", scriptName);
        delete chunk;
        return E_FAIL;
    }
    return S_OK;
}

HRESULT Free(const char* scriptName)
{
    const int64_t index = scriptName != nullptr ? IndexOfLoaded(scriptName) : -1;
    if (index < 0)
    {
        ReportError(kErrorLevel_Failure, "HuxScript::Free : *** FAILURE ***\n\t...the script '%s' has not been loaded\n",
                    scriptName != nullptr ? scriptName : "");
        return E_FAIL;
    }
    Chunk* chunk = g_system.loaded[index];
    if (chunk->DropLoad() > 0)
        return S_OK;
    // Off the list before it is destroyed: its destruction frees its dependencies, which moves
    // list entries, and a dependency that names it back must find it gone, not half destroyed.
    RemoveLoaded(chunk);
    delete chunk;
    return S_OK;
}

Store* GetStore()
{
    return g_system.segment;
}

Chunk::Arena* GetArena()
{
    return g_system.arena;
}

uint32_t GetLoadedCount()
{
    return g_system.loadedCount;
}

Chunk* GetLoaded(uint32_t index)
{
    return index < g_system.loadedCount ? g_system.loaded[index] : nullptr;
}

Chunk* FindLoaded(const char* scriptName)
{
    const int64_t index = scriptName != nullptr ? IndexOfLoaded(scriptName) : -1;
    return index >= 0 ? g_system.loaded[index] : nullptr;
}
} // namespace HuxScript
