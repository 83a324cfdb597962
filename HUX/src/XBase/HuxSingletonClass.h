// The record kind of classes with one instance owned through the object manager (managers,
// the wad system, the type converter), and the factory every such class uses. The first
// creation makes the instance, links it, registers it with Huxmo as its class's singleton
// (which holds the reference that keeps it) and swaps in a factory that answers it; its final
// Release puts the first factory back, so the next creation makes a fresh instance.
#pragma once

#include <atomic>
#include <mutex>

#include "XBase/HuxClass.h"
#include "XBase/Huxmo.h"

class HuxSingletonClass : public HuxClass
{
public:
    HuxSingletonClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
                      HuxFieldRegistrationFunc registration = nullptr)
        : HuxClass(descriptor, parent, factory, registration, kHuxKind_Singleton)
    {
    }
};

// T: a heap engine object (HuxObject<I, HUX::OnHeap>) with `static HuxClass* GetStaticClass()`,
// constructible by this template (befriend it), whose destructor calls Forget(this).
template <class T> class HuxSingletonFactory
{
public:
    // The published instance, made on first use.
    static T* GetInstance()
    {
        T* instance = s_pInstance.load(std::memory_order_acquire);
        return instance != nullptr ? instance : MakeInstance();
    }
    // The instance if one exists; never makes one.
    static T* PeekInstance() { return s_pInstance.load(std::memory_order_acquire); }

    // The record's factory while no instance exists.
    static IXUnknown* Create() { return AsUnknown(GetInstance()); }
    // The record's factory while the instance lives.
    static IXUnknown* Answer() { return AsUnknown(PeekInstance()); }

    // From T's destructor: forget the instance and restore the first factory.
    static void Forget(T* instance)
    {
        T* expected = instance;
        if (s_pInstance.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel))
            T::GetStaticClass()->SetFactory(&Create);
    }

private:
    static IXUnknown* AsUnknown(T* instance) { return static_cast<typename T::InterfaceType*>(instance); }

    static T* MakeInstance()
    {
        HuxClass* record = T::GetStaticClass();
        T* instance = nullptr;
        {
            // Two first users at once must not make two instances.
            std::lock_guard<std::mutex> guard(s_lock);
            instance = s_pInstance.load(std::memory_order_acquire);
            if (instance != nullptr)
                return instance;
            instance = new T;
            HuxClass::AddInstance(record, instance);
            Huxmo::GetInstance()->RegisterSingleton(record->GetClassId(), AsUnknown(instance));
            record->SetFactory(&Answer);
            // Published last: nobody may see the instance before the manager holds it.
            s_pInstance.store(instance, std::memory_order_release);
        }
        // Outside the lock: a field registration may itself make singletons.
        if (!record->IsInitialised())
            HuxClass::Initialise(record);
        return instance;
    }

    static inline std::atomic<T*> s_pInstance{nullptr};
    static inline std::mutex s_lock;
};
