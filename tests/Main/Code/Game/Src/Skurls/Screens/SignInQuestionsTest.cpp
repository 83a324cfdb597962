// The start screen's questions on the booted input layer: the user input restarted until a start
// control can be read, then the pressing user found and the platform's portal opened for the
// logins the bridge holds and that user's own.
#include <gtest/gtest.h>

#include <vector>

#include "../Input/PlatformPadsKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Screens/ScreenQuestions.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
class SignInQuestionsTest : public InputTestKit::StartScreen
{
protected:
    void TearDown() override
    {
        SaveDataKit::Reset();
        StartScreen::TearDown();
    }
};

std::vector<uint64_t> Codes(const std::vector<HuxPlatform::Login>& logins)
{
    std::vector<uint64_t> codes;
    for (const HuxPlatform::Login& login : logins)
        codes.push_back(login.GetGamerCode());
    return codes;
}
} // namespace

TEST_F(SignInQuestionsTest, TheUserInputRestartsUntilAStartControlCanBeRead)
{
    bool latch = false;
    const uint32_t shutdowns = UserMan::GetShutdownCount();
    EXPECT_EQ(ScreenQuestions::RestartUserInput(&latch), ScreenQuestions::kAskAgain) << "no pad to press";
    EXPECT_FALSE(latch);
    HuxPtr<InputSource> pad = AddPad(0, true);
    EXPECT_EQ(ScreenQuestions::RestartUserInput(&latch), 1u);
    EXPECT_TRUE(latch);
    const uint32_t restarted = UserMan::GetShutdownCount();
    EXPECT_GT(restarted, shutdowns);
    EXPECT_EQ(ScreenQuestions::RestartUserInput(&latch), 1u);
    EXPECT_EQ(UserMan::GetShutdownCount(), restarted) << "once latched the users are left alone";
}

TEST_F(SignInQuestionsTest, ThePortalOpensForTheBridgesLoginsAndThePressingUsersOwn)
{
    const uint64_t code = 77;
    const struct
    {
        const char* what;
        bool portal;
        std::vector<uint64_t> bridge;
        std::vector<std::vector<uint64_t>> opened;
    } cases[] = {
        {"a portal exists", true, {5}, {}},
        {"the user's login appended", false, {5}, {{5, code}}},
        {"the bridge holds it already", false, {code, 5}, {{code, 5}}},
        {"the bridge holds none", false, {}, {{code}}},
    };
    // Pad 2, the one a discovered slot gives way to.
    HuxPtr<InputSource> pad = AddPad(2, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SaveDataKit::Reset();
        ASSERT_EQ(SaveDataKit::ReadText(code, "MainData = { DefaultSibling = 0; }"), S_OK);
        // The platform's player, invited, on pad 2: the pad bound to its gamer.
        platform.gamers = {HuxPlatform::Gamer(code, 0, "Presser")};
        UserMan::ClearPadBindings();
        UserMan::ApplyPadBinding("Insert", code, 2, true, -1);
        bool latch = false;
        ASSERT_EQ(ScreenQuestions::RestartUserInput(&latch), 1u);
        platform.hasPortal = c.portal;
        platform.bridgeLogins.clear();
        for (uint64_t login : c.bridge)
            platform.bridgeLogins.emplace_back(login);
        platform.opened.clear();
        // Held: only the invitation's pad is discovered, on the first visit.
        SetA(pad, 1.0f);
        uint32_t answer = ScreenQuestions::kAskAgain;
        for (int visit = 0; visit < 3 && answer == ScreenQuestions::kAskAgain; ++visit)
            answer = ScreenQuestions::OpenPortalForPressingUser();
        ASSERT_EQ(answer, 1u);
        const uint32_t user = UserMan::GetPrimaryUser();
        ASSERT_TRUE(UserMan::IsUserActive(user));
        EXPECT_EQ(UserMan::GetUserLogin(user).GetGamerCode(), code);
        std::vector<std::vector<uint64_t>> opened;
        for (const auto& logins : platform.opened)
            opened.push_back(Codes(logins));
        EXPECT_EQ(opened, c.opened);
        for (uint32_t slot = 0; slot < UserMan::kMaxUsers; ++slot)
        {
            EXPECT_TRUE(slot == user || !UserMan::IsUserActive(slot)) << "slot " << slot << ": the unbound are let go";
        }
    }
}

TEST_F(SignInQuestionsTest, NoPortalOpensBeforeAUserPressed)
{
    HuxPtr<InputSource> pad = AddPad(0, true);
    bool latch = false;
    ASSERT_EQ(ScreenQuestions::RestartUserInput(&latch), 1u);
    platform.hasPortal = false;
    SetA(pad, 1.0f);
    // Held through discovery's start: it is no press until it goes up and down again.
    for (int visit = 0; visit < 3; ++visit)
        EXPECT_EQ(ScreenQuestions::OpenPortalForPressingUser(), ScreenQuestions::kAskAgain) << visit;
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_EQ(UserMan::GetUserLogin(UserMan::kNoUser).IsValid(), false);
}
