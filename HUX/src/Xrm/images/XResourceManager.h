// XResourceManager: the resource system's singleton, owned by the object manager. It caches
// images and graph sets by file name and has its request handler load what it misses, keeps
// one instance of each distinct shared object (its comparer judges equality), and holds the
// lock that keeps loading out of the frame: Lock takes it and clears the released flag, Unlock
// sets the flag and lets go. While it exists it is the scene actions' shared-object pool.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XS/actions/compare/IXCompareGraphsAction.h"
#include "XS/actions/states/IXSharedObjectPool.h"
#include "XT/XTMutex.h"
#include "Xrm/images/IXResourceManager.h"

template <class T> class HuxSingletonFactory;

extern const CLSID CLSID_XResourceManager;

class XResourceManager final : public HuxObject<IXResourceManager, HUX::OnHeap>, public IXSharedObjectPool
{
public:
    static constexpr uint32_t kMaxGraphSets = 65535;
    static constexpr uint32_t kFirstGraphCapacity = 4;

    // The singleton, made on first use; adds no reference.
    static XResourceManager* GetInstance();
    static XResourceManager* PeekInstance();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XResourceManager)
    HUX_INTERFACE_ENTRY(IXResourceManager)
    HUX_INTERFACE_ENTRY(IXSharedObjectPool)
    HUX_END_INTERFACE_TABLE()
    uint32_t AddRef() override { return HuxObject::AddRef(); }
    uint32_t Release() override { return HuxObject::Release(); }

    HRESULT SetRequestHandler(IXResourceRequestHandler* handler) override;
    HRESULT AddResource(const char* name, XImage* image) override;
    HRESULT AddGraphResource(const char* name, IXGraphSet* set) override;
    HRESULT GetResource(const char* name, XImage** out) override;
    HRESULT GetGraphResource(const char* name, IXGraphSet** out) override;
    HRESULT Resolve(const char* name, IXUnknown** out) override;
    XAttribute* Share(XAttribute* attribute) override;
    // The first shared object equal to object (or object itself), else object, now shared with
    // a reference; no reference added for the caller. An attribute is judged by its Equals,
    // any other object by the comparer.
    XContainer* Share(XContainer* object) override;
    HRESULT ReleaseUnused(uint32_t all) override;
    void Unlock() override;
    void Lock() override;
    bool IsReleased() override { return m_released; }
    XResourceManager* GetSelf() override { return this; }
    HuxClass* GetClass() override { return GetStaticClass(); }

    IXResourceRequestHandler* GetRequestHandler() const { return m_handler.Get(); }
    uint32_t GetImageCount() const { return static_cast<uint32_t>(m_images.size()); }
    uint32_t GetGraphSetCount() const { return static_cast<uint32_t>(m_graphSets.size()); }
    uint32_t GetGraphCapacity() const { return static_cast<uint32_t>(m_graphSets.capacity()); }
    uint32_t GetSharedCount() const { return static_cast<uint32_t>(m_shared.size()); }

private:
    friend class HuxSingletonFactory<XResourceManager>;
    // Makes the request handler and the comparer by class id and becomes the shared-object pool.
    XResourceManager();
    ~XResourceManager() override;

    HuxPtr<IXResourceRequestHandler> m_handler;
    // Judges Share's candidates: the object to share is its reference graph meanwhile.
    HuxPtr<IXCompareGraphsAction> m_comparer;
    std::vector<XString> m_imageNames;
    std::vector<HuxPtr<XImage>> m_images;
    std::vector<HuxPtr<IXGraphSet>> m_graphSets;
    std::vector<XString> m_graphNames;
    std::vector<HuxPtr<XContainer>> m_shared;
    bool m_released = false;
    XTMutex m_lock;
};
