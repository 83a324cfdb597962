/*
 * Holds one process-wide session flag and announces interruptions through the default notification
 * center.
 */
#include "host/AVAudioSession.h"

#include "host/NSNotificationCenter.h"

namespace host
{
AVAudioSession& AVAudioSession::sharedInstance()
{
    static AVAudioSession session;
    return session;
}

bool AVAudioSession::setActive(bool active, int32_t* error)
{
    m_active = active;
    if (error != nullptr)
        *error = 0;
    return true;
}

void AVAudioSession::PostInterruption(int64_t type)
{
    // Changed before the post, so observers already find the session inactive; an ended
    // interruption leaves it inactive until setActive(true).
    if (type == AVAudioSessionInterruptionTypeBegan)
        m_active = false;
    NSNotificationCenter::defaultCenter().postNotificationName(AVAudioSessionInterruptionNotification, this,
                                                               {{AVAudioSessionInterruptionTypeKey, type}});
}
} // namespace host
