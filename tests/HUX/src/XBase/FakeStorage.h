// An in-memory storage for the file-system tests: serves named byte strings as memory
// streams and records every open it is asked for, so a test can check the search order.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/IXStorage.h"
#include "XBase/XMemoryStream.h"

// One open as it was asked for. path carries the prefix of the method used: "create:", "file:" or
// none for OpenStream.
struct StorageCall
{
    std::string storage;
    std::string path;
    uint32_t flags;
};

class FakeStorage final : public HuxObject<IXStorage, HUX::OnHeap>
{
public:
    FakeStorage(const char* name, std::vector<StorageCall>* log) : m_name(name), m_log(log) {}

    // Keyed by prefix and path together, matched exactly. An entry "file:a.txt" answers
    // CreateFile("a.txt"), while OpenStream("a.txt") needs a plain "a.txt" entry.
    std::map<std::string, std::string> files;
    // When set, every open fails with this code instead of looking at files.
    HRESULT failWith = S_OK;

    HRESULT CreateStream(const char* path, uint32_t flags, IXStream** out) override
    {
        return Serve("create:", path, flags, out);
    }
    HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) override
    {
        return Serve("", path, flags, out);
    }
    HRESULT CreateStorage(const char*, uint32_t, IXStorage** out) override { return Nothing(out); }
    HRESULT OpenStorage(const char*, uint32_t, IXStorage** out) override { return Nothing(out); }
    HRESULT EnumElements(IXStorageEnum** out) override { return Nothing(out); }
    HRESULT Reserved0() override { return E_NOTIMPL; }
    HRESULT CreateFile(const char* path, uint32_t flags, IXStream** out) override
    {
        return Serve("file:", path, flags, out);
    }
    HRESULT EnableLafFile(int32_t) override { return E_NOTIMPL; }
    HRESULT SetLafFile(const char*) override { return E_NOTIMPL; }
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT SetMount(const char*, const char*, IXStorage*) override { return E_NOTIMPL; }
    HRESULT SetMount(const char*, const char*, IXStorage*, uint8_t) override { return E_NOTIMPL; }
    HRESULT RemoveMount(const char*) override { return E_NOTIMPL; }
    HRESULT ResolvePath(const char*, XString*, IXStorage**) override { return E_NOTIMPL; }
    HRESULT ResolvePath(const char*, XString*, IXStorage**, uint8_t*) override { return E_NOTIMPL; }
    HRESULT SetFileEventHandler(IXFileEventHandler*) override { return E_NOTIMPL; }
    HRESULT SetArchiveSystem(IXStorage*) override { return E_NOTIMPL; }
    HRESULT Reserved2(const char*) override { return E_NOTIMPL; }

    HUX_BEGIN_INTERFACE_TABLE(FakeStorage)
    HUX_INTERFACE_ENTRY(IXStorage)
    HUX_END_INTERFACE_TABLE()

private:
    // Clears the out pointer before failing, so a caller that ignores the code finds null and not
    // a stale pointer.
    template <class T> static HRESULT Nothing(T** out)
    {
        *out = nullptr;
        return E_NOTIMPL;
    }

    // Shared by the three stream methods: records the request, then applies failWith, then looks
    // in files. Since recording comes first, failed opens appear in the log as well, which a
    // search-order check needs.
    HRESULT Serve(const char* kind, const char* path, uint32_t flags, IXStream** out)
    {
        *out = nullptr;
        if (m_log != nullptr)
        {
            // A game opens files from its workers too.
            static std::mutex logLock;
            // The lock is static because several storages may share one log; a lock per storage
            // would not protect it. It covers the append alone, so a test should read the log once
            // its workers are done.
            std::lock_guard<std::mutex> hold(logLock);
            m_log->push_back({m_name, std::string(kind) + path, flags});
        }
        if (FAILED(failWith))
            return failWith;
        auto it = files.find(std::string(kind) + path);
        if (it == files.end())
            return E_STREAM_OPENFAILED;
        // The stream gets its own copy of the bytes, so changing files later does not disturb a
        // stream already open.
        XMemoryStream* stream =
            XMemoryStream::CreateCopy(it->second.data(), static_cast<uint32_t>(it->second.size()));
        // This reference belongs to the caller, who must release it.
        stream->AddRef();
        *out = stream;
        return S_OK;
    }

    std::string m_name;
    // Not owned, and it must outlive the storage. Null turns recording off.
    std::vector<StorageCall>* m_log;
};

// Counts and remembers the missing-file reports.
class RecordingHandler final : public HuxObject<IXFileEventHandler, HUX::OnHeap>
{
public:
    std::vector<std::string> reports;

    bool OnFileNotFound(const char* path) override
    {
        reports.emplace_back(path);
        return true;
    }
    HuxClass* GetClass() override { return nullptr; }

    HUX_BEGIN_INTERFACE_TABLE(RecordingHandler)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
};

// Reads a stream to its end (or its first failure).
inline std::string ReadAll(IXStream* stream)
{
    std::string text;
    char buffer[64];
    for (;;)
    {
        // Reset on each pass so that a read which fails without setting it adds nothing.
        uint32_t got = 0;
        const HRESULT hr = stream->Read(buffer, sizeof(buffer), &got);
        // Appended before the result is checked, so bytes delivered along with a failure are kept.
        // A 100-byte stream that fills each request gives 64, then 36, then 0, which ends the
        // loop.
        text.append(buffer, got);
        if (FAILED(hr) || got == 0)
            return text;
    }
}
