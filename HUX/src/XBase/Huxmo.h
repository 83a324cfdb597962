// Huxmo, the engine's object manager: one process-wide object that knows every class record
// with a class id, creates objects by id, holds the singletons of the manager classes and
// resolves class names and ids for the object readers. It is filled at start-up and mostly
// read afterwards; a short lock around each map access keeps reads from loader threads safe
// while a singleton is registered. Made on first use; its last Release releases the
// singletons and destroys it, and a later GetInstance makes a fresh one: no singletons, the
// names at their defaults, and the classes the start-up registration took.
#pragma once

#include <map>
#include <mutex>

#include "XBase/HuxObject.h"
#include "XBase/IHuxmo.h"
#include "XBase/IXTypeResolver.h"
#include "XBase/XString.h"

class Huxmo : public HuxObject<IHuxmo, HUX::OnHeap>, public IXTypeResolver
{
public:
    // The process-wide instance, made on first use (and published once filled); adds no reference.
    static Huxmo* GetInstance();
    // The instance if one exists; never makes one (for code running at process end).
    static Huxmo* PeekInstance();

    HUX_BEGIN_INTERFACE_TABLE(Huxmo)
    HUX_INTERFACE_ENTRY(IHuxmo)
    HUX_INTERFACE_ENTRY(IXTypeResolver)
    HUX_END_INTERFACE_TABLE()
    uint32_t AddRef() override { return HuxObject::AddRef(); }
    // The last release releases every singleton once, in id order, then destroys the manager.
    uint32_t Release() override;

    HRESULT RegisterClass(HuxClass* record) override;
    HRESULT UnregisterClass(HuxClass* record) override;
    HuxClass* FindClass(const CLSID* classId) override;
    uint32_t GetClassCount() override;
    HuxClass* GetClassAt(uint32_t index) override;
    HRESULT RegisterCreatableClass(HuxClass* record) override;
    HRESULT UnregisterCreatableClass(HuxClass* record) override;
    HuxClass* FindCreatableClass(const CLSID* classId) override;
    uint32_t GetCreatableClassCount() override;
    HuxClass* GetCreatableClassAt(uint32_t index) override;
    HRESULT SetHostName(const XString& name) override;
    HRESULT GetHostName(XString& name) override;
    HRESULT SetAuxiliaryName(const XString& name) override;
    HRESULT GetAuxiliaryName(XString& name) override;
    HRESULT SetApplicationName(const XString& name) override;
    HRESULT GetApplicationName(XString& name) override;
    IXUnknown* CreateInstance(const CLSID* classId) override;
    HRESULT CreateInstanceAs(const CLSID* classId, const IID* iid, void** out) override;
    IXUnknown* GetSingleton(const CLSID* classId) override;
    HRESULT RegisterSingleton(const CLSID* classId, IXUnknown* object) override;
    HRESULT UnregisterSingleton(const CLSID* classId, IXUnknown* object) override;
    HRESULT ReleaseSingletonIfUnused(const CLSID* classId) override;
    HRESULT ReleaseUnusedSingletons() override;

    // Walks the initialised class list, then the pending one; records without an id too.
    HuxClass* FindClassByName(const char* name);
    HuxClass* FindCreatableClassById(const CLSID* classId) { return FindCreatableClass(classId); }

    // The resolver part.
    HuxClass* ResolveClassByName(const char* name) override { return FindClassByName(name); }
    HuxClass* ResolveClassById(const CLSID* classId) override { return FindCreatableClass(classId); }

private:
    typedef std::map<const CLSID*, HuxClass*, GuidPtrLess> ClassMap;
    typedef std::map<const CLSID*, IXUnknown*, GuidPtrLess> SingletonMap;

    Huxmo();
    ~Huxmo() override;

    static HuxClass* At(const ClassMap& map, uint32_t index);
    // Removes the entry and answers its object (null when none); the caller releases it.
    IXUnknown* TakeSingleton(const CLSID* classId);
    // Removes the entry only while it still holds `expected`.
    bool TakeSingletonIf(const CLSID* classId, IXUnknown* expected);

    XString m_hostName;
    XString m_auxiliaryName;
    XString m_applicationName;
    ClassMap m_classes;
    ClassMap m_creatableClasses;
    SingletonMap m_singletons;
    // Held only around map accesses, never while calling out to a record or an object.
    std::mutex m_mapLock;
    bool m_bDying = false;
};

// Huxmo::GetInstance()->CreateInstance(classId): the caller takes the first reference.
IXUnknown* HuxCreateInstance(const CLSID* classId);
