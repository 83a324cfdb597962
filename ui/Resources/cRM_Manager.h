// cRM_Manager: the resources of one UI resource type, in a table indexed by the id half of
// their XIDs, with the type's asset callbacks. cRM_System holds one per type and sets them up;
// the manager owns its resources and destroys them on Remove, Reset and destruction. File names
// are indexed so that a look-up among 40,000 textures costs one probe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "XBase/XUID.h"

class cRM_Resource;

class cRM_Manager
{
public:
    // Given a resource, its asset (any non-null pointer) or null.
    typedef void* (*CreateFunc)(cRM_Resource* resource);
    typedef void (*ReleaseFunc)(cRM_Resource* resource);
    typedef void* (*GetFunc)(cRM_Resource* resource);

    cRM_Manager() = default;
    virtual ~cRM_Manager();
    cRM_Manager(const cRM_Manager&) = delete;
    cRM_Manager& operator=(const cRM_Manager&) = delete;

    // Destroys every resource and forgets the table, ids and callbacks.
    virtual void Reset();

    // A table of capacity + 2 entries and ids 1 to capacity for the type; false when the ids
    // cannot be had.
    bool Initialise(uint32_t capacity, uint16_t type);
    // Takes the resource under the id (-1: the lowest free one); answers its XID, or 0 when it
    // is refused (no table, its path already registered, an id outside 1 to the capacity, no
    // free id). A used id logs the duplicate error and the newcomer replaces the old resource.
    uint32_t Register(cRM_Resource* resource, int32_t id);
    // The lowest id whose file name is exactly the name, or -1.
    int32_t FindByName(const char* name) const;
    // Destroys the resource of the XID's index and frees the id.
    void Remove(uint32_t xid);
    // Prepares every resource's asset (see cRM_Resource::PrepareAsset); true.
    bool LoadAssets();

    // The resource at the index, or null.
    cRM_Resource* GetAt(uint32_t index) const;
    // Called by a registered resource whose file name changes.
    void Rename(cRM_Resource* resource, const char* oldName);

    void SetCallbacks(CreateFunc create, ReleaseFunc release, GetFunc get, bool readRawFirst);
    CreateFunc GetCreate() const { return m_create; }
    ReleaseFunc GetRelease() const { return m_release; }
    GetFunc GetGet() const { return m_get; }
    bool ReadsRawFirst() const { return m_readRawFirst; }
    uint16_t GetType() const { return m_type; }
    uint32_t GetCapacity() const { return m_capacity; }
    bool IsInitialised() const { return m_ids.IsInitialised(); }
    // One past the highest used id: the bound of a walk over the table.
    uint32_t GetLoopMax() const { return m_ids.GetOptimizedLoopMax(); }

private:
    // The ids of a file name, ascending; looked up by the name's characters without a copy.
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<uint16_t>, NameHash, std::equal_to<>>;

    void Index(uint16_t id, const char* name);
    void Unindex(uint16_t id, const char* name);
    // Takes the resource out of the table and the index; the caller destroys it (its release
    // callback still reaches this manager).
    cRM_Resource* Detach(uint32_t id);

    std::unique_ptr<cRM_Resource*[]> m_table;
    uint32_t m_capacity = 0;
    uint16_t m_type = 0;
    XUID m_ids;
    CreateFunc m_create = nullptr;
    ReleaseFunc m_release = nullptr;
    GetFunc m_get = nullptr;
    bool m_readRawFirst = false;
    // File name to the ids of that name. The file-name hash the resources keep collides too
    // often among names that differ in a few digits to index 40,000 textures by.
    NameIndex m_names;
};
