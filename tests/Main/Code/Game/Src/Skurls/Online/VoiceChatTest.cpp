// The voice chat's four slots over a run of matches: a slot muting nobody and a slot of a
// participant who left are taken again, four present mutes are kept.
#include <gtest/gtest.h>

#include <vector>

#include "QuietPlatformKit.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/VoiceChat.h"

namespace
{
class SessionPlatform final : public QuietPlatform
{
public:
    bool IsConfabActive() override { return true; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return rivals; }
    std::vector<HuxPlatform::Rival> rivals;
};

class VoiceChatTest : public ::testing::Test
{
protected:
    void SetUp() override { Platform::SetModule(&platform); }
    void TearDown() override { Platform::SetModule(nullptr); }
    SessionPlatform platform;
    VoiceChat voice;
};

TEST_F(VoiceChatTest, FourPresentMutesAreKeptAndFreedSlotsAreTakenAgain)
{
    platform.rivals = {HuxPlatform::Rival(1), HuxPlatform::Rival(2), HuxPlatform::Rival(3), HuxPlatform::Rival(4)};
    for (const HuxPlatform::Rival& rival : platform.rivals)
        voice.SetMuted(rival, true);
    const HuxPlatform::Rival late(5);
    voice.SetMuted(late, true);
    EXPECT_FALSE(voice.IsMuted(late)) << "four present mutes are kept";

    voice.SetMuted(platform.rivals[2], false);
    voice.SetMuted(late, true);
    EXPECT_TRUE(voice.IsMuted(late)) << "an unmuted slot holds nothing";
    for (size_t i : {0u, 1u, 3u})
        EXPECT_TRUE(voice.IsMuted(platform.rivals[i])) << i;

    const HuxPlatform::Rival next(6);
    platform.rivals = {HuxPlatform::Rival(1), next};
    voice.SetMuted(next, true);
    EXPECT_TRUE(voice.IsMuted(next)) << "a slot of a participant who left";
    EXPECT_TRUE(voice.IsMuted(platform.rivals[0])) << "a present one keeps its mute";
}
} // namespace
