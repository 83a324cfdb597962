#include "XT/XTMutex.h"

XTMutex::XTMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // Engine code re-enters its locks from callbacks run under them; every engine mutex allows it.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

XTMutex::~XTMutex()
{
    pthread_mutex_destroy(&m_mutex);
}

void XTMutex::Lock()
{
    pthread_mutex_lock(&m_mutex);
}

void XTMutex::Unlock()
{
    pthread_mutex_unlock(&m_mutex);
}

bool XTMutex::TryLock()
{
    return pthread_mutex_trylock(&m_mutex) == 0;
}
