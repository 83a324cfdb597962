// The press-a-control prompt over working copies written as the binder saves them, with the
// shipped key-binding and remap files behind the defaults and the shareable groups: each mode's
// rule and its clashes, the refused controls that keep the prompt open, Escape, Start, a pad
// that goes away, and an action index the copy does not have.
#include <gtest/gtest.h>

#include <string>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Input/InputTestKit.h"
#include "HUX/src/XBase/FakeStorage.h"
#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Screens/ControlBindingEditor.h"
#include "Skurls/Screens/ControlBindingScene.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "XBase/XDefaultStorage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// The default range passes 0..1 through unchanged. The nesting fixes the paths the tests read
// back: a mapped row keeps its control at "Select.Mapper.Action" and its range at "Select.Imin",
// while a bare Get has only "DropCrate.Action".
std::string ButtonMap(const char* control, const char* range = "Imin = 0; Imax = 1; Omin = 0; Omax = 1;")
{
    return std::string("Map { ") + range + " Mapper = Get { Source = \"GamePad0\"; Action = \"" + control + "\"; } }";
}

// Rows 1..7; the shapes are those of the defaults for the actions.
const std::string kPadCopy =
    "Binder = { Select = " + ButtonMap("A") + " Cancel = " + ButtonMap("B") + " SkurlJumpSecondary = " +
    ButtonMap("B") + " SkurlLeft = Xor { MapperA = " + ButtonMap("DpadLeft") +
    " MapperB = " + ButtonMap("LeftX", "Imin = -1; Imax = 0; Omin = 1; Omax = 0;") + " } SkurlRight = Xor { MapperA = " +
    ButtonMap("DpadRight") + " MapperB = " + ButtonMap("LeftX") + " } CameraAxisX = " +
    ButtonMap("RightX", "Imin = -1; Imax = 1; Omin = -1; Omax = 1;") +
    " DropCrate = Get { Source = \"GamePad0\"; Action = \"X\"; } }";

// Rows 1..5 in written order: Fire, Jump, Cancel, SkurlJumpSecondary, Select. Cancel and
// SkurlJumpSecondary start on the same key, which lets a case check that a shareable pair stays
// together. Select's key, Return, is not a control of the keyboard device made in SetUp, so Press
// cannot push it.
const std::string kKeyCopy = "Binder = { Fire = Get { Source = \"Keyboard\"; Action = \"Space\"; }"
                             " Jump = Get { Source = \"Keyboard\"; Action = \"A\"; }"
                             " Cancel = Get { Source = \"Keyboard\"; Action = \"Q\"; }"
                             " SkurlJumpSecondary = Get { Source = \"Keyboard\"; Action = \"Q\"; }"
                             " Select = Map { Imin = 0; Imax = 1; Omin = 0; Omax = 1;"
                             " Mapper = Get { Source = \"Keyboard\"; Action = \"Return\"; } } }";

// Drives the prompt only through ControlBindingScene's messages: 1 enters, 2 is a frame's update,
// 3 exits and 9 is the flow's leave. The inputs of a visit are the cache's working copy, its
// device and the scene's context ID; the results are read from the copy, the close event, user 0's
// lock count and the editor itself.
class ControlBindingEditorTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        previous = GetDefaultStorage();
        storage = new FakeStorage("scripts", nullptr);
        storage->files["scripts:/Scripts/DefaultKeybindings.txt"] = InputTestKit::ShippedScript("DefaultKeybindings.txt");
        storage->files["scripts:/Scripts/ControlRemap.txt"] = InputTestKit::ShippedScript("ControlRemap.txt");
        // The fake storage has to be the default one before the remap is loaded below, or the load
        // would look for the shipped file elsewhere.
        SetDefaultStorage(storage);
        UserMan::ReleaseDefaultKeyBindings();
        UserMan::LoadControlRemap();
        ASSERT_NE(UserMan::GetControlRemap(), nullptr);
        pointer = InputTestKit::AddSource("Pointer0", PointerDevice());
        pad = InputTestKit::AddSource("GamePad0", GamePad());
        pad->SetDeviceState(InputSource::kDeviceState_Connected);
        mouse = InputTestKit::AddSource("Mouse", Mouse());
        // Press finds controls by these names, so a test can push only the four keys listed here.
        keyboardDevice = InputTestKit::MakeDevice("Keyboard", {{"A", 1}, {"Q", 2}, {"Space", 3}, {"Escape", 4}});
        keyboard = InputTestKit::AddSource("Keyboard", keyboardDevice);
        keyboard->SetDeviceState(InputSource::kDeviceState_Connected);
        // The primary user reads pad 0 through its gamer's pad binding, as a signed-in player does.
        UserMan::ClearPadBindings();
        const uint32_t user = UserMan::AddLocalUser();
        // Locks() reads the state of user 0, so the tests rely on the added user getting that
        // index.
        ASSERT_EQ(user, 0u);
        // The gamer ID given here and the one in the pad binding below must be the same number;
        // the check after them proves that user 0 really ended up on pad 0.
        UserMan::SetUserGamerSibling(user, GamerSibling(HuxPlatform::Gamer(9001, 0, "Gamer"), 0));
        UserMan::ApplyPadBinding("Insert", 9001, 0, false, -1);
        ASSERT_EQ(UserMan::GetUserPadIndex(user), 0);
        UserMan::SetPrimaryUser(user);
        cache = MakeCache();
        ASSERT_TRUE(cache);
        scene.Initialise(0);
        host = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
        menu = scene.CreateItem(cIP2_2DPoly::kType, 3, 0);
        ASSERT_TRUE(host != nullptr && menu != nullptr);
        menu->SetName("MNU_Master");
        // The event is created on the MNU_Master item, not on the host that receives the messages.
        // The pointer is kept so that tests can see whether the close was started and can clear or
        // change its state.
        closeEvent = menu->GetOrCreateEventSystem()->GetOrCreateEvent(ControlBindingEditor::kCloseEvent);
        ASSERT_NE(closeEvent, nullptr);
    }
    void TearDown() override
    {
        // Sent even when the test has already exited, so an exit with no prompt open must also
        // answer 1. It comes before the cache and the bindings are torn down, and the next check
        // catches a test that leaves the input held.
        EXPECT_EQ(ControlBindingScene(host, 3), 1u);
        EXPECT_FALSE(ControlBindingEditor::Get().IsInputSuspended());
        cache.Reset();
        UserMan::ClearPadBindings();
        // The earlier storage goes back before the tables are released, so nothing loaded
        // afterwards can come from the fake files.
        SetDefaultStorage(previous);
        UserMan::ReleaseDefaultKeyBindings();
        UserMan::ReleaseControlRemap();
        BootedInput::TearDown();
    }

    // The prompt opened on row `row` of the copy for the device (0 keyboard, 1 pad).
    void Open(const std::string& copy, uint32_t device, uint32_t row)
    {
        // Each opening parses a fresh copy, so no case sees bindings written by the one before.
        // Copy, device and row must all be in place before message 1, which opens the prompt on
        // them.
        cache->BindingsCopy = InputTestKit::Parse(copy);
        ASSERT_TRUE(cache->BindingsCopy);
        cache->BindingDevice = device;
        // The row takes the low 16 bits. The shift binds tighter than the or, so row 1 gives
        // 854065152 + 1 = 854065153; a row above 65535 would spill into the upper half.
        scene.SetContextID(13032u << 16 | row);
        // Cleared so that an active event after this point means a close started by this visit,
        // not one left from the last.
        closeEvent->m_active = false;
        EXPECT_EQ(ControlBindingScene(host, 1), 1u);
    }
    void Update() { EXPECT_EQ(ControlBindingScene(host, 2), 1u); }
    // A control seen at rest, pushed to value, let go, and the frame that takes it.
    void Press(InputSource* source, const char* control, float value)
    {
        uint32_t index = 0;
        // A failed ASSERT leaves only this helper: the calling test carries on with nothing
        // pressed, and its later checks fail as well.
        ASSERT_EQ(source->FindControlIndex(control, &index), S_OK) << control;
        Update();
        source->SetValue(index, value);
        Update();
        // Zero is the rest value for buttons, keys and sticks alike, so one sequence serves them
        // all. For a stick, the sign of the pushed value tells which half is meant.
        source->SetValue(index, 0.0f);
        Update();
        Update();
    }
    std::string Text(const char* path) const
    {
        const HuxScript::Datum* found = cache->BindingsCopy->Find(path);
        return found != nullptr ? found->GetValueText() : "<none>";
    }
    static int32_t Mode() { return ControlBindingEditor::Get().GetMode(); }
    // Compared with a count taken before the prompt opens, never with a fixed number, so locks
    // held for other reasons do not matter.
    static int32_t Locks() { return Gui::GetUserState(0)->effectiveLock; }
    // Both halves count: a close that started but kept the input suspended is not a finished
    // prompt.
    bool Closed() const { return closeEvent->m_active && !ControlBindingEditor::Get().IsInputSuspended(); }

    HuxPtr<IXStorage> previous;
    HuxPtr<FakeStorage> storage;
    HuxPtr<InputSource> pointer, pad, mouse, keyboard;
    HuxPtr<InputDevice> keyboardDevice;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DScene scene;
    // Plain pointers to what the scene created; the fixture never deletes them.
    cIP2_2DP* host = nullptr;
    cIP2_2DP* menu = nullptr;
    cIP2_2DEvent* closeEvent = nullptr;
};
} // namespace

TEST_F(ControlBindingEditorTest, EachModeWritesItsRuleAndClearsTheClashesItMakes)
{
    struct Case
    {
        const char* what;
        uint32_t device, row;
        // In the two copies the mode goes with the row's shape: a 0..1 Map is a button map, an Xor
        // of two Maps a half axis, a -1..1 Map a full axis and a bare Get plain.
        int32_t mode;
        const char* control;
        float value;
        // Paths and the text expected at each once the prompt has closed. The lists also name
        // bindings that must stay as they were.
        std::vector<std::pair<const char*, const char*>> after;
    };
    // A clash compares the half of the stick as well as the control. LeftX at -0.9 gives Select
    // the range -1..0 to 1..0, so full left yields 1 and rest yields 0; SkurlLeft used that half
    // and is cleared, while SkurlRight keeps the other. For a half-axis action, a stick goes into
    // MapperB and a button into MapperA, leaving the other mapper alone. A cleared pad binding
    // reads "DUPLICATE", a cleared key is empty. Ranges the editor writes have six decimals, so
    // the plain "-1" of CameraAxisX shows that its range was not rewritten.
    const Case cases[] = {
        {"a button for a button", 1, 1, ControlBindingEditor::kMode_ButtonMap, "Y", 1.0f,
         {{"Select.Mapper.Action", "Y"}, {"Cancel.Mapper.Action", "B"}}},
        {"a taken button clears both others", 1, 1, ControlBindingEditor::kMode_ButtonMap, "B", 1.0f,
         {{"Select.Mapper.Action", "B"}, {"Cancel.Mapper.Action", "DUPLICATE"},
          {"SkurlJumpSecondary.Mapper.Action", "DUPLICATE"}}},
        {"its own control, and a shareable partner keeps it", 1, 2, ControlBindingEditor::kMode_ButtonMap, "B", 1.0f,
         {{"Cancel.Mapper.Action", "B"}, {"SkurlJumpSecondary.Mapper.Action", "B"}}},
        {"a stick pushed left for a button map", 1, 1, ControlBindingEditor::kMode_ButtonMap, "LeftX", -0.9f,
         {{"Select.Imin", "-1.000000"}, {"Select.Imax", "0.000000"}, {"Select.Omin", "1.000000"},
          {"Select.Omax", "0.000000"}, {"Select.Mapper.Action", "LeftX"},
          {"SkurlLeft.MapperB.Mapper.Action", "DUPLICATE"}, {"SkurlRight.MapperB.Mapper.Action", "LeftX"}}},
        {"a stick pushed right for a half axis", 1, 4, ControlBindingEditor::kMode_HalfAxis, "LeftX", 0.8f,
         {{"SkurlLeft.MapperB.Imin", "0.000000"}, {"SkurlLeft.MapperB.Imax", "1.000000"},
          {"SkurlLeft.MapperB.Omin", "0.000000"}, {"SkurlLeft.MapperB.Omax", "1.000000"},
          {"SkurlLeft.MapperB.Mapper.Action", "LeftX"}, {"SkurlRight.MapperB.Mapper.Action", "DUPLICATE"},
          {"SkurlLeft.MapperA.Mapper.Action", "DpadLeft"}}},
        {"a button for a half-axis action", 1, 4, ControlBindingEditor::kMode_HalfAxis, "Y", 1.0f,
         {{"SkurlLeft.MapperA.Mapper.Action", "Y"}, {"SkurlLeft.MapperB.Mapper.Action", "LeftX"}}},
        {"an axis for a full axis, its range kept", 1, 6, ControlBindingEditor::kMode_FullAxis, "RightY", 0.7f,
         {{"CameraAxisX.Mapper.Action", "RightY"}, {"CameraAxisX.Imin", "-1"}}},
        {"a plain pad binding", 1, 7, ControlBindingEditor::kMode_Plain, "A", 1.0f,
         {{"DropCrate.Action", "A"}, {"Select.Mapper.Action", "DUPLICATE"}}},
        {"a key taken from another action", 0, 1, ControlBindingEditor::kMode_Plain, "A", 1.0f,
         {{"Fire.Action", "A"}, {"Jump.Action", ""}, {"Cancel.Action", "Q"}}},
        {"a key shared inside a group", 0, 3, ControlBindingEditor::kMode_Plain, "Q", 1.0f,
         {{"Cancel.Action", "Q"}, {"SkurlJumpSecondary.Action", "Q"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int32_t locks = Locks();
        Open(c.device == 1 ? kPadCopy : kKeyCopy, c.device, c.row);
        ASSERT_EQ(Mode(), c.mode);
        EXPECT_EQ(Locks(), locks + 1) << "the prompt holds every user's input";
        EXPECT_FALSE(closeEvent->m_active);
        Press(c.device == 1 ? pad.Get() : keyboard.Get(), c.control, c.value);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(Mode(), ControlBindingEditor::kMode_Idle);
        EXPECT_EQ(Locks(), locks);
        for (const auto& [path, text] : c.after)
            EXPECT_EQ(Text(path), text) << path;
        // Leaves the scene before the next case opens it, so every case starts from a fresh entry.
        EXPECT_EQ(ControlBindingScene(host, 3), 1u);
    }
}

TEST_F(ControlBindingEditorTest, RefusedControlsAndStartKeepThePromptListening)
{
    // The stick is pushed to its full 1.0, so a refusal cannot come from too small a movement.
    // Select takes other buttons, as the test above shows, so in the Start case it is the control
    // that is refused and not the row.
    const struct
    {
        const char* what;
        uint32_t row;
        const char* control;
        const char* path;
        const char* unchanged;
    } cases[] = {
        {"an axis for a plain binding", 7, "LeftX", "DropCrate.Action", "X"},
        {"a button for a full axis", 6, "A", "CameraAxisX.Mapper.Action", "RightX"},
        {"Start, which is never bound", 1, "Start", "Select.Mapper.Action", "A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Open(kPadCopy, 1, c.row);
        const int32_t mode = Mode();
        Press(pad, c.control, 1.0f);
        EXPECT_FALSE(closeEvent->m_active);
        EXPECT_TRUE(ControlBindingEditor::Get().GetCapture().IsCapturing());
        EXPECT_TRUE(ControlBindingEditor::Get().IsInputSuspended());
        EXPECT_EQ(Mode(), mode);
        EXPECT_EQ(Text(c.path), c.unchanged);
        // The prompt is still listening here, so this exit is what gives the input back before the
        // next case counts on a fresh start.
        EXPECT_EQ(ControlBindingScene(host, 3), 1u);
    }
}

TEST_F(ControlBindingEditorTest, EscapeAndAPadThatGoesAwayCloseWithNothingChanged)
{
    Open(kKeyCopy, 0, 1);
    Press(keyboard, "Escape", 1.0f);
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Text("Fire.Action"), "Space");
    EXPECT_EQ(ControlBindingScene(host, 3), 1u);

    Open(kPadCopy, 1, 1);
    ASSERT_TRUE(ControlBindingEditor::Get().IsInputSuspended());
    uint32_t a = 0;
    ASSERT_EQ(pad->FindControlIndex("A", &a), S_OK);
    Update();
    pad->SetValue(a, 1.0f);
    Update();
    // The pad goes while A is still down. A press is taken only after the control is let go, so
    // nothing has been written yet.
    pad->SetDeviceState(InputSource::kDeviceState_Unknown);
    Update();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Mode(), ControlBindingEditor::kMode_Idle);
    // Back with the press let go: the closed prompt writes nothing.
    pad->SetDeviceState(InputSource::kDeviceState_Connected);
    pad->SetValue(a, 0.0f);
    Update();
    Update();
    EXPECT_EQ(Text("Select.Mapper.Action"), "A");
}

TEST_F(ControlBindingEditorTest, AnActionIndexTheCopyDoesNotHaveClosesAtOnce)
{
    // Rows count from 1 and the pad copy has seven: 0 lies just below, 8 just past the end and 400
    // far beyond. No update is sent, so the entry itself has to close the prompt and leave the
    // lock count as it was.
    for (uint32_t row : {0u, 8u, 400u})
    {
        SCOPED_TRACE(row);
        const int32_t locks = Locks();
        Open(kPadCopy, 1, row);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(Locks(), locks);
        EXPECT_EQ(Mode(), ControlBindingEditor::kMode_Idle);
        EXPECT_EQ(ControlBindingScene(host, 3), 1u);
    }
    // Without a working copy at all.
    cache->BindingsCopy.Reset();
    // Open cannot be used for this case because it always puts a copy in the cache, so its
    // remaining steps are done by hand, including clearing the event the last row left active.
    closeEvent->m_active = false;
    scene.SetContextID(13032u << 16 | 1u);
    EXPECT_EQ(ControlBindingScene(host, 1), 1u);
    EXPECT_TRUE(Closed());
}

TEST_F(ControlBindingEditorTest, APromptWithNothingToListenToOrWriteIntoClosesAndGivesTheInputBack)
{
    // Row 1 exists here, but its only source is the keyboard, so a prompt for the pad finds no
    // binding it could write into.
    const std::string keyboardOnly = "Binder = { DropCrate = Get { Source = \"Keyboard\"; Action = \"X\"; } }";
    const struct
    {
        const char* what;
        // A reference, so both strings have to outlive the table: one is at namespace scope, the
        // other is declared just above.
        const std::string& copy;
        uint32_t device;
        bool keyboardGoes; // the keyboard leaves the source table once the prompt listens
    } cases[] = {
        {"the keyboard goes away mid-prompt", kKeyCopy, 0, true},
        {"a pad prompt for an action bound only on the keyboard", keyboardOnly, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int32_t locks = Locks();
        Open(c.copy, c.device, 1);
        if (c.keyboardGoes)
        {
            ASSERT_TRUE(ControlBindingEditor::Get().GetCapture().IsCapturing());
            // Only the source table lets go of the keyboard; the fixture's own pointer keeps it
            // alive so that it can be added again below.
            RemoveInputSource(keyboard.Get());
        }
        // Sent in both cases, so the test accepts a close made on entry as well as one made by the
        // first update.
        Update();
        EXPECT_TRUE(Closed());
        EXPECT_FALSE(ControlBindingEditor::Get().GetCapture().IsCapturing()) << "nothing listens any more";
        EXPECT_EQ(Mode(), ControlBindingEditor::kMode_Idle);
        EXPECT_EQ(Locks(), locks);
        if (c.keyboardGoes)
            AddInputSource(keyboard.Get());
        EXPECT_EQ(ControlBindingScene(host, 3), 1u);
    }
    // No item at all: nothing to show or to hold.
    const int32_t locks = Locks();
    EXPECT_EQ(ControlBindingScene(nullptr, 1), 1u);
    EXPECT_EQ(ControlBindingScene(nullptr, 2), 1u);
    EXPECT_EQ(Locks(), locks);
    EXPECT_FALSE(ControlBindingEditor::Get().IsInputSuspended());
}

TEST_F(ControlBindingEditorTest, EnteringTwiceOrAUiStartMidPromptHoldsTheInputOnceAndThenFreesIt)
{
    const int32_t locks = Locks();
    Open(kPadCopy, 1, 1);
    // No exit comes between the two entries. If the second simply added its own hold, the count
    // would be locks + 2 and one exit could not bring it back.
    Open(kPadCopy, 1, 1);
    EXPECT_EQ(Locks(), locks + 1) << "a second entry takes the first one's hold over";
    ASSERT_TRUE(ControlBindingEditor::Get().IsInputSuspended());
    RecordingCallbacks callbacks;
    // Registering the callbacks is the only thing done between the held prompt and the checks
    // below; no exit or leave message is sent, so the registration alone must end the prompt.
    ASSERT_TRUE(RegisterScreenCallbacks(&callbacks));
    EXPECT_EQ(Locks(), locks);
    EXPECT_FALSE(ControlBindingEditor::Get().IsInputSuspended());
    EXPECT_EQ(Mode(), ControlBindingEditor::kMode_Idle);
    EXPECT_FALSE(ControlBindingEditor::Get().GetCapture().IsCapturing());
    // A press after the new start writes nothing.
    Press(pad, "Y", 1.0f);
    EXPECT_EQ(Text("Select.Mapper.Action"), "A");
}

// The close is started once a visit: the updates after it leave the running close alone, so
// it reaches the scene's way out; a new visit starts it again.
TEST_F(ControlBindingEditorTest, TheUpdatesAfterACloseLeaveTheRunningCloseAlone)
{
    // The second visit shows that the mark of a close already started does not outlive the exit;
    // if it did, Escape would not start the event again.
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        Open(kKeyCopy, 0, 1);
        Press(keyboard, "Escape", 1.0f);
        ASSERT_TRUE(Closed());
        // Both times are set to 5 as a marker. An update that started the close again would
        // disturb the offset, so finding 5 after two more updates shows the running event was left
        // alone.
        closeEvent->m_time_offset = closeEvent->m_last_time = 5.0f;
        Update();
        Update();
        EXPECT_TRUE(closeEvent->m_active);
        EXPECT_EQ(closeEvent->m_time_offset, 5.0f);
        EXPECT_EQ(ControlBindingScene(host, 3), 1u);
    }
}

// The flow may take the prompt away while it listens (an invitation or a lost session leads
// elsewhere); it sends its leave message (9), not the exit, and the prompt lets go of every
// user's input and of the working copy.
TEST_F(ControlBindingEditorTest, TheFlowsLeaveMidPromptGivesTheInputBack)
{
    const int32_t locks = Locks();
    Open(kPadCopy, 1, 1);
    ASSERT_TRUE(ControlBindingEditor::Get().IsInputSuspended());
    ASSERT_EQ(Locks(), locks + 1);
    EXPECT_EQ(ControlBindingScene(host, 9), 1u);
    EXPECT_FALSE(ControlBindingEditor::Get().IsInputSuspended());
    EXPECT_EQ(Locks(), locks);
    EXPECT_EQ(Mode(), ControlBindingEditor::kMode_Idle);
    EXPECT_FALSE(ControlBindingEditor::Get().GetCapture().IsCapturing());
    // Press also sends four updates, so this checks that message 2 after a leave still answers 1
    // and does not start listening again; otherwise Select would now read Y.
    Press(pad, "Y", 1.0f);
    EXPECT_EQ(Text("Select.Mapper.Action"), "A") << "nothing is written after the leave";
}
