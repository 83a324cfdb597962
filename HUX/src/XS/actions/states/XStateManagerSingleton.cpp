/*
 * Owns the default attribute of each state slot and the default texture stage, and passes every
 * new default on to the linked state managers. Start first subscribes to class events, then takes
 * in the classes that were ready earlier; later attribute classes arrive through the
 * container-class signal and the texture stage class through OnClassInitialised. Both routes for
 * attributes end in TakeAttributeClass, which makes the default, grows the table, tells the
 * managers and offers the object to the sharing pool. The manager list is static and separate from
 * the instance.
 */
#include "XS/actions/states/XStateManagerSingleton.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxModuleStartRecord.h"
#include "XCtr/XContainerClass.h"
#include "XS/actions/states/IXSharedObjectPool.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSModule.h"
#include "XS/textures/XTextureStage.h"

namespace
{
constinit XStateManagerSingleton* s_pInstance = nullptr;
// Lives outside the instance, so a manager can link and unlink while no registry is published.
constinit XStateManager* s_pFirstManager = nullptr;

HuxModuleStartRecord s_startRecord(&g_XSModule, "StateManager", &XStateManagerSingleton::Start,
                                   &XStateManagerSingleton::Stop, 0);

// A new object of the class with one reference, as the container it is; null when the class
// makes none.
XContainer* MakeReferenced(HuxClass* record)
{
    IXUnknown* made = record->CreateInstance();
    if (made == nullptr)
        return nullptr;
    XContainer* object = XContainer::FromSerializable(static_cast<IXSerializable*>(made));
    object->AddRef();
    return object;
}
} // namespace

XStateManagerSingleton* XStateManagerSingleton::GetInstance()
{
    return s_pInstance;
}

HRESULT XStateManagerSingleton::Start()
{
    if (s_pInstance != nullptr)
        return S_OK;
    XStateManagerSingleton* instance = new (std::nothrow) XStateManagerSingleton;
    if (instance == nullptr)
        return E_OUTOFMEMORY;
    s_pInstance = instance;
    // Subscribing comes before the scan of ready classes, so a class that finishes in between is
    // still noticed. An attribute class met by both routes gets one default, since
    // TakeAttributeClass skips a filled slot.
    HuxClass::AddObserver(instance);
    instance->m_connection = XContainerClass::ContainerClassRegistered().Connect(
        [instance](uint32_t classIndex) { instance->OnContainerClassRegistered(classIndex); });

    // Classes that finished registering before the module started: in slot order, so the
    // defaults line up with the slots they were given.
    for (uint16_t slot = 1; slot <= XAttribute::kMaxStateSlots; ++slot)
    {
        const HuxClass* record = XAttribute::GetStateSlotClass(slot);
        if (record != nullptr && record->IsInitialised())
            instance->TakeAttributeClass(const_cast<HuxClass*>(record));
    }
    if (XTextureStage::GetStaticClass()->IsInitialised())
        instance->MakeDefaultTextureStage();
    return S_OK;
}

HRESULT XStateManagerSingleton::Stop()
{
    XStateManagerSingleton* instance = s_pInstance;
    if (instance == nullptr)
        return S_OK;
    // The connected lambda holds a plain pointer to the instance, so the signal and the observer
    // list must let go of it before the delete.
    XContainerClass::ContainerClassRegistered().Disconnect(instance->m_connection);
    HuxClass::RemoveObserver(instance);
    // The destructor releases the defaults and also clears the published pointer, which lets a
    // later Start make a new instance.
    delete instance;
    return S_OK;
}

// The empty entry 0 keeps the slot count at 1 or more and matches slot 0 meaning no slot.
XStateManagerSingleton::XStateManagerSingleton() : m_defaults(1, nullptr) {}

XStateManagerSingleton::~XStateManagerSingleton()
{
    for (XAttribute* attribute : m_defaults)
    {
        if (attribute != nullptr)
            attribute->Release();
    }
    m_defaults.clear();
    if (m_pDefaultStage != nullptr)
        m_pDefaultStage->Release();
    m_pDefaultStage = nullptr;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

HRESULT XStateManagerSingleton::OnClassInitialised(HuxClass* record)
{
    // Attribute classes are not handled here; they come through the container-class signal.
    if (record == XTextureStage::GetStaticClass())
        MakeDefaultTextureStage();
    return S_OK;
}

HRESULT XStateManagerSingleton::OnClassRemoved(HuxClass* record)
{
    if (record != nullptr && record->GetKind() == kHuxKind_Attribute)
        XAttribute::ReleaseStateSlot(record);
    return S_OK;
}

void XStateManagerSingleton::OnContainerClassRegistered(uint32_t classIndex)
{
    HuxClass* record = XContainerClass::GetTableEntry(classIndex);
    // The attribute base class has the same kind as its subclasses but gets no slot or default of
    // its own.
    if (record == nullptr || record->GetKind() != kHuxKind_Attribute ||
        record == XAttribute::GetStaticClass())
        return;
    TakeAttributeClass(record);
}

void XStateManagerSingleton::TakeAttributeClass(HuxClass* record)
{
    // The slot the class took when its fields registered; 0 once every slot is taken.
    const uint16_t slot = XAttribute::AssignStateSlot(record);
    if (slot == 0 || GetDefaultAttribute(slot) != nullptr)
        return;
    XContainer* made = MakeReferenced(record);
    if (made == nullptr)
        return;
    auto* attribute = static_cast<XAttribute*>(made);
    // The mark is set before the managers or the pool see the object.
    attribute->SetDefaultMark(true);
    // Slots may fill out of order. With 3 entries and slot 5 arriving, the table grows to 6;
    // entries 3 and 4 stay null, and GetDefaultAttribute answers null for them until their classes
    // come.
    if (m_defaults.size() <= slot)
        m_defaults.resize(slot + 1u, nullptr);
    m_defaults[slot] = attribute;
    const uint16_t count = GetSlotCount();
    for (XStateManager* manager = s_pFirstManager; manager != nullptr; manager = manager->GetNext())
        manager->OnSlotAdded(slot, count, attribute);
    // The pool keeps the default among the shared states; what it answers is not needed.
    XSShareObject(attribute);
}

void XStateManagerSingleton::MakeDefaultTextureStage()
{
    // The new stage is made before the old one is released, so when creation fails the old default
    // stays in use.
    XContainer* made = MakeReferenced(XTextureStage::GetStaticClass());
    if (made == nullptr)
        return;
    if (m_pDefaultStage != nullptr)
        m_pDefaultStage->Release();
    m_pDefaultStage = static_cast<XTextureStage*>(made);
    for (XStateManager* manager = s_pFirstManager; manager != nullptr; manager = manager->GetNext())
        manager->OnDefaultTextureStage(m_pDefaultStage);
}

XStateManager* XStateManagerSingleton::GetFirstManager()
{
    return s_pFirstManager;
}

// New managers go in at the head, so the list runs from newest to oldest.
void XStateManagerSingleton::LinkManager(XStateManager* manager)
{
    manager->SetNext(s_pFirstManager);
    s_pFirstManager = manager;
}

void XStateManagerSingleton::UnlinkManager(XStateManager* manager)
{
    if (s_pFirstManager == manager)
    {
        s_pFirstManager = manager->GetNext();
        return;
    }
    // The list is linked one way, so removal looks for the manager whose next is the one leaving.
    // A manager that is not in the list changes nothing.
    for (XStateManager* at = s_pFirstManager; at != nullptr; at = at->GetNext())
    {
        if (at->GetNext() == manager)
        {
            at->SetNext(manager->GetNext());
            return;
        }
    }
}
