// The crate pop-ups as the HUD makes them: the icon of what a crate held turned about its
// centre with the count beside it ("x" and the translated infinite text for 255), the twelve of
// the pool, an empty or unknown content without an icon, the alive time from the tuning (one
// that is not a number keeps the default) and the fade over the last 0.3 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../../../../../ui/UiTextureKit.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDCrateContents.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_System.h"

using Call = SkurlHUDDraw::Call;

namespace
{
// Crate contents: 2 gives grenades (icon 41), 13 is an empty slot.
constexpr uint32_t kGrenades = 2;
constexpr uint32_t kEmptySlot = 13;
constexpr uint32_t kGrenadeIcon = 41;


// Members are built in the order they are declared, so the fonts and the icon textures exist
// before the harness makes the HUD, and they go away only after it. A member added here that the
// HUD needs while it is being made belongs above the harness.
struct PopUpWorld
{
    explicit PopUpWorld(const char* gameVars = nullptr) : ui(MakeUi()), harness(Options(gameVars))
    {
        // The recorder is one setting for the whole process, not one for each world: with two
        // worlds alive, the calls go to the list of the one made last. The destructor clears it
        // before the list itself is destroyed.
        SkurlHUDDraw::SetRecorder(&drawn);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        turn->SetCurrentTeam(0);
    }
    ~PopUpWorld() { SkurlHUDDraw::SetRecorder(nullptr); }
    static MatchHarness::HarnessOptions Options(const char* gameVars)
    {
        MatchHarness::HarnessOptions options = HUDTesting::WithHUD();
        // Null leaves the harness's own default game variables in place.
        if (gameVars != nullptr)
            options.gameVars = gameVars;
        return options;
    }
    // Textures "Icon1.png" .. "Icon41.png" of 64 x 64: the icon id is the texture's id.
    static std::unique_ptr<cRM_System> MakeUi()
    {
        std::unique_ptr<cRM_System> system = UiTextureKit::OwnUi();
        // The texture's id is passed explicitly because the pop-up finds its icon by id: content 2
        // gives icon 41, which is "Icon41.png".
        for (uint32_t i = 1; i <= kGrenadeIcon; ++i)
            UiTextureKit::AddTexture(("Icon" + std::to_string(i) + ".png").c_str(), 64, 64, int32_t(i));
        return system;
    }
    SkurlHUDMan& HUD() { return *harness.hud; }
    SkurlHUDCrateContents& PopUp(uint32_t i) { return *HUD().GetCratePopUp(i); }
    // The list grows with each frame until a test clears it, so a count of calls stands for a
    // single frame only when one frame has run since the world was made or the list was emptied.
    std::vector<Call> Calls(Call::Kind kind) const
    {
        std::vector<Call> calls;
        for (const Call& call : drawn)
            if (call.kind == kind)
                calls.push_back(call);
        return calls;
    }
    float Now() const { return harness.tasks->GetGameTime(); }

    // The world's own fonts, none loaded: the count sits where no font's line moves it, whatever
    // fonts a game started earlier in the process left in the process's manager.
    FM_FontManager fonts;
    std::unique_ptr<cRM_System> ui;
    std::vector<Call> drawn;
    MatchHarness::Harness harness;
    HuxPtr<BaseTurnStats> turn;
};
} // namespace

TEST(SkurlHUDCrateContentsTest, AnIconTurnsAboutItsCentreWithTheCountBesideIt)
{
    PopUpWorld w;
    w.HUD().ShowCrateContents(kGrenades, {100.0f, 200.0f}, 3);
    SkurlHUDCrateContents& popUp = w.PopUp(0);
    ASSERT_TRUE(popUp.IsActive());
    EXPECT_EQ(popUp.GetIcon().name, "Icon41.png");
    // The rise is 145.8 units, sixty times the 2.43 that the first frame moves it: from y = 200
    // the target is 345.8 and the first frame reaches 202.43.
    EXPECT_EQ(popUp.GetTarget().y, 200.0f + 145.8f);
    EXPECT_EQ(popUp.GetEndTime(), popUp.GetStartTime() + 1.25f);
    w.harness.Frame();
    EXPECT_EQ(popUp.GetPosition().y, 200.0f + 2.43f);
    // The angle is kept in degrees, starts at 25 and loses 0.666 in the frame, leaving 24.334. The
    // draw call carries the same angle in radians, about 0.4247.
    EXPECT_EQ(popUp.GetAngle(), 25.0f - 0.666f);
    // The expected point uses the position after the frame's move, since the pop-up is drawn where
    // the update left it.
    const XVector2f at = w.HUD().WorldToScreen({100.0f, 200.0f + 2.43f, 1.0f});
    const std::vector<Call> icons = w.Calls(Call::kQuad);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].font, "Icon41.png");
    EXPECT_EQ(icons[0].pass, w.HUD().GetGameForegroundPass());
    EXPECT_EQ(icons[0].x, at.x);
    EXPECT_EQ(icons[0].y, at.y);
    // The icon is drawn at 42 whatever its texture measures; the one here is 64 x 64.
    EXPECT_EQ(icons[0].width, 42.0f);
    EXPECT_EQ(icons[0].height, 42.0f);
    EXPECT_FLOAT_EQ(icons[0].angle, (25.0f - 0.666f) * 3.14159265f / 180.0f);
    EXPECT_EQ(icons[0].rgba[3], 1.0f);
    const std::vector<Call> texts = w.Calls(Call::kDirectText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "x 3");
    EXPECT_EQ(texts[0].font, "OrnitonsSerial-Regular");
    EXPECT_EQ(texts[0].size, 30u);
    // The count sits 50 to the right of the icon's point; the shadow is one further right and one
    // lower, with the lower order so that the white text covers it.
    EXPECT_EQ(texts[0].x, at.x + 51.0f);
    EXPECT_EQ(texts[0].y, at.y - 1.0f);
    EXPECT_EQ(texts[0].order, 0);
    EXPECT_EQ(texts[0].rgba[0], 0.0f) << "the shadow first";
    EXPECT_EQ(texts[1].x, at.x + 50.0f);
    EXPECT_EQ(texts[1].y, at.y);
    EXPECT_EQ(texts[1].order, 1);
    EXPECT_EQ(texts[1].rgba[0], 1.0f);
}

TEST(SkurlHUDCrateContentsTest, TwoFiftyFiveShowsTheInfiniteTextAndEmptyOrUnknownContentsNoIcon)
{
    struct Row
    {
        const char* name;
        uint32_t content;
        uint32_t count;
        bool icon;
        std::string text;
    };
    const Row rows[] = {
        {"an unlimited supply", kGrenades, 255, true, "x " + std::string(Gui::Translate("Gui.Common.Infinite"))},
        {"an empty slot", kEmptySlot, 4, false, "x 4"},
        {"a content no table holds", 200, 2, false, "x 2"},
        {"the largest id", 0xFFFFFFFEu, 1, false, "x 1"},
        {"254 is a count", kGrenades, 254, true, "x 254"},
        // A crate told to give more than 255 gives the team an unlimited supply: it says so.
        {"more than 255", kGrenades, 300, true, "x " + std::string(Gui::Translate("Gui.Common.Infinite"))},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new world for each row puts every pop-up in slot 0 and starts with an empty list of
        // calls.
        PopUpWorld w;
        w.HUD().ShowCrateContents(row.content, {0.0f, 0.0f}, row.count);
        ASSERT_TRUE(w.PopUp(0).IsActive());
        EXPECT_EQ(w.PopUp(0).HasIcon(), row.icon);
        w.harness.Frame();
        // Without an icon no quad is drawn, yet the count still is.
        EXPECT_EQ(w.Calls(Call::kQuad).size(), row.icon ? 1u : 0u);
        const std::vector<Call> texts = w.Calls(Call::kDirectText);
        ASSERT_EQ(texts.size(), 2u);
        // Index 1 is the white text; index 0 is its shadow.
        EXPECT_EQ(texts[1].text, row.text);
    }
}

TEST(SkurlHUDCrateContentsTest, AThirteenthIsDroppedWhileTwelveShowAndTheManagerRefusesNoContent)
{
    PopUpWorld w;
    for (uint32_t i = 0; i < 12; ++i)
        w.HUD().ShowCrateContents(kGrenades, {float(i), 0.0f}, i + 1);
    // The slots fill in order. The counts 1 to 12 are all different from 99, so a slot taken over
    // by the thirteenth would show up.
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(w.PopUp(i).GetCount(), i + 1);
    w.HUD().ShowCrateContents(kGrenades, {500.0f, 0.0f}, 99);
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_NE(w.PopUp(i).GetCount(), 99u) << i;
    // The first world's pool is full, and there a refused content would look the same as a dropped
    // one; an empty pool tells them apart.
    PopUpWorld fresh;
    fresh.HUD().ShowCrateContents(0xFFFFFFFFu, {0.0f, 0.0f}, 1);
    // 64 starts no pop-up, although 200 and 0xFFFFFFFE do in the test above, where they show a
    // count without an icon.
    fresh.HUD().ShowCrateContents(64, {0.0f, 0.0f}, 1);
    EXPECT_FALSE(fresh.PopUp(0).IsActive());
}

TEST(SkurlHUDCrateContentsTest, TheAliveTimeHoldsForEveryPopUpAndOneNotANumberKeepsTheDefault)
{
    struct Row
    {
        const char* gameVars;
        float alive;
    };
    for (const Row& row : {Row{"GameVars = { CrateContentsAliveTime = 2; }", 2.0f},
                           Row{"GameVars = { CrateContentsAliveTime = \"nan\"; }", 1.25f},
                           Row{"GameVars = { CrateContentsAliveTime = \"inf\"; }", 1.25f}})
    {
        SCOPED_TRACE(row.gameVars);
        PopUpWorld w(row.gameVars);
        for (uint32_t i = 0; i < 12; ++i)
            EXPECT_EQ(w.PopUp(i).GetAliveTime(), row.alive) << i;
        w.HUD().ShowCrateContents(kGrenades, {0.0f, 0.0f}, 1);
        // Read before the frames run, because the pop-up is reset when its time is up.
        const float end = w.PopUp(0).GetEndTime();
        EXPECT_EQ(end, w.PopUp(0).GetStartTime() + row.alive);
        int frames = 0;
        // The limit makes a pop-up that never ends fail the check below instead of hanging the
        // test; the longest row needs about 120 frames.
        while (w.PopUp(0).IsActive() && frames < 1000)
        {
            w.harness.Frame();
            ++frames;
        }
        EXPECT_FALSE(w.PopUp(0).IsActive()) << "the slot is freed";
        EXPECT_GE(w.Now(), end);
        // Two frames of tolerance: 1.25 s is 75 frames, so 73 to 77 are about what passes.
        EXPECT_NEAR(float(frames) / 60.0f, row.alive, 2.0f / 60.0f);
        // The second pop-up of the match lives as long.
        w.HUD().ShowCrateContents(kGrenades, {0.0f, 0.0f}, 1);
        EXPECT_EQ(w.PopUp(0).GetEndTime() - w.PopUp(0).GetStartTime(), row.alive);
    }
}

TEST(SkurlHUDCrateContentsTest, TheLastThirdOfASecondFadesAndTheEndResetsThePopUp)
{
    PopUpWorld w;
    w.HUD().ShowCrateContents(kGrenades, {0.0f, 0.0f}, 7);
    SkurlHUDCrateContents& popUp = w.PopUp(0);
    const float end = popUp.GetEndTime();
    int faded = 0;
    while (popUp.IsActive())
    {
        // The fade is checked as a step from the frame before, so the alpha has to be read before
        // the frame runs.
        const float before = popUp.GetAlpha();
        w.harness.Frame();
        // The frame that ends the pop-up also sets its alpha back to 1, which would fail the fade
        // check below.
        if (!popUp.IsActive())
            break;
        if (end - w.Now() <= 0.3f)
        {
            EXPECT_FLOAT_EQ(popUp.GetAlpha(), before - 0.03f);
            ++faded;
        }
        else
            EXPECT_EQ(popUp.GetAlpha(), 1.0f);
    }
    // 0.3 s is 18 frames at 60 a second, give or take one for rounding. At 0.03 a frame the alpha
    // falls by about 0.54, so the pop-up disappears from about 0.46 and not from zero.
    EXPECT_GE(faded, 17);
    EXPECT_LE(faded, 19);
    EXPECT_EQ(popUp.GetAlpha(), 1.0f) << "reset";
    EXPECT_EQ(popUp.GetAngle(), 25.0f);
    EXPECT_EQ(popUp.GetCount(), 1u);
    EXPECT_FALSE(popUp.HasIcon());
    // The calls of the frames before are still in the list and would hide whether the idle frame
    // drew anything.
    w.drawn.clear();
    w.harness.Frame();
    EXPECT_TRUE(w.Calls(Call::kDirectText).empty()) << "an idle pop-up draws nothing";
}

TEST(SkurlHUDCrateContentsTest, ASnapshotLoadDropsTheIconAndPositionsAndAddsNoBytes)
{
    PopUpWorld w;
    w.HUD().ShowCrateContents(kGrenades, {10.0f, 20.0f}, 7);
    SkurlHUDCrateContents& popUp = w.PopUp(0);
    HuxPtr<BaseEntity> plain = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
    // The same size as a plain entity means the pop-up writes none of its own state into a
    // snapshot.
    EXPECT_EQ(popUp.GetSnapshotSize(0), plain->GetSnapshotSize(0));
    // Called directly, with no snapshot read, so the changes below come from this call alone.
    popUp.PostSnapshotLoad();
    EXPECT_FALSE(popUp.HasIcon());
    EXPECT_EQ(popUp.GetPosition().y, 0.0f);
    EXPECT_EQ(popUp.GetTarget().y, 0.0f);
    EXPECT_TRUE(popUp.IsActive()) << "it ends when its time comes";
}
