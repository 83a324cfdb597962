// cIP2_CallbackRegistry: the callback database. It lists, per callback kind, every callback the
// authored data may name, under the local id scenes, flow items and widgets store, with the
// global index of its function in the interface it owns. Loaded once from the UI base folder's
// "/system/callbacks.jsn"; main thread, no locks.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/XUID.h"
#include "ui/Flow/cIP2_CallbackInterface.h"

class cIP2_CallbackRecord;

class cIP2_CallbackRegistry
{
public:
    // Kind numbers 0 (no kind) to 6; the file's sections and "m_Type" use them.
    static constexpr uint32_t kKindCount = 7;
    static constexpr uint32_t kPoolCapacity = 10000;
    static constexpr uint32_t kTableSize = 10002;

    cIP2_CallbackRegistry();
    ~cIP2_CallbackRegistry();
    cIP2_CallbackRegistry(const cIP2_CallbackRegistry&) = delete;
    cIP2_CallbackRegistry& operator=(const cIP2_CallbackRegistry&) = delete;

    // Once: the kind pools and tables, the database file (a warning when it does not load),
    // then the interface with the registration functions. Later calls answer true.
    bool Initialise(const std::vector<cIP2_RegisterFunc>& registrations);
    bool IsInitialised() const { return m_bInitialised; }
    // Reads the database (null or empty: the UI base folder's "/system/callbacks.jsn"),
    // replacing every record; false when it cannot be read or parsed.
    bool Load(const char* path);
    // The record of a local id, or null (a kind-0 record is never found).
    cIP2_CallbackRecord* Find(uint32_t localId) const;
    // A new record at the local index (0: the lowest free one) with the global index reserved
    // (0: the lowest free one); null when the local index cannot be had.
    cIP2_CallbackRecord* CreateRecord(uint32_t kind, uint32_t localIndex, uint32_t globalIndex);
    // Moves a record to the lowest free index of another kind (1..6); false when refused (the
    // record not filed here, or the new kind's pool full).
    bool ChangeKind(cIP2_CallbackRecord* record, uint32_t kind);
    // The kind whose table holds the record at its local index (0 for the "UNKNOWN" table), or
    // kKindCount when no table holds it.
    uint32_t FiledKind(const cIP2_CallbackRecord* record) const;
    // A kind's table (kTableSize entries by local index) and pool; null for kind 0 or beyond 6.
    cIP2_CallbackRecord* const* GetKindTable(uint32_t kind) const;
    const XUID* GetKindIDs(uint32_t kind) const;
    // Deletes every record, resets the pools and frees the tables; the interface is reset too,
    // so a later Initialise runs the registrations it is given.
    void Clear();

    cIP2_CallbackInterface& GetInterface() { return m_interface; }
    const cIP2_CallbackInterface& GetInterface() const { return m_interface; }

    // The XID type of a kind's local ids (0 for kind 0 and unknown kinds), the kind of a type
    // (0 for none), and the names messages show.
    static uint32_t TypeOfKind(uint32_t kind);
    static uint32_t KindOfType(uint32_t type);
    static const char* KindName(uint32_t kind);
    static const char* SectionName(uint32_t kind);
    static const char* PlatformName(uint32_t platform);

private:
    bool SetUpKinds();
    void DeleteRecords();

    bool m_bInitialised = false;
    XUID m_kindIds[kKindCount];
    cIP2_CallbackRecord** m_ppTables[kKindCount] = {};
    cIP2_CallbackInterface m_interface;
};
