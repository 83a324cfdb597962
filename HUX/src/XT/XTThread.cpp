#include "XT/XTThread.h"

#include <cstring>
#include <thread>

#include "XT/XTMutex.h"

namespace
{
// The numbering lock, the counter and the key under which each engine thread finds its object.
// Made on first use and never destroyed: threads may still start or ask during process exit.
struct XTThreadServices
{
    XTMutex lock;
    uint32_t lastSerialNumber = 0;
    pthread_key_t currentKey{};

    XTThreadServices() { pthread_key_create(&currentKey, nullptr); }
};

XTThreadServices& Services()
{
    static XTThreadServices* services = new XTThreadServices;
    return *services;
}

uint32_t NextSerialNumber()
{
    XTThreadServices& services = Services();
    services.lock.Lock();
    const uint32_t serialNumber = ++services.lastSerialNumber;
    services.lock.Unlock();
    return serialNumber;
}
} // namespace

XTThread::XTThread(const char* name)
{
    std::memset(m_name, 0, sizeof(m_name));
    if (name != nullptr)
        std::strncpy(m_name, name, kNameSize - 1);
}

XTThread::~XTThread()
{
    // A thread still inside Run would go on over a dead object: stop it and wait for its end.
    if (m_joinable)
    {
        if (IsStarted())
            pthread_cancel(m_handle);
        pthread_join(m_handle, nullptr);
    }
    m_joinable = false;
    m_pUserData = nullptr;
    m_serialNumber.store(0, std::memory_order_release);
    m_started.store(0, std::memory_order_release);
    m_detached = 1;
}

void XTThread::OnExit(int) {}

int XTThread::Start(void* userData)
{
    if (IsStarted())
        return 0;
    // A previous run has ended but its thread was never waited for: reap it before reusing the object.
    Join();

    m_pUserData = userData;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes,
                                m_detached != 0 ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE);

    // Marked running before the thread exists, so that a thread ending at once is not marked again.
    m_serialNumber.store(NextSerialNumber(), std::memory_order_release);
    m_started.store(1, std::memory_order_release);
    const int rc = pthread_create(&m_handle, &attributes, &XTThread::ThreadMain, this);
    pthread_attr_destroy(&attributes);
    if (rc != 0)
    {
        m_started.store(0, std::memory_order_release);
        m_serialNumber.store(0, std::memory_order_release);
        return 1;
    }
    m_joinable = m_detached == 0;
    return 0;
}

bool XTThread::Join()
{
    if (!m_joinable)
        return false;
    pthread_join(m_handle, nullptr);
    m_joinable = false;
    return true;
}

uint32_t XTThread::GetCurrentId()
{
    const XTThread* current = static_cast<const XTThread*>(pthread_getspecific(Services().currentKey));
    return current != nullptr ? current->GetSerialNumber() : 0;
}

uint32_t XTThread::GetHardwareConcurrency()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

void* XTThread::ThreadMain(void* self)
{
    XTThread* thread = static_cast<XTThread*>(self);

    char systemName[kSystemNameLength + 1] = {};
    std::memcpy(systemName, thread->m_name, kSystemNameLength);
    pthread_setname_np(pthread_self(), systemName);
    const pthread_key_t key = Services().currentKey;
    pthread_setspecific(key, thread);

    const int result = thread->Run(thread->m_pUserData);

    thread->m_serialNumber.store(0, std::memory_order_release);
    thread->m_started.store(0, std::memory_order_release);
    // OnExit may hand the object back to its owner: nothing here touches it afterwards.
    thread->OnExit(result);
    pthread_setspecific(key, nullptr);
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}
