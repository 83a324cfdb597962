// The object manager's interface: the class registry, creation by class id, the singletons of
// the manager classes and three names. The one implementation is Huxmo; engine and game code
// reach it through Huxmo::GetInstance. Class ids are kept by pointer, so only static ids may
// be handed in.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class XString;

extern const IID IID_IHuxmo;

class IHuxmo : public IXUnknown
{
public:
    // Class map: every registered class with a class id; an existing entry is replaced.
    virtual HRESULT RegisterClass(HuxClass* record) = 0;
    // E_FAIL when the record's id has no entry.
    virtual HRESULT UnregisterClass(HuxClass* record) = 0;
    virtual HuxClass* FindClass(const CLSID* classId) = 0;
    virtual uint32_t GetClassCount() = 0;
    // In the byte order of the class ids; null past the end.
    virtual HuxClass* GetClassAt(uint32_t index) = 0;

    // Creatable map, then the class map.
    virtual HRESULT RegisterCreatableClass(HuxClass* record) = 0;
    virtual HRESULT UnregisterCreatableClass(HuxClass* record) = 0;
    virtual HuxClass* FindCreatableClass(const CLSID* classId) = 0;
    virtual uint32_t GetCreatableClassCount() = 0;
    virtual HuxClass* GetCreatableClassAt(uint32_t index) = 0;

    // The names are shared string references, copied in and out.
    virtual HRESULT SetHostName(const XString& name) = 0;
    virtual HRESULT GetHostName(XString& name) = 0;
    virtual HRESULT SetAuxiliaryName(const XString& name) = 0;
    virtual HRESULT GetAuxiliaryName(XString& name) = 0;
    virtual HRESULT SetApplicationName(const XString& name) = 0;
    virtual HRESULT GetApplicationName(XString& name) = 0;

    // A new object with count 0 (a singleton's carries the manager's reference), or null.
    virtual IXUnknown* CreateInstance(const CLSID* classId) = 0;
    // The new object's iid interface with one reference in *out; an object without it is
    // destroyed and the query's failure answered; an unknown class is E_FAIL.
    virtual HRESULT CreateInstanceAs(const CLSID* classId, const IID* iid, void** out) = 0;
    // The registered singleton, else CreateInstance; adds no reference.
    virtual IXUnknown* GetSingleton(const CLSID* classId) = 0;
    // Takes a reference; an object it replaces is released.
    virtual HRESULT RegisterSingleton(const CLSID* classId, IXUnknown* object) = 0;
    // Drops the entry and the manager's reference; E_FAIL when there is none.
    virtual HRESULT UnregisterSingleton(const CLSID* classId, IXUnknown* object) = 0;
    // Destroys the singleton when only the manager holds it (0); 1 while still in use.
    virtual HRESULT ReleaseSingletonIfUnused(const CLSID* classId) = 0;
    // Passes until one destroys nothing: destroying one singleton may free another.
    virtual HRESULT ReleaseUnusedSingletons() = 0;
};
