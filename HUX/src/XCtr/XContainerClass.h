// The class record kind of containers (kinds 2 and 3): it owns the field descriptors its class
// registers, builds the hierarchy's all-fields list, and gives the class its index in the one
// container-class table that action dispatch arrays are indexed by. Binding tables can pin
// classes to fixed indexes; re-indexing then moves records and tells the action system through
// a hook it installs, so containers work on their own before any action exists.
#pragma once

#include <cstdint>

#include "XBase/HuxClass.h"
#include "XBase/HuxSignal.h"
#include "XCtr/XCtrPtrList.h"

class XFieldDescriptor;
struct XFieldEntry;
struct HuxComponentRecord;

extern const CLSID CLSID_XContainerClass;

// One entry of a binding table: a class id and the index it must have. A null id ends it.
struct XClassIndexBinding
{
    const CLSID* classId;
    uint32_t index;
};

// Marks every action dispatch table unbuilt and, unless rebuilding is deferred, rebuilds the
// root action class's dispatch data. Installed by the action system.
typedef void (*XDispatchRebuildFunc)();

class XContainerClass : public HuxClass
{
public:
    // Class indexes live in 10 bits of the class word.
    static constexpr uint32_t kMaxClasses = 1024;
    // Classes in one hierarchy, the record itself included.
    static constexpr uint32_t kMaxDepth = 32;

    // kind: kHuxKind_Container, or kHuxKind_Attribute for the render-state attribute classes.
    XContainerClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                    HuxFieldRegistrationFunc registration, uint32_t kind = kHuxKind_Container);
    // Leaves the container-class list and table and deletes the record's descriptors.
    ~XContainerClass() override;

    // The meta-record named "XContainerClass".
    HuxClass* GetClass() override { return GetMetaRecord(); }
    // The number of the class's own fields.
    uint32_t GetFieldCount() override { return m_ownFields.GetCount(); }

    // Takes ownership of a descriptor made by the field registration; false when out of memory
    // (the descriptor is then deleted).
    bool AddOwnField(XFieldDescriptor* descriptor);
    uint32_t GetOwnFieldCount() const { return m_ownFields.GetCount(); }
    XFieldDescriptor* GetOwnField(uint32_t i) const { return m_ownFields[i]; }
    // The root's fields first, then each class's down to this one; set by CompleteRegistration.
    uint32_t GetAllFieldCount() const { return m_allFields.GetCount(); }
    XFieldDescriptor* GetAllField(uint32_t i) const { return m_allFields[i]; }
    // The parent as a container class; null at a root or above a non-container parent.
    XContainerClass* GetContainerParent() const;
    // The next record of the list of all container class records (newest first).
    XContainerClass* GetNextContainerClass() const { return m_pNextContainerClass; }

    // The record as a container class, or null when it is of another kind.
    static XContainerClass* FromRecord(HuxClass* record);
    static XContainerClass* GetListHead();
    static HuxClass* GetMetaRecord();

    // A class's field registration from its field table: one descriptor per row, of the row's
    // kind, in table order, then CompleteRegistration. Rows must number the fields on from the
    // ancestors' (the first row's index is the count of fields the hierarchy above declares,
    // each next row one more); a table that does not, a row without a descriptor kind, or a
    // row whose member lies outside the class's size, is refused with E_INVALIDARG before
    // anything is added. Running out of memory drops the
    // class's descriptors and answers E_OUTOFMEMORY.
    static HRESULT RegisterFields(HuxClass* record, const XFieldEntry* fields, uint32_t count);
    template <uint32_t N> static HRESULT RegisterFields(HuxClass* record, const XFieldEntry (&fields)[N])
    {
        return RegisterFields(record, fields, N);
    }

    // The last step of every container class's field registration: table slot, re-indexing,
    // all-fields list. Fails (and drops the class's descriptors, so a later try starts clean)
    // for a hierarchy deeper than kMaxDepth or a full table.
    static HRESULT CompleteRegistration(HuxClass* record);

    // The start operation of a "<Class>_Bindings" record: keeps its binding table (the
    // record's payload), re-indexes and asks for a dispatch rebuild; answers 0.
    static HRESULT RegisterIndexBindings(HuxComponentRecord* record);
    // Moves bound classes to their indexes and the displaced ones to free slots; tells the
    // live instances, the signal and the rebuild hook when anything moved.
    static void ReassignIndexes();

    // ---- the container-class table ----
    static uint32_t GetTableSize();
    static XContainerClass* GetTableEntry(uint32_t index);
    // The class in the table with that id, or null.
    static XContainerClass* FindRegisteredById(const CLSID& classId);

    // ---- the action system's side ----
    // Emitted with the class index when a container class finishes initialising.
    static HuxSignal<uint32_t>& ContainerClassRegistered();
    // Emitted when re-indexing moved classes.
    static HuxSignal<>& ContainerClassesReindexed();
    // Null removes the hook; without one nothing is rebuilt.
    static void SetDispatchRebuildHook(XDispatchRebuildFunc hook);

    // The "XContainer" stop operation: drops every class's descriptors and cache, frees the
    // table and the binding list and disconnects both signals. Answers 0.
    static HRESULT Stop();

    class EventHelper;

private:
    void DeleteOwnFields();
    // The record's index in the table, or -1.
    static int32_t FindInTable(const XContainerClass* record);
    static void RequestDispatchRebuild();

    XCtrPtrList<XFieldDescriptor> m_ownFields;
    XCtrPtrList<XFieldDescriptor> m_allFields;
    // Never filled by the container machinery; released with the record.
    IXUnknown* m_pCache = nullptr;
    XContainerClass* m_pNextContainerClass = nullptr;
};

// Tells the action system about container classes that finish initialising.
class XContainerClass::EventHelper
{
public:
    // Connects OnClassRegistered to the class-initialised signal once.
    static void Connect();
    static void Disconnect();
    // Emits ContainerClassRegistered when the class descends from XContainer.
    static void OnClassRegistered(const HuxClass* record);
};
