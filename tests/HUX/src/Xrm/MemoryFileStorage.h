// A storage of named files in memory for the resource tests: a write open makes a fresh memory
// stream under the path (kept, so the test can read what was written), a read open serves a
// copy of it; every open is recorded. With keepsTimes set it also answers file times (the
// phone's storages keep none). Installed as the default storage for a test's life.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/IXStorageFileTime.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"

// Both bases declare the reference-counting methods, so the overrides below send calls through
// either interface to the one count in HuxObject.
class MemoryFileStorage final : public HuxObject<IXStorage, HUX::OnHeap>, public IXStorageFileTime
{
public:
    std::map<std::string, HuxPtr<XMemoryStream>> files;
    std::vector<std::pair<std::string, uint32_t>> opens;
    bool keepsTimes = false;
    std::map<std::string, uint64_t> times;
    std::vector<std::string> timeQueries;

    uint32_t AddRef() override { return HuxObject::AddRef(); }
    uint32_t Release() override { return HuxObject::Release(); }
    HRESULT QueryInterface(const IID* iid, void** out) override
    {
        // Answered by hand and not through the table, because the answer depends on keepsTimes,
        // which a test may change at run time.
        if (*iid == IID_IXStorageFileTime)
        {
            *out = nullptr;
            if (!keepsTimes)
                return E_NOINTERFACE;
            AddRef();
            *out = static_cast<IXStorageFileTime*>(this);
            // The cast matters: the second base lies at another address than the object itself,
            // and a void pointer would not be adjusted later.
            return S_OK;
        }
        return HuxInternalQueryInterface(static_cast<void*>(this), GetInterfaceTable(), iid, out);
    }
    HRESULT GetFileTime(const char* path, uint64_t* time) override
    {
        // Noted before the lookup, so queries for unknown paths are recorded too. For those *time
        // is left as it was.
        timeQueries.emplace_back(path);
        auto it = times.find(path);
        if (it == times.end())
            return E_FAIL;
        *time = it->second;
        return S_OK;
    }

    // Built from pointer and size, so zero bytes are kept. A path that is not there gives the same
    // empty string as an empty file.
    std::string Bytes(const std::string& path) const
    {
        auto it = files.find(path);
        if (it == files.end())
            return {};
        return std::string(reinterpret_cast<const char*>(it->second->GetData()), it->second->GetSize());
    }
    void Put(const std::string& path, const std::string& bytes)
    {
        files[path] = XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }

    HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) override
    {
        *out = nullptr;
        // Recorded first, so an open that then fails is in the list as well.
        opens.emplace_back(path, flags);
        XMemoryStream* stream = nullptr;
        if ((flags & kXStorage_Write) != 0)
        {
            stream = XMemoryStream::Create();
            // The map and the caller share this stream, so Bytes shows what the caller writes. An
            // earlier file under the path is replaced at once, even if nothing is written.
            files[path] = stream;
        }
        else
        {
            auto it = files.find(path);
            if (it == files.end())
                return E_STREAM_OPENFAILED;
            // A copy, so what a reader does with its stream cannot change the stored file.
            stream = XMemoryStream::CreateCopy(it->second->GetData(), it->second->GetSize());
        }
        // This reference belongs to the caller, who has to release it.
        stream->AddRef();
        *out = stream;
        return S_OK;
    }
    HRESULT CreateStream(const char* path, uint32_t flags, IXStream** out) override
    {
        // The added flag sends this down the write branch, and opens records the flags with it
        // included.
        return OpenStream(path, flags | kXStorage_Write, out);
    }
    HRESULT CreateStorage(const char*, uint32_t, IXStorage** out) override { return Nothing(out); }
    HRESULT OpenStorage(const char*, uint32_t, IXStorage** out) override { return Nothing(out); }
    HRESULT EnumElements(IXStorageEnum** out) override { return Nothing(out); }
    HRESULT Reserved0() override { return E_NOTIMPL; }
    HRESULT CreateFile(const char*, uint32_t, IXStream** out) override { return Nothing(out); }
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

    static const HuxInterfaceEntry* GetInterfaceTable()
    {
        // The file-time interface is not listed, since QueryInterface deals with it before coming
        // here.
        static const HuxInterfaceEntry table[] = {
            {&IID_IXStorage, HuxPartOffset<MemoryFileStorage, IXStorage>(), kHuxEntryOffset},
            {nullptr, 0, kHuxEntryEnd}};
        return table;
    }

private:
    // Clears the out pointer before refusing, so a caller never finds a stale value in it.
    template <class T> static HRESULT Nothing(T** out)
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
};

// Installs a fresh storage as the default for its life, then puts the previous one back.
class DefaultMemoryStorage
{
public:
    // m_previous is declared before storage and so is set first; it holds the old default while
    // this one is installed.
    DefaultMemoryStorage() : m_previous(GetDefaultStorage()), storage(new MemoryFileStorage)
    {
        SetDefaultStorage(storage);
    }
    // Runs before the members are destroyed, so the old default is back in place while both
    // storages are still held. Nested instances unwind correctly when the inner one ends first.
    ~DefaultMemoryStorage() { SetDefaultStorage(m_previous); }
    // A copy would put the previous storage back a second time when it ended.
    DefaultMemoryStorage(const DefaultMemoryStorage&) = delete;
    DefaultMemoryStorage& operator=(const DefaultMemoryStorage&) = delete;

private:
    HuxPtr<IXStorage> m_previous;

public:
    // Public, so a test can fill files with Put beforehand and look at opens or Bytes afterwards.
    HuxPtr<MemoryFileStorage> storage;
};
