// XActionClass: the class record kind of actions. It holds the class's dispatch table (built
// from its parent action class's table and its "_Methods" record) and its slot in the
// process-wide action-class table. It also runs the rebuilds: when container classes register
// or move, every table is marked unbuilt and the action class tree refreshes the arrays its
// live actions cache, root first, unless start-up has deferred rebuilding.
#pragma once

#include <cstdint>

#include "XBase/HuxClass.h"

class XActionDispatchTable;
struct HuxComponentRecord;

class XActionClass : public HuxClass
{
public:
    static constexpr uint32_t kMaxClasses = 1024;

    // methods: the class's "_Methods" record, queued in the component registry here (or null).
    XActionClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                 HuxComponentRecord* methods = nullptr);
    // Leaves the action-class table and releases the class table.
    ~XActionClass() override;

    // The record as an action class, or null when it is of another kind.
    static XActionClass* FromRecord(HuxClass* record);
    // The parent as an action class; null at the root.
    XActionClass* GetActionParent() const;
    HuxComponentRecord* GetMethods() const { return m_pMethods; }
    // The class table, or null before the first rebuild.
    XActionDispatchTable* GetClassTable() const { return m_pClassTable; }
    // The class table, made (with its ancestors' tables) when missing; null when out of memory.
    XActionDispatchTable* EnsureClassTable();

    // The field registration every action class record carries: a slot in the action-class
    // table, then (unless deferred) a rebuild of the class.
    static HRESULT RegisterActionClass(HuxClass* record);
    // Makes the class table if missing, refreshes the arrays of the class's live actions, then
    // does the same for the classes below it, depth first.
    static void Rebuild(XActionClass* record);
    // Every table unbuilt, then (unless deferred) XAction and everything below it rebuilt.
    static void RebuildAll();

    // Start-up sets this while it initialises every pending class, then calls RebuildAll.
    static void SetRebuildDeferred(bool deferred);
    static bool IsRebuildDeferred();

    static uint32_t GetTableSize();
    static XActionClass* GetTableEntry(uint32_t index);

    // Installs the container classes' rebuild hook and listens for new container classes.
    // Done before main; calling it again re-installs both.
    static void ConnectToContainerClasses();
    // The "XAction" stop operation: the class records let go of their tables. Answers 0.
    static HRESULT Stop();

private:
    XActionDispatchTable* m_pClassTable = nullptr;
    HuxComponentRecord* m_pMethods;
};
