// The class record: one static record per engine class that can be created by id, stored or
// asked for its class. It names the class (descriptor), points at its parent, holds the
// factory and the field-registration step, lists and counts the live instances, and carries
// the class word (index, state bits, kind, live count). Records are built by their files'
// initialisers, handed to the object manager at start-up and initialised on first use,
// parent first. Live lists have a lock per record; Initialise and the record lists share one
// process-wide lock, so loader threads may be the first users of a class.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "XBase/HuxObject.h"
#include "XBase/HuxSignal.h"
#include "XBase/IXPublisher.h"
#include "XBase/TypeInfo.h"

class IHuxClassObserver;
class IHuxmo;

// The class word.
constexpr uint32_t kHuxClassIndexMask = 0x000003FFu;   // bits 0..9: slot in the kind's table
constexpr uint32_t kHuxClassInitialised = 0x00000400u; // Initialise has completed
constexpr uint32_t kHuxClassRegistered = 0x00000800u;  // taken by the start-up registration
constexpr uint32_t kHuxClassKindMask = 0x0000F000u;    // bits 12..15: the kind
constexpr uint32_t kHuxClassKindShift = 12;
constexpr uint32_t kHuxClassLiveStep = 0x00010000u; // bits 16..31: live count
constexpr uint32_t kHuxClassLiveShift = 16;

// Kinds (bits 12..15 of the class word).
constexpr uint32_t kHuxKind_Plain = 0;
constexpr uint32_t kHuxKind_Action = 1;
constexpr uint32_t kHuxKind_Container = 2;
constexpr uint32_t kHuxKind_Attribute = 3;
constexpr uint32_t kHuxKind_Meta = 4;
constexpr uint32_t kHuxKind_Singleton = 7;
constexpr uint32_t kHuxKind_Entity = 9;
constexpr uint32_t kHuxKind_Service = 10;
constexpr uint32_t kHuxKind_LogicEntity = 11;

// Makes a new object with count 0 (null when it cannot).
typedef IXUnknown* (*HuxFactoryFunc)();
// Registers a class's fields (and takes its class index) the first time it is used.
typedef HRESULT (*HuxFieldRegistrationFunc)(HuxClass* record);

extern const CLSID CLSID_HuxClass;

class HuxClass : public XBase::TypeInfo, public IXCallbackPublisher
{
public:
    // A record without descriptor or factory: a root that only lists live instances.
    explicit HuxClass(uint32_t kind = kHuxKind_Plain);
    // parent: the parent's record, or this record for a root class.
    HuxClass(const HuxClassDescriptor* descriptor, HuxClass* parent, HuxFactoryFunc factory,
             HuxFieldRegistrationFunc registration = nullptr, uint32_t kind = kHuxKind_Plain);
    // Forgets the record in the object manager (once registered) and leaves its record list;
    // instances still alive forget it, so that their final Release no longer reaches it.
    ~HuxClass() override;

    HUX_BEGIN_INTERFACE_TABLE(HuxClass)
    HUX_INTERFACE_ENTRY_AS(IID_IXPublisher, IXCallbackPublisher)
    HUX_INTERFACE_ENTRY(IXCallbackPublisher)
    HUX_END_INTERFACE_TABLE()
    // Records are static.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    // The meta-record of this record's class: "HuxClass" unless a kind says otherwise.
    HuxClass* GetClass() override;
    const HuxClassDescriptor* GetDescriptor() override { return m_pDescriptor; }
    // Stores a pointer nothing reads.
    virtual HRESULT SetUserData(void* data);
    virtual HRESULT ClassReserved1();
    virtual HRESULT ClassReserved2();
    // Initialises on first use, then answers the factory's new object (count 0), or null
    // without a factory. A failed initialisation does not stop the factory.
    virtual IXUnknown* CreateInstance();
    virtual HuxClass* GetRecord() { return this; }

    // The publisher part: records publish nothing.
    HRESULT Publish(void* a, void* b) override;
    const void* GetPublisherType() override { return nullptr; }
    HRESULT SetCallback(XPublisherCallback callback) override;

    uint32_t GetClassWord() const { return m_classWord.load(std::memory_order_acquire); }
    uint32_t GetLiveCount() const { return GetClassWord() >> kHuxClassLiveShift; }
    uint32_t GetKind() const { return (GetClassWord() & kHuxClassKindMask) >> kHuxClassKindShift; }
    uint32_t GetClassIndex() const { return GetClassWord() & kHuxClassIndexMask; }
    // Writes bits 0..9; the kind's table owns the numbering.
    void SetClassIndex(uint32_t index);
    bool IsInitialised() const { return (GetClassWord() & kHuxClassInitialised) != 0; }
    bool IsRegistered() const { return (GetClassWord() & kHuxClassRegistered) != 0; }
    HuxClass* GetParent() const { return m_pParent; }
    const CLSID* GetClassId() const { return m_pDescriptor != nullptr ? m_pDescriptor->classId : nullptr; }
    HuxFactoryFunc GetFactory() const { return m_factory.load(std::memory_order_acquire); }
    // Singleton factories swap themselves in and out.
    void SetFactory(HuxFactoryFunc factory) { m_factory.store(factory, std::memory_order_release); }
    HuxFieldRegistrationFunc GetFieldRegistration() const { return m_pRegistration; }
    void* GetUserData() const { return m_pUserData; }
    // The record after this one on its record list.
    HuxClass* GetLink() const { return m_pLink; }

    // Newest first. The head and links change under the record's live lock, which
    // ForEachLiveInstance holds while it walks.
    HuxObjectBase* GetLiveHead() const { return m_pLiveHead; }
    template <class F> void ForEachLiveInstance(F&& visit)
    {
        std::lock_guard<std::mutex> guard(m_liveLock);
        for (HuxObjectBase* part = m_pLiveHead; part != nullptr; part = part->m_pNextLive)
            visit(part);
    }

    // Links at the head of the live list and adds kHuxClassLiveStep to the class word.
    static void AddInstance(HuxClass* record, HuxObjectBase* part);
    // Unlinks from the live list and subtracts kHuxClassLiveStep.
    static void RemoveInstance(HuxClass* record, HuxObjectBase* part);

    // Parent first, then the field registration; moves the record from the pending to the
    // initialised list, sets the initialised bit, tells the observers and emits the signal.
    // 0 at once when already initialised; a failing parent or registration is answered and
    // the record stays uninitialised.
    static HRESULT Initialise(HuxClass* record);

    // ---- record lists and the start-up registration ----
    // Pushes a record at the head of the start-up chain (per-file registration).
    static void PushStartupChain(HuxClass* record);
    // The registration step: hands every chained record with a class id to the manager as a
    // creatable class, sets the registered bit on each and moves the chain, in order, in
    // front of the pending list.
    static void RegisterStartupChain(IHuxmo* manager);
    // Hands a manager made after the registration every record that registration took (the
    // records with a class id and the registered bit), so that an object manager made again,
    // once the last one was released, knows the process's classes as the first did. publish,
    // if given, runs before the record lists are let go, so that a record destroyed meanwhile
    // either never reached the manager or finds it published and leaves it.
    static void RegisterRegisteredClasses(IHuxmo* manager, void (*publish)(void* context) = nullptr,
                                          void* context = nullptr);
    // Set once the start-up registration has run; record destructors then unregister.
    static void SetRegistrationDone(bool done);
    static bool IsRegistrationDone();
    static HuxClass* GetStartupChainHead();
    static HuxClass* GetPendingHead();
    static HuxClass* GetInitialisedHead();
    // The initialised list, then the pending list; case-sensitive; null when absent.
    static HuxClass* FindByName(const char* name);

    // ---- observers and the class-initialised signal ----
    // Appends with a reference taken.
    static HRESULT AddObserver(IHuxClassObserver* observer);
    // Takes the observer out (its reference released); E_FAIL when it is not in the array.
    static HRESULT RemoveObserver(IHuxClassObserver* observer);
    // Releases every observer, last added first, and frees the array.
    static void ReleaseObservers();
    static uint32_t GetObserverCount();
    // Process-wide, single-threaded; emitted under the class lock by Initialise.
    static HuxSignal<const HuxClass*>& GetInitialisedSignal();

    // The meta-record named "HuxClass": the class of plain, singleton, action and meta-records.
    static HuxClass* GetMetaRecord();

protected:
    const HuxClassDescriptor* m_pDescriptor = nullptr;
    HuxClass* m_pParent = nullptr;
    std::atomic<HuxFactoryFunc> m_factory{nullptr};
    HuxFieldRegistrationFunc m_pRegistration = nullptr;
    std::atomic<uint32_t> m_classWord;
    void* m_pUserData = nullptr;
    HuxObjectBase* m_pLiveHead = nullptr;
    // Loader threads make and drop objects of one class while the main thread does too.
    std::mutex m_liveLock;

private:
    // Unlinks record from the list at head (first match); answers whether it was there.
    static bool UnlinkFrom(HuxClass*& head, HuxClass* record);

    // Which list the record's one link field threads it on. A record initialised before the
    // registration pass stays on the start-up chain until that pass moves it, so that no record
    // is ever on two lists (bit 10 may still be clear after a failed registration step).
    enum class List : uint8_t
    {
        None,
        StartupChain,
        Pending,
        Initialised
    };
    List m_list = List::None;
};
