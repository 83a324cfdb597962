// A recursive lock whose mutex exists only between Initialise and Uninitialise, so that the
// thousands of statically built jobs and entities that embed one cost nothing until used.
// Owned by value by the object it guards; the owner initialises it before the first Enter.
#pragma once

#include <cstdint>

class XTMutex;

class XTCriticalSection
{
public:
    XTCriticalSection() = default;
    virtual ~XTCriticalSection();
    XTCriticalSection(const XTCriticalSection&) = delete;
    XTCriticalSection& operator=(const XTCriticalSection&) = delete;

    // Creates the mutex on the first call; later calls do nothing.
    virtual void Initialise();
    virtual bool IsInitialised() const;
    // True when the lock was taken; false also on a section that is not initialised.
    virtual bool TryEnter();
    // Enter and Leave do nothing on a section that is not initialised.
    virtual void Enter();
    virtual void Leave();
    // Destroys the mutex; the section may be initialised again.
    virtual void Uninitialise();

private:
    XTMutex* m_pMutex = nullptr;
    uint8_t m_initialised = 0;
};
