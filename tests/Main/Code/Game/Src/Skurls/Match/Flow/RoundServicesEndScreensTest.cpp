// The round's end waits for the results the HUD handed over to: they read the live round and may
// replay it, so it goes on only once the menu after them lets the match go.
#include <gtest/gtest.h>

#include "../../Gui/FrontEnd/NUI_CacheKit.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Screens/InGameHudScene.h"

namespace
{
TEST(RoundServicesEndScreens, TheRoundWaitsWhileTheResultsShowUntilTheMatchIsLeft)
{
    RoundServices services;
    if (NUI_Cache::GetInstance() == nullptr)
    {
        EXPECT_TRUE(services.AreEndScreensDone()) << "no front end: nobody to wait for";
    }

    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(GetHudState(), kHud_Start) << "no HUD up";
    struct Case
    {
        const char* name;
        uint8_t roundOver, resultsShowing, leavingMatch;
        bool done;
    } const cases[] = {
        {"a round still on", 0, 0, 0, true},
        {"the results showing", 0, 1, 0, false},
        {"the results showing over an ended round", 1, 1, 0, false},
        {"the menu after the results let the match go", 0, 1, 1, true},
        {"an ended round with no HUD to hand over", 1, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cache->RoundOver = c.roundOver;
        cache->ResultsShowing = c.resultsShowing;
        cache->LeavingMatch = c.leavingMatch;
        EXPECT_EQ(services.AreEndScreensDone(), c.done);
    }
}
} // namespace
