// XResourceManager: the resource system's singleton, owned by the object registry. Its lock
// keeps loading out of the frame part of the task manager's update: Lock takes the lock and
// marks the manager busy (loading not allowed), Unlock allows loading again and releases it.
#pragma once

#include <cstdint>
#include <mutex>

#include "XBase/HuxObject.h"

template <class T> class HuxSingletonFactory;

extern const CLSID CLSID_XResourceManager;

class XResourceManager final : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    // The singleton, made on first use; adds no reference.
    static XResourceManager* GetInstance();
    static XResourceManager* PeekInstance();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override { return GetStaticClass(); }

    HUX_BEGIN_INTERFACE_TABLE(XResourceManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()

    // Recursive: the frame may lock while a loader on the same thread holds it.
    void Lock();
    void Unlock();
    // Whether loading is allowed (false while locked).
    bool IsLoadingAllowed() const { return m_loadingAllowed; }

private:
    friend class HuxSingletonFactory<XResourceManager>;
    XResourceManager() = default;
    ~XResourceManager() override;

    std::recursive_mutex m_lock;
    bool m_loadingAllowed = true;
};
