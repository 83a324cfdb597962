// The control layout editor over the raw input translator's own touch tracker, fed touches as
// the platform sends them: the scene's entry on wide and narrow screens, a press on a button's
// edge, drag and pinch with their snapping, the red of a bad placement and the way back from
// it, reset during a drag, the save in layout units, and the draw pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../Input/InputTestKit.h"
#include "../Landscape/LandscapeKit.h"
#include "HUX/src/XRender/primitives/PrimitiveTestKit.h"
#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/TouchTracker.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Screens/ControlLayoutEditor.h"
#include "Skurls/Screens/ControlLayoutEditorScene.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
RawInputTranslator::Frames g_frames;
void TestFrames(RawInputTranslator::Frames* frames)
{
    *frames = g_frames;
}

constexpr const char* kVars = "GameVars = { DefaultButtonWidth = 100.0; DefaultButtonHeight = 100.0;"
                              " DefaultButtonScale = 1.5; AdjustmentGridSize = 10.0;"
                              " AdjustmentScaleSnapSize = 0.25; AdjustmentMinScale = 0.5;"
                              " AdjustmentMaxScale = 2.0; AdjustmentPinchScaleFactor = 1.0;"
                              " DefaultDPadLeftPos = { x = -900.0; y = -400.0; }"
                              " DefaultDPadRightPos = { x = -700.0; y = -400.0; }"
                              " DefaultDPadUpPos = { x = -800.0; y = -300.0; }"
                              " DefaultDPadDownPos = { x = -800.0; y = -500.0; }"
                              " DefaultXBtnPos = { x = 500.0; y = -400.0; }"
                              " DefaultYBtnPos = { x = 600.0; y = -300.0; }"
                              " DefaultRBBtnPos = { x = 600.0; y = -100.0; }"
                              " DefaultABtnPos = { x = 700.0; y = -400.0; } }";

// The live layout, in layout units: the d-pad on the left, the face buttons on the right.
const float kLive[kVDPadEntryCount][2] = {{-800, -300}, {-600, -300}, {-700, -200}, {-700, -400},
                                          {600, -300},  {700, -200},  {700, -50},   {800, -300}};

uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

class ControlLayoutEditorTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        GameVars::Set(InputTestKit::Parse(kVars).Get());
        for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
            GetVirtualDPadSettings().entries[i] = {kLive[i][0], kLive[i][1], 1.0f};
        RawInputTranslator::SetFrameSource(&TestFrames);
        translator = LandscapeKit::MakeByClassId<RawInputTranslator>(CLSID_RawInputTranslator);
        ASSERT_TRUE(translator);
        ControlLayoutEditor::Get().Clear();
    }
    void TearDown() override
    {
        ControlLayoutEditor::Get().Clear();
        translator.Reset();
        RawInputTranslator::SetFrameSource(nullptr);
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        ResetVirtualDPadSettings();
        GameVars::Set(nullptr);
        BootedInput::TearDown();
    }

    cIP2_2DP* Make(uint32_t index, const char* name, float x, float y, uint32_t parent = 0)
    {
        cIP2_2DP* item = scene.CreateItem(cIP2_2DPoly::kType, index, parent);
        if (item != nullptr)
        {
            item->SetName(name);
            item->SetPosition(x, y);
        }
        return item;
    }
    // The scene file's items on a screen of that size, and the scene entered.
    void Enter(float width, float height, bool withZone = true)
    {
        ui.SetViewport(0.0f, 0.0f, width, height);
        g_frames = {width, height, width, height};
        scene.Initialise(0);
        host = Make(2, "MNU_Master", 0.0f, 0.0f);
        panel = Make(3, "TEX_WeaponPanel", 700.0f, 480.0f);
        uint32_t index = 4;
        for (const char* name : {"TEX_Up", "TEX_Down", "TEX_Left", "TEX_Right", "TEX_X", "TEX_Y", "TEX_RB", "TEX_A"})
            Make(index++, name, 0.0f, 0.0f);
        if (withZone)
        {
            cIP2_2DP* zone = Make(20, "MNU_ExclusionZone", 0.0f, 0.0f);
            ASSERT_NE(zone, nullptr);
            cIP2_2DP* banner = Make(21, "Banner", 0.0f, 450.0f, zone->GetFullID());
            ASSERT_NE(banner, nullptr);
            banner->SetWidth(400.0f);
            banner->SetHeight(180.0f);
        }
        EXPECT_EQ(ControlLayoutEditorScene(host, 1), 1u);
    }
    TouchTracker& Tracker() { return *translator->GetTouchTracker(); }
    // A finger at a point of the centred frame, as the platform reports it in render pixels.
    void Touch(uint32_t slot, uint32_t phase, float x, float y)
    {
        Tracker().HandleTouch(slot, phase, x + g_frames.renderWidth / 2.0f, g_frames.renderHeight / 2.0f - y);
    }
    // One frame: the tracker's step, then the scene's update.
    void Frame()
    {
        Tracker().Update();
        EXPECT_EQ(ControlLayoutEditorScene(host, 2), 1u);
    }
    // Press on (x, y), a frame, then a move to (x + dx, y + dy) and a frame.
    void Drag(float x, float y, float dx, float dy)
    {
        Touch(0, TouchTracker::kPhase_Down, x, y);
        Frame();
        Touch(0, TouchTracker::kPhase_Moved, x + dx, y + dy);
        Frame();
    }
    // The first finger on X, the second 100 to its right; spread a little, then to the end.
    void PinchX(float spread)
    {
        Touch(0, TouchTracker::kPhase_Down, 600.0f, -300.0f);
        Frame();
        Touch(1, TouchTracker::kPhase_Down, 700.0f, -300.0f);
        Frame();
        Touch(1, TouchTracker::kPhase_Moved, 710.0f, -300.0f);
        Frame();
        Touch(1, TouchTracker::kPhase_Moved, 600.0f + spread, -300.0f);
        Frame();
    }
    void Release(float x, float y)
    {
        Touch(0, TouchTracker::kPhase_Up, x, y);
        Frame();
        Frame();
    }
    static const ControlLayoutEditor::LayoutButton& Button(uint32_t i) { return ControlLayoutEditor::Get().GetButton(i); }
    static std::string Colour(uint32_t i)
    {
        const float* c = Button(i).colour;
        return std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + " " +
               std::to_string(c[3]);
    }

    HuxPtr<RawInputTranslator> translator;
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    cIP2_2DP* host = nullptr;
    cIP2_2DP* panel = nullptr;
};

const std::string kWhite = "1.000000 1.000000 1.000000 1.000000";
const std::string kRed = "1.000000 0.000000 0.000000 1.000000";
} // namespace

TEST_F(ControlLayoutEditorTest, MessagesOutsideOneToNineAnswerZero)
{
    Enter(1920.0f, 1080.0f);
    for (uint32_t message : {0u, 10u, 11u, 0xFFFFFFFFu})
        EXPECT_EQ(ControlLayoutEditorScene(host, message), 0u) << message;
    for (uint32_t message : {3u, 4u, 5u, 7u, 8u, 9u})
        EXPECT_EQ(ControlLayoutEditorScene(host, message), 1u) << message;
}

TEST_F(ControlLayoutEditorTest, EnteringFillsTheButtonsFromTheLiveLayoutOnTheScreenAndMovesTheWidePanel)
{
    const struct
    {
        float width, height, panelX;
    } cases[] = {
        {2340.0f, 1080.0f, 700.0f + 210.0f}, // 19.5:9: half the extra width
        {1920.0f, 1080.0f, 700.0f},          // 16:9
        {1440.0f, 1080.0f, 700.0f},          // 4:3
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        scene.Clear();
        Enter(c.width, c.height);
        EXPECT_EQ(Bits(panel->GetX()), Bits(c.panelX));
        EXPECT_EQ(panel->GetY(), 480.0f);
        for (const char* name : {"TEX_Up", "TEX_Down", "TEX_Left", "TEX_Right", "TEX_X", "TEX_Y", "TEX_RB", "TEX_A"})
            EXPECT_EQ(scene.GetItemByName(name), nullptr) << name;
        const XVector2f scale = ControlLayoutEditor::Get().GetScreenScale();
        EXPECT_EQ(Bits(scale.x), Bits(c.width / 1920.0f));
        for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
        {
            EXPECT_EQ(Bits(Button(i).position.x), Bits(kLive[i][0] * scale.x)) << i;
            EXPECT_EQ(Bits(Button(i).position.y), Bits(kLive[i][1] * scale.y)) << i;
            EXPECT_EQ(Button(i).depth, 1.0f);
            EXPECT_EQ(Button(i).size.x, 100.0f);
            EXPECT_EQ(Colour(i), kWhite);
        }
    }
}

TEST_F(ControlLayoutEditorTest, APressOnAButtonsEdgeSelectsNothingAndOneInsideSelectsIt)
{
    Enter(1920.0f, 1080.0f);
    // A's box runs from 750 to 850.
    Touch(0, TouchTracker::kPhase_Down, 850.0f, -300.0f);
    Frame();
    EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
    EXPECT_EQ(Tracker().GetTouch(0)->taken, 0);
    Release(850.0f, -300.0f);
    Touch(0, TouchTracker::kPhase_Down, 849.0f, -300.0f);
    Frame();
    EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), static_cast<int32_t>(kVDPad_A));
    EXPECT_EQ(Tracker().GetTouch(0)->taken, 1) << "the editor claims the finger";
}

TEST_F(ControlLayoutEditorTest, DraggingSnapsTheCentreToTheGridFromTheScreenCentreRoundingHalvesUp)
{
    const struct
    {
        float dx, dy, x, y;
    } cases[] = {
        {14.0f, 0.0f, 810.0f, -300.0f},  {15.0f, 0.0f, 820.0f, -300.0f}, {-15.0f, 0.0f, 790.0f, -300.0f},
        {-16.0f, 4.9f, 780.0f, -300.0f}, {0.0f, 5.0f, 800.0f, -290.0f},  {3.0f, -5.0f, 800.0f, -300.0f},
    };
    Enter(1920.0f, 1080.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.dx) + " " + std::to_string(c.dy));
        Drag(800.0f, -300.0f, c.dx, c.dy);
        EXPECT_EQ(Button(kVDPad_A).position.x, c.x);
        EXPECT_EQ(Button(kVDPad_A).position.y, c.y);
        // Back to the start for the next case: a release keeps a valid place.
        Touch(0, TouchTracker::kPhase_Moved, 800.0f, -300.0f);
        Frame();
        Release(800.0f, -300.0f);
        EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
    }
}

TEST_F(ControlLayoutEditorTest, ADragOntoAnotherButtonTurnsRedAndTheReleaseGoesBackWhite)
{
    Enter(1920.0f, 1080.0f);
    EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid());
    // A's box reaches into X's (550 to 650).
    Drag(800.0f, -300.0f, -150.0f, 0.0f);
    Frame();
    EXPECT_FALSE(ControlLayoutEditor::IsPlacementValid());
    EXPECT_EQ(Colour(kVDPad_A), kRed);
    EXPECT_EQ(Colour(kVDPad_X), kWhite);
    Release(650.0f, -300.0f);
    EXPECT_EQ(Button(kVDPad_A).position.x, 800.0f);
    EXPECT_EQ(Button(kVDPad_A).position.y, -300.0f);
    EXPECT_EQ(Colour(kVDPad_A), kWhite);
    EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid()) << "the button is back in a valid place";
    // The next bad placement shows again, though the colour follows only changes.
    Drag(800.0f, -300.0f, -150.0f, 0.0f);
    Frame();
    EXPECT_EQ(Colour(kVDPad_A), kRed);
    // Moved off again before the release: white, and it stays where it was let go.
    Touch(0, TouchTracker::kPhase_Moved, 800.0f, 0.0f);
    Frame();
    Frame();
    EXPECT_EQ(Colour(kVDPad_A), kWhite);
    Release(800.0f, 0.0f);
    EXPECT_EQ(Button(kVDPad_A).position.y, 0.0f);
}

TEST_F(ControlLayoutEditorTest, ThePlacementCheckKeepsInsideTheScreenAndOutOfTheExclusionZone)
{
    const struct
    {
        const char* what;
        float toX, toY;
        bool valid;
    } cases[] = {
        {"touching the right edge", 910.0f, -300.0f, true}, // 860..960
        {"past the right edge", 920.0f, -300.0f, false},
        {"touching the bottom edge", 800.0f, -490.0f, true},
        {"into the banner", 220.0f, 320.0f, false}, // the banner spans -200..200, 360..540
        {"touching the banner", 250.0f, 310.0f, true},
    };
    Enter(1920.0f, 1080.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Drag(800.0f, -300.0f, c.toX - 800.0f, c.toY + 300.0f);
        Frame();
        EXPECT_EQ(ControlLayoutEditor::IsPlacementValid(), c.valid);
        EXPECT_EQ(Colour(kVDPad_A), c.valid ? kWhite : kRed);
        Touch(0, TouchTracker::kPhase_Moved, 800.0f, -300.0f);
        Frame();
        Frame();
        Release(800.0f, -300.0f);
        EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid());
    }
}

TEST_F(ControlLayoutEditorTest, WithoutTheExclusionZoneThePlacementIsNotChecked)
{
    Enter(1920.0f, 1080.0f, false);
    Drag(800.0f, -300.0f, -150.0f, 0.0f);
    Frame();
    EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid());
    EXPECT_EQ(Colour(kVDPad_A), kWhite);
}

TEST_F(ControlLayoutEditorTest, APinchSnapsTheScaleStrictlyBetweenMinAndMax)
{
    const struct
    {
        float spread; // the second finger's distance at the end, from 100
        float scale;
    } cases[] = {
        {130.0f, 1.5f}, // 1.69 - 1.21 = 0.48: 1.48 snaps to 1.5
        {95.0f, 0.75f}, // 0.9025 - 1.21: 0.6925 snaps to 0.75
        {150.0f, 1.0f}, // 2.25 - 1.21: 2.04 snaps to 2.0, the max: unchanged
        {80.0f, 1.0f},  // 0.64 - 1.21: 0.43 snaps to 0.5, the min: unchanged
        {60.0f, 1.0f},  // 0.36 - 1.21: 0.15 snaps to 0.25, below the min: unchanged
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spread);
        ControlLayoutEditor::Get().Clear();
        scene.Clear();
        Enter(1920.0f, 1080.0f);
        PinchX(c.spread);
        EXPECT_EQ(Bits(Button(kVDPad_X).scale), Bits(c.scale));
        EXPECT_EQ(Button(kVDPad_X).position.x, 600.0f) << "a pinch does not move the button";
        // The second finger lifts: the pinch ends the gesture.
        Touch(1, TouchTracker::kPhase_Up, 600.0f + c.spread, -300.0f);
        Frame();
        Frame();
        EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
        EXPECT_FALSE(Button(kVDPad_X).pinched);
        Touch(0, TouchTracker::kPhase_Up, 600.0f, -300.0f);
        Frame();
        Frame();
    }
}

TEST_F(ControlLayoutEditorTest, ResetDuringADragEndsTheDragThenMovesEveryButton)
{
    Enter(2340.0f, 1080.0f);
    Drag(975.0f, -300.0f, 40.0f, 0.0f);
    ASSERT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), static_cast<int32_t>(kVDPad_A));
    ControlLayoutEditor::ResetToDefaults();
    EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
    const float defaults[kVDPadEntryCount][2] = {{-900, -400}, {-700, -400}, {-800, -300}, {-800, -500},
                                                 {500, -400},  {600, -300},  {600, -100},  {700, -400}};
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
    {
        EXPECT_EQ(Bits(Button(i).position.x), Bits(defaults[i][0] * (2340.0f / 1920.0f))) << i;
        EXPECT_EQ(Bits(Button(i).position.y), Bits(defaults[i][1])) << i;
        EXPECT_EQ(Button(i).scale, 1.5f) << i;
        EXPECT_EQ(Button(i).depth, 1.0f) << i;
    }
    // The finger still down moves nothing: the gesture is over.
    Touch(0, TouchTracker::kPhase_Moved, 1100.0f, -300.0f);
    Frame();
    EXPECT_EQ(Bits(Button(kVDPad_A).position.x), Bits(700.0f * (2340.0f / 1920.0f)));
}

TEST_F(ControlLayoutEditorTest, TheSaveWritesTheLayoutBackInLayoutUnitsAndNothingDuringAGesture)
{
    Enter(2340.0f, 1080.0f);
    const float scaleX = 2340.0f / 1920.0f;
    Drag(800.0f * scaleX, -300.0f, -100.0f, -50.0f);
    const XVector2f moved = Button(kVDPad_A).position;
    ControlLayoutEditor::SaveLayout();
    EXPECT_EQ(GetVirtualDPadSettings().entries[kVDPad_A].x, 800.0f) << "nothing while a button is held";
    Release(800.0f * scaleX - 100.0f, -350.0f);
    ControlLayoutEditor::SaveLayout();
    const VirtualDPadSetting& saved = GetVirtualDPadSettings().entries[kVDPad_A];
    EXPECT_EQ(Bits(saved.x), Bits(moved.x / scaleX));
    EXPECT_EQ(saved.y, -350.0f);
    EXPECT_EQ(saved.scale, 1.0f);
    EXPECT_EQ(GetVirtualDPadSettings().entries[kVDPad_X].x, 600.0f);
    // A visit made afresh shows the saved layout.
    scene.Clear();
    Enter(2340.0f, 1080.0f);
    EXPECT_EQ(Bits(Button(kVDPad_A).position.x), Bits(moved.x));
    EXPECT_EQ(Button(kVDPad_A).position.y, -350.0f);
}

TEST_F(ControlLayoutEditorTest, WithoutTheAdjustmentVariablesNothingSnapsAndTheSaveStaysFinite)
{
    GameVars::Set(InputTestKit::Parse("GameVars = { DefaultButtonWidth = 100.0; DefaultButtonHeight = 100.0; }").Get());
    Enter(1920.0f, 1080.0f);
    Drag(800.0f, -300.0f, 13.25f, -6.5f);
    EXPECT_EQ(Button(kVDPad_A).position.x, 813.25f);
    EXPECT_EQ(Button(kVDPad_A).position.y, -306.5f);
    // A pinch with no snap and no bounds: nothing lies strictly between 0 and 0.
    Touch(1, TouchTracker::kPhase_Down, 900.0f, -300.0f);
    Frame();
    Touch(1, TouchTracker::kPhase_Moved, 950.0f, -300.0f);
    Frame();
    EXPECT_EQ(Button(kVDPad_A).scale, 1.0f);
    Touch(1, TouchTracker::kPhase_Up, 950.0f, -300.0f);
    Frame();
    Frame();
    Release(813.25f, -306.5f);
    ControlLayoutEditor::SaveLayout();
    for (const VirtualDPadSetting& entry : GetVirtualDPadSettings().entries)
        EXPECT_TRUE(std::isfinite(entry.x) && std::isfinite(entry.y) && std::isfinite(entry.scale));
}

TEST_F(ControlLayoutEditorTest, TheDrawPassDrawsTheEightButtonsInOrderAndSkipsWhatAFullLayerRefuses)
{
    PrimitiveTest::RecordingPrimitiveSystem primitives;
    primitives.Initialise(2, 16, 0);
    cIP2_2DP::SetPrimitiveSystem(&primitives);
    Enter(1920.0f, 1080.0f);
    Drag(800.0f, -300.0f, -150.0f, 0.0f);
    Frame();
    EXPECT_EQ(ControlLayoutEditorScene(host, 6), 1u);
    const XPrimitiveLayer* layer = primitives.GetLayer(scene.GetDrawPassBase());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->count, 8u);
    for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
    {
        SCOPED_TRACE(i);
        const XPrimitive& quad = *layer->order[i];
        EXPECT_EQ(quad.type, kPrimitive_Quad);
        EXPECT_EQ(quad.flags, 4u);
        EXPECT_EQ(quad.key, 500);
        EXPECT_EQ(quad.width, 100.0f);
        EXPECT_EQ(quad.x, -50.0f);
        EXPECT_EQ(quad.y, 50.0f);
        EXPECT_EQ(quad.matrix.m[3][0], Button(i).position.x);
        EXPECT_EQ(quad.matrix.m[3][1], Button(i).position.y);
        EXPECT_EQ(quad.matrix.m[3][2], 1.0f);
        EXPECT_EQ(quad.matrix.m[0][0], Button(i).scale);
        const float green = i == kVDPad_A ? 0.0f : 1.0f;
        EXPECT_EQ(quad.colours[0].g, green);
        EXPECT_EQ(quad.colours[3].g, green);
    }
    // A layer with room for four: the fifth is refused (the layer's frame is dropped) and the
    // three after it are drawn.
    primitives.ClearLayers();
    primitives.AllocateLayer(scene.GetDrawPassBase(), 4);
    EXPECT_EQ(ControlLayoutEditorScene(host, 6), 1u);
    layer = primitives.GetLayer(scene.GetDrawPassBase());
    ASSERT_EQ(layer->count, 3u);
    EXPECT_EQ(layer->order[0]->matrix.m[3][0], Button(5).position.x);
    cIP2_2DP::SetPrimitiveSystem(nullptr);
}

TEST_F(ControlLayoutEditorTest, AFingerGoneBetweenTwoUpdatesEndsTheGesture)
{
    Enter(1920.0f, 1080.0f);
    Drag(800.0f, -300.0f, -150.0f, 0.0f);
    Frame();
    ASSERT_EQ(Colour(kVDPad_A), kRed);
    // Released and dropped from the tracker in two of its steps, no scene update between.
    Touch(0, TouchTracker::kPhase_Up, 650.0f, -300.0f);
    Tracker().Update();
    Tracker().Update();
    ASSERT_EQ(Tracker().GetTouchCount(), 0u);
    EXPECT_EQ(ControlLayoutEditorScene(host, 2), 1u);
    EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
    EXPECT_EQ(Button(kVDPad_A).position.x, 800.0f) << "back where the gesture began";
    EXPECT_EQ(Colour(kVDPad_A), kWhite);
    ControlLayoutEditor::SaveLayout();
    EXPECT_EQ(GetVirtualDPadSettings().entries[kVDPad_A].x, 800.0f);
}

TEST_F(ControlLayoutEditorTest, AVisitOrAUiStartAfterAnUnfinishedBadDragBeginsValidWithNothingHeld)
{
    const auto badDrag = [this] {
        Drag(800.0f, -300.0f, -150.0f, 0.0f);
        Frame();
        ASSERT_FALSE(ControlLayoutEditor::IsPlacementValid());
        ASSERT_EQ(Colour(kVDPad_A), kRed);
    };
    Enter(1920.0f, 1080.0f);
    badDrag();
    // The scene is left with the finger still on X, and entered again.
    EXPECT_EQ(ControlLayoutEditorScene(host, 3), 1u);
    Touch(0, TouchTracker::kPhase_Up, 650.0f, -300.0f);
    Tracker().Update();
    Tracker().Update();
    scene.Clear();
    Enter(1920.0f, 1080.0f);
    EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
    EXPECT_EQ(Button(kVDPad_A).position.x, 800.0f) << "the stored layout";
    EXPECT_EQ(Colour(kVDPad_A), kWhite);
    EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid()) << "the stored layout may be confirmed";
    badDrag();

    // A UI that starts again registers its callbacks afresh: no button is held any more.
    RecordingCallbacks callbacks;
    ASSERT_TRUE(RegisterScreenCallbacks(&callbacks));
    EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
    EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid());
}

TEST_F(ControlLayoutEditorTest, APinchThatGrowsAButtonOntoAnotherIsUndoneWhenTheSecondFingerLifts)
{
    Enter(1920.0f, 1080.0f);
    // X (600, -300) pinched from 100 to 130: scale 1.5, its box 525..675 reaching into Y's
    // (650..750, -250..-150).
    PinchX(130.0f);
    Frame();
    ASSERT_EQ(Button(kVDPad_X).scale, 1.5f);
    EXPECT_FALSE(ControlLayoutEditor::IsPlacementValid());
    EXPECT_EQ(Colour(kVDPad_X), kRed);
    Touch(1, TouchTracker::kPhase_Up, 730.0f, -300.0f);
    Frame();
    Frame();
    EXPECT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), -1);
    EXPECT_EQ(Button(kVDPad_X).scale, 1.0f) << "the scale the gesture began with";
    EXPECT_EQ(Button(kVDPad_X).position.x, 600.0f);
    EXPECT_EQ(Colour(kVDPad_X), kWhite);
    EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid());
    // The first finger, still down, drags nothing: the gesture is over.
    Touch(0, TouchTracker::kPhase_Moved, 500.0f, -300.0f);
    Frame();
    EXPECT_EQ(Button(kVDPad_X).position.x, 600.0f);
}

// The shipped default layout is one the editor takes as it stands: each button, pressed and
// held where reset put it (snapped to the grid where the screen's scale put it off it), passes
// the editor's own check (on the screen, off the others) and stays white, on a 16:9 screen, a
// wider one and a 4:3 one.
TEST_F(ControlLayoutEditorTest, TheShippedDefaultLayoutPassesTheEditorsOwnPlacementCheck)
{
    const struct
    {
        float width, height;
    } screens[] = {{1920.0f, 1080.0f}, {2340.0f, 1080.0f}, {1440.0f, 1080.0f}};
    for (const auto& screen : screens)
    {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        ASSERT_EQ(GameVars::LoadFile(HUX_BUNDLE_SOURCE_DIR "/CommonData/Scripts/GameOptions.txt"), S_OK);
        Enter(screen.width, screen.height);
        ControlLayoutEditor::ResetToDefaults();
        for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
        {
            SCOPED_TRACE(i);
            const XVector2f at = Button(i).position;
            Touch(0, TouchTracker::kPhase_Down, at.x, at.y);
            Frame();
            ASSERT_EQ(ControlLayoutEditor::Get().GetSelectedIndex(), static_cast<int32_t>(i));
            Frame(); // held: the placement is checked
            EXPECT_TRUE(ControlLayoutEditor::IsPlacementValid());
            EXPECT_EQ(Colour(i), Colour(0 == i ? 1 : 0)) << "white, as the others";
            Release(at.x, at.y);
            // Held still, it stays where it stood, on the editor's grid of 10.
            EXPECT_NEAR(Button(i).position.x, at.x, 5.0f);
            EXPECT_NEAR(Button(i).position.y, at.y, 5.0f);
        }
    }
}
