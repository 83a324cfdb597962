/*
 * Maps class ids to records and live singletons, and makes objects by asking the record found. One
 * atomic pointer publishes the manager: GetInstance fills and installs it, the destructor clears
 * it. A record enters the class map, and a creatable one also the map that creation reads.
 * Singletons go through a third map that owns one reference per entry. The methods here share one
 * pattern: change or copy map entries under m_mapLock, leave the lock, then call the record or
 * object, because such a call may come back into the manager and the mutex is not recursive.
 */
#include "XBase/Huxmo.h"

#include <atomic>
#include <utility>
#include <vector>

#include "XBase/HuxClass.h"

const IID IID_IHuxmo = {0x6B1E2F04, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x03, 0x01}};

namespace
{
// Holds no reference, so the pointer alone does not keep the manager alive. Constant
// initialisation sets it to null before any static constructor runs, so a class registered that
// early can already call GetInstance.
constinit std::atomic<Huxmo*> g_pHuxmo{nullptr};
} // namespace

Huxmo* Huxmo::GetInstance()
{
    // Acquire pairs with the release half of the exchange below: a thread that sees the pointer
    // also sees the filled class maps.
    Huxmo* manager = g_pHuxmo.load(std::memory_order_acquire);
    if (manager != nullptr)
        return manager;
    // A manager made after an earlier one was released must know the classes the start-up
    // registration handed that one, or objects stop being made by id. It is filled, then
    // published, under the class records' lock, which a record takes to leave the manager
    // as it is destroyed; no lock of the manager's own is held.
    struct Publication
    {
        Huxmo* made;
        Huxmo* published;
    } publication{new Huxmo, nullptr};
    HuxClass::RegisterRegisteredClasses(
        publication.made,
        [](void* context) {
            auto* p = static_cast<Publication*>(context);
            Huxmo* expected = nullptr;
            // When the exchange fails it writes the pointer already installed into expected, so
            // published names the winner in either case.
            p->published = g_pHuxmo.compare_exchange_strong(expected, p->made, std::memory_order_acq_rel)
                               ? p->made
                               : expected;
        },
        &publication);
    if (publication.published != publication.made)
        delete publication.made; // another thread published its own first; nobody has seen this one
    return publication.published;
}

Huxmo* Huxmo::PeekInstance()
{
    return g_pHuxmo.load(std::memory_order_acquire);
}

Huxmo::Huxmo() : m_hostName("localhost") {}

Huxmo::~Huxmo()
{
    // The exchange clears the pointer only if it still names this object. A manager that lost the
    // race in GetInstance is deleted too, and must leave the winner published.
    Huxmo* self = this;
    g_pHuxmo.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

uint32_t Huxmo::Release()
{
    const uint32_t count = DecrementRef();
    if (count != 0 || m_bDying)
        return count;
    // A singleton that takes and drops a reference on the manager while it is released must
    // not start a second destruction.
    m_bDying = true;
    // Releasing a singleton can register another, so the map is emptied again until it stays
    // empty.
    for (;;)
    {
        SingletonMap singletons;
        {
            std::lock_guard<std::mutex> guard(m_mapLock);
            // Swapping moves the entries out under the lock and lets the releases run without it.
            // A singleton that unregisters itself while being destroyed then finds no entry, and
            // its reference is not dropped twice.
            singletons.swap(m_singletons);
        }
        if (singletons.empty())
            break;
        for (auto& entry : singletons)
            entry.second->Release();
    }
    delete this;
    return 0;
}

// ---- classes ----------------------------------------------------------------------------

HuxClass* Huxmo::At(const ClassMap& map, uint32_t index)
{
    if (index >= map.size())
        return nullptr;
    auto it = map.begin();
    // Map iterators step one entry at a time, so the cost grows with the index. Positions shift
    // when a class is added or removed, so an index holds only while the map is unchanged.
    std::advance(it, index);
    return it->second;
}

HRESULT Huxmo::RegisterClass(HuxClass* record)
{
    if (record == nullptr || record->GetClassId() == nullptr)
        return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(m_mapLock);
    // Keys compare by the id's bytes, not by address, so two copies of one id share an entry.
    // Replacing a record keeps the key pointer first inserted, which must therefore stay valid for
    // as long as the entry.
    m_classes[record->GetClassId()] = record;
    return S_OK;
}

HRESULT Huxmo::UnregisterClass(HuxClass* record)
{
    if (record == nullptr || record->GetClassId() == nullptr)
        return E_FAIL;
    std::lock_guard<std::mutex> guard(m_mapLock);
    // A later record registered under the same id keeps its entry.
    auto it = m_classes.find(record->GetClassId());
    if (it == m_classes.end() || it->second != record)
        return E_FAIL;
    m_classes.erase(it);
    return S_OK;
}

HuxClass* Huxmo::FindClass(const CLSID* classId)
{
    if (classId == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_mapLock);
    auto it = m_classes.find(classId);
    return it != m_classes.end() ? it->second : nullptr;
}

uint32_t Huxmo::GetClassCount()
{
    std::lock_guard<std::mutex> guard(m_mapLock);
    return static_cast<uint32_t>(m_classes.size());
}

HuxClass* Huxmo::GetClassAt(uint32_t index)
{
    std::lock_guard<std::mutex> guard(m_mapLock);
    return At(m_classes, index);
}

HRESULT Huxmo::RegisterCreatableClass(HuxClass* record)
{
    if (record == nullptr || record->GetClassId() == nullptr)
        return E_INVALIDARG;
    {
        // This scope must close before RegisterClass, which takes the same mutex and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> guard(m_mapLock);
        m_creatableClasses[record->GetClassId()] = record;
    }
    return RegisterClass(record);
}

HRESULT Huxmo::UnregisterCreatableClass(HuxClass* record)
{
    if (record != nullptr && record->GetClassId() != nullptr)
    {
        std::lock_guard<std::mutex> guard(m_mapLock);
        auto it = m_creatableClasses.find(record->GetClassId());
        if (it != m_creatableClasses.end() && it->second == record)
            m_creatableClasses.erase(it);
    }
    // The answer comes from the class map alone: a record missing from the creatable map still
    // gives S_OK if its class entry is removed. A null record falls through to here and gives
    // E_FAIL.
    return UnregisterClass(record);
}

HuxClass* Huxmo::FindCreatableClass(const CLSID* classId)
{
    if (classId == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_mapLock);
    auto it = m_creatableClasses.find(classId);
    return it != m_creatableClasses.end() ? it->second : nullptr;
}

uint32_t Huxmo::GetCreatableClassCount()
{
    std::lock_guard<std::mutex> guard(m_mapLock);
    return static_cast<uint32_t>(m_creatableClasses.size());
}

HuxClass* Huxmo::GetCreatableClassAt(uint32_t index)
{
    std::lock_guard<std::mutex> guard(m_mapLock);
    return At(m_creatableClasses, index);
}

HuxClass* Huxmo::FindClassByName(const char* name)
{
    return HuxClass::FindByName(name);
}

// ---- names ------------------------------------------------------------------------------

HRESULT Huxmo::SetHostName(const XString& name)
{
    m_hostName = name;
    return S_OK;
}

HRESULT Huxmo::GetHostName(XString& name)
{
    name = m_hostName;
    return S_OK;
}

HRESULT Huxmo::SetAuxiliaryName(const XString& name)
{
    m_auxiliaryName = name;
    return S_OK;
}

HRESULT Huxmo::GetAuxiliaryName(XString& name)
{
    name = m_auxiliaryName;
    return S_OK;
}

HRESULT Huxmo::SetApplicationName(const XString& name)
{
    m_applicationName = name;
    return S_OK;
}

HRESULT Huxmo::GetApplicationName(XString& name)
{
    name = m_applicationName;
    return S_OK;
}

// ---- creation ---------------------------------------------------------------------------

IXUnknown* Huxmo::CreateInstance(const CLSID* classId)
{
    // Only the creatable map is searched, so a class entered through RegisterClass alone gives
    // null.
    HuxClass* record = FindCreatableClassById(classId);
    return record != nullptr ? record->CreateInstance() : nullptr;
}

HRESULT Huxmo::CreateInstanceAs(const CLSID* classId, const IID* iid, void** out)
{
    if (out == nullptr)
        return E_POINTER;
    IXUnknown* object = CreateInstance(classId);
    if (object == nullptr)
    {
        *out = nullptr;
        return E_FAIL;
    }
    const HRESULT hr = object->QueryInterface(iid, out);
    if (FAILED(hr))
    {
        // Nobody holds the new object: one reference taken and dropped destroys it.
        object->AddRef();
        object->Release();
    }
    return hr;
}

// ---- singletons -------------------------------------------------------------------------

IXUnknown* Huxmo::GetSingleton(const CLSID* classId)
{
    if (classId == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> guard(m_mapLock);
        auto it = m_singletons.find(classId);
        if (it != m_singletons.end())
            return it->second;
    }
    // Nothing is stored here: unless the new object registers itself, the next call makes another
    // one. The lock is already released, so it can do so while being made.
    return CreateInstance(classId);
}

HRESULT Huxmo::RegisterSingleton(const CLSID* classId, IXUnknown* object)
{
    if (classId == nullptr)
        return E_INVALIDARG;
    if (object == nullptr)
        return E_POINTER;
    // The new reference comes before the old one is dropped. Registering the same object again,
    // with only the map holding it, takes its count from 1 to 2 and back to 1; the other order
    // would destroy it at 0.
    object->AddRef();
    IXUnknown* replaced = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_mapLock);
        IXUnknown*& slot = m_singletons[classId];
        replaced = std::exchange(slot, object);
    }
    // The map held one reference on the object it replaces; keeping it would leak the object.
    if (replaced != nullptr)
        replaced->Release();
    return S_OK;
}

IXUnknown* Huxmo::TakeSingleton(const CLSID* classId)
{
    if (classId == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_mapLock);
    auto it = m_singletons.find(classId);
    if (it == m_singletons.end())
        return nullptr;
    IXUnknown* object = it->second;
    m_singletons.erase(it);
    // The map's reference passes to the caller along with the pointer.
    return object;
}

bool Huxmo::TakeSingletonIf(const CLSID* classId, IXUnknown* expected)
{
    std::lock_guard<std::mutex> guard(m_mapLock);
    auto it = m_singletons.find(classId);
    // The lock was dropped since the caller read the entry, so the object is compared again; a
    // replacement registered meanwhile keeps its entry and its reference.
    if (it == m_singletons.end() || it->second != expected)
        return false;
    m_singletons.erase(it);
    return true;
}

HRESULT Huxmo::UnregisterSingleton(const CLSID* classId, IXUnknown*)
{
    // The reference the map holds is the one dropped, whatever object the caller names.
    IXUnknown* object = TakeSingleton(classId);
    if (object == nullptr)
        return E_FAIL;
    object->Release();
    return S_OK;
}

HRESULT Huxmo::ReleaseSingletonIfUnused(const CLSID* classId)
{
    IXUnknown* object = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_mapLock);
        auto it = classId != nullptr ? m_singletons.find(classId) : m_singletons.end();
        if (it == m_singletons.end())
            return E_FAIL;
        object = it->second;
    }
    // AddRef answers the count before the increment: 1 means only the manager holds it.
    const uint32_t count = object->AddRef();
    object->Release();
    if (count != 1)
        return S_FALSE;
    if (TakeSingletonIf(classId, object))
        object->Release();
    return S_OK;
}

HRESULT Huxmo::ReleaseUnusedSingletons()
{
    bool destroyedAny = true;
    while (destroyedAny)
    {
        destroyedAny = false;
        std::vector<std::pair<const CLSID*, IXUnknown*>> pass;
        {
            std::lock_guard<std::mutex> guard(m_mapLock);
            // Works from a copy, since releasing an object may change the map and invalidate its
            // iterators. The copy takes no references, hence the check against the map before each
            // object is touched.
            pass.assign(m_singletons.begin(), m_singletons.end());
        }
        for (const auto& [classId, object] : pass)
        {
            {
                // An earlier destruction in this pass may have unregistered this one.
                std::lock_guard<std::mutex> guard(m_mapLock);
                auto it = m_singletons.find(classId);
                if (it == m_singletons.end() || it->second != object)
                    continue;
            }
            const uint32_t count = object->AddRef();
            object->Release();
            if (count != 1)
                continue;
            if (!TakeSingletonIf(classId, object))
                continue;
            object->Release();
            // Asks for another pass. Say A holds B and B comes first: pass one skips B at count 2,
            // then destroys A, which drops B to 1. Pass two destroys B, and pass three destroys
            // nothing and ends the loop.
            destroyedAny = true;
        }
    }
    return S_OK;
}

IXUnknown* HuxCreateInstance(const CLSID* classId)
{
    return Huxmo::GetInstance()->CreateInstance(classId);
}
