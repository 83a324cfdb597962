// The HUD's model markers on fixture models made by the graphical resource manager: the aim
// reticle's "Go" and tints, the current arrow's flight in and out, the selection marker's "Go"
// and tint, the power bar's fill pose, the tint uniform marked changed, and a model without its
// "Go" clip or its tint material.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "HUDModelKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDAimReticle.h"
#include "Skurls/Camera/SkurlHUDCurrentArrow.h"
#include "Skurls/Camera/SkurlHUDPowerBar.h"
#include "Skurls/Camera/SkurlHUDSelect.h"
#include "Skurls/Match/MatchSpec.h"

using HUDTesting::Model;
using HUDTesting::ModelWorld;
using HUDTesting::Shown;
using SkurlHUDModel::ClipCall;

namespace
{
// The current team's colour as the markers tint with it.
std::vector<float> TeamTint()
{
    // The colour is packed with its first channel in the low byte. For 0x0080FF the result is 1.0,
    // 128 / 255 (about 0.502), 0.0; the top byte is ignored and the fourth component is fixed at
    // 1.
    const uint32_t colour = MatchSpec::GetTeamColour(0);
    return {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
            float((colour >> 16) & 0xFF) / 255.0f, 1.0f};
}

// The "Go" clip index of the fixture models: "Aim" is 0.
constexpr int32_t kGo = 1;

// Counts only play calls of the "Go" clip. Held poses and other clips are passed over, so 0 does
// not mean the model had no clip calls; tests that need that ask for an empty list.
int32_t Plays(const std::vector<ClipCall>& calls)
{
    int32_t plays = 0;
    for (const ClipCall& call : calls)
        plays += call.kind == ClipCall::kPlay && call.clip == kGo ? 1 : 0;
    return plays;
}
} // namespace

TEST(SkurlHUDMarkersTest, EachMarkerFindsItsGoClipAndTheLastOfTwoWins)
{
    {
        // The inner braces end this world before the second one is built. Neither world is given a
        // frame, so the clip indices must be known before any model instance is made.
        ModelWorld w;
        ASSERT_TRUE(w.bundle.ok);
        EXPECT_EQ(w.HUD().GetAimReticle()->GetGoIndex(), kGo);
        EXPECT_EQ(w.HUD().GetCurrentArrow()->GetGoIndex(), kGo);
        EXPECT_EQ(w.HUD().GetSelectMarker()->GetGoIndex(), kGo);
        EXPECT_EQ(w.HUD().GetPowerBar()->GetGoIndex(), kGo);
    }
    // Only the two models named exist here. The reticle's last flag gives it a second "Go", so its
    // clips are numbered 0, 1 and 2. A missing clip and a missing model both read as -1.
    ModelWorld w({{"HU_Reticle_01", true, true, SkurlHUDModel::kTintMaterial, true}, {"HU_PowerBar_01", false}});
    EXPECT_EQ(w.HUD().GetAimReticle()->GetGoIndex(), 2) << "Aim, Go, Go: the last";
    EXPECT_EQ(w.HUD().GetPowerBar()->GetGoIndex(), -1) << "no Go clip";
    EXPECT_EQ(w.HUD().GetSelectMarker()->GetGoIndex(), -1) << "no model";
}

TEST(SkurlHUDMarkersTest, TheReticlePlaysGoWhenShownAndTintsSelectedThenTeamAfterAHide)
{
    ModelWorld w;
    SkurlHUDAimReticle* reticle = w.HUD().GetAimReticle();
    w.Frame();
    XMeshInstance* model = reticle->GetModel();
    ASSERT_NE(model, nullptr) << "made on the first render frame";
    ASSERT_NE(reticle->GetTintUniform(), nullptr);
    EXPECT_FALSE(Shown(model)) << "made hidden";
    EXPECT_EQ(Plays(w.ClipsOf(model)), 0);

    // The first argument is a point in the world, the second an offset on the screen. The offset
    // is added after the projection, so x ends at the projected x plus 5 and y at the projected y
    // minus 7; the depth of 3 is not passed on to the model.
    reticle->SetPose({10.0f, 20.0f, 3.0f}, {5.0f, -7.0f, 0.0f});
    reticle->SetRotation({0.0f, 0.0f, 0.5f});
    reticle->SetVisible(true);
    reticle->SetSelected(true);
    w.Frame();
    EXPECT_TRUE(Shown(model));
    EXPECT_EQ(Plays(w.ClipsOf(model)), 1);
    const float* selected = reticle->GetSelectedTint();
    EXPECT_EQ(HUDTesting::Tint(reticle->GetTintUniform()),
              (std::vector<float>{selected[0], selected[1], selected[2], 1.0f}));
    EXPECT_EQ(std::bit_cast<uint32_t>(selected[1]), std::bit_cast<uint32_t>(220.0f / 255.0f))
        << "the tint / 255";
    const XVector2f at = w.HUD().WorldToScreen({10.0f, 20.0f, 3.0f});
    EXPECT_EQ(model->GetPosition()->x, at.x + 5.0f);
    EXPECT_EQ(model->GetPosition()->y, at.y - 7.0f);
    EXPECT_EQ(model->GetPosition()->z, 0.0f);
    EXPECT_EQ(model->GetRotation()->z, 0.5f);

    // Forgets the clip calls so far, so the counts below start at zero.
    w.Clear();
    reticle->SetVisible(true);
    w.Frame();
    EXPECT_EQ(Plays(w.ClipsOf(model)), 0) << "shown while shown: no new Go";

    reticle->SetVisible(false);
    EXPECT_FALSE(reticle->IsSelected()) << "a hide lets go of the selection";
    w.Frame();
    EXPECT_FALSE(Shown(model));
    // Going from hidden to shown asks for "Go" again. The calls were last cleared before the
    // repeated show, which played nothing, so the one play counted is this one.
    reticle->SetVisible(true);
    w.Frame();
    EXPECT_EQ(HUDTesting::Tint(reticle->GetTintUniform()), TeamTint());
    EXPECT_EQ(Plays(w.ClipsOf(model)), 1);
}

TEST(SkurlHUDMarkersTest, EveryTintWriteMarksTheUniformChanged)
{
    ModelWorld w;
    SkurlHUDAimReticle* reticle = w.HUD().GetAimReticle();
    reticle->SetVisible(true);
    w.Frame();
    XUniformVector4f* uniform = reticle->GetTintUniform();
    ASSERT_NE(uniform, nullptr);
    // The tint is the same in both frames. A reticle that skipped writing an equal colour would
    // pass on the first pass at most, so the second shows that the write does not depend on a
    // change.
    for (int frame = 0; frame < 2; ++frame)
    {
        XSClearChanged(uniform);
        w.Frame();
        EXPECT_NE(uniform->GetFlags() & (1u << 25), 0u) << frame;
    }
    // The hide gets a frame to itself before the mark is cleared, so only a write made while
    // already hidden could set bit 25 again.
    reticle->SetVisible(false);
    w.Frame();
    XSClearChanged(uniform);
    w.Frame();
    EXPECT_EQ(uniform->GetFlags() & (1u << 25), 0u) << "a hidden reticle writes nothing";
}

TEST(SkurlHUDMarkersTest, TheArrowDropsInOnceAndFliesOutUntilItVanishes)
{
    ModelWorld w;
    // The arrow takes its flight heights from the camera's bounds, so this test needs a camera
    // where the others do not.
    HuxPtr<CameraMan> camera = w.world.harness.Attach<CameraMan>(CLSID_CameraMan);
    ASSERT_TRUE(camera);
    camera->SetBounds({-1000.0f, -400.0f}, {1000.0f, 800.0f});
    XVector2f minimum{0.0f, 0.0f};
    XVector2f maximum{0.0f, 0.0f};
    // Read back instead of assumed to be 800, so the expected heights hold even if the camera
    // adjusts the bounds it is given.
    camera->GetBounds(&minimum, &maximum);
    const float top = maximum.y;
    ASSERT_GT(top, 100.0f);
    SkurlHUDCurrentArrow* arrow = w.HUD().GetCurrentArrow();
    w.Frame();
    XMeshInstance* model = arrow->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(arrow->NeedsLoad());

    arrow->SetAnchor({100.0f, 50.0f, 0.0f});
    arrow->Show(true);
    EXPECT_EQ(arrow->GetFlyState(), SkurlHUDCurrentArrow::kFlyingIn);
    EXPECT_EQ(arrow->GetFlyHeight(), top + 100.0f);
    // Each logic frame closes a tenth of the way; the render frame after it draws the height.
    float expected = top + 100.0f;
    w.Frame();
    // With a top of 800 the height runs 900, 810, 729 and so on. The sum is written in this form
    // because the next check compares bits, and height * 0.9 could round differently.
    expected += (0.0f - expected) * 0.1f;
    EXPECT_EQ(std::bit_cast<uint32_t>(arrow->GetFlyHeight()), std::bit_cast<uint32_t>(expected));
    EXPECT_TRUE(Shown(model));
    EXPECT_EQ(Plays(w.ClipsOf(model)), 1);
    EXPECT_EQ(HUDTesting::Tint(arrow->GetTintUniform()), TeamTint());
    // The flight height is added in the world, before the projection, and the 175 on the screen
    // after it; swapping the two would give another position.
    const XVector2f at = w.HUD().WorldToScreen({100.0f, 50.0f + expected, 0.0f});
    EXPECT_EQ(model->GetPosition()->y, at.y + 175.0f);
    EXPECT_EQ(model->GetPosition()->z, 1.0f);

    w.Frame();
    // A restart would put the height back at the top plus 100, so a height below the first frame's
    // proves that the flight was not begun again.
    arrow->Show(true);
    EXPECT_EQ(arrow->GetFlyState(), SkurlHUDCurrentArrow::kFlyingIn) << "shown twice: the flight goes on";
    EXPECT_LT(arrow->GetFlyHeight(), expected);
    // Closing a tenth of the gap only nears zero: from 900, 400 such steps still leave a tiny
    // height. The exact 0 checked below therefore needs the arrow to snap to rest. The cap keeps a
    // flight that never ends from hanging the test.
    for (int i = 0; i < 400 && arrow->GetFlyState() != SkurlHUDCurrentArrow::kStill; ++i)
        w.Frame();
    EXPECT_EQ(arrow->GetFlyState(), SkurlHUDCurrentArrow::kStill);
    EXPECT_EQ(arrow->GetFlyHeight(), 0.0f);

    arrow->Show(false);
    EXPECT_EQ(arrow->GetFlyState(), SkurlHUDCurrentArrow::kFlyingOut);
    EXPECT_EQ(arrow->GetFlyHeight(), 0.0f);
    std::vector<float> heights;
    // Flying out heads for a quarter of the top by the same tenths. With a top of 800 the target
    // is 200 and the heights run 20, 38, 54.2, coming within one unit after about fifty frames.
    for (int i = 0; i < 400 && arrow->GetFlyState() == SkurlHUDCurrentArrow::kFlyingOut; ++i)
    {
        const float before = arrow->GetFlyHeight();
        w.Frame();
        // Asked again after the frame, because the frame that ends the flight hides the arrow and
        // need not follow the step formula.
        if (arrow->GetFlyState() == SkurlHUDCurrentArrow::kFlyingOut)
        {
            EXPECT_TRUE(Shown(model)) << "drawn while it flies out";
            EXPECT_EQ(std::bit_cast<uint32_t>(arrow->GetFlyHeight()),
                      std::bit_cast<uint32_t>(before + (top * 0.25f - before) * 0.1f));
        }
        heights.push_back(arrow->GetFlyHeight());
    }
    EXPECT_EQ(arrow->GetFlyState(), SkurlHUDCurrentArrow::kStill);
    EXPECT_GE(heights.back(), top * 0.25f - 1.0f);
    EXPECT_FALSE(Shown(model)) << "gone once it is up";
}

TEST(SkurlHUDMarkersTest, TheSelectionMarkerPlaysGoOnceLoadedAndSitsOverItsCreature)
{
    ModelWorld w;
    SkurlHUDSelect* marker = w.HUD().GetSelectMarker();
    // Set before the first frame on purpose, while there is no model yet that could play a clip.
    marker->SetVisible(true);
    marker->SetTarget({30.0f, 40.0f, 1.0f}, 2);
    w.Frame();
    XMeshInstance* model = marker->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Plays(w.ClipsOf(model)), 0) << "shown before it was loaded: no Go yet";
    EXPECT_TRUE(Shown(model));
    EXPECT_EQ(HUDTesting::Tint(marker->GetTintUniform()), TeamTint());
    const XVector2f at = w.HUD().WorldToScreen({30.0f, 40.0f, 1.0f});
    EXPECT_EQ(model->GetPosition()->x, at.x);
    EXPECT_EQ(model->GetPosition()->y, at.y + 175.0f);
    // No hide comes between the two shows. Unlike the reticle, this marker plays "Go" on a
    // repeated show, provided it is loaded by then.
    marker->SetVisible(true);
    w.Frame();
    EXPECT_EQ(Plays(w.ClipsOf(model)), 1);
    EXPECT_FALSE(w.HUD().GetCurrentArrow()->IsVisible()) << "the manager keeps the arrow away";
    marker->SetVisible(false);
    w.Frame();
    EXPECT_FALSE(Shown(model));
}

TEST(SkurlHUDMarkersTest, ThePowerBarHoldsGoAtOneMinusThePower)
{
    ModelWorld w;
    SkurlHUDPowerBar* bar = w.HUD().GetPowerBar();
    w.Frame();
    XMeshInstance* model = bar->GetModel();
    ASSERT_NE(model, nullptr);
    // The bar never plays "Go"; it holds the clip still at a chosen time, so a single pose call is
    // all that creation should leave.
    const std::vector<ClipCall> made = w.ClipsOf(model);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].kind, ClipCall::kPose);
    EXPECT_EQ(made[0].time, 0.0f) << "at rest on creation";
    struct Row
    {
        float power;
        float time;
    };
    // The time is one minus the power: full power holds the start, none the end, and 0.25 holds
    // 0.75. These values are exact in binary, so plain equality is enough.
    for (const Row& row : {Row{1.0f, 0.0f}, Row{0.0f, 1.0f}, Row{0.25f, 0.75f}})
    {
        SCOPED_TRACE(row.power);
        w.Clear();
        bar->SetPosition({5.0f, 6.0f, 1.0f});
        bar->SetRotation({0.0f, 0.0f, 1.25f});
        bar->SetPower(row.power);
        bar->SetVisible(true);
        w.Frame();
        const std::vector<ClipCall> calls = w.ClipsOf(model);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, ClipCall::kPose);
        EXPECT_EQ(calls[0].clip, kGo);
        EXPECT_EQ(calls[0].time, row.time);
        EXPECT_TRUE(Shown(model));
        EXPECT_EQ(model->GetRotation()->z, 1.25f);
        EXPECT_EQ(model->GetPosition()->z, 0.0f);
    }
    // Hidden before the calls are cleared, so the empty list shows that a hidden bar is not posed
    // at all, not merely kept out of sight.
    bar->SetVisible(false);
    w.Clear();
    w.Frame();
    EXPECT_FALSE(Shown(model));
    EXPECT_TRUE(w.ClipsOf(model).empty());
}

TEST(SkurlHUDMarkersTest, AModelWithoutTheTintMaterialIsSearchedAgainAndWithoutGoPlaysNothing)
{
    // The first flag is the "Go" clip, the second the tint material. The arrow has neither, the
    // selection marker has the clip but no material, and the reticle lacks only the clip, so each
    // failure is seen apart from the other.
    ModelWorld w({{"HU_TurnArrow_01", false, false}, {"HU_SkurlSelect_01", true, false}, {"HU_Reticle_01", false}});
    SkurlHUDCurrentArrow* arrow = w.HUD().GetCurrentArrow();
    SkurlHUDSelect* marker = w.HUD().GetSelectMarker();
    SkurlHUDAimReticle* reticle = w.HUD().GetAimReticle();
    w.Frame();
    // A second frame, because one alone could not tell a search that is repeated from one that has
    // just not finished.
    w.Frame();
    EXPECT_TRUE(arrow->NeedsLoad()) << "no material: it keeps looking";
    EXPECT_TRUE(marker->NeedsLoad());
    XMeshInstance* arrowModel = arrow->GetModel();
    ASSERT_NE(arrowModel, nullptr);
    EXPECT_EQ(arrow->GetTintUniform(), nullptr);
    arrow->SetAnchor({0.0f, 0.0f, 0.0f});
    arrow->Show(true);
    reticle->SetVisible(true);
    w.Frame();
    EXPECT_EQ(arrow->GetModel(), arrowModel) << "the model is kept while the search goes on";
    EXPECT_TRUE(Shown(arrowModel)) << "drawn untinted";
    // The manager takes the arrow away while the marker shows.
    marker->SetVisible(true);
    w.Frame();
    EXPECT_FALSE(arrow->IsVisible());
    EXPECT_EQ(Plays(w.ClipsOf(marker->GetModel())), 0) << "a marker never loaded is never asked for Go";
    EXPECT_TRUE(w.ClipsOf(reticle->GetModel()).empty()) << "no Go clip";
    EXPECT_TRUE(Shown(reticle->GetModel()));
    // A hide and a show make a fresh request for "Go", so the empty list covers a second request
    // as well as the first.
    reticle->SetVisible(false);
    reticle->SetVisible(true);
    w.Frame();
    EXPECT_TRUE(w.ClipsOf(reticle->GetModel()).empty()) << "the request is dropped, not kept";
}

TEST(SkurlHUDMarkersTest, LettingGoDropsTheModelsAndTheNextFrameMakesThemAgain)
{
    ModelWorld w;
    SkurlHUDAimReticle* reticle = w.HUD().GetAimReticle();
    SkurlHUDCurrentArrow* arrow = w.HUD().GetCurrentArrow();
    SkurlHUDSelect* marker = w.HUD().GetSelectMarker();
    SkurlHUDPowerBar* bar = w.HUD().GetPowerBar();
    reticle->SetVisible(true);
    bar->SetVisible(true);
    marker->SetVisible(true);
    w.Frame();
    // Shown only after the frame: the manager hides the arrow in any frame where the selection
    // marker is visible, and the release needs a visible arrow to prove that it hides it.
    arrow->Show(true);
    // Sent from the root, so the release reaches the markers down the task tree, as children of
    // the HUD, and not through calls on each one.
    TaskMan::BroadcastReleaseReferences(w.world.harness.root);
    EXPECT_EQ(reticle->GetModel(), nullptr);
    EXPECT_EQ(reticle->GetTintUniform(), nullptr);
    EXPECT_EQ(bar->GetModel(), nullptr);
    EXPECT_EQ(arrow->GetModel(), nullptr);
    EXPECT_EQ(marker->GetModel(), nullptr);
    EXPECT_TRUE(reticle->IsVisible()) << "the reticle and the bar keep their flags";
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_FALSE(arrow->IsVisible()) << "the arrow and the marker are hidden";
    EXPECT_FALSE(marker->IsVisible());
    // The kept flags bring the reticle and the bar back into view with no new SetVisible call,
    // while the marker, whose flag was dropped, stays hidden.
    w.Frame();
    EXPECT_TRUE(Shown(reticle->GetModel()));
    EXPECT_TRUE(Shown(bar->GetModel()));
    EXPECT_FALSE(Shown(marker->GetModel()));
}
