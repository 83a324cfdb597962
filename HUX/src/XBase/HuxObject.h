// The object template every engine class derives from: HuxObject<Interface, Policy>.
// The interface part comes first, the policy part (count, class index, flag word, live-list
// links) second; the policy decides what AddRef and Release do. QueryInterface is one walk of
// a small static table per class, declared with the HUX_*_INTERFACE_TABLE macros below.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "XBase/IXUnknown.h"

// ---- the QueryInterface table ---------------------------------------------------------------

typedef HRESULT (*HuxInterfaceFunc)(void* object, const IID* iid, void** out, uintptr_t value);

// kind 0 ends the table, 1 marks an offset entry, anything else is a HuxInterfaceFunc.
struct HuxInterfaceEntry
{
    const IID* iid; // null: a wildcard tried for every id
    uintptr_t value;
    uintptr_t kind;
};

constexpr uintptr_t kHuxEntryEnd = 0;
constexpr uintptr_t kHuxEntryOffset = 1;

// The value of a chain entry: where the base part lies and which table answers for it.
struct HuxChainInfo
{
    uintptr_t offset;
    const HuxInterfaceEntry* (*table)();
};

HRESULT HuxInternalQueryInterface(void* object, const HuxInterfaceEntry* table, const IID* iid, void** out);
HRESULT HuxChainQueryInterface(void* object, const IID* iid, void** out, uintptr_t value);

// Byte distance from a Class object's start to its Part base.
template <class Class, class Part> inline uintptr_t HuxPartOffset()
{
    // Any aligned non-null address serves: an upcast of a non-virtual base is pure arithmetic.
    alignas(Class) static unsigned char probe[sizeof(Class)];
    Class* whole = reinterpret_cast<Class*>(probe);
    return static_cast<uintptr_t>(reinterpret_cast<unsigned char*>(static_cast<Part*>(whole)) - probe);
}

template <class Class, class Base> inline const HuxChainInfo* HuxChainFor()
{
    static const HuxChainInfo info = {HuxPartOffset<Class, Base>(), &Base::GetInterfaceTable};
    return &info;
}

#define HUX_BEGIN_INTERFACE_TABLE(Class)                                                                    \
    static const HuxInterfaceEntry* GetInterfaceTable()                                                    \
    {                                                                                                      \
        using HuxThisClass = Class;                                                                        \
        static const HuxInterfaceEntry table[] = {

// An entry answering IID_<Interface> with the object's Interface part.
#define HUX_INTERFACE_ENTRY(Interface) {&IID_##Interface, HuxPartOffset<HuxThisClass, Interface>(), kHuxEntryOffset},
// An entry answering the given id with the object's Part part (several ids may share a part).
#define HUX_INTERFACE_ENTRY_AS(iid, Part) {&(iid), HuxPartOffset<HuxThisClass, Part>(), kHuxEntryOffset},
// The wildcard that hands every other id to the base class's table.
#define HUX_CHAIN_ENTRY(Base)                                                                               \
    {nullptr, reinterpret_cast<uintptr_t>(HuxChainFor<HuxThisClass, Base>()),                               \
     reinterpret_cast<uintptr_t>(&HuxChainQueryInterface)},

#define HUX_END_INTERFACE_TABLE()                                                                           \
    {nullptr, 0, kHuxEntryEnd}                                                                             \
    }                                                                                                      \
    ;                                                                                                      \
    return table;                                                                                          \
    }                                                                                                      \
    HRESULT QueryInterface(const IID* iid, void** out) override                                            \
    {                                                                                                      \
        return HuxInternalQueryInterface(static_cast<void*>(this), GetInterfaceTable(), iid, out);        \
    }

// ---- the policy part ------------------------------------------------------------------------

constexpr uint32_t kHuxNewObjectFlags = 0x02000000u;
constexpr uint32_t kHuxDynamicIdMask = 0x00FFFFFFu;

// Set by the dynamic-field manager while it exists; releases an object's fields and its id.
extern void (*g_pHuxReleaseDynamicFields)(void* object, uint32_t id);

// The policy part, fields in this order: reference count, cached class index, flag word, the
// two live-list links, then the record whose live list holds the object (ours: it lets the
// final Release unlink without asking the class).
class HuxObjectBase
{
protected:
    std::atomic<uint32_t> m_refCount{0};
    uint16_t m_classIndex = 0;
    uint32_t m_flags = kHuxNewObjectFlags;

public:
    uint32_t GetRefCount() const { return m_refCount.load(std::memory_order_acquire); }
    uint16_t GetClassIndex() const { return m_classIndex; }
    void SetClassIndex(uint16_t index) { m_classIndex = index; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // For a flag bit that walks on several threads read at once while one of them clears it
    // under a lock of its own: an acquire read, and a release clear once its work is written.
    uint32_t GetFlagsAcquire() const
    {
        return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(m_flags)).load(std::memory_order_acquire);
    }
    void ClearFlagsRelease(uint32_t bits)
    {
        std::atomic_ref<uint32_t>(m_flags).fetch_and(~bits, std::memory_order_release);
    }
    uint32_t GetDynamicId() const { return m_flags & kHuxDynamicIdMask; }
    void SetDynamicId(uint32_t id) { m_flags = (m_flags & ~kHuxDynamicIdMask) | (id & kHuxDynamicIdMask); }

    // Live-instance links, owned by the class record that linked the object (HuxClass).
    HuxObjectBase* m_pNextLive = nullptr;
    HuxObjectBase* m_pPrevLive = nullptr;
    HuxClass* m_pLiveClass = nullptr;

protected:
    uint32_t IncrementRef() { return m_refCount.fetch_add(1, std::memory_order_acq_rel); }
    uint32_t DecrementRef() { return m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1; }
};

class Hux_IdObjectRootBase : public HuxObjectBase
{
public:
    ~Hux_IdObjectRootBase()
    {
        const uint32_t id = GetDynamicId();
        if (id != 0 && g_pHuxReleaseDynamicFields != nullptr)
            g_pHuxReleaseDynamicFields(this, id);
    }
};

class Hux_ObjectRootBase : public Hux_IdObjectRootBase
{
};
class Hux_StackObjectBase : public HuxObjectBase
{
};
class Hux_RefCntStackObjectBase : public HuxObjectBase
{
};

// Unlinks an object from its record's live list and lowers the live count (HuxClass.cpp).
void HuxUnlinkLiveInstance(HuxObjectBase* part);

namespace HUX
{
enum class ReleaseMode
{
    Delete,  // at zero the object is unlinked and deleted
    Keep,    // at zero nothing happens; the object lives until the process ends
    Handler, // at zero the class's OnFinalRelease runs; the memory belongs to its owner
    Uncounted
};

class OnHeap : public Hux_ObjectRootBase
{
public:
    static constexpr ReleaseMode kMode = ReleaseMode::Delete;
};
class OnHeapWithID : public Hux_IdObjectRootBase
{
public:
    static constexpr ReleaseMode kMode = ReleaseMode::Delete;
};
class OnHeapNoDestroy : public Hux_ObjectRootBase
{
public:
    static constexpr ReleaseMode kMode = ReleaseMode::Keep;
};
class OnStack : public Hux_RefCntStackObjectBase
{
public:
    static constexpr ReleaseMode kMode = ReleaseMode::Handler;
};
class OnStackNoRefCnt : public Hux_StackObjectBase
{
public:
    static constexpr ReleaseMode kMode = ReleaseMode::Uncounted;
};
} // namespace HUX

// ---- the object -----------------------------------------------------------------------------

template <class Interface, class Policy> class HuxObject : public Interface, public Policy
{
public:
    typedef Interface InterfaceType;
    typedef Policy PolicyType;

    uint32_t AddRef() override
    {
        if constexpr (Policy::kMode == HUX::ReleaseMode::Uncounted)
            return 1;
        else
            return this->IncrementRef();
    }

    uint32_t Release() override
    {
        if constexpr (Policy::kMode == HUX::ReleaseMode::Uncounted)
        {
            return 1;
        }
        else
        {
            // The decrement's own result decides: two threads dropping the last two references
            // cannot both see zero.
            const uint32_t count = this->DecrementRef();
            if (count != 0)
                return count;
            if constexpr (Policy::kMode == HUX::ReleaseMode::Delete)
            {
                OnLastRelease();
                if (this->m_pLiveClass != nullptr)
                    HuxUnlinkLiveInstance(this);
                delete this;
            }
            else if constexpr (Policy::kMode == HUX::ReleaseMode::Handler)
            {
                OnFinalRelease();
            }
            return 0;
        }
    }

protected:
    HuxObject() = default;
    HuxObject(const HuxObject&) = delete;
    HuxObject& operator=(const HuxObject&) = delete;

    // Runs when an OnStack object's count reaches zero.
    virtual void OnFinalRelease() {}
    // Runs when a deleting object's count reaches zero, while it is still linked to its class
    // record: classes that hand resources back before they leave the live list do it here.
    virtual void OnLastRelease() {}
};
