// WSRM_Manager: one kind table of the world resource system. It stores resources by index in a
// slot table of capacity + 2 entries (index 0 is never used), hands out free indices from an id
// pool, owns what it stores, and holds the kind's asset callbacks that make and free what a
// resource stands for (a renderer texture). Tables are made once by WSRM_System at start-up and
// change afterwards only through user-made prefabs.
#pragma once

#include <cstdint>
#include <memory>

#include "WorldSystem/Ids/XID.h"
#include "XBase/XUID.h"

class WSRM_Resource;

// Makes the resource's asset; null when it cannot.
typedef void* (*WSRM_CreateFunc)(WSRM_Resource* resource);
typedef void (*WSRM_ReleaseFunc)(WSRM_Resource* resource);
// What touching a resource answers; the default acquires it.
typedef void* (*WSRM_TouchFunc)(WSRM_Resource* resource);
// Loads a resource's extra data (a texture's collision rectangles).
typedef void (*WSRM_ExtraDataFunc)(WSRM_Resource* resource);

class WSRM_Manager
{
public:
    WSRM_Manager() = default;
    virtual ~WSRM_Manager();
    WSRM_Manager(const WSRM_Manager&) = delete;
    WSRM_Manager& operator=(const WSRM_Manager&) = delete;

    // Clears, then room for indices 1 to capacity + 1 of the kind. Reuses the slot table when
    // it already has that size. False only without memory.
    bool Initialise(uint32_t capacity, uint16_t kind);
    // Kind and callbacks to none, every resource deleted, the pool reset; the slot table stays.
    virtual void Clear();

    // Stores the resource under the id's index (0 takes a free one) and gives it {index, the id's
    // kind} as its own id; answers that id, or 0 when it was not stored (the caller keeps it). A
    // resource displaced from a used index is deleted.
    XID Add(WSRM_Resource* resource, XID id);
    // The index of the resource whose relative path is exactly the text; -1 for none, an empty
    // text or a table without storage.
    int32_t FindByName(const char* relativePath) const;
    // Deletes the resource at the id's index and frees the index.
    void Remove(XID id);
    // Mode 0 does nothing; any other prepares every resource with it. Answers true.
    bool PrepareAll(int32_t mode);

    // The entry at an index; null when empty or beyond the slot table.
    WSRM_Resource* GetAt(uint32_t index) const;
    XUID& GetUID() { return m_pool; }
    const XUID& GetUID() const { return m_pool; }
    // Exclusive bound of a walk over the stored indices.
    uint32_t GetLoopMax() const;
    bool HasStorage() const { return m_slotCount != 0; }
    uint32_t GetSlotCount() const { return m_slotCount; }
    uint16_t GetKind() const { return m_kind; }

    void SetCreateCallback(WSRM_CreateFunc create) { m_create = create; }
    void SetReleaseCallback(WSRM_ReleaseFunc release) { m_release = release; }
    void SetTouchCallback(WSRM_TouchFunc touch) { m_touch = touch; }
    void SetExtraDataLoader(WSRM_ExtraDataFunc loader) { m_extraData = loader; }
    void SetLoadFileFirst(int32_t loadFileFirst) { m_loadFileFirst = loadFileFirst; }
    WSRM_CreateFunc GetCreateCallback() const { return m_create; }
    WSRM_ReleaseFunc GetReleaseCallback() const { return m_release; }
    WSRM_TouchFunc GetTouchCallback() const { return m_touch; }
    WSRM_ExtraDataFunc GetExtraDataLoader() const { return m_extraData; }
    int32_t GetLoadFileFirst() const { return m_loadFileFirst; }

private:
    void DeleteAll();

    std::unique_ptr<WSRM_Resource*[]> m_slots;
    uint32_t m_slotCount = 0;
    uint16_t m_kind = 0;
    XUID m_pool;
    WSRM_CreateFunc m_create = nullptr;
    WSRM_ReleaseFunc m_release = nullptr;
    WSRM_ExtraDataFunc m_extraData = nullptr;
    WSRM_TouchFunc m_touch = nullptr;
    int32_t m_loadFileFirst = 0;
};
