// The host's audio session: active or not, and the interruption notifications the phone
// posts when a call or another app takes the audio. Nothing plays on the host; the session
// only carries the state and lets a test or tool post an interruption.
#pragma once

#include <cstdint>

namespace host
{
// Notification name and the user-info key of its type; began 1, ended 0.
constexpr const char* AVAudioSessionInterruptionNotification = "AVAudioSessionInterruptionNotification";
constexpr const char* AVAudioSessionInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";
constexpr int64_t AVAudioSessionInterruptionTypeEnded = 0;
constexpr int64_t AVAudioSessionInterruptionTypeBegan = 1;

class AVAudioSession
{
public:
    static AVAudioSession& sharedInstance();

    // Always succeeds on the host; error (when given) is set to 0.
    bool setActive(bool active, int32_t* error = nullptr);
    bool isActive() const { return m_active; }

    // Host only: posts the interruption notification with the session as sender; a began
    // interruption also makes the session inactive, as the phone does.
    void PostInterruption(int64_t type);

private:
    bool m_active = true;
};
} // namespace host
