/*
 * Filters render-state traffic: attributes and texture stages go to the attached action's handlers
 * only when the cache says the target does not have them yet. Attach must come first, because it
 * supplies the handler table, the target and the requested defaults. After that ApplyAttributes
 * compares each list with the applied table and refills the slots the list left out, while
 * ApplyTextureStage does the same for one texture unit. The registry singleton pushes new slots
 * and default stages in through the two On methods, so the tables can grow while a manager is in
 * use.
 */
#include "XS/actions/states/XStateManager.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxSingletonClass.h"
#include "XCtr/IXAction.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XCtr/XActionBase.h"
#include "XS/actions/states/XStateManagerSingleton.h"
#include "XS/attributes/XAttribute.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSModule.h"
#include "XS/textures/XTextureStage.h"

const CLSID CLSID_XStateManager = {
    0x5D0F7A3E, 0x91C4, 0x4B2A, {0xB6, 0x58, 0x13, 0xE9, 0x7C, 0x20, 0x4F, 0xA1}};

namespace
{
// A disabled attribute in a list is passed over; its slot gets the requested one.
constexpr uint32_t kDisabledFlag = 0x04000000u;

constexpr HuxClassDescriptor kDescriptor = {
    "XStateManager", 0, sizeof(XStateManager), &CLSID_XStateManager, &g_XSModule, 0, 0, 0, nullptr};
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XStateManager>::Create);
const HuxClassRegistrar g_registrar(&g_record);

uint16_t CurrentSlotCount()
{
    const XStateManagerSingleton* registry = XStateManagerSingleton::GetInstance();
    return registry != nullptr ? registry->GetSlotCount() : 1;
}

// Clears the changed flag; answers whether it was set.
bool TakeChanged(XContainer* object)
{
    const bool changed = XSIsChanged(object);
    if (changed)
        XSClearChanged(object);
    return changed;
}
} // namespace

HuxClass* XStateManager::GetStaticClass()
{
    return &g_record;
}

XStateManager* XStateManager::GetInstance()
{
    return HuxSingletonFactory<XStateManager>::GetInstance();
}

XStateManager::XStateManager()
{
    // Being in the registry's list is what brings this manager later slots and default stages; the
    // destructor has to leave the list, which holds plain pointers.
    XStateManagerSingleton::LinkManager(this);
}

XStateManager::~XStateManager()
{
    XStateManagerSingleton::UnlinkManager(this);
    HuxSingletonFactory<XStateManager>::Forget(this);
}

void XStateManager::Attach(XActionBase* target, IXAction* action)
{
    m_pAction = action;
    m_pTarget = target;
    m_pActionClass = action != nullptr ? action->GetClass() : nullptr;

    const uint16_t slots = CurrentSlotCount();
    // Growing keeps the entries already there, so an attribute recorded as applied still counts as
    // sent after another Attach.
    m_applied.resize(slots, nullptr);
    m_requested.resize(slots, nullptr);
    const XStateManagerSingleton* registry = XStateManagerSingleton::GetInstance();
    // Without a registry the slot count is 1, so the loop body does not run and the null registry
    // is not read.
    for (uint16_t slot = 1; slot < slots; ++slot)
        m_requested[slot] = registry->GetDefaultAttribute(slot);
    m_appliedStages.resize(1, nullptr);
    m_requestedStages.resize(1, nullptr);
    m_requestedStages[0] = registry != nullptr ? registry->GetDefaultTextureStage() : nullptr;
}

const XActionHandler* XStateManager::GetHandlers() const
{
    IXActionDispatchTable* table = m_pAction != nullptr ? m_pAction->GetDispatchTable() : nullptr;
    return table != nullptr ? table->GetHandlers() : nullptr;
}

void XStateManager::ApplyAttributes(IXSerializable* const* attributes, uint32_t count)
{
    const XActionHandler* handlers = GetHandlers();
    if (handlers == nullptr)
        return; // not attached: nothing can be sent
    // The object's class index, masked to the table's range, picks the handler; the status it
    // answers is dropped.
    auto send = [&](XContainer* object)
    { handlers[object->GetClassIndex() & kXActionHandlerIndexMask](m_pTarget, object); };
    const uint32_t slots = static_cast<uint32_t>(m_applied.size());
    uint32_t named = 0; // bit s: the list set slot s
    for (uint32_t i = 0; i < count; ++i)
    {
        if (attributes[i] == nullptr || attributes[i]->GetClass()->GetKind() != kHuxKind_Attribute)
            continue;
        auto* attribute = static_cast<XAttribute*>(XContainer::FromSerializable(attributes[i]));
        if ((attribute->GetFlags() & kDisabledFlag) != 0)
            continue;
        const uint32_t slot = attribute->GetStateSlot();
        if (slot == 0 || slot >= slots)
        {
            // A class without a slot cannot be cached: it is sent every time.
            TakeChanged(attribute);
            send(attribute);
            continue;
        }
        // TakeChanged stands first so that the flag is cleared even when the pointer differs too.
        // The other way round, a new and changed attribute would keep its flag and be sent again
        // on the next call.
        if (TakeChanged(attribute) || m_applied[slot] != attribute)
        {
            send(attribute);
            m_applied[slot] = attribute;
        }
        named |= 1u << slot;
    }

    // Every other slot gets what is requested for it, sent only when it is not in place.
    for (uint32_t slot = 1; slot < slots && slot < m_requested.size(); ++slot)
    {
        // Example: the list named slot 2 only. Slot 1 has B applied and D1 requested, so D1 is
        // sent and recorded; slot 3 already has its requested D3 in place, so D3 is sent only if
        // its changed flag is set.
        XAttribute* requested = m_requested[slot];
        if ((named & (1u << slot)) != 0 || requested == nullptr)
            continue;
        if (requested == m_applied[slot])
        {
            if (TakeChanged(requested))
                send(requested);
            continue;
        }
        TakeChanged(requested);
        send(requested);
        m_applied[slot] = requested;
    }
}

void XStateManager::InvalidateTextureStage(uint32_t unit)
{
    if (unit < m_requestedStages.size() && unit < m_appliedStages.size())
        m_appliedStages[unit] = nullptr;
}

HRESULT XStateManager::ApplyTextureStage(uint32_t unit)
{
    if (unit >= m_requestedStages.size() || unit >= m_appliedStages.size())
        return S_OK;
    XTextureStage* requested = m_requestedStages[unit];
    // Only the pointers are compared, not the changed flag. A stage edited in place therefore goes
    // out again only after InvalidateTextureStage has cleared its applied entry.
    if (requested == m_appliedStages[unit] || requested == nullptr)
        return S_OK;
    m_appliedStages[unit] = requested;
    const XActionHandler* handlers = GetHandlers();
    if (handlers == nullptr)
        return S_OK;
    return handlers[requested->GetClassIndex() & kXActionHandlerIndexMask](m_pTarget, requested);
}

// The tables grow here but do not shrink. Clearing the applied entry makes the next
// ApplyAttributes send the default unless the list names that slot.
void XStateManager::OnSlotAdded(uint16_t slot, uint16_t slotCount, XAttribute* defaultAttribute)
{
    if (m_requested.size() < slotCount)
        m_requested.resize(slotCount, nullptr);
    if (m_applied.size() < slotCount)
        m_applied.resize(slotCount, nullptr);
    m_requested[slot] = defaultAttribute;
    m_applied[slot] = nullptr;
}

void XStateManager::OnDefaultTextureStage(XTextureStage* stage)
{
    // The registry has already released its reference to the former default stage, so both old
    // pointers are overwritten here without being followed. Entries for units above 0 go as well.
    m_requestedStages.assign(1, stage);
    m_appliedStages.assign(1, nullptr);
}
