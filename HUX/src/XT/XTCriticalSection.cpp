#include "XT/XTCriticalSection.h"

#include "XT/XTMutex.h"

XTCriticalSection::~XTCriticalSection()
{
    Uninitialise();
}

void XTCriticalSection::Initialise()
{
    if (m_initialised != 0)
        return;
    m_pMutex = new XTMutex;
    m_initialised = 1;
}

bool XTCriticalSection::IsInitialised() const
{
    return m_initialised != 0;
}

bool XTCriticalSection::TryEnter()
{
    return m_initialised != 0 && m_pMutex->TryLock();
}

void XTCriticalSection::Enter()
{
    if (m_initialised != 0)
        m_pMutex->Lock();
}

void XTCriticalSection::Leave()
{
    if (m_initialised != 0)
        m_pMutex->Unlock();
}

void XTCriticalSection::Uninitialise()
{
    m_initialised = 0;
    delete m_pMutex;
    m_pMutex = nullptr;
}
