// MessageInterest: one task's interest in one registered message type, handed out by the
// message registration service from its fixed pool. The holder keeps one reference; its last
// Release gives the interest back (it leaves its table and returns to the free list). Plain,
// non-atomic counting: interests live on the thread of the task manager's current phase.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XTask/TaskHandle.h"

class MessageInterestTables;

class MessageInterest : public IXUnknown
{
public:
    MessageInterest() = default;
    ~MessageInterest() override = default;
    MessageInterest(const MessageInterest&) = delete;
    MessageInterest& operator=(const MessageInterest&) = delete;

    // Interests answer no interface: out := null, E_FAIL.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    // The new count.
    uint32_t AddRef() override;
    // The new count; the release from 1 gives the interest back (OnFinalRelease), after which
    // the caller must not touch it.
    uint32_t Release() override;
    // Takes the interest out of its table and returns it to the pool.
    virtual void OnFinalRelease();

    TaskHandle GetTask() const { return m_task; }
    uint16_t GetType() const { return m_type; }
    uint32_t GetRefCount() const { return m_refCount; }
    // A disabled interest receives nothing.
    bool IsEnabled() const { return m_enabled != 0; }
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

private:
    friend class MessageInterestTables;

    // Back to the free state: no task, type 0, count 0, enabled.
    void Reset();

    TaskHandle m_task = kTaskHandle_None;
    uint16_t m_type = 0;
    uint32_t m_refCount = 0;
    uint8_t m_enabled = 1;
    MessageInterestTables* m_pTables = nullptr;
};
