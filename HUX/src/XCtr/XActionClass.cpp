/*
 * Keeps the process-wide table of action classes and carries dispatch changes down the class tree.
 * A class registers into a slot and gets a class table whose parent is its parent class's table;
 * Rebuild then makes live actions fetch their handler arrays again, parents before children.
 * Container class changes arrive through a hook and a signal, both leading to RebuildAll. While
 * rebuilding is deferred, tables are marked unbuilt but live actions are not refreshed.
 */
#include "XCtr/XActionClass.h"

#include <utility>

#include "XBase/HuxComponentRegistry.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XCtrModule.h"
#include "XCtr/XCtrPtrList.h"

namespace
{
// Slot by slot, null when free.
constinit XCtrPtrList<XActionClass> g_actionClasses;
constinit bool g_bDeferred = false;
constinit uint32_t g_registeredConnection = 0;

void OnContainerClassesChanged()
{
    XActionClass::RebuildAll();
}

struct Connector
{
    // Runs during static initialisation; the table and flags above are constinit, so they already
    // hold their values by then.
    Connector() { XActionClass::ConnectToContainerClasses(); }
} s_connector;
} // namespace

XActionClass::XActionClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                           HuxComponentRecord* methods)
    : HuxClass(descriptor, parent, factory, &XActionClass::RegisterActionClass, kHuxKind_Action),
      m_pMethods(methods)
{
    if (methods != nullptr)
        HuxComponentRegistry::Queue(methods);
}

XActionClass::~XActionClass()
{
    // The slot is cleared rather than removed, which keeps the indices of the other classes valid;
    // RegisterActionClass can fill it again.
    const int32_t slot = g_actionClasses.Find(this);
    if (slot >= 0)
        g_actionClasses[static_cast<uint32_t>(slot)] = nullptr;
    if (m_pClassTable != nullptr)
        std::exchange(m_pClassTable, nullptr)->Release();
}

XActionClass* XActionClass::FromRecord(HuxClass* record)
{
    return record != nullptr && record->GetKind() == kHuxKind_Action ? static_cast<XActionClass*>(record)
                                                                     : nullptr;
}

XActionClass* XActionClass::GetActionParent() const
{
    HuxClass* parent = GetParent();
    // A root record is its own parent, as XAction's is, so answering null there ends the climb in
    // EnsureClassTable.
    return parent != this ? FromRecord(parent) : nullptr;
}

XActionDispatchTable* XActionClass::EnsureClassTable()
{
    // The first builds of a class's actions may run on several workers at once: one makes the
    // table, the others find it.
    std::lock_guard<std::recursive_mutex> guard(XActionDispatchTable::GetBuildLock());
    if (m_pClassTable != nullptr)
        return m_pClassTable;
    XActionDispatchTable* table = XActionDispatchTable::Create();
    if (table == nullptr)
        return nullptr;
    table->AddRef();
    table->SetOwnerClass(this);
    // The parent's table is made first, recursively up to the root, so asking for one class's
    // table can create several.
    if (XActionClass* parent = GetActionParent())
    {
        if (XActionDispatchTable* parentTable = parent->EnsureClassTable())
            table->SetParent(parentTable);
    }
    m_pClassTable = table;
    return table;
}

HRESULT XActionClass::RegisterActionClass(HuxClass* record)
{
    XActionClass* self = FromRecord(record);
    if (self == nullptr)
        return E_INVALIDARG;
    // A class that already has a slot keeps its index when it is registered again.
    if (g_actionClasses.Find(self) < 0)
    {
        // Free slots are used first: with slots 0 to 3 taken except slot 1, the new class gets
        // index 1 and the list does not grow.
        const int32_t free = g_actionClasses.Find(nullptr);
        if (free >= 0)
        {
            g_actionClasses[static_cast<uint32_t>(free)] = self;
            self->SetClassIndex(static_cast<uint32_t>(free));
        }
        else if (g_actionClasses.GetCount() < kMaxClasses && g_actionClasses.Append(self))
        {
            self->SetClassIndex(g_actionClasses.GetCount() - 1);
        }
        else
        {
            XCtrLogError("XActionClass: no slot left for %s", record->GetName());
            return E_OUTOFMEMORY;
        }
    }
    if (!g_bDeferred)
        Rebuild(self);
    return S_OK;
}

void XActionClass::Rebuild(XActionClass* record)
{
    if (record->EnsureClassTable() == nullptr)
        return;
    // Reaches the instances linked into this record; the recursion below covers those of its
    // subclasses.
    record->ForEachLiveInstance([](HuxObjectBase* part)
                                { static_cast<XActionBase*>(part)->RefreshHandlers(); });
    for (uint32_t i = 0; i < g_actionClasses.GetCount(); ++i)
    {
        XActionClass* child = g_actionClasses[i];
        if (child != nullptr && child != record && child->GetActionParent() == record)
            Rebuild(child);
    }
}

void XActionClass::RebuildAll()
{
    // Marking happens even when deferred, so a table asked for its handlers meanwhile builds from
    // the current classes.
    XActionDispatchTable::MarkAllUnbuilt();
    if (g_bDeferred)
        return;
    // Until XAction has registered no action exists and nothing is cached.
    XActionClass* root = XAction::GetStaticClass();
    if (g_actionClasses.Find(root) >= 0)
        Rebuild(root);
}

void XActionClass::SetRebuildDeferred(bool deferred)
{
    g_bDeferred = deferred;
}

bool XActionClass::IsRebuildDeferred()
{
    return g_bDeferred;
}

uint32_t XActionClass::GetTableSize()
{
    return g_actionClasses.GetCount();
}

XActionClass* XActionClass::GetTableEntry(uint32_t index)
{
    return index < g_actionClasses.GetCount() ? g_actionClasses[index] : nullptr;
}

void XActionClass::ConnectToContainerClasses()
{
    XContainerClass::SetDispatchRebuildHook(&OnContainerClassesChanged);
    HuxSignal<uint32_t>& registered = XContainerClass::ContainerClassRegistered();
    // Dropping the old connection keeps a repeated call from running RebuildAll twice for each new
    // container class.
    if (g_registeredConnection != 0)
        registered.Disconnect(g_registeredConnection);
    g_registeredConnection = registered.Connect([](uint32_t) { OnContainerClassesChanged(); });
}

HRESULT XActionClass::Stop()
{
    for (XActionClass* record : g_actionClasses)
    {
        // The pointer is set to null as the reference goes, so the destructor does not release the
        // table a second time.
        if (record != nullptr && record->m_pClassTable != nullptr)
            std::exchange(record->m_pClassTable, nullptr)->Release();
    }
    return S_OK;
}
