// A named engine thread over POSIX threads. Subclasses give Run its body; the owner starts the
// thread and destroys the object once Run has ended (a thread still running is cancelled).
// Each running thread carries a serial number (1, 2, 3 ... in start order; 0 outside them).
#pragma once

#include <atomic>
#include <cstdint>
#include <pthread.h>

class XTThread
{
public:
    static constexpr uint32_t kNameSize = 128;
    // The system keeps 15 characters of a thread's name; the full name stays in the object.
    static constexpr uint32_t kSystemNameLength = 15;

    explicit XTThread(const char* name);
    virtual ~XTThread();
    XTThread(const XTThread&) = delete;
    XTThread& operator=(const XTThread&) = delete;

    // The thread's body, given the user data of Start; its result is the thread's.
    virtual int Run(void* userData) = 0;
    // Called on the thread after Run, with its result.
    virtual void OnExit(int result);

    // 0 when the thread runs (or already ran unfinished); 1 when it could not be created.
    int Start(void* userData);
    // Waits until a thread that is not detached has ended; false when there is none to wait for.
    bool Join();

    // The calling thread's serial number; 0 when the caller is not an engine thread.
    static uint32_t GetCurrentId();
    // Hardware threads of this machine, at least 1.
    static uint32_t GetHardwareConcurrency();

    // Kept on the object for tools; the system's scheduling is left as it is.
    void SetCPUPriority(int32_t priority) { m_priority = priority; }
    void SetCPUAffinity(int32_t mask) { m_affinityMask = mask; }
    int32_t GetCPUPriority() const { return m_priority; }
    int32_t GetCPUAffinity() const { return m_affinityMask; }

    const char* GetName() const { return m_name; }
    uint32_t GetSerialNumber() const { return m_serialNumber.load(std::memory_order_acquire); }
    bool IsStarted() const { return m_started.load(std::memory_order_acquire) != 0; }

protected:
    // Set before Start by a subclass whose thread nobody waits for.
    uint8_t m_detached = 0;

private:
    static void* ThreadMain(void* self);

    void* m_pUserData = nullptr;
    int32_t m_priority = -1;
    int32_t m_affinityMask = -1;
    pthread_t m_handle{};
    // A created thread that was neither detached nor waited for: its handle must be joined.
    bool m_joinable = false;
    std::atomic<uint32_t> m_serialNumber{0};
    std::atomic<uint8_t> m_started{0};
    char m_name[kNameSize];
};
