// The off-screen activity arrows over the activity manager's records, frame by frame: an object
// coming back into view loses its arrow and the rest close up; nine qualifying records keep
// eight arrows and a freed slot goes to the next; an interest-level-1 record shows only outside
// the camera's bounds and level 2 never; switching the arrows off hides them and on restores
// them; an object straight to the right puts its arrow at (0.45 W, 0); a screen without a size
// yet draws none; an object with no place on the screen gets none, and a far one reads the largest
// distance the text holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "../Match/Harness/Fakes.h"
#include "CameraRig.h"
#include "HUDPlateTextures.h"
#include "Skurls/Camera/SkurlHUDActivity.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "ui/Items/cIP2_2DSystem.h"

using Call = SkurlHUDDraw::Call;
using CameraTestKit::CameraRig;
using MatchHarness::FakeSkurl;

namespace
{
constexpr float kDistance = 1000.0f;
constexpr float kW = CameraTestKit::kWidth;
constexpr float kH = CameraTestKit::kHeight;
const float kPixelsPerUnit = kW * 0.5f / (kDistance * GameApp::kHalfWidthFactor);

MatchHarness::HarnessOptions WithHUD()
{
    MatchHarness::HarnessOptions options;
    options.hud = true;
    return options;
}

// A camera over the origin looking straight down, a HUD, the activity table and objects placed
// by their HUD point.
struct ArrowWorld
{
    explicit ArrowWorld(float width = kW, float height = kH) : rig("GameVars = { }", WithHUD())
    {
        ui.SetViewport(0.0f, 0.0f, width, height);
        rig.view.scene->SetPosition({0.0f, 0.0f, kDistance});
        rig.view.scene->SetTarget({0.0f, 0.0f, 0.0f});
        activities = rig.harness->Attach<ActivityMan>(CLSID_ActivityMan);
        activities->Initialise();
        SkurlHUDDraw::SetRecorder(&drawn);
    }
    ~ArrowWorld() { SkurlHUDDraw::SetRecorder(nullptr); }
    ArrowWorld(const ArrowWorld&) = delete;
    ArrowWorld& operator=(const ArrowWorld&) = delete;

    // A record of the level for an object at the HUD point; its index.
    size_t Add(float sx, float sy, int32_t level)
    {
        objects.emplace_back(new FakeSkurl);
        Move(objects.size() - 1, sx, sy);
        const int32_t id = activities->AddActivity(objects.back()->GetHandle());
        activities->SetInterest(id, level);
        return objects.size() - 1;
    }
    void Move(size_t index, float sx, float sy)
    {
        objects[index]->x = sx / kPixelsPerUnit;
        objects[index]->y = sy / kPixelsPerUnit;
    }
    SkurlHUDActivity& Arrows() { return *rig.harness->hud->GetActivityArrows(); }
    // One render frame of the arrows: their quads.
    std::vector<Call> Frame()
    {
        drawn.clear();
        Arrows().RenderUpdate(0.0f);
        std::vector<Call> quads;
        for (const Call& call : drawn)
            if (call.kind == Call::kQuad)
                quads.push_back(call);
        return quads;
    }
    // The handles' low words the active entries track, slot by slot.
    std::vector<uint32_t> Tracked()
    {
        std::vector<uint32_t> keys;
        for (uint32_t i = 0; i < SkurlHUDActivity::kEntries; ++i)
            if (Arrows().GetEntry(i).active)
                keys.push_back(uint32_t(Arrows().GetEntry(i).key[0]));
        return keys;
    }
    uint32_t Key(size_t index) const { return objects[index]->GetHandle(); }

    HUDTesting::PlateTextures textures;
    CameraRig rig;
    cIP2_2DSystem ui;
    HuxPtr<ActivityMan> activities;
    std::vector<HuxPtr<FakeSkurl>> objects;
    std::vector<Call> drawn;
};
} // namespace

TEST(SkurlHUDActivityTest, AnObjectBackInViewLosesItsArrowAndTheRestCloseUp)
{
    ArrowWorld w;
    const size_t a = w.Add(kW, 0.0f, 0);
    const size_t b = w.Add(-kW, 0.0f, 0);
    const size_t c = w.Add(0.0f, kH, 0);
    EXPECT_EQ(w.Frame().size(), 3u);
    // Gathered from the last record to the first.
    EXPECT_EQ(w.Tracked(), (std::vector<uint32_t>{w.Key(c), w.Key(b), w.Key(a)}));
    w.Move(c, 10.0f, 10.0f);
    EXPECT_EQ(w.Frame().size(), 2u) << "the next render frame";
    EXPECT_EQ(w.Arrows().GetTrackedCount(), 2u);
    EXPECT_EQ(w.Tracked(), (std::vector<uint32_t>{w.Key(a), w.Key(b)})) << "the last moved into the freed slot";
    w.Move(c, 0.0f, -kH);
    EXPECT_EQ(w.Frame().size(), 3u) << "off again: tracked anew";
}

TEST(SkurlHUDActivityTest, NineQualifyingRecordsKeepEightArrowsAndAFreedSlotGoesToTheNext)
{
    ArrowWorld w;
    for (int i = 0; i < 9; ++i)
        w.Add(kW + 100.0f * float(i), -kH, 0);
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ(w.Frame().size(), 8u) << frame;
        const std::vector<uint32_t> tracked = w.Tracked();
        EXPECT_EQ(std::count(tracked.begin(), tracked.end(), w.Key(0)), 0) << "the first record waits";
    }
    w.Move(8, 0.0f, 0.0f);
    EXPECT_EQ(w.Frame().size(), 7u) << "the freed slot is placed the frame after";
    EXPECT_EQ(w.Frame().size(), 8u);
    const std::vector<uint32_t> tracked = w.Tracked();
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), w.Key(0)), 1);
    EXPECT_EQ(std::count(tracked.begin(), tracked.end(), w.Key(8)), 0);
}

TEST(SkurlHUDActivityTest, LevelOneShowsOnlyOutsideTheCameraBoundsAndLevelTwoNever)
{
    ArrowWorld w;
    const size_t one = w.Add(0.0f, kH, 1);
    w.Add(0.0f, -kH, 2);
    const float worldY = kH / kPixelsPerUnit;
    const struct
    {
        float top;
        size_t arrows;
        const char* why;
    } rows[] = {{1e6f, 0, "just off the screen, inside the bounds"},
                {worldY - 1.0f, 1, "above the bounds"},
                {1e6f, 0, "inside again"}};
    for (const auto& row : rows)
    {
        w.rig.camera->SetBounds({-1e6f, -1e6f}, {1e6f, row.top});
        const std::vector<Call> quads = w.Frame();
        EXPECT_EQ(quads.size(), row.arrows) << row.why;
        if (!quads.empty())
        {
            EXPECT_EQ(w.Tracked(), std::vector<uint32_t>{w.Key(one)}) << row.why;
        }
    }
}

TEST(SkurlHUDActivityTest, SwitchedOffTheArrowsHideAtOnceAndOnComeBackFromTheLiveRecords)
{
    ArrowWorld w;
    w.Add(kW, 0.0f, 0);
    w.Add(0.0f, -kH, 0);
    const struct
    {
        bool on;
        size_t arrows;
    } frames[] = {{true, 2}, {false, 0}, {false, 0}, {true, 2}};
    for (const auto& frame : frames)
    {
        w.rig.harness->hud->SetActivityArrowsEnabled(frame.on);
        EXPECT_EQ(w.Frame().size(), frame.arrows) << frame.on;
    }
}

TEST(SkurlHUDActivityTest, AnObjectStraightRightHasItsArrowAtTheEllipsesRightEnd)
{
    ArrowWorld w;
    w.Add(kW, 0.0f, 0);
    const std::vector<Call> quads = w.Frame();
    ASSERT_EQ(quads.size(), 1u);
    const SkurlHUDActivity::Entry& entry = w.Arrows().GetEntry(0);
    EXPECT_NEAR(entry.point.x, 0.45f * kW, 1e-2f);
    EXPECT_NEAR(entry.point.y, 0.0f, 1e-2f);
    EXPECT_NEAR(entry.angle, -1.5707963f, 1e-5f);
    EXPECT_STREQ(entry.distance, "704") << "W - 0.45 W pixels away";
    const Call& arrow = quads[0];
    EXPECT_EQ(arrow.font, "HU_SideArrow_01.png");
    EXPECT_EQ(arrow.width, HUDTesting::kArrowWidth);
    EXPECT_EQ(arrow.pivot[1], HUDTesting::kArrowHeight / 2.0f) << "pivoted at the middle of its left edge";
    EXPECT_NEAR(arrow.angle, -3.1415927f, 1e-5f);
    EXPECT_EQ(arrow.order, 6);
    // The distance: a shadow one pixel right and down, then white, 1.5 arrow heights inwards.
    std::vector<Call> texts;
    for (const Call& call : w.drawn)
        if (call.kind == Call::kDirectText)
            texts.push_back(call);
    ASSERT_EQ(texts.size(), 2u);
    const float u = SkurlHUDDraw::TextWidth("Qyv-SerifBold", 18, "704");
    const float l = SkurlHUDDraw::LineHeight("Qyv-SerifBold", 18);
    EXPECT_NEAR(texts[1].x, entry.point.x - 1.5f * HUDTesting::kArrowHeight - u / 2.0f, 1e-2f);
    EXPECT_NEAR(texts[1].y, entry.point.y - l / 2.0f, 1e-2f);
    EXPECT_EQ(texts[0].x, texts[1].x + 1.0f);
    EXPECT_EQ(texts[0].y, texts[1].y - 1.0f);
    EXPECT_EQ(texts[0].rgba[0], 0.0f);
    EXPECT_EQ(texts[1].rgba[0], 1.0f);
}

TEST(SkurlHUDActivityTest, AScreenWithoutASizeYetDrawsNone)
{
    for (const float width : {0.0f, kW})
    {
        ArrowWorld w(width, width == 0.0f ? kH : 0.0f);
        w.Add(kW, 0.0f, 0);
        EXPECT_TRUE(w.Frame().empty()) << width;
        EXPECT_EQ(w.Arrows().GetTrackedCount(), 0u);
    }
}

TEST(SkurlHUDActivityTest, AnObjectWithoutAPlaceOnTheScreenGetsNoArrowAndAFarOneTheLargestDistance)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float sx, sy;
        size_t arrows;
        const char* distance;
        const char* why;
    } cases[] = {
        {nan, 0.0f, 0, "", "a position that is not a number"},
        {0.0f, nan, 0, "", "its height not a number"},
        {inf, 0.0f, 0, "", "infinitely far"},
        {1e10f, 0.0f, 1, "2147483647", "farther than the text's whole number holds"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ArrowWorld w;
        w.Add(c.sx, c.sy, 0);
        EXPECT_EQ(w.Frame().size(), c.arrows);
        if (c.arrows == 0)
        {
            EXPECT_EQ(w.Arrows().GetTrackedCount(), 0u);
            continue;
        }
        EXPECT_STREQ(w.Arrows().GetEntry(0).distance, c.distance);
    }
}
