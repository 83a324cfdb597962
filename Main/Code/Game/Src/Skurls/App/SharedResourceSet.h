// SharedResourceSet: the application's set of resource handles that several renderers share.
// A change to the display settings leaves the set marked pending until the options take the
// new settings over; nothing in the set is rebuilt here yet.
#pragma once

class SharedResourceSet
{
public:
    void MarkPending() { m_pending = true; }
    bool IsPending() const { return m_pending; }
    void ResetPendingFlag() { m_pending = false; }

private:
    bool m_pending = false;
};
