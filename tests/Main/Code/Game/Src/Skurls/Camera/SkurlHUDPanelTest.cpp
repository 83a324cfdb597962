// The creature name and health panel on bodies of its own: the health counting down one a logic
// frame, 1000 as the infinite text, an online player's long name cut to 16 and "...", each
// display mode's plates and heights, the plates lowered at the far zoom and scaled with the
// panel font size, the shared budget of 25 re-records a render frame, and the jet-pack fuel as
// the gauge shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "OnScopeEnd.h"
#include "CameraRig.h"
#include "HUDPlateTextures.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDPanel.h"
#include "Skurls/Camera/SkurlHUDPlate.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Physics/DestructibleEntity.h"

using Call = SkurlHUDDraw::Call;
using HUDTesting::HUDWorld;

namespace
{
// A creature's body as the panel reads it: health, life, shown, and a team.
class TeamBody : public DestructibleEntity
{
public:
    TeamBody() : DestructibleEntity(GetStaticClass())
    {
        SetAlive();
        SetShown(true);
        SetHealth(100);
    }
    int32_t GetTeamIndex() override { return team; }
    int32_t team = 0;
};

// Bodies in the harness's creature table, each with its panel shown.
void AddBodies(MatchHarness::Harness& harness, uint32_t count)
{
    // Bodies are appended, so the one just added sits at size() - 1, and that index also names its
    // panel. A second call therefore carries on after the bodies already there.
    for (uint32_t i = 0; i < count; ++i)
    {
        harness.skurls->bodies.emplace_back(new TeamBody);
        harness.hud->ShowPanel(int32_t(harness.skurls->bodies.size() - 1), false);
    }
}

// Returns copies in recorded order, so a result stays usable after the recording is cleared, and
// tests can rely on positions such as shadow before text.
std::vector<Call> Of(const std::vector<Call>& calls, Call::Kind kind)
{
    std::vector<Call> kept;
    for (const Call& call : calls)
        if (call.kind == kind)
            kept.push_back(call);
    return kept;
}

// The textures are declared before the world, so they exist before any panel is shown and are
// destroyed after the world. The bodies are added in the constructor's body, once both members are
// built. Body() casts without a check, which holds for bodies that came from AddBodies.
struct PanelWorld
{
    explicit PanelWorld(uint32_t bodies = 1) { AddBodies(world.harness, bodies); }
    SkurlHUDPanel& Panel(int32_t index = 0) { return *world.HUD().GetPanel(index); }
    TeamBody& Body(size_t index = 0) { return static_cast<TeamBody&>(*world.harness.skurls->bodies[index]); }

    HUDTesting::PlateTextures textures;
    HUDWorld world;
};
} // namespace

TEST(SkurlHUDPanelTest, ThirtyHealthLostCountsDownOneALogicFrame)
{
    PanelWorld w;
    // These frames take the first number and get both plates recorded, so what the loop below sees
    // is the number plate's re-recording alone.
    w.world.harness.Frames(2);
    EXPECT_EQ(w.Panel().GetShownNumber(), 100u) << "taken at once the first time";
    w.Body().SetHealth(70);
    // 100 down to 70 is 30 steps: frame 1 shows 99 and frame 30 shows 70, though the body's health
    // fell in one go.
    for (uint32_t frame = 1; frame <= 30; ++frame)
    {
        w.world.drawn.clear();
        w.world.harness.Frames(1);
        ASSERT_EQ(w.Panel().GetShownNumber(), 100u - frame) << frame;
        const std::vector<Call> texts = Of(w.world.drawn, Call::kText);
        // Must stop the test on a mismatch, since the next line indexes the second text.
        ASSERT_EQ(texts.size(), 2u) << "the number re-recorded, shadow and text";
        EXPECT_EQ(texts[1].text, std::to_string(100 - frame));
    }
    w.world.drawn.clear();
    w.world.harness.Frames(5);
    EXPECT_EQ(w.Panel().GetShownNumber(), 70u);
    EXPECT_TRUE(Of(w.world.drawn, Call::kEndImage).empty()) << "settled: drawn by handle only";
    EXPECT_EQ(Of(w.world.drawn, Call::kDrawImage).size(), 10u) << "two images a frame";
}

TEST(SkurlHUDPanelTest, AThousandShowsTheInfiniteTextAndTheTeamColourDrawsTheText)
{
    PanelWorld w;
    // Set before the first frame, which takes the number at once; a loss after it would count down
    // frame by frame. The four texts are then the name's shadow and text at 0 and 1, and the
    // number's at 2 and 3.
    w.Body().SetHealth(1000);
    w.world.harness.Frames(1);
    const std::vector<Call> texts = Of(w.world.drawn, Call::kText);
    ASSERT_EQ(texts.size(), 4u) << "the name plate and the number plate";
    const std::string infinite(Gui::Translate("Gui.Common.Infinite"));
    EXPECT_EQ(texts[3].text, infinite);
    EXPECT_EQ(texts[2].rgba[3], 150.0f / 255.0f) << "the shadow";
    EXPECT_EQ(texts[2].x, texts[3].x + 1.0f);
    EXPECT_EQ(texts[2].y, texts[3].y - 1.0f);
    float colour[4];
    SkurlHUDPlate::ColourOf(MatchSpec::GetTeamColour(0), colour);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(texts[3].rgba[i], colour[i]) << i;
    // A creature's sub-orders lie three apart: its images at 3 * i, shadow at 3 * i + 1 and text
    // at 3 * i + 2, which puts the text in front of its own shadow.
    EXPECT_EQ(texts[3].order, 2) << "creature 0's text sub-order";
    EXPECT_EQ(texts[2].order, 1);
}

TEST(SkurlHUDPanelTest, AnOnlinePlayersLongNameIsCutToSixteenAndDotted)
{
    // The limit applies to the name before the dots: 20 letters become 16 plus three dots, 19 in
    // all, while a name of exactly 16 stays whole.
    const struct
    {
        const char* name;
        const char* shown;
    } rows[] = {{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP..."},
                {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
                {"Ann", "Ann"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The world starts without bodies because the panel takes its name when it is shown. The
        // gamer name, the seat and the network flag have to be in place before AddBodies.
        PanelWorld w(0);
        w.world.harness.users.gamerNames[0] = row.name;
        w.world.harness.users.Seat();
        MatchSpec::BeginEdit();
        MatchSpec::SetNetworkGame(true);
        MatchSpec::EndEdit();
        AddBodies(w.world.harness, 1);
        EXPECT_EQ(std::string(w.Panel().GetTeamName()), row.shown);
        MatchSpec::BeginEdit();
        MatchSpec::SetNetworkGame(false);
        MatchSpec::EndEdit();
        // Binding the same creature again makes the panel read its name anew; clearing the network
        // flag is followed by this call before the offline name is expected.
        w.Panel().SetSkurl(0, false);
        EXPECT_EQ(std::string(w.Panel().GetTeamName()), std::string(MatchSpec::GetTeamName(0))) << "offline";
    }
}

TEST(SkurlHUDPanelTest, EachModeRecordsItsPlatesAndDrawsThemAtItsHeights)
{
    PanelWorld w;
    w.world.harness.Frames(1);
    SkurlHUDPanel& panel = w.Panel();
    const float h = HUDTesting::kPlateHeight;
    const float y0 = 130.0f; // zoom 0, scale 1, at rest
    // The number plate is three quads, and the name image holds six in mode 0 and three in mode 1.
    // Heights are distances from y0 in plate heights, so with y0 = 130 mode 1 puts the name at 130
    // + h/2 and the number at 130 - h.
    const struct
    {
        int32_t mode;
        size_t nameQuads; // in the name image
        float nameY;      // NAN: no name drawn
        float numberY;    // NAN: no number drawn
    } rows[] = {{0, 6, y0 + h, y0 - 1.5f * h},
                {1, 3, y0 + 0.5f * h, y0 - h},
                {2, 0, NAN, y0 - 0.5f * h},
                {3, 0, NAN, NAN}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mode);
        panel.SetDisplayMode(row.mode);
        // The number re-recorded too, so each row shows both plates' draws.
        panel.PostSnapshotLoad();
        // The value counts re-records already used in the frame, not those left: at 0 both plates
        // can still record.
        w.world.HUD().SetTextRebuildBudget(0);
        w.world.drawn.clear();
        // Rendering the one panel directly, with no harness frame, keeps logic updates out of the
        // recording.
        panel.RenderUpdate(0.0f);
        const std::vector<Call> quads = Of(w.world.drawn, Call::kQuad);
        const std::vector<Call> draws = Of(w.world.drawn, Call::kDrawImage);
        const size_t numberQuads = row.mode == 3 ? 0 : 3;
        EXPECT_EQ(quads.size(), row.nameQuads + numberQuads);
        std::vector<float> ys;
        for (const Call& draw : draws)
            ys.push_back(draw.y);
        // NAN rows are skipped with isnan, as NaN compares unequal even to itself. The vectors are
        // compared in order, so the name must be drawn before the number.
        std::vector<float> expected;
        for (const float y : {row.nameY, row.numberY})
            if (!std::isnan(y))
                expected.push_back(y);
        EXPECT_EQ(ys, expected);
        for (const Call& draw : draws)
            EXPECT_EQ(draw.order, 0) << "creature 0's depth";
    }
}

TEST(SkurlHUDPanelTest, AtTheFarZoomThePlatesSitAtFiftyFiveTimesTheScale)
{
    // A font size of 30 gives scale 1.5, so 20 corresponds to scale 1, which is also the scale
    // when the variable is absent.
    const struct
    {
        const char* vars;
        float scale;
    } rows[] = {{"GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; } } }", 1.0f},
                {"GameVars = { SkurlsNamePanelFontSize = 30; Camera = { Zoom = { CloseDistance = 100; "
                 "FarDistance = 5000; } } }",
                 1.5f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.scale);
        HUDTesting::PlateTextures textures;
        MatchHarness::HarnessOptions options;
        options.hud = true;
        CameraTestKit::CameraRig rig(row.vars, options);
        std::vector<Call> drawn;
        SkurlHUDDraw::SetRecorder(&drawn);
        // The recorder keeps a pointer to a local vector. This guard is declared after the vector,
        // so it runs first on leaving the scope, also when an ASSERT returns early.
        const OnScopeEnd putBack([] { SkurlHUDDraw::SetRecorder(nullptr); });
        AddBodies(*rig.harness, 1);
        SkurlHUDPanel& panel = *rig.harness->hud->GetPanel(0);
        EXPECT_EQ(panel.GetScale(), row.scale);
        EXPECT_EQ(panel.GetPlateHeight(), row.scale * HUDTesting::kPlateHeight);
        rig.camera->JumpTo({0.0f, 0.0f, 5000.0f});
        ASSERT_EQ(rig.camera->GetZoomFraction(), 1.0f);
        // No frame runs in this test, so the scene's own camera is moved by hand to match the
        // jump; WorldToScreen and the plates then use the same view.
        rig.view.scene->SetPosition({0.0f, 0.0f, 5000.0f});
        rig.view.scene->SetTarget({0.0f, 0.0f, 0.0f});
        rig.harness->hud->SetTextRebuildBudget(0);
        panel.RenderUpdate(0.0f);
        SkurlHUDDraw::SetRecorder(nullptr);
        const std::vector<Call> draws = Of(drawn, Call::kDrawImage);
        ASSERT_EQ(draws.size(), 2u);
        const XVector2f at = rig.harness->hud->WorldToScreen(panel.GetAnchor());
        const float h = panel.GetPlateHeight();
        // At scale 1.5 the base is 82.5 above the anchor. The plate height h is scaled already, so
        // it is not multiplied again.
        EXPECT_NEAR(draws[0].y - at.y, row.scale * 55.0f + 0.5f * h, 1e-3f) << "the name, mode 1";
        EXPECT_NEAR(draws[1].y - at.y, row.scale * 55.0f - h, 1e-3f) << "the health";
    }
}

TEST(SkurlHUDPanelTest, SixteenPanelsRecordTwentyFiveImagesAFrameAndTheOtherSevenNext)
{
    PanelWorld w(16);
    // 16 panels with two images each need 32 recordings: 25 in the first frame, 7 in the second,
    // none in the third.
    const size_t perFrame[] = {25, 7, 0};
    for (size_t frame = 0; frame < 3; ++frame)
    {
        w.world.drawn.clear();
        w.world.harness.Frames(1);
        EXPECT_EQ(Of(w.world.drawn, Call::kEndImage).size(), perFrame[frame]) << frame;
    }
    EXPECT_EQ(Of(w.world.drawn, Call::kDrawImage).size(), 32u) << "every plate drawn once all are in";
}

// Negative values and NaN give 0, and fractions are cut, not rounded. 4294967040 is the largest
// float below 2^32 and passes unchanged; from 2^32 up the result is held at UINT32_MAX. Converting
// such values straight to uint32_t would be undefined in C++, so the range has to be checked
// first.
TEST(SkurlHUDPanelTest, TheGaugeShowsFuelAsAWholeNumberAndNoNumberAsNone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float fuel;
        uint32_t shown;
    } rows[] = {{-5.0f, 0},         {nan, 0},           {-inf, 0},           {0.0f, 0}, {0.9f, 0}, {37.9f, 37},
                {4294967040.0f, 4294967040u}, {4294967296.0f, UINT32_MAX}, {inf, UINT32_MAX}};
    for (const auto& row : rows)
        EXPECT_EQ(SkurlHUDPanel::FuelToNumber(row.fuel), row.shown) << row.fuel;
}
