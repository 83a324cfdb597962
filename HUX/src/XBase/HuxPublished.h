// HuxPublished: a class whose newest live object is the current one. Each object publishes
// itself as it is made; when it goes, the one it replaced is current again. Subsystem
// singletons that a test may stand in for derive from it (T names the class itself), and
// GetOrMake gives the process its own object when none lives. Main thread only.
#pragma once

template <class T> class HuxPublished
{
public:
    // The newest live object, or null.
    static T* GetPublished() { return static_cast<T*>(s_pCurrent); }
    // The newest live object; the process's own (made now, never destroyed) when none lives.
    static T* GetOrMake()
    {
        if (s_pCurrent == nullptr)
            new T;
        return GetPublished();
    }

protected:
    HuxPublished() : m_pPrevious(s_pCurrent) { s_pCurrent = this; }
    ~HuxPublished()
    {
        if (s_pCurrent == this)
        {
            s_pCurrent = m_pPrevious;
            return;
        }
        // Gone out of turn: the newer object that replaced this one falls back past it.
        for (HuxPublished* at = s_pCurrent; at != nullptr; at = at->m_pPrevious)
        {
            if (at->m_pPrevious == this)
            {
                at->m_pPrevious = m_pPrevious;
                return;
            }
        }
    }
    HuxPublished(const HuxPublished&) = delete;
    HuxPublished& operator=(const HuxPublished&) = delete;

private:
    HuxPublished* m_pPrevious;
    static inline HuxPublished* s_pCurrent = nullptr;
};
