// MessageRegistrationService: forwards messages of registered types (bit 15 set) to the tasks
// that hold an interest in the type. Interests come from a fixed pool and are filed in one of
// four tables per type; routing walks the tables in the order 0, 2, 1, 3. At most one exists,
// reachable through GetInstance; its tables outlive it until every interest has come back.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "XBase/XEngineSettings.h"
#include "XTask/MessageInterest.h"
#include "XTask/Service.h"

class MessageInterestTables;

extern const CLSID CLSID_MessageRegistrationService;

class MessageRegistrationService : public Service
{
public:
    // Sizes from "MRS.MaxMessages" (default 500) and "MRS.MaxInterests" (default 4096) of the
    // given settings table (the engine's by default); publishes the instance.
    explicit MessageRegistrationService(const EngineSetting* settings = GetEngineSettings());

    // Answers kTaskNever: nothing to do on a schedule.
    float Update(float time) override;
    // Routes a registered message, then answers 64, 65 and 66 as every task does; answers 0.
    int32_t HandleMessage(Message* message) override;

    // An interest of task in type, filed in table (0-3), with one reference for the caller.
    // E_INVALIDARG for an unregistered type, a type whose index is not below MaxMessages, a
    // table above 3 or no task; E_OUTOFMEMORY when every interest is in use.
    HRESULT RegisterInterest(TaskHandle task, uint16_t type, uint32_t table, MessageInterest** out);
    // Drops the caller's reference like Release, except that an interest given up this way
    // still receives the message being routed and returns to the pool when routing next ends.
    HRESULT DeferRelease(MessageInterest* interest);

    uint32_t GetMaxMessages() const { return m_maxMessages; }
    uint32_t GetMaxInterests() const { return m_maxInterests; }
    // The interests of table for type, in filing order; null out of range.
    const std::vector<MessageInterest*>* GetInterests(uint32_t table, uint16_t type) const;
    uint32_t GetFreeInterestCount() const;

    static MessageRegistrationService* GetInstance();
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Frees the deferred interests; the tables go now or with the last interest returned.
    ~MessageRegistrationService() override;

private:
    void Route(Message* message);

    uint32_t m_maxMessages;
    uint32_t m_maxInterests;
    MessageInterestTables* m_pTables;
    // One copy of a list per routing depth: a receiver may route further messages. A deque, so
    // growing it for a deeper routing leaves the shallower copies where they are.
    std::deque<std::vector<MessageInterest*>> m_copies;
};
