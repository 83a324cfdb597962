// The engine's mutex: a recursive POSIX mutex, so a thread that holds it may take it again.
// Owned by value by whatever it guards (critical sections, pools, managers); not copyable.
// XTMutexBase is the lock interface that code taking any of the engine's locks is written against.
#pragma once

#include <pthread.h>

class XTMutexBase
{
public:
    virtual ~XTMutexBase() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // True when the lock was taken.
    virtual bool TryLock() = 0;
};

class XTMutex : public XTMutexBase
{
public:
    XTMutex();
    ~XTMutex() override;
    XTMutex(const XTMutex&) = delete;
    XTMutex& operator=(const XTMutex&) = delete;

    void Lock() override;
    void Unlock() override;
    bool TryLock() override;

private:
    pthread_mutex_t m_mutex;
};
