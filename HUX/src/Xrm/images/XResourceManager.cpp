/*
 * Caches images and graph sets by name, loads misses through the request handler, and keeps a list
 * of shared objects in which equal ones are replaced by the first. Each cache is a pair of
 * parallel vectors, so a name and its object must be added and removed at the same index. The
 * lookups hand out a reference of the caller's own, while Share hands out a borrowed pointer.
 * ReleaseUnused judges by reference counts what may leave the caches. The constructor and
 * destructor also install and withdraw the provider through which scene actions reach this pool.
 */
#include "Xrm/images/XResourceManager.h"

#include <cstring>
#include <strings.h>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxSingletonClass.h"
#include "XBase/Huxmo.h"
#include "XS/actions/compare/XCompareGraphsAction.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "Xrm/XrmModule.h"
#include "Xrm/images/XResourceRequestHandler.h"

const CLSID CLSID_XResourceManager = {
    0x0B84E7D2, 0x5F19, 0x4A63, {0xAE, 0x31, 0x97, 0x2C, 0x60, 0xF4, 0x1D, 0x85}};
const IID IID_IXResourceManager = {
    0x0B84E7D2, 0x5F19, 0x4A63, {0xAE, 0x31, 0x97, 0x2C, 0x60, 0xF4, 0x1D, 0x86}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XResourceManager", 0, sizeof(XResourceManager), &CLSID_XResourceManager, &g_XrmModule, 0, 0, 0, nullptr};
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XResourceManager>::Create);
// Statics in one source file are initialised in order of definition, so the record must stay above
// its registrar.
const HuxClassRegistrar g_registrar(&g_record);

// The first entry whose name matches without regard to case, or -1.
int FindName(const std::vector<XString>& names, const char* name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (strcasecmp(names[i], name) == 0)
            return static_cast<int>(i);
    return -1;
}

// Hands a cached object to a caller, with a reference of its own.
template <class T> void GiveOut(T* object, T** out)
{
    // The object must not be null; the cache entries passed here meet that because both Add
    // methods refuse null.
    object->AddRef();
    *out = object;
}

// Whether only the cache holds the object: the count a reference taken and dropped leaves.
template <class T> bool HeldOnlyByCache(T* object)
{
    object->AddRef();
    // With the cache as sole holder the count goes 1, 2, 1; one outside holder makes it 2, 3, 2
    // and the answer false.
    return object->Release() == 1;
}

// Removes the entries of one cache (and the parallel names, when given) that only the cache
// holds; answers whether it removed any.
template <class T> bool DropUnused(std::vector<HuxPtr<T>>& objects, std::vector<XString>* names)
{
    bool removed = false;
    for (size_t i = 0; i < objects.size();)
    {
        if (!objects[i] || !HeldOnlyByCache(objects[i].Get()))
        {
            ++i;
            continue;
        }
        // The index stays put after an erase because the next entry moves into this place:
        // removing 1 of 0, 1, 2 brings old entry 2 to index 1.
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        if (names != nullptr)
            names->erase(names->begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    return removed;
}
// The scene actions' pool is the resource manager while there is one; none is made for them.
IXSharedObjectPool* ProvideSharedObjectPool()
{
    // Peeking rather than calling GetInstance keeps a scene action from creating the manager.
    XResourceManager* manager = XResourceManager::PeekInstance();
    if (manager == nullptr)
        return nullptr;
    manager->AddRef();
    return manager;
}
} // namespace

XResourceManager* XResourceManager::GetInstance()
{
    return HuxSingletonFactory<XResourceManager>::GetInstance();
}

XResourceManager* XResourceManager::PeekInstance()
{
    return HuxSingletonFactory<XResourceManager>::PeekInstance();
}

HuxClass* XResourceManager::GetStaticClass()
{
    return &g_record;
}

XResourceManager::XResourceManager()
{
    // Neither result is checked. Without a handler a cache miss answers E_FAIL; without a comparer
    // only attributes can be found equal in Share.
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XResourceRequestHandler, &IID_IXResourceRequestHandler,
                                           m_handler.ReceiveVoid());
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCompareGraphsAction, &IID_IXCompareGraphsAction,
                                           m_comparer.ReceiveVoid());
    XSSetSharedObjectPoolProvider(&ProvideSharedObjectPool);
}

XResourceManager::~XResourceManager()
{
    // A provider that someone else installed in the meantime is left in place.
    if (XSGetSharedObjectPoolProvider() == &ProvideSharedObjectPool)
        XSSetSharedObjectPoolProvider(nullptr);
    HuxSingletonFactory<XResourceManager>::Forget(this);
}

HRESULT XResourceManager::SetRequestHandler(IXResourceRequestHandler* handler)
{
    m_handler = handler;
    return S_OK;
}

HRESULT XResourceManager::AddResource(const char* name, XImage* image)
{
    if (name == nullptr || image == nullptr)
        return E_INVALIDARG;
    // A name already present gets a second entry, and FindName goes on answering the earlier one.
    m_imageNames.emplace_back(name);
    m_images.emplace_back(image);
    return S_OK;
}

HRESULT XResourceManager::AddGraphResource(const char* name, IXGraphSet* set)
{
    if (name == nullptr || set == nullptr)
        return E_INVALIDARG;
    // The requested capacities run 4, 8, 16 and so on to 32,768; the next doubling, 65,536, is cut
    // to 65,535.
    const size_t count = m_graphSets.size();
    if (count >= kMaxGraphSets)
        return E_OUTOFMEMORY;
    // Grown in doubling steps from 4, never past the most a 16-bit count can name.
    if (count == m_graphSets.capacity())
        m_graphSets.reserve(std::min<size_t>(count == 0 ? kFirstGraphCapacity : count * 2, kMaxGraphSets));
    m_graphSets.emplace_back(set);
    m_graphNames.emplace_back(name);
    return S_OK;
}

HRESULT XResourceManager::GetResource(const char* name, XImage** out)
{
    if (name == nullptr || out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    const int at = FindName(m_imageNames, name);
    if (at >= 0)
    {
        GiveOut(m_images[at].Get(), out);
        return S_OK;
    }
    if (!m_handler)
        return E_FAIL;
    const HRESULT hr = m_handler->LoadImage(name, out);
    // The handler's reference is the caller's, and the cache adds its own. A failure is not
    // remembered, so the next call asks the handler again.
    if (SUCCEEDED(hr) && *out != nullptr)
        AddResource(name, *out);
    return hr;
}

HRESULT XResourceManager::GetGraphResource(const char* name, IXGraphSet** out)
{
    if (name == nullptr || out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    const int at = FindName(m_graphNames, name);
    if (at >= 0)
    {
        GiveOut(m_graphSets[at].Get(), out);
        return S_OK;
    }
    if (!m_handler)
        return E_FAIL;
    const HRESULT hr = m_handler->LoadGraphSet(name, out);
    // The result is ignored on purpose of the caller's answer: with the cache full, the set is
    // still handed out, just not cached.
    if (SUCCEEDED(hr) && *out != nullptr)
        AddGraphResource(name, *out);
    return hr;
}

HRESULT XResourceManager::Resolve(const char* name, IXUnknown** out)
{
    if (name == nullptr || out == nullptr)
        return E_INVALIDARG;
    *out = nullptr;
    int at = FindName(m_imageNames, name);
    if (at >= 0)
    {
        // The template argument is spelled out because the two parameters would otherwise deduce
        // different types.
        GiveOut<IXUnknown>(static_cast<IXSerializable*>(m_images[at].Get()), out);
        return S_OK;
    }
    at = FindName(m_graphNames, name);
    if (at >= 0)
    {
        GiveOut<IXUnknown>(m_graphSets[at].Get(), out);
        return S_OK;
    }
    // A miss is loaded as an image only, and only for a name with a dot: "rock.tga" goes on to
    // GetResource, "rock" stops here.
    if (std::strchr(name, '.') == nullptr)
        return E_FAIL;
    // GetResource needs an XImage pointer to fill; the reference it gives passes on to the caller
    // through the cast below.
    XImage* image = nullptr;
    const HRESULT hr = GetResource(name, &image);
    *out = image != nullptr ? static_cast<IXSerializable*>(image) : nullptr;
    return hr;
}

XAttribute* XResourceManager::Share(XAttribute* attribute)
{
    // The cast back relies on Equals accepting nothing but attributes.
    return static_cast<XAttribute*>(Share(static_cast<XContainer*>(attribute)));
}

XContainer* XResourceManager::Share(XContainer* object)
{
    if (object == nullptr)
        return nullptr;
    // Identity is checked first, so an object already in the list is answered as itself without
    // any comparison.
    for (const HuxPtr<XContainer>& shared : m_shared)
        if (shared == object)
            return object;
    // An attribute judges by its own equality; other objects by the graph comparison.
    XAttribute* attribute = XSCast<XAttribute>(object);
    // The reference graph must be set before the loop, since each Apply compares one candidate
    // against it.
    if (m_comparer)
        m_comparer->SetReferenceGraph(object);
    XContainer* equal = nullptr;
    for (const HuxPtr<XContainer>& shared : m_shared)
    {
        const bool same = attribute != nullptr ? attribute->Equals(shared.Get())
                                               : m_comparer && m_comparer->Apply(shared.Get()) == S_OK;
        if (same)
        {
            equal = shared.Get();
            break;
        }
    }
    // The comparer holds no one's object between calls.
    if (m_comparer)
        m_comparer->SetReferenceGraph(nullptr);
    // This pointer is borrowed: a caller that keeps it needs a reference of its own, or
    // ReleaseUnused may drop the object.
    if (equal != nullptr)
        return equal;
    m_shared.emplace_back(object);
    return object;
}

HRESULT XResourceManager::ReleaseUnused(uint32_t all)
{
    if (all != 0)
    {
        // Objects held elsewhere survive this, but their names are forgotten, so the next request
        // loads them anew. The shared list is not cleared here; the passes below thin it by use.
        m_images.clear();
        m_imageNames.clear();
        // The graph array goes with its capacity: the next one grows from 4 again.
        std::vector<HuxPtr<IXGraphSet>>().swap(m_graphSets);
        m_graphNames.clear();
    }
    // Dropping one object can leave another held only by a cache: go round until a pass
    // removes nothing.
    for (;;)
    {
        bool removed = DropUnused(m_images, &m_imageNames);
        // The call stands left of the || so that it runs even when an earlier cache already
        // removed something.
        removed = DropUnused(m_shared, nullptr) || removed;
        removed = DropUnused(m_graphSets, &m_graphNames) || removed;
        // Each further round has removed at least one entry, so the loop ends.
        if (!removed)
            return S_OK;
    }
}

void XResourceManager::Unlock()
{
    // The flag is set while the lock is still held. Set afterwards, it could overwrite the false
    // that the next holder's Lock has just stored.
    m_released = true;
    m_lock.Unlock();
}

void XResourceManager::Lock()
{
    m_lock.Lock();
    // Cleared only once the lock is held, because the previous holder's Unlock sets it just before
    // letting go.
    m_released = false;
}
