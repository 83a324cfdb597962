/*
 * Builds an array with one handler per container class index, for an action or an action class,
 * and a parallel array of modes that decides which assignments may replace which. A build starts
 * from the parent table's result or the do-nothing defaults, applies the class's registered method
 * records, then the entries from AddHandler, passing handlers down to subclasses. Changes just
 * mark the table unbuilt; the next GetHandlers call builds it under the build lock. An action's
 * table without entries answers its parent's array, and the first build finds that parent through
 * the action's class.
 */
#include "XCtr/XActionDispatchTable.h"

#include <array>
#include <cstring>
#include <new>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxComponentRegistry.h"
#include "XCtr/IXAction.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XCtrModule.h"

const CLSID CLSID_XActionDispatchTable = {
    0x4A7F0C3E, 0x9D21, 0x4B5A, {0x8E, 0x60, 0x13, 0xC7, 0x2B, 0x94, 0xD5, 0x0F}};
const IID IID_IXActionDispatchTable = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x12, 0x10, 0x02}};

HRESULT XDefaultActionHandler(XActionBase*, XContainer*)
{
    return S_OK;
}

namespace
{
// Every slot is filled, since Dispatch calls the indexed handler without testing it for null.
constinit const std::array<XActionHandler, kXActionHandlerSlots> kDefaultHandlers = []
{
    std::array<XActionHandler, kXActionHandlerSlots> handlers{};
    for (XActionHandler& handler : handlers)
        handler = &XDefaultActionHandler;
    return handlers;
}();

constinit const std::array<uint8_t, kXActionHandlerSlots> kDefaultModes = []
{
    std::array<uint8_t, kXActionHandlerSlots> modes{};
    for (uint8_t& mode : modes)
        mode = XActionDispatchTable::kModeUnassigned;
    return modes;
}();

// The mode each kind of a "_Methods" entry assigns with; other kinds are ignored.
constexpr uint8_t kKindModes[] = {0, 0, 2, 3, 1};
constexpr uint32_t kKindCount = sizeof(kKindModes);

constexpr HuxClassDescriptor kDescriptor = {"XActionDispatchTable",
                                            0,
                                            sizeof(XActionDispatchTable),
                                            &CLSID_XActionDispatchTable,
                                            &g_XCtrModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};

// The record is never destroyed: action class records release their tables from their own
// exit-time destructors, whatever order the files' statics go in.
HuxClass& TableRecord();
} // namespace

IXUnknown* XActionDispatchTable::Factory()
{
    auto* table = new (std::nothrow) XActionDispatchTable();
    if (table == nullptr)
        return nullptr;
    HuxClass::AddInstance(&TableRecord(), table);
    return static_cast<IXActionDispatchTable*>(table);
}

namespace
{
HuxClass& TableRecord()
{
    // The record gets its own storage as parent, which makes it a root. Being a local static, it
    // is made on first use, so static constructors in other files can already create tables.
    alignas(HuxClass) static unsigned char storage[sizeof(HuxClass)];
    static HuxClass* record = new (storage)
        HuxClass(&kDescriptor, reinterpret_cast<HuxClass*>(storage), &XActionDispatchTable::Factory);
    return *record;
}

HuxClassRegistrar s_registrar(&TableRecord());

// Clears the given state bits of a table, as one atomic step.
void ClearBits(std::atomic<uint8_t>& state, uint8_t bits)
{
    state.fetch_and(static_cast<uint8_t>(~bits), std::memory_order_acq_rel);
}
} // namespace

std::recursive_mutex& XActionDispatchTable::GetBuildLock()
{
    // Never destroyed: tables are still built and released by exit-time destructors.
    alignas(std::recursive_mutex) static unsigned char storage[sizeof(std::recursive_mutex)];
    // Recursive because a build takes it again on the same thread, through EnsureClassTable and
    // the parent's GetHandlers.
    static std::recursive_mutex* lock = new (storage) std::recursive_mutex;
    return *lock;
}

const XActionHandler* XDefaultActionHandlers()
{
    return kDefaultHandlers.data();
}

const uint8_t* XDefaultActionModes()
{
    return kDefaultModes.data();
}

// The direct subclasses of every initialised container class in the table, by class index.
class XActionDispatchTable::SubclassLinks
{
public:
    SubclassLinks()
    {
        m_first.fill(kNone);
        m_next.fill(kNone);
        const uint32_t size = XContainerClass::GetTableSize();
        // Runs from the highest index down because each class is pushed at the front of its
        // parent's chain: if 5 and 9 derive from 2, the result is First(2) = 5, Next(5) = 9 and
        // Next(9) = kNone.
        for (uint32_t i = size; i-- > 0;)
        {
            XContainerClass* record = XContainerClass::GetTableEntry(i);
            if (record == nullptr || !record->IsInitialised() || i >= kXActionHandlerSlots)
                continue;
            XContainerClass* parent = record->GetContainerParent();
            if (parent == nullptr)
                continue;
            const uint32_t p = parent->GetClassIndex();
            // A parent that does not hold the slot its index names would put the child on another
            // class's chain.
            if (XContainerClass::GetTableEntry(p) != parent)
                continue;
            m_next[i] = m_first[p];
            m_first[p] = static_cast<uint16_t>(i);
        }
    }

    static constexpr uint16_t kNone = 0xFFFF;
    uint16_t First(uint32_t index) const { return m_first[index]; }
    uint16_t Next(uint32_t index) const { return m_next[index]; }

private:
    std::array<uint16_t, kXActionHandlerSlots> m_first;
    std::array<uint16_t, kXActionHandlerSlots> m_next;
};

XActionDispatchTable::~XActionDispatchTable()
{
    if (m_pParent != nullptr)
        m_pParent->Release();
    // Frees the table's own arrays; m_pResult may point at the parent's or the default array,
    // which this table does not own.
    delete[] m_pHandlers;
    delete[] m_pModes;
}

XActionDispatchTable* XActionDispatchTable::Create()
{
    IXUnknown* made = TableRecord().CreateInstance();
    return made != nullptr ? static_cast<XActionDispatchTable*>(static_cast<IXActionDispatchTable*>(made))
                           : nullptr;
}

HuxClass* XActionDispatchTable::GetStaticClass()
{
    return &TableRecord();
}

HuxClass* XActionDispatchTable::GetClass()
{
    return &TableRecord();
}

void XActionDispatchTable::MarkAllUnbuilt()
{
    // A build running now would otherwise set its table built over the mark.
    std::lock_guard<std::recursive_mutex> guard(GetBuildLock());
    TableRecord().ForEachLiveInstance([](HuxObjectBase* part)
                                      { static_cast<XActionDispatchTable*>(part)->MarkUnbuilt(); });
}

void XActionDispatchTable::SetOwnerClass(XActionClass* record)
{
    std::lock_guard<std::recursive_mutex> guard(GetBuildLock());
    m_pOwnerClass = record;
    m_state.fetch_or(kClassBased, std::memory_order_acq_rel);
    MarkUnbuilt();
}

HRESULT XActionDispatchTable::AddHandler(HuxClass* containerClass, XActionHandler handler, uint16_t flags)
{
    if (XContainerClass::FromRecord(containerClass) == nullptr || handler == nullptr)
        return E_INVALIDARG;
    // Initialising gives the class the index that Build looks up; a class that failed to register
    // is passed over there.
    if (!containerClass->IsInitialised())
        HuxClass::Initialise(containerClass);
    std::lock_guard<std::recursive_mutex> guard(GetBuildLock());
    if (m_entries.size() == m_entries.capacity())
    {
        // Grows by half, and by at least one: a capacity of 1 becomes 2, 2 becomes 3 and 4 becomes
        // 6.
        const size_t count = m_entries.size();
        const size_t grown = count + count / 2;
        m_entries.reserve(grown > count + 1 ? grown : count + 1);
    }
    m_entries.push_back({containerClass, handler, flags});
    // Both bits clear in one atomic step, so no reader finds a table that has entries of its own
    // and still counts as built.
    ClearBits(m_state, kBuilt | kNoOwnEntries);
    return S_OK;
}

HRESULT XActionDispatchTable::RemoveHandler(HuxClass* containerClass, XActionHandler handler)
{
    std::lock_guard<std::recursive_mutex> guard(GetBuildLock());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->containerClass == containerClass && it->handler == handler)
        {
            m_entries.erase(it);
            if (m_entries.empty())
                m_state.fetch_or(kNoOwnEntries, std::memory_order_acq_rel);
            MarkUnbuilt();
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT XActionDispatchTable::SetParent(IXActionDispatchTable* table)
{
    auto* parent = static_cast<XActionDispatchTable*>(table);
    std::lock_guard<std::recursive_mutex> guard(GetBuildLock());
    // A table among its own ancestors would build forever.
    for (XActionDispatchTable* at = parent; at != nullptr; at = at->m_pParent)
        if (at == this)
            return E_INVALIDARG;
    // The new reference is taken before the old one is released, since passing the current parent
    // again could otherwise destroy it in between.
    if (parent != nullptr)
        parent->AddRef();
    if (m_pParent != nullptr)
        m_pParent->Release();
    m_pParent = parent;
    MarkUnbuilt();
    return S_OK;
}

IXActionDispatchTable* XActionDispatchTable::GetParent()
{
    return m_pParent;
}

// Tests the built bit without the lock, then again under it, because another thread may have
// finished the build while this one waited. The bit is set after Build returns, so a thread that
// sees it also sees the finished array.
const XActionHandler* XActionDispatchTable::GetHandlers()
{
    const uint8_t state = m_state.load(std::memory_order_acquire);
    if ((state & kBuilt) == 0)
    {
        // First use after a change: one thread builds, the others wait for its result rather
        // than read an array that is still being filled.
        std::lock_guard<std::recursive_mutex> guard(GetBuildLock());
        if ((m_state.load(std::memory_order_acquire) & kBuilt) == 0)
        {
            Build();
            m_state.fetch_or(kBuilt, std::memory_order_acq_rel);
        }
        return m_pResult.load(std::memory_order_acquire);
    }
    // Asks the parent on each call, which builds the parent if it was changed while this table
    // stayed built.
    if ((state & (kNoOwnEntries | kClassBased)) == kNoOwnEntries && m_pParent != nullptr)
        return m_pParent->GetHandlers();
    return m_pResult.load(std::memory_order_acquire);
}

const uint8_t* XActionDispatchTable::GetResultModes()
{
    // Makes the same choice as GetHandlers, so that handlers and modes come from the same table.
    if ((GetState() & (kNoOwnEntries | kClassBased)) == kNoOwnEntries && m_pParent != nullptr)
        return m_pParent->GetResultModes();
    return m_pResultModes != nullptr ? m_pResultModes : kDefaultModes.data();
}

uint8_t XActionDispatchTable::GetMode(uint32_t classIndex)
{
    GetHandlers();
    return GetResultModes()[classIndex & kXActionHandlerIndexMask];
}

// The arrays are allocated once and refilled by later builds, so the address that actions have
// cached stays the same. If one allocation fails the other is kept, and the next build tries again
// for the missing one.
bool XActionDispatchTable::MakeOwnArrays()
{
    if (m_pHandlers == nullptr)
        m_pHandlers = new (std::nothrow) XActionHandler[kXActionHandlerSlots];
    if (m_pModes == nullptr)
        m_pModes = new (std::nothrow) uint8_t[kXActionHandlerSlots];
    return m_pHandlers != nullptr && m_pModes != nullptr;
}

void XActionDispatchTable::Build()
{
    m_count = XContainerClass::GetTableSize();
    const uint8_t state = GetState();

    // An action's table without a parent starts from its action class's table.
    if (m_pParent == nullptr && (state & kClassBased) == 0 && m_pOwnerAction != nullptr)
    {
        XActionClass* owner = XActionClass::FromRecord(m_pOwnerAction->GetClass());
        XActionDispatchTable* classTable = owner != nullptr ? owner->EnsureClassTable() : nullptr;
        if (classTable != nullptr && classTable != this)
        {
            // This reference belongs to m_pParent and is dropped by SetParent or the destructor.
            // The link persists, so later builds skip the search.
            classTable->AddRef();
            m_pParent = classTable;
        }
    }

    const XActionHandler* startHandlers = kDefaultHandlers.data();
    bool inherited = false;
    if (m_pParent != nullptr)
    {
        // Asking the parent first builds it and its ancestors, so the copy below starts from a
        // finished array.
        if (const XActionHandler* parentHandlers = m_pParent->GetHandlers())
            startHandlers = parentHandlers;
        // Nothing of its own: the action shares its parent's array.
        if ((state & (kNoOwnEntries | kClassBased)) == kNoOwnEntries)
        {
            m_pResult.store(startHandlers, std::memory_order_release);
            m_pResultModes = nullptr;
            return;
        }
        inherited = true;
    }

    if (!MakeOwnArrays())
    {
        // Out of memory: every class does nothing rather than reach a missing array.
        m_pResult.store(inherited ? startHandlers : kDefaultHandlers.data(), std::memory_order_release);
        m_pResultModes = nullptr;
        return;
    }
    std::memcpy(m_pHandlers, startHandlers, sizeof(XActionHandler) * kXActionHandlerSlots);
    if (inherited)
    {
        // Keeps the parent's two flag bits beside the inherited mark. A parent mode of 2 still
        // needs a protected assignment to replace it, while a parent's 0 or 1 does not count as
        // this table's own assignment and can be replaced.
        const uint8_t* parentModes = m_pParent->GetResultModes();
        for (uint32_t i = 0; i < kXActionHandlerSlots; ++i)
            m_pModes[i] = static_cast<uint8_t>(kModeInherited + (parentModes[i] & 3));
    }
    else
    {
        std::memset(m_pModes, kModeUnassigned, kXActionHandlerSlots);
    }
    m_pResult.store(m_pHandlers, std::memory_order_release);
    m_pResultModes = m_pModes;

    if ((state & kClassBased) == 0 && m_entries.empty())
        return;
    const SubclassLinks links;
    // The order matters: Assign leaves a class that already has mode 0 alone, so an AddHandler
    // entry has no effect on a class that a method record has set with mode 0.
    if ((state & kClassBased) != 0)
        ApplyMethodsRecords(links);
    for (const Entry& entry : m_entries)
    {
        // A class whose registration failed has no index of its own to assign.
        const uint32_t index = entry.containerClass->GetClassIndex();
        if (XContainerClass::GetTableEntry(index) == entry.containerClass)
            Assign(links, index, entry.handler, static_cast<uint8_t>(entry.flags & 3));
    }
}

void XActionDispatchTable::ApplyMethodsRecords(const SubclassLinks& links)
{
    const CLSID* ownerId = m_pOwnerClass != nullptr ? m_pOwnerClass->GetClassId() : nullptr;
    if (ownerId == nullptr)
        return;
    const uint32_t count = HuxComponentRegistry::GetCount(kHuxComponent_ActionMethods);
    for (uint32_t r = 0; r < count; ++r)
    {
        // Goes through all the records instead of stopping at the first match, so several can
        // contribute to one action class.
        const HuxComponentRecord* record = HuxComponentRegistry::GetRecord(kHuxComponent_ActionMethods, r);
        if (record == nullptr || record->classId == nullptr || !(*record->classId == *ownerId))
            continue;
        // The payload is an array ended by an entry with a null classId.
        for (auto* entry = static_cast<const XActionMethodEntry*>(record->payload);
             entry != nullptr && entry->classId != nullptr; ++entry)
        {
            if (entry->skip != 0 || entry->handler == nullptr || entry->kind >= kKindCount)
                continue;
            // Classes not registered yet take effect at the rebuild after they register.
            XContainerClass* target = XContainerClass::FindRegisteredById(*entry->classId);
            // Kind 4, for example, assigns with mode 1, for this class only, and kind 3 with mode
            // 3, which is also protected.
            if (target != nullptr)
                Assign(links, target->GetClassIndex(), entry->handler, kKindModes[entry->kind]);
        }
    }
}

// Sets the handler of one class and, recursively, of its subclasses, stopping where a class has a
// handler of its own. If C derives from B and B from A, assigning h1 to C and h2 to A, both with
// flags 0, leaves h2 on A and B and h1 on C in either order, because a handler passed down is
// marked unassigned and gives way to a direct one.
void XActionDispatchTable::Assign(const SubclassLinks& links, uint32_t index, XActionHandler handler,
                                  uint8_t flags)
{
    if (index >= kXActionHandlerSlots)
        return;
    const uint8_t current = m_pModes[index];
    bool passOn = (flags & kThisClassOnly) == 0;
    if ((current & 3) >= 2)
    {
        // Protected, here or in the parent: only another protected assignment replaces it.
        if ((flags & kProtected) == 0)
            return;
        m_pHandlers[index] = handler;
        m_pModes[index] = flags;
    }
    else if (current == 0)
    {
        // The class has its own handler here; its subclasses keep theirs.
        return;
    }
    else if (current == 1)
    {
        // The class keeps its own "this class only" handler; the subclasses may still take this.
    }
    else
    {
        m_pHandlers[index] = handler;
        m_pModes[index] = flags;
    }
    if (!passOn)
        return;
    // Subclasses get kModeUnassigned instead of the flags, so protection covers the named class
    // and not those below it.
    for (uint16_t child = links.First(index); child != SubclassLinks::kNone; child = links.Next(child))
        Assign(links, child, handler, kModeUnassigned);
}
