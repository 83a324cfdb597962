// The fuse timer beside the followed payload: which fuse times it shows and with what number,
// the plate re-recorded only when the whole second changes, where it is drawn, and the
// front-end cache's HUD byte hiding it while the gadget icon stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "HUDPlateTextures.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDFuseTimer.h"
#include "Skurls/Camera/SkurlHUDGadgetIcon.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"

using Call = SkurlHUDDraw::Call;
using HUDTesting::HUDWorld;

namespace
{
// Totals one kind over the whole list, so the result covers everything since the caller last
// cleared it.
size_t Count(const std::vector<Call>& calls, Call::Kind kind)
{
    size_t n = 0;
    for (const Call& call : calls)
        n += call.kind == kind ? 1 : 0;
    return n;
}

// The text the last recorded plate carries, empty when none.
std::string LastText(const std::vector<Call>& calls)
{
    // Each text call replaces the one before, so the latest wins when several plates are in the
    // list.
    std::string text;
    for (const Call& call : calls)
        if (call.kind == Call::kText)
            text = call.text;
    return text;
}
} // namespace

TEST(SkurlHUDFuseTimerTest, ShowsTheLastFiveSecondsRoundedUpAndNothingElse)
{
    HUDTesting::PlateTextures textures;
    HUDWorld world;
    SkurlHUDFuseTimer& timer = *world.HUD().GetFuseTimer();
    timer.SetVisible(true);
    timer.SetPosition({0.0f, 0.0f, 1.0f});
    // The number shown is the whole seconds plus one: 2.3 gives 3, 0.0 gives 1, and an exact 5.0
    // gives 6. Both 0 and 5 still show, while 5.1 and -1 lie outside the range.
    const struct
    {
        float seconds;
        const char* shown; // null: hidden
    } rows[] = {{5.0f, "6"}, {0.0f, "1"}, {2.3f, "3"}, {5.1f, nullptr}, {-1.0f, nullptr}, {0.5f, "1"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.seconds);
        timer.SetTime(row.seconds);
        // With the list cleared, a text is found only if this row recorded a plate. That works
        // because each shown row differs from the one shown before it: 6, 1, 3, then 1 again after
        // the hidden rows.
        world.drawn.clear();
        timer.RenderUpdate(0.0f);
        if (row.shown == nullptr)
        {
            EXPECT_EQ(Count(world.drawn, Call::kDrawImage), 0u);
            // A hidden row has no draw to look at, and the checks below read the last call.
            continue;
        }
        EXPECT_EQ(LastText(world.drawn), row.shown);
        ASSERT_EQ(Count(world.drawn, Call::kDrawImage), 1u);
        const Call& drawn = world.drawn.back();
        EXPECT_EQ(drawn.kind, Call::kDrawImage);
        // The payload position was set to x 0 and y 0, so the drawn point is the offset itself.
        EXPECT_EQ(drawn.x, -25.0f) << "left of the payload";
        EXPECT_EQ(drawn.y, 55.0f) << "above it";
        EXPECT_EQ(drawn.order, 5);
    }
}

TEST(SkurlHUDFuseTimerTest, TheWholeSecondAloneReRecordsThePlate)
{
    HUDTesting::PlateTextures textures;
    HUDWorld world;
    SkurlHUDFuseTimer& timer = *world.HUD().GetFuseTimer();
    timer.SetVisible(true);
    world.drawn.clear();
    // All five times have 4 as their whole second and so show 5, the exact 4.0 included. The list
    // is not cleared between them, so the counts below cover the whole run.
    for (float seconds : {4.9f, 4.7f, 4.4f, 4.1f, 4.0f})
    {
        timer.SetTime(seconds);
        timer.RenderUpdate(0.0f);
    }
    EXPECT_EQ(Count(world.drawn, Call::kEndImage), 1u) << "4.9 down to 4.0 is one plate";
    EXPECT_EQ(LastText(world.drawn), "5");
    EXPECT_EQ(Count(world.drawn, Call::kDrawImage), 5u) << "drawn every frame";
    timer.SetTime(3.99f);
    timer.RenderUpdate(0.0f);
    EXPECT_EQ(Count(world.drawn, Call::kEndImage), 2u) << "crossing 4.0";
    EXPECT_EQ(LastText(world.drawn), "4");
    // The plate: the middle stretched to text width x its own width + 20, the caps beside it.
    float widths[3] = {};
    size_t quads = 0;
    // Takes the first three quads only, which belong to the plate recorded for "5"; the plate for
    // "4" added its own after them.
    for (const Call& call : world.drawn)
        if (call.kind == Call::kQuad && quads < 3)
            widths[quads++] = call.width;
    ASSERT_EQ(quads, 3u);
    EXPECT_EQ(widths[0], SkurlHUDDraw::TextWidth("Qyv-SerifBold", 20, "5") * HUDTesting::kMiddleWidth + 20.0f);
    EXPECT_EQ(widths[1], HUDTesting::kCapWidth);
    // Hidden and shown again: the plate is recorded afresh.
    timer.SetVisible(false);
    // The time is still 3.99 and the number still 4, so only the hiding can cause the third
    // recording.
    timer.SetVisible(true);
    timer.RenderUpdate(0.0f);
    EXPECT_EQ(Count(world.drawn, Call::kEndImage), 3u);
}

TEST(SkurlHUDFuseTimerTest, TheFrontEndCachesHUDByteHidesTheFuseButNotTheGadgetIcon)
{
    HUDTesting::PlateTextures textures;
    const uint32_t equipment = HUDTesting::StateAnIcon(textures);
    HUDWorld world;
    HuxPtr<NUI_Cache> cache = MatchHarness::Harness::Make<NUI_Cache>(CLSID_NUI_Cache);
    ASSERT_TRUE(cache);
    SkurlHUDFuseTimer& timer = *world.HUD().GetFuseTimer();
    SkurlHUDGadgetIcon& icon = *world.HUD().GetGadgetIcon();
    timer.SetVisible(true);
    timer.SetTime(3.0f);
    icon.SetEquipment(equipment);
    ASSERT_FALSE(icon.GetIcon().empty());
    icon.SetVisible(true);
    // The order matters to the quad count. The first pass records the icon's plate, giving one
    // icon quad and three plate quads; the second finds the plate already recorded and gives one.
    // Starting with 0 would swap those counts.
    for (const uint8_t hud : {1, 0})
    {
        SCOPED_TRACE(int(hud));
        cache->HudEnabled = hud;
        world.drawn.clear();
        timer.RenderUpdate(0.0f);
        EXPECT_EQ(Count(world.drawn, Call::kDrawImage), hud != 0 ? 1u : 0u) << "the fuse";
        // Cleared again so the fuse's calls are not counted as the icon's.
        world.drawn.clear();
        icon.RenderUpdate(0.0f);
        EXPECT_EQ(Count(world.drawn, Call::kDrawImage), 1u) << "the icon's plate";
        EXPECT_EQ(Count(world.drawn, Call::kQuad), 1u + (hud != 0 ? 3u : 0u)) << "the icon, the plate recorded once";
    }
}
