/*
 * Forwards a message of a registered type to the tasks that asked for that type. RegisterInterest
 * checks its arguments and has the tables object file a pooled interest; HandleMessage later
 * brackets Route with BeginRouting and EndRouting, and Route sends the message to the task behind
 * each enabled interest. The routing depth kept in the tables selects the list copy Route works on
 * and holds back the reuse of released interests, so Route must run inside that bracket.
 */
#include "XTask/MessageRegistrationService.h"

#include <atomic>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"
#include "XTask/Message.h"
#include "XTask/MessageInterestTables.h"
#include "XTask/TaskManager.h"
#include "XTask/XTaskModule.h"

const CLSID CLSID_MessageRegistrationService = {
    0x3F0C9B52, 0x7D41, 0x4E8A, {0xA3, 0x6E, 0x51, 0x0B, 0x92, 0xC4, 0x7E, 0x11}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"MessageRegistrationService",
                                            0,
                                            sizeof(MessageRegistrationService),
                                            &CLSID_MessageRegistrationService,
                                            &g_XAppModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(MessageRegistrationService::GetStaticClass());

// Constant-initialised, so GetInstance answers null rather than garbage even during static
// construction.
constinit std::atomic<MessageRegistrationService*> g_pInstance{nullptr};

constexpr int32_t kDefaultMaxMessages = 500;
constexpr int32_t kDefaultMaxInterests = 4096;

uint32_t SettingOrDefault(const EngineSetting* settings, const char* key, int32_t fallback)
{
    const int32_t value = XEngineSettings::GetIntFrom(settings, key, fallback);
    // Zero and negative settings both become 0; a bare cast would turn -1 into 4294967295 entries.
    // With 0 messages every type is refused, with 0 interests every registration runs out.
    return value > 0 ? static_cast<uint32_t>(value) : 0u;
}
} // namespace

HuxClass* MessageRegistrationService::GetStaticClass()
{
    // Built on the first call, which lets the registrar above use it during static initialisation.
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &MessageRegistrationService::Create);
    return &record;
}

IXUnknown* MessageRegistrationService::Create()
{
    return static_cast<IXSerializable*>(new MessageRegistrationService);
}

MessageRegistrationService* MessageRegistrationService::GetInstance()
{
    return g_pInstance.load(std::memory_order_acquire);
}

MessageRegistrationService::MessageRegistrationService(const EngineSetting* settings)
    : Service(GetStaticClass()),
      m_maxMessages(SettingOrDefault(settings, "MRS.MaxMessages", kDefaultMaxMessages)),
      m_maxInterests(SettingOrDefault(settings, "MRS.MaxInterests", kDefaultMaxInterests)),
      m_pTables(new MessageInterestTables(m_maxMessages, m_maxInterests))
{
    g_pInstance.store(this, std::memory_order_release);
}

MessageRegistrationService::~MessageRegistrationService()
{
    // May delete the tables, so the pointer is not used again; interests still held keep them
    // alive instead.
    m_pTables->DetachService();
    m_pTables = nullptr;
    MessageRegistrationService* self = this;
    // Clears the pointer only while it still names this instance. A failed exchange overwrites its
    // first argument, hence the local copy of this.
    g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

float MessageRegistrationService::Update(float)
{
    return kTaskNever;
}

HRESULT MessageRegistrationService::RegisterInterest(TaskHandle task, uint16_t type, uint32_t table,
                                                     MessageInterest** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (task == kTaskHandle_None || (type & kMessageType_Registered) == 0 ||
        table >= MessageInterestTables::kTableCount)
        return E_INVALIDARG;
    // With the default of 500, type 0x81F3 (index 499) is the last accepted and 0x81F4 is refused.
    if ((type & kMessageType_IndexMask) >= m_maxMessages)
    {
        XTaskLogWarning("RegisterInterest: type 0x%04x lies beyond the %u registered types", type,
                        m_maxMessages);
        return E_INVALIDARG;
    }
    MessageInterest* interest = m_pTables->Take(task, type, table);
    // Table and index were checked above, so null here can only mean an empty free list.
    if (interest == nullptr)
    {
        XTaskLogWarning("RegisterInterest: all %u interests are in use; type 0x%04x is not registered",
                        m_maxInterests, type);
        return E_OUTOFMEMORY;
    }
    *out = interest;
    return S_OK;
}

HRESULT MessageRegistrationService::DeferRelease(MessageInterest* interest)
{
    if (interest == nullptr)
        return E_POINTER;
    // Outside a routing, an interest whose last reference goes here still waits in the deferred
    // list and is not counted as free until a routing ends.
    m_pTables->Defer(interest);
    return S_OK;
}

const std::vector<MessageInterest*>* MessageRegistrationService::GetInterests(uint32_t table,
                                                                              uint16_t type) const
{
    return m_pTables->GetList(table, type & kMessageType_IndexMask);
}

uint32_t MessageRegistrationService::GetFreeInterestCount() const
{
    return m_pTables->GetFreeCount();
}

void MessageRegistrationService::Route(Message* message)
{
    TaskManager* manager = TaskManager::GetInstance();
    const uint32_t index = message->Type & kMessageType_IndexMask;
    // A type beyond the tables has no list.
    if (manager == nullptr || index >= m_maxMessages || (message->IsSuppressed() & 1) != 0)
        return;

    // At least 1 here, as HandleMessage has begun the routing. A message routed from within a
    // receiver runs at depth 2 and uses m_copies[1], leaving the outer walk's m_copies[0]
    // untouched.
    const uint32_t depth = m_pTables->GetRoutingDepth();
    if (m_copies.size() < depth)
        m_copies.resize(depth);
    std::vector<MessageInterest*>& copy = m_copies[depth - 1];
    // Each list is copied when its table's turn comes: an interest that a table 0 receiver files
    // in table 2 still gets this message, one it files in table 0 does not.
    for (uint32_t table : MessageInterestTables::kRoutingOrder)
    {
        // Receivers may change the lists; this routing goes by the lists as they were.
        copy = *m_pTables->GetList(table, index);
        for (MessageInterest* interest : copy)
        {
            // Release during the walk resets the interest to no task, so it is skipped here;
            // DeferRelease leaves the task in place, so it still receives.
            if (!interest->IsEnabled() || interest->GetTask() == kTaskHandle_None)
                continue;
            if (BaseTask* task = manager->FindTask(interest->GetTask()))
                manager->SendMessage(task, message);
        }
    }
}

int32_t MessageRegistrationService::HandleMessage(Message* message)
{
    if (message != nullptr && message->IsRegistered())
    {
        m_pTables->BeginRouting();
        Route(message);
        m_pTables->EndRouting();
    }
    return Service::HandleMessage(message);
}
