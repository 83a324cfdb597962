// A profile's per-update step. The exchange with the online profile service is not built yet:
// the update reads the save when asked, takes the pending milestones and keeps a changed own
// profile saved; fetches and uploads are only marked as wanted.
#include "Skurls/Profile/PlayerProfile.h"

void PlayerProfile::Update(float now)
{
    (void)now;
    if (!m_isOwn)
        return;
    if (m_loadRequested)
        LoadFromSave();
    if (!m_localLoadDone)
        return;
    AcceptPendingMilestones();
    if (!m_dirty)
        return;
    Recompute();
    SaveToSave();
    m_dirty = false;
    ScheduleUpload();
}
