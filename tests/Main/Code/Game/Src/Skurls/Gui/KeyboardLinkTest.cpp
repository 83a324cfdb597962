// The game's keyboard link: a platform keyboard request for the primary user with the texts
// given, its typed text taken once, its close, and the request gone with its release.
#include <gtest/gtest.h>

#include <string>

#include "Skurls/Gui/KeyboardLink.h"
#include "Skurls/Online/PlatformHandles.h"

TEST(KeyboardLinkTest, ARequestIsOpenedAnsweredTakenAndReleased)
{
    KeyboardLink link;
    const uint32_t request = link.Open("Name", "Worms", "Type a name", "", 12);
    ASSERT_NE(request, 0u);
    auto open = HuxPlatform::Osk::GetOpenRequests();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(std::string(open[0]->title), "Name");
    EXPECT_EQ(std::string(open[0]->initialText), "Worms");
    EXPECT_EQ(std::string(open[0]->instructions), "Type a name");
    EXPECT_EQ(open[0]->maxLength, 12);
    EXPECT_FALSE(link.HasNewText(request));
    int32_t result = -1;
    EXPECT_EQ(link.TakeText(request, &result), "") << "nothing typed yet";
    EXPECT_EQ(result, 0);

    HuxPlatform::Osk::AnswerText(*open[0], "Boggy");
    EXPECT_TRUE(link.HasNewText(request));
    EXPECT_EQ(link.TakeText(request, &result), "Boggy");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(link.TakeText(request, &result), "") << "taken once";

    HuxPlatform::Osk::AnswerClosed(*open[0]);
    EXPECT_TRUE(link.IsClosed(request));
    link.Kill(request);
    EXPECT_TRUE(open[0]->killed);
    link.Release(request);
    open.clear();
    EXPECT_TRUE(HuxPlatform::Osk::GetOpenRequests().empty()) << "gone with its handles";
    EXPECT_TRUE(link.IsClosed(request)) << "a released request is no more, so nobody waits on it";
    EXPECT_FALSE(link.HasNewText(request));
}

// A UI finished while a widget types takes its requests with it; the widget of the next UI start
// asking after its old request finds it closed and ends its typing.
TEST(KeyboardLinkTest, ARequestAFinishedUiTookWithItReadsClosed)
{
    KeyboardLink::InstallForProcess(true);
    cIP2_KeyboardLink* link = cIP2_KeyboardLink::Get();
    ASSERT_NE(link, nullptr);
    const uint32_t request = link->Open("Name", "", "", "", 12);
    ASSERT_NE(request, 0u);
    EXPECT_FALSE(link->IsClosed(request));
    KeyboardLink::InstallForProcess(false);
    KeyboardLink::InstallForProcess(true);
    EXPECT_TRUE(cIP2_KeyboardLink::Get()->IsClosed(request));
    KeyboardLink::InstallForProcess(false);
}

TEST(KeyboardLinkTest, TextIdsAreTranslatedByTheGamesLanguage)
{
    KeyboardLink link;
    EXPECT_EQ(link.Translate("FE.Unknown.Id"), "FE.Unknown.Id") << "an id without a text shows itself";
}
