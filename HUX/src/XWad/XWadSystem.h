// The wad system: the process-wide singleton (kept by the object manager) that holds every open
// wad and serves their entries as a read-only storage, asked by the virtual file system before
// its listed storages. It hands out XWadStream objects, enumerates all entries, and counts the
// UI's atlas page textures, loaded and released through callbacks the UI installs. Lookups and
// reads are safe from several threads; its final release closes every wad.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxSingletonClass.h"
#include "XWad/IXWadSystem.h"
#include "XWad/XWadPageTexture.h"

class HuxClass;
class WadArchive;
class XWadNode;

// Loads a page texture from the stream over the page image into *texture and its size into
// *width and *height; userData is the holder's; the 0 argument is reserved; *holder names the
// holder being loaded. Answers an object the wad system releases, or null on failure.
typedef IXUnknown* (*XWadPageLoader)(IXStream* stream, void** texture, uint32_t* width, uint32_t* height,
                                     void* userData, uint32_t reserved, XWadPageTexture** holder);
// Destroys the texture and clears *texture; true when it was released.
typedef bool (*XWadPageRelease)(void** texture);

class XWadSystem final : public HuxObject<IXWadSystem, HUX::OnHeap>
{
public:
    // Every wad's priority.
    static constexpr int32_t kAnyPriority = -1;

    // The singleton, made on first use; adds no reference. Null when out of memory.
    static XWadSystem* GetInstance();
    // The live instance without making one.
    static XWadSystem* PeekInstance();
    static HuxClass* GetStaticClass();

    HRESULT CreateStream(const char* path, uint32_t flags, IXStream** out) override;
    // Searches every wad, highest priority first; the flags are not looked at (read-only).
    HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) override;
    HRESULT CreateStorage(const char* path, uint32_t flags, IXStorage** out) override;
    HRESULT OpenStorage(const char* path, uint32_t flags, IXStorage** out) override;
    HRESULT EnumElements(IXStorageEnum** out) override;
    HRESULT Reserved0() override;
    HRESULT CreateFile(const char* path, uint32_t option, IXStream** out) override;
    HRESULT EnableLafFile(int32_t enable) override;
    HRESULT SetLafFile(const char* path) override;
    HRESULT Reserved1() override;
    HRESULT SetMount(const char* name, const char* target, IXStorage* storage) override;
    HRESULT SetMount(const char* name, const char* target, IXStorage* storage, uint8_t flag) override;
    HRESULT RemoveMount(const char* name) override;
    HRESULT ResolvePath(const char* path, XString* out, IXStorage** outStorage) override;
    HRESULT ResolvePath(const char* path, XString* out, IXStorage** outStorage, uint8_t* outFlag) override;
    HRESULT SetFileEventHandler(IXFileEventHandler* handler) override;
    HRESULT SetArchiveSystem(IXStorage* archiveSystem) override;
    HRESULT Reserved2(const char* text) override;

    // Joins the list, which stays sorted by priority, highest first (equal priorities keep
    // the order they were opened in).
    HRESULT OpenWad(const char* path, int32_t priority, const char* mountPrefix) override;
    virtual HuxClass* GetClass();
    // As OpenStream, searching only the wads of that priority (kAnyPriority: all).
    virtual HRESULT OpenStreamAt(const char* path, uint32_t flags, IXStream** out, int32_t priority);

    // The first wad in list order (filtered by priority) that serves the path; false if none.
    bool FindEntry(const char* path, int32_t priority, WadArchive** outWad, XWadNode** outNode);
    uint32_t GetWadCount();
    // Fills up to count records (null: counts only) from the place (wad, entry), advancing it
    // across wads in list order; answers how many.
    uint32_t EnumerateEntries(uint32_t& wadIndex, uint32_t& entryIndex, XStreamStat* records, uint32_t count);

    // ---- page textures ----
    // Stores both callbacks and marks them installed; answers 1.
    uint32_t SetPageCallbacks(XWadPageLoader loader, XWadPageRelease release);
    bool AreCallbacksInstalled() const { return m_callbacksInstalled.load(std::memory_order_acquire) != 0; }
    // The set (0 or 1) whose textures pages use; the game picks 1 before it opens the UI wads.
    uint8_t GetTextureSet() const { return m_textureSet.load(std::memory_order_acquire); }
    void SetTextureSet(uint8_t set) { m_textureSet.store(set != 0 ? 1 : 0, std::memory_order_release); }
    // A byte the game keeps here for its own use; the wad system leaves it alone.
    uint8_t GetGameMark() const { return m_gameMark.load(std::memory_order_acquire); }
    void SetGameMark(uint8_t mark) { m_gameMark.store(mark, std::memory_order_release); }

    // One more user of the current set's texture, loading it for the first. False for an
    // invalid holder or a failed load (the count stays 0, so the next call tries again).
    bool AcquirePageTexture(XWadPageTexture* holder);
    // One user fewer; the last releases the texture. False for an invalid holder, no users,
    // or a release the callback refused.
    bool ReleasePageTexture(XWadPageTexture* holder);
    // The current set's texture slot, or null without a holder.
    void** GetPageTexture(XWadPageTexture* holder);
    // The current set back to no users, its texture released.
    void ResetPageTexture(XWadPageTexture* holder);
    // Both sets back to no users, their textures released: the holder's page is going away.
    void DropPageTextures(XWadPageTexture* holder);

    HUX_BEGIN_INTERFACE_TABLE(XWadSystem)
    HUX_INTERFACE_ENTRY(IXStorage)
    HUX_END_INTERFACE_TABLE()

private:
    XWadSystem();
    ~XWadSystem() override;
    friend class HuxSingletonFactory<XWadSystem>;

    // A new stream over the node with one reference.
    HRESULT MakeStream(WadArchive* wad, XWadNode* node, IXStream** out);
    bool ReleaseTexture(void** texture);
    void FixPageSize(XWadPageTexture* holder, uint8_t set);

    std::vector<std::unique_ptr<WadArchive>> m_wads;
    XWadPageLoader m_loader = nullptr;
    XWadPageRelease m_release = nullptr;
    std::atomic<uint8_t> m_callbacksInstalled{0};
    std::atomic<uint8_t> m_gameMark{0};
    std::atomic<uint8_t> m_textureSet{0};
    // Readers look wads up while a late OpenWad may still join the list.
    std::shared_mutex m_wadLock;
    // Page counts and loads; recursive, for a loader that asks for a page itself.
    std::recursive_mutex m_pageLock;
};
