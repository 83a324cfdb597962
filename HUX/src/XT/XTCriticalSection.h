// A recursive lock whose mutex is made on first use, so that the thousands of statically built
// jobs and entities that embed one cost nothing until used. Owned by value by the object it
// guards. Initialise makes the mutex at once; Enter and TryEnter make it when nobody has, so a
// section is never entered unlocked, and threads racing to make it agree on one mutex.
#pragma once

#include <atomic>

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
    // True when the lock was taken; initialises a section first used here.
    virtual bool TryEnter();
    // Initialises a section first used here, then takes the lock.
    virtual void Enter();
    // Gives the lock back; nothing on a section never entered.
    virtual void Leave();
    // Destroys the mutex; the section may be initialised again. Its owner makes sure nobody
    // holds or waits for the lock.
    virtual void Uninitialise();

private:
    // The mutex, made by whichever thread gets there first.
    XTMutex* Mutex();

    // Null until initialised: the pointer is the initialised state.
    std::atomic<XTMutex*> m_pMutex{nullptr};
};

// The section held for a scope.
class XTCriticalSectionHold
{
public:
    explicit XTCriticalSectionHold(XTCriticalSection& section) : m_section(section) { m_section.Enter(); }
    ~XTCriticalSectionHold() { m_section.Leave(); }
    XTCriticalSectionHold(const XTCriticalSectionHold&) = delete;
    XTCriticalSectionHold& operator=(const XTCriticalSectionHold&) = delete;

private:
    XTCriticalSection& m_section;
};
