// The control layout editor in the running program on the shipped bundle, reached as a player
// reaches it: start pressed on the title, the master menu's options, the options' touch layout.
// Host fingers (sent to the view as the phone sends them) drag the editor's "A" button to a
// free place, and then onto another button, where it turns red and, let go, goes back white to
// where that drag began. The frames the program presents show the button there. The screen's
// save button stores the grid-snapped place in the live pad layout, in layout units (and in the
// save data of the primary user's profile, when it has one), and leads back to the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/ControlLayoutEditor.h"
#include "host/DisplayLink.h"
#include "host/UITouch.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SaveChainWatch.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/ScreenTouchKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr int kFrameLimit = 2400;
constexpr float kGrid = 10.0f; // the shipped "AdjustmentGridSize"
// Frames a screen is on show before it is touched: its scene loaded and entered.
constexpr uint32_t kSettle = 30;
// The first drag's way, in the scenes' units: off the grid on both axes, to a free place.
constexpr float kDragX = -503.0f, kDragY = 297.0f;

// A frame's pixels about a centre, a unit apart over a box of the size: how many differ from
// the backdrop, and how many of those are red alone.
struct Look
{
    uint32_t drawn = 0, red = 0;
};

class EditorProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (done)
            return;
        saveChains.Look();
        if (m_grab != nullptr)
        {
            m_grab->Take();
            m_grab = nullptr;
        }
        press.Frame();
        Step();
    }

    TitlePressKit::StartPress press;
    uint32_t frames = 0;
    bool done = false;
    // The finger, and what the run reached by screen name, in order.
    ScreenTouchKit::Finger touch;
    // Read back.
    int32_t selected = -2;
    float startAt[2] = {NAN, NAN}, placed[2] = {NAN, NAN}, expected[2] = {NAN, NAN}, other[2] = {NAN, NAN};
    float redColour[4] = {NAN, NAN, NAN, NAN}, backAt[2] = {NAN, NAN}, backColour[4] = {NAN, NAN, NAN, NAN};
    float buttonSize = NAN, savedX = NAN, savedY = NAN, screenScale[2] = {NAN, NAN};
    // A call made while the manager is idle that asks for a save leaves it running a chain.
    SaveChainWatch saveChains;
    uint32_t savesBefore = 0, savesAfter = 0;
    bool saveDataHeld = false, accepted = false, profileHeld = false;
    uint32_t sibling = GamerSibling::kNoSibling;
    float saveDataX = NAN, saveDataY = NAN;
    ScreenFrameKit::Frame placedFrame, redFrame;

private:
    enum class Stage
    {
        kMenu,
        kOptions,
        kEditor,
        kDrag,
        kOnto,
        kAccept,
        kBack,
    };

    uint32_t OnShow(const char* name) { return touch.OnShow(name); }
    void Down(float x, float y) { touch.Down(x, y); }
    void Move(float x, float y) { touch.Move(x, y); }
    void Up() { touch.Up(); }
    bool Tap(const char* name, uint32_t at, uint32_t now) { return touch.Tap(name, at, now); }
    static void Copy(const float from[], float to[], int count)
    {
        for (int i = 0; i < count; ++i)
            to[i] = from[i];
    }

    void Step()
    {
        ControlLayoutEditor& editor = ControlLayoutEditor::Get();
        const ControlLayoutEditor::LayoutButton& a = editor.GetButton(kVDPad_A);
        switch (m_stage)
        {
        case Stage::kMenu:
            if (press.SignedIn() && OnShow("MasterMenu") >= kSettle && !Tap("BTN_Options", kSettle, touch.Since()))
                return Finish();
            if (OnShow("Options") > 0)
                m_stage = Stage::kOptions;
            return;
        case Stage::kOptions:
            if (OnShow("Options") >= kSettle && !Tap("BTN_ControlLayout", kSettle, touch.Since()))
                return Finish();
            if (OnShow("ControlLayout") > 0)
                m_stage = Stage::kEditor;
            return;
        case Stage::kEditor:
            if (OnShow("ControlLayout") < kSettle)
                return;
            screenScale[0] = editor.GetScreenScale().x;
            screenScale[1] = editor.GetScreenScale().y;
            buttonSize = a.size.x * a.scale;
            startAt[0] = a.position.x;
            startAt[1] = a.position.y;
            m_at = frames;
            m_stage = Stage::kDrag;
            return;
        case Stage::kDrag:
            // Down on A, dragged off the grid, the frame read, let go.
            if (frames == m_at + 1)
                Down(startAt[0], startAt[1]);
            if (frames == m_at + 5)
            {
                selected = editor.GetSelectedIndex();
                Move(startAt[0] + kDragX, startAt[1] + kDragY);
            }
            if (frames == m_at + 10)
            {
                for (int i = 0; i < 2; ++i)
                    expected[i] = std::floor(((i == 0 ? startAt[0] + kDragX : startAt[1] + kDragY)) / kGrid + 0.5f) * kGrid;
                placed[0] = a.position.x;
                placed[1] = a.position.y;
                placedFrame.Arm();
                m_grab = &placedFrame;
            }
            if (frames == m_at + 12)
                Up();
            if (frames == m_at + 16)
            {
                m_at = frames;
                m_stage = Stage::kOnto;
            }
            return;
        case Stage::kOnto:
        {
            // Down on A again, onto X: red there, and back white once let go.
            const ControlLayoutEditor::LayoutButton& x = editor.GetButton(kVDPad_X);
            if (frames == m_at + 1)
                Down(a.position.x, a.position.y);
            if (frames == m_at + 5)
            {
                // Half over X: the two buttons of a row draw in no fixed order, so A's own half
                // shows whichever is drawn on top.
                other[0] = x.position.x + 0.6f * x.size.x * x.scale;
                other[1] = x.position.y;
                Move(other[0], other[1]);
            }
            if (frames == m_at + 10)
            {
                Copy(a.colour, redColour, 4);
                redFrame.Arm();
                m_grab = &redFrame;
            }
            if (frames == m_at + 12)
                Up();
            if (frames == m_at + 16)
            {
                backAt[0] = a.position.x;
                backAt[1] = a.position.y;
                Copy(a.colour, backColour, 4);
                savesBefore = saveChains.Look();
                m_at = frames;
                m_stage = Stage::kAccept;
            }
            return;
        }
        case Stage::kAccept:
            // Save tapped; the screen goes back to the options with the layout stored.
            if (frames <= m_at + 4 && !Tap("BTN_Accept", m_at + 1, frames))
                return Finish();
            if (frames == m_at + 4)
            {
                accepted = true;
                m_stage = Stage::kBack;
            }
            return;
        case Stage::kBack:
            if (OnShow("Options") > 0)
            {
                ReadSaved();
                return Finish();
            }
            if (frames > m_at + 120)
                Finish();
            return;
        }
    }
    void ReadSaved()
    {
        savesAfter = saveChains.Look();
        savedX = GetVirtualDPadSettings().entries[kVDPad_A].x;
        savedY = GetVirtualDPadSettings().entries[kVDPad_A].y;
        sibling = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetSiblingIndex();
        uint64_t gamer = 0;
        profileHeld = PrimaryGamerCode(&gamer) && SaveData::GetMainData(gamer) != nullptr;
        if (!profileHeld)
            return;
        HuxPtr<HuxScript::Datum> main = SaveData::GetMainData(gamer);
        const HuxScript::Datum* layout = main ? HuxScript::GetDatum(main, kVirtualDPadSettingsKey) : nullptr;
        const HuxScript::Datum* entry =
            layout != nullptr && layout->GetChildCount() > kVDPad_A ? layout->GetChild(kVDPad_A) : nullptr;
        const HuxScript::Datum* x = entry != nullptr ? entry->Find("x") : nullptr;
        const HuxScript::Datum* y = entry != nullptr ? entry->Find("y") : nullptr;
        saveDataHeld = x != nullptr && y != nullptr && HuxScript::ToNumber(x, &saveDataX) >= 0 &&
                       HuxScript::ToNumber(y, &saveDataY) >= 0;
    }
    void Finish()
    {
        Up();
        press.Release();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    Stage m_stage = Stage::kMenu;
    uint32_t m_at = 0;
    ScreenFrameKit::Frame* m_grab = nullptr;
};

struct EditorRun : ProgramRunKit::StagedRun
{
    EditorProbe probe;
    std::vector<std::string> uiLog;
};

EditorRun& EditorProgram()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<EditorRun>(kFrameLimit);
}

// The frame's pixels over a box of the button's size about a centre, against the frame's
// backdrop (read in the middle of the screen, where nothing of the editor lies).
Look LookAt(const ScreenFrameKit::Frame& frame, float cx, float cy, float size)
{
    Look look;
    const uint8_t* backdrop = frame.At(0.0f, -200.0f);
    if (backdrop == nullptr)
        return look;
    for (float y = cy - size / 2.0f + 4.0f; y <= cy + size / 2.0f - 4.0f; y += 2.0f)
        for (float x = cx - size / 2.0f + 4.0f; x <= cx + size / 2.0f - 4.0f; x += 2.0f)
        {
            const uint8_t* p = frame.At(x, y);
            if (p == nullptr)
                continue;
            const int d = std::abs(p[0] - backdrop[0]) + std::abs(p[1] - backdrop[1]) + std::abs(p[2] - backdrop[2]);
            if (d < 24)
                continue;
            ++look.drawn;
            look.red += p[0] > 60 && p[1] < 24 && p[2] < 24 ? 1u : 0u;
        }
    return look;
}
} // namespace

TEST(AppControlLayoutEditorTest, TheOptionsLeadToTheEditorAndItsSaveLeadsBack)
{
    EditorRun& run = EditorProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.press.SignedIn());
    const std::vector<std::string>& reached = run.probe.touch.reached;
    auto at = [&](const char* name) { return std::find(reached.begin(), reached.end(), name) - reached.begin(); };
    ASSERT_LT(at("ControlLayout"), static_cast<long>(reached.size())) << "the editor was never reached";
    EXPECT_LT(at("MasterMenu"), at("Options"));
    EXPECT_LT(at("Options"), at("ControlLayout"));
    EXPECT_TRUE(run.probe.accepted);
    EXPECT_EQ(reached.back(), "Options") << "save leads back to the options";
    for (const std::string& line : run.uiLog)
        EXPECT_FALSE(ProgramRunKit::IsRegistrationRefusal(line)) << line;
}

TEST(AppControlLayoutEditorTest, AHostDragOfAMovesItOnTheGridAndTheAcceptFieldStoresIt)
{
    EditorRun& run = EditorProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EditorProbe& probe = run.probe;
    ASSERT_TRUE(probe.accepted) << "the editor's save was never pressed";
    ASSERT_TRUE(std::isfinite(probe.startAt[0]) && std::isfinite(probe.placed[0]));
    EXPECT_EQ(probe.selected, static_cast<int32_t>(kVDPad_A)) << "the finger landed on A";
    EXPECT_EQ(probe.placed[0], probe.expected[0]);
    EXPECT_EQ(probe.placed[1], probe.expected[1]);
    EXPECT_NE(probe.placed[0], probe.startAt[0]) << "the drag moved it";
    // In layout units, the screen's scale taken out; a save asked for the player's profile.
    EXPECT_FLOAT_EQ(probe.savedX, probe.placed[0] / probe.screenScale[0]);
    EXPECT_FLOAT_EQ(probe.savedY, probe.placed[1] / probe.screenScale[1]);
    EXPECT_EQ(probe.savesAfter, probe.savesBefore + 1u);
}

// The player the title signed in plays as the profile share its save names (the first), whose
// save data holds the moved place.
TEST(AppControlLayoutEditorTest, TheSaveDataOfThePlayersProfileHoldsTheMovedButton)
{
    EditorRun& run = EditorProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EditorProbe& probe = run.probe;
    ASSERT_TRUE(probe.accepted);
    EXPECT_EQ(probe.sibling, 0u);
    ASSERT_TRUE(probe.profileHeld) << "the signed-in player has no profile of its save";
    ASSERT_TRUE(probe.saveDataHeld);
    EXPECT_FLOAT_EQ(probe.saveDataX, probe.savedX);
    EXPECT_FLOAT_EQ(probe.saveDataY, probe.savedY);
}

// A drag onto X turns A red; let go there, it goes back white to where that drag began.
TEST(AppControlLayoutEditorTest, ADragOntoAnotherButtonIsRedAndGoesBackWhiteWhenLetGo)
{
    EditorRun& run = EditorProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EditorProbe& probe = run.probe;
    ASSERT_TRUE(std::isfinite(probe.redColour[0]));
    EXPECT_EQ(probe.redColour[0], 1.0f);
    EXPECT_EQ(probe.redColour[1], 0.0f);
    EXPECT_EQ(probe.redColour[2], 0.0f);
    EXPECT_EQ(probe.backAt[0], probe.placed[0]);
    EXPECT_EQ(probe.backAt[1], probe.placed[1]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(probe.backColour[i], 1.0f) << i;
}

// The frames the program presented: A's picture at its snapped place (and none where it was),
// and, over X, A's picture in red.
TEST(AppControlLayoutEditorTest, TheFramesShowTheButtonAtItsSnappedPlaceAndRedOverAnother)
{
    EditorRun& run = EditorProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const EditorProbe& probe = run.probe;
    ASSERT_FALSE(probe.placedFrame.pixels.empty()) << "no frame of the drag was read back";
    ASSERT_FALSE(probe.redFrame.pixels.empty()) << "no frame over the other button was read back";
    const float size = probe.buttonSize;
    const Look there = LookAt(probe.placedFrame, probe.placed[0], probe.placed[1], size);
    const Look before = LookAt(probe.placedFrame, probe.startAt[0], probe.startAt[1], size);
    EXPECT_GT(there.drawn, 40u) << "A's picture at (" << probe.placed[0] << ", " << probe.placed[1] << ")";
    EXPECT_EQ(there.red, 0u) << "white while the place is free";
    EXPECT_LT(before.drawn, there.drawn / 4) << "nothing left where A started";
    const Look over = LookAt(probe.redFrame, probe.other[0], probe.other[1], size);
    EXPECT_GT(over.red, 40u) << "A in red half over X at (" << probe.other[0] << ", " << probe.other[1] << ")";
}
