#include "XBase/HuxClass.h"

#include <cstring>

#include "XBase/Huxmo.h"
#include "XBase/IHuxClassObserver.h"
#include "XBase/XPtrArray.h"

const CLSID CLSID_HuxClass = {0x089123FE, 0x152A, 0x41AC, {0x83, 0x78, 0x69, 0x3B, 0x58, 0x60, 0x52, 0x00}};
const IID IID_IHuxClassObserver = {
    0x6B1E2F04, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x02, 0x01}};

namespace
{
// The three record lists, constant-initialised so records of any file may use them.
constinit HuxClass* g_pStartupChain = nullptr;
constinit HuxClass* g_pPendingList = nullptr;
constinit HuxClass* g_pInitialisedList = nullptr;
constinit std::atomic<bool> g_bRegistrationDone{false};

// Guards the record lists, Initialise, the observer array and the signal. Recursive: the
// parent is initialised inside the child's Initialise, and field registrations, observers
// and receivers may use further classes. Never destroyed, so records may still use it from
// their exit-time destructors.
std::recursive_mutex& ClassLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

XPtrArray<IHuxClassObserver>& Observers()
{
    static XPtrArray<IHuxClassObserver> observers;
    return observers;
}

constexpr HuxClassDescriptor kMetaDescriptor = {"HuxClass", 0, sizeof(HuxClass), &CLSID_HuxClass, nullptr, 0,
                                                0,          0, nullptr};
} // namespace

namespace
{
HuxClass g_metaRecord(&kMetaDescriptor, &g_metaRecord, nullptr, nullptr, kHuxKind_Meta);
}

HuxClass::HuxClass(uint32_t kind) : m_classWord((kind << kHuxClassKindShift) & kHuxClassKindMask) {}

HuxClass::HuxClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                   HuxFieldRegistrationFunc registration, uint32_t kind)
    : m_pDescriptor(descriptor), m_pParent(parent), m_factory(factory), m_pRegistration(registration),
      m_classWord((kind << kHuxClassKindShift) & kHuxClassKindMask)
{
}

HuxClass::~HuxClass()
{
    // Held before the manager is looked for: a manager being made again is filled from the
    // lists and published under this lock, so it either never takes this record or is found.
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    if (GetClassId() != nullptr && IsRegistrationDone())
    {
        // Only an existing manager can know the record; a new one would not.
        if (Huxmo* manager = Huxmo::PeekInstance())
            manager->UnregisterCreatableClass(this);
    }
    switch (m_list)
    {
    case List::StartupChain: UnlinkFrom(g_pStartupChain, this); break;
    case List::Pending: UnlinkFrom(g_pPendingList, this); break;
    case List::Initialised: UnlinkFrom(g_pInitialisedList, this); break;
    case List::None: break;
    }
    m_list = List::None;
    m_pLink = nullptr;

    // Objects held by statics built before this record (the log channels' streams) outlive
    // it at exit: they forget it here, so that their final Release no longer reaches it. The
    // links stay as they are; nothing walks a dead record's list.
    std::lock_guard<std::mutex> liveGuard(m_liveLock);
    for (HuxObjectBase* part = m_pLiveHead; part != nullptr; part = part->m_pNextLive)
        part->m_pLiveClass = nullptr;
}

bool HuxClass::UnlinkFrom(HuxClass*& head, HuxClass* record)
{
    if (head == record)
    {
        head = record->m_pLink;
        return true;
    }
    for (HuxClass* at = head; at != nullptr; at = at->m_pLink)
    {
        if (at->m_pLink == record)
        {
            at->m_pLink = record->m_pLink;
            return true;
        }
    }
    return false;
}

HuxClass* HuxClass::GetClass()
{
    return GetMetaRecord();
}
HuxClass* HuxClass::GetMetaRecord()
{
    return &g_metaRecord;
}

HRESULT HuxClass::SetUserData(void* data)
{
    m_pUserData = data;
    return S_OK;
}

HRESULT HuxClass::ClassReserved1()
{
    return E_FAIL;
}
HRESULT HuxClass::ClassReserved2()
{
    return S_OK;
}

HRESULT HuxClass::Publish(void*, void*)
{
    return E_FAIL;
}

HRESULT HuxClass::SetCallback(XPublisherCallback callback)
{
    m_pUserData = reinterpret_cast<void*>(callback);
    return S_OK;
}

IXUnknown* HuxClass::CreateInstance()
{
    if (!IsInitialised())
        Initialise(this);
    const HuxFactoryFunc factory = GetFactory();
    return factory != nullptr ? factory() : nullptr;
}

void HuxClass::SetClassIndex(uint32_t index)
{
    uint32_t word = m_classWord.load(std::memory_order_relaxed);
    while (!m_classWord.compare_exchange_weak(
        word, (word & ~kHuxClassIndexMask) | (index & kHuxClassIndexMask), std::memory_order_acq_rel))
    {
    }
}

// ---- live instances ---------------------------------------------------------------------

void HuxClass::AddInstance(HuxClass* record, HuxObjectBase* part)
{
    std::lock_guard<std::mutex> guard(record->m_liveLock);
    part->m_pNextLive = record->m_pLiveHead;
    part->m_pPrevLive = nullptr;
    if (record->m_pLiveHead != nullptr)
        record->m_pLiveHead->m_pPrevLive = part;
    record->m_pLiveHead = part;
    part->m_pLiveClass = record;
    record->m_classWord.fetch_add(kHuxClassLiveStep, std::memory_order_acq_rel);
}

void HuxClass::RemoveInstance(HuxClass* record, HuxObjectBase* part)
{
    std::lock_guard<std::mutex> guard(record->m_liveLock);
    if (part->m_pNextLive != nullptr)
        part->m_pNextLive->m_pPrevLive = part->m_pPrevLive;
    if (part->m_pPrevLive != nullptr)
        part->m_pPrevLive->m_pNextLive = part->m_pNextLive;
    else
        record->m_pLiveHead = part->m_pNextLive;
    part->m_pNextLive = nullptr;
    part->m_pPrevLive = nullptr;
    part->m_pLiveClass = nullptr;
    record->m_classWord.fetch_sub(kHuxClassLiveStep, std::memory_order_acq_rel);
}

void HuxUnlinkLiveInstance(HuxObjectBase* part)
{
    HuxClass::RemoveInstance(part->m_pLiveClass, part);
}

// ---- initialisation ---------------------------------------------------------------------

HRESULT HuxClass::Initialise(HuxClass* record)
{
    if (record->IsInitialised())
        return S_OK;

    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    // Another thread may have finished it while this one waited.
    if (record->IsInitialised())
        return S_OK;

    if (record->m_pParent != nullptr && record->m_pParent != record)
    {
        const HRESULT hr = Initialise(record->m_pParent);
        if (FAILED(hr))
            return hr;
    }

    // A record still waiting for the registration pass keeps its place on the chain; the pass
    // moves it to the initialised list.
    if (record->m_list == List::Pending || record->m_list == List::None)
    {
        if (record->m_list == List::Pending)
            UnlinkFrom(g_pPendingList, record);
        record->m_pLink = g_pInitialisedList;
        g_pInitialisedList = record;
        record->m_list = List::Initialised;
    }

    if (record->m_pRegistration != nullptr)
    {
        const HRESULT hr = record->m_pRegistration(record);
        if (FAILED(hr))
            return hr;
    }

    record->m_classWord.fetch_or(kHuxClassInitialised, std::memory_order_acq_rel);

    // Results are not looked at. A copy keeps the walk safe from observers added meanwhile.
    XPtrArray<IHuxClassObserver> observers(Observers());
    for (auto& observer : observers)
        observer->OnClassInitialised(record);
    GetInitialisedSignal().Emit(record);
    return S_OK;
}

// ---- record lists -----------------------------------------------------------------------

void HuxClass::PushStartupChain(HuxClass* record)
{
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    if (record->m_list != List::None)
        return; // already on a list: pushing again would loop the chain
    record->m_pLink = g_pStartupChain;
    g_pStartupChain = record;
    record->m_list = List::StartupChain;
}

void HuxClass::RegisterStartupChain(IHuxmo* manager)
{
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    HuxClass* chain = g_pStartupChain;
    if (chain == nullptr)
        return;
    g_pStartupChain = nullptr;

    // The chain goes in front of the pending list in chain order; records that were
    // initialised while they waited go to the initialised list instead.
    HuxClass* pendingHead = nullptr;
    HuxClass** pendingTail = &pendingHead;
    for (HuxClass* record = chain; record != nullptr;)
    {
        HuxClass* next = record->m_pLink;
        if (manager != nullptr && record->GetClassId() != nullptr)
            manager->RegisterCreatableClass(record);
        record->m_classWord.fetch_or(kHuxClassRegistered, std::memory_order_acq_rel);
        if (record->IsInitialised())
        {
            record->m_pLink = g_pInitialisedList;
            g_pInitialisedList = record;
            record->m_list = List::Initialised;
        }
        else
        {
            record->m_pLink = nullptr;
            *pendingTail = record;
            pendingTail = &record->m_pLink;
            record->m_list = List::Pending;
        }
        record = next;
    }
    *pendingTail = g_pPendingList;
    g_pPendingList = pendingHead;
}

void HuxClass::RegisterRegisteredClasses(IHuxmo* manager, void (*publish)(void* context), void* context)
{
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    for (HuxClass* list : {g_pInitialisedList, g_pPendingList})
        for (HuxClass* record = list; record != nullptr; record = record->m_pLink)
            if (record->IsRegistered() && record->GetClassId() != nullptr)
                manager->RegisterCreatableClass(record);
    if (publish != nullptr)
        publish(context);
}

void HuxClass::SetRegistrationDone(bool done)
{
    g_bRegistrationDone.store(done, std::memory_order_release);
}
bool HuxClass::IsRegistrationDone()
{
    return g_bRegistrationDone.load(std::memory_order_acquire);
}

HuxClass* HuxClass::GetStartupChainHead()
{
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    return g_pStartupChain;
}

HuxClass* HuxClass::GetPendingHead()
{
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    return g_pPendingList;
}

HuxClass* HuxClass::GetInitialisedHead()
{
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    return g_pInitialisedList;
}

HuxClass* HuxClass::FindByName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    for (HuxClass* list : {g_pInitialisedList, g_pPendingList})
    {
        for (HuxClass* record = list; record != nullptr; record = record->m_pLink)
        {
            const HuxClassDescriptor* descriptor = record->m_pDescriptor;
            if (descriptor != nullptr && descriptor->name != nullptr &&
                std::strcmp(descriptor->name, name) == 0)
                return record;
        }
    }
    return nullptr;
}

// ---- observers and the signal -----------------------------------------------------------

HRESULT HuxClass::AddObserver(IHuxClassObserver* observer)
{
    if (observer == nullptr)
        return E_INVALIDARG;
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    return Observers().Append(observer);
}

HRESULT HuxClass::RemoveObserver(IHuxClassObserver* observer)
{
    HuxPtr<IHuxClassObserver> removed; // released outside the lock, as ReleaseObservers does
    {
        std::lock_guard<std::recursive_mutex> guard(ClassLock());
        XPtrArray<IHuxClassObserver>& observers = Observers();
        for (uint32_t i = 0; i < observers.GetCount(); ++i)
        {
            if (observers[i].Get() == observer)
            {
                removed = observer;
                observers.Erase(i, i + 1);
                break;
            }
        }
    }
    return removed != nullptr ? S_OK : E_FAIL;
}

void HuxClass::ReleaseObservers()
{
    // Released outside the lock: an observer's destructor may use classes.
    XPtrArray<IHuxClassObserver> released;
    {
        std::lock_guard<std::recursive_mutex> guard(ClassLock());
        released = std::move(Observers());
    }
    released.Clear();
}

uint32_t HuxClass::GetObserverCount()
{
    std::lock_guard<std::recursive_mutex> guard(ClassLock());
    return Observers().GetCount();
}

HuxSignal<const HuxClass*>& HuxClass::GetInitialisedSignal()
{
    static HuxSignal<const HuxClass*> signal;
    return signal;
}
