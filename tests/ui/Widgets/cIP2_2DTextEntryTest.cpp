// The text entry: the accept by click flag, click mode and phase, the keyboard it opens once,
// the text it takes (cut to the limit, the caret after it, pushed to the bound field), the
// scroll past its right edge, the focus lost while typing, the screens' limit and the file's,
// a clone while typing, the end of editing with its dialog action, a reset or a deletion
// with the keyboard open, and a press elsewhere whose end of editing deletes what it pressed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/WidgetCallbackKit.h"
#include "ui/Widgets/cIP2_2DDialog.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
using ButtonTestKit::FakeKeyboard;
using ButtonTestKit::World;

constexpr uint16_t kEntry = cIP2_2DTextEntry::kType;
// Low half of the field's ID. RegisterFields and Bind both build (12002 << 16) | 7 = 786563079,
// and the two must agree or the bound entry never reaches NameField.
constexpr uint32_t kNameField = 7;

std::string s_fieldText;
// Doubles as a switch: while it is null, neither DeleteTheActor nor NameField deletes anything, so
// a test sets it just before the step it checks and clears it right after.
cIP2_2DScene* s_scene = nullptr;
uint32_t s_doomed = 0;

// A dialog callback that deletes the item acting on the dialog.
uint32_t DeleteTheActor(cIP2_2DP*, cIP2_2DP* item, uint32_t message)
{
    // What is deleted is the item s_doomed names, not the item argument, so a test can doom
    // another entry than the one that acted. Messages other than 2 leave the scene alone.
    if (message == 2 && item != nullptr && s_scene != nullptr)
        s_scene->DeleteItem(s_doomed);
    return 0;
}
int s_fieldCalls = 0;
// The item the name field's callback deletes when it is given a text (0: none), or on any
// call of it (a pull too) with s_deleteOnPull.
uint32_t s_deleteOnSet = 0;
bool s_deleteOnPull = false;

uint32_t NameField(cNDS_CallbackData* record)
{
    // Counts pulls as well as sets, and also the call that deletes, so a count of 0 means the
    // field was not called at all.
    ++s_fieldCalls;
    if (s_deleteOnSet != 0 && s_scene != nullptr &&
        (s_deleteOnPull || record->m_bSet))
    {
        // The ID is copied and the static cleared before the deletion, so a field call made while
        // the item is being deleted cannot start a second one. Tests also read the cleared value
        // as proof that the callback ran.
        const uint32_t doomed = s_deleteOnSet;
        s_deleteOnSet = 0;
        s_scene->DeleteItem(doomed);
        // Leaves before the lines below, because m_pItem may point at the item that was just
        // deleted.
        return 0;
    }
    // On a set the field takes the item's text; on a pull s_fieldText stays as it was.
    if (record->m_pItem != nullptr && record->m_bSet)
        s_fieldText = record->m_pItem->GetDataText();
    return 0;
}

bool RegisterFields(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback((12002u << 16) | kNameField, reinterpret_cast<cIP2_CallbackFunc>(&NameField));
}

// Gives each test a fresh world, a fake keyboard and a scene holding one root entry with a font.
// Members are destroyed in reverse order, so the scene goes before the keyboard and the world that
// its items use.
class TextEntry : public testing::Test
{
protected:
    void SetUp() override
    {
        // The statics outlive a test, so whatever an earlier one left in them is wiped before the
        // new entry exists.
        s_fieldText.clear();
        s_fieldCalls = 0;
        s_deleteOnSet = 0;
        s_deleteOnPull = false;
        // Time stands at 100 and moves only when a test adds to s_now, so the blinking does not
        // depend on how fast the tests run.
        cIP2_InputSystem::SetClock(&Clock);
        s_now = 100.0f;
        ASSERT_TRUE(w.ui.GetNDS().Initialise({&RegisterFields}));
        w.ui.GetNDS().AddField(kNameField)->m_bString = true;
        scene.Initialise(0);
        entry = Make(2, 0);
        ASSERT_NE(entry, nullptr);
        entry->SetFont(w.fonts.manager.GetFont(w.font));
    }
    void TearDown() override
    {
        // The scene is emptied while the world and the keyboard still exist. The typing flag is
        // read after that, as it is a static that would carry over into the next test.
        scene.Clear();
        cIP2_InputSystem::SetClock(nullptr);
        EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping) << "a test left an entry typing";
    }
    cIP2_2DTextEntry* Make(uint32_t index, uint32_t parent)
    {
        // Null when the scene made nothing or an item of another type. Parent 0 puts the entry at
        // the root; otherwise the parent's full ID is expected.
        return dynamic_cast<cIP2_2DTextEntry*>(scene.CreateItem(kEntry, index, parent));
    }
    // A failed ASSERT here returns from this helper only. It marks the test as failed, but the
    // calling test goes on with its next line.
    void Read(cIP2_2DTextEntry& item, const char* json)
    {
        rapidjson::Document document;
        document.Parse(json);
        ASSERT_FALSE(document.HasParseError());
        ASSERT_TRUE(item.SerialiseIn(document));
    }
    void Bind()
    {
        entry->GetBinding().m_FieldID = (12002u << 16) | kNameField;
        // The field pointer is cleared along with the new ID, so that no pointer belonging to an
        // earlier ID stays paired with it.
        entry->GetBinding().m_pField = nullptr;
    }
    static float Clock() { return s_now; }

    static float s_now;
    World w;
    FakeKeyboard keyboard;
    cIP2_2DScene scene;
    cIP2_2DTextEntry* entry = nullptr;
};
float TextEntry::s_now = 0.0f;

// Records what is drawn and played for as long as it lives. The destructor sets the recorder to
// null and does not restore a former one, so two of these must not overlap; loops make a new one
// per case to start from an empty list.
struct Sounds
{
    Sounds() { cIP2_2DP::SetRecorder(&drawn); }
    ~Sounds() { cIP2_2DP::SetRecorder(nullptr); }
    size_t Count() const
    {
        // The recorder's list can hold other kinds of entry too, so sounds are picked out by kind
        // rather than taken from the list's size.
        size_t n = 0;
        for (const cIP2_Drawn& d : drawn)
            n += d.kind == cIP2_Drawn::kSound ? 1 : 0;
        return n;
    }
    std::vector<cIP2_Drawn> drawn;
};
} // namespace

// The table also fixes the order of the tests inside OnClick: a press alone plays one sound, but a
// press with the click flag plays none, so the flag is looked at before the phase. Mode 1 is the
// one case that answers false.
TEST_F(TextEntry, TheAcceptAnswersByItsClickFlagItsClickModeAndItsPhase)
{
    entry->SetClickSound("Tick");
    struct Case
    {
        const char* name;
        uint32_t flags;
        int32_t clickMode;
        bool answer;
        size_t sounds;
        bool opens;
    };
    const Case cases[] = {
        {"click flag", cIP2_2DP::kClick_Flagged, 0, true, 0, false},
        {"click flag on a press", cIP2_2DP::kClick_Flagged | cIP2_2DP::kClick_Press, 0, true, 0, false},
        {"click mode 1", 0, 1, false, 0, false},
        {"press", cIP2_2DP::kClick_Press, 0, true, 1, false},
        {"release", 0, 0, true, 0, true},
        {"replayed release", 0, 2, true, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sounds sounds;
        w.ui.m_ClickMode = c.clickMode;
        EXPECT_EQ(entry->OnClick(c.flags), c.answer);
        EXPECT_EQ(sounds.Count(), c.sounds);
        EXPECT_EQ(keyboard.opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(entry->IsEditing(), c.opens);
        EXPECT_EQ(cIP2_2DTextEntry::s_bTyping, c.opens);
        // Ends what the row may have started, or the next row would find an entry already editing.
        // The list of opened keyboards only grows, so it is emptied as well.
        entry->KillFocus();
        keyboard.opened.clear();
    }
    w.ui.m_ClickMode = 0;
}

TEST_F(TextEntry, ASecondOpenKeepsTheFirstRequestWhichStartsWithTheTextAndTheLimit)
{
    entry->SetText("Boggy", 0);
    entry->OpenKeyboard();
    // The entry still holds the request from the first call, so this one has to do nothing; a
    // second request would make the list two long.
    entry->OpenKeyboard();
    ASSERT_EQ(keyboard.opened.size(), 1u);
    EXPECT_EQ(keyboard.opened[0].initial, "Boggy");
    EXPECT_EQ(keyboard.opened[0].title, "");
    // Neither a screen nor a file has given a limit here, so the request carries the entry's
    // default of 50.
    EXPECT_EQ(keyboard.opened[0].length, 50);
    EXPECT_TRUE(entry->HasKeyboardRequest());
    entry->KillFocus();
}

TEST_F(TextEntry, TwentyCharactersAtALimitOfFifteenAreCutAndReachTheBoundField)
{
    Bind();
    cIP2_2DTextEntry::s_uCharacterLimit = 15;
    entry->OnClick(0);
    // This update copies the screen's limit into the entry. It comes before any text is typed, so
    // that the cut below is made at 15: of the twenty letters a to t, the first fifteen, a to o,
    // remain.
    World::Place(*entry);
    EXPECT_EQ(entry->GetCharacterLimit(), 15u);
    keyboard.typed = "abcdefghijklmnopqrst";
    World::Place(*entry);
    EXPECT_STREQ(entry->GetDataText(), "abcdefghijklmno");
    EXPECT_EQ(entry->GetCaretIndex(), 15u);
    EXPECT_TRUE(entry->IsDataSent());
    EXPECT_EQ(s_fieldText, "abcdefghijklmno");
    EXPECT_TRUE(entry->IsCaretVisible()) << "new text shows the caret";
    EXPECT_TRUE(entry->IsEditing()) << "still typing until the keyboard closes";

    // Setting the flag changes nothing by itself. The entry asks the keyboard during its update,
    // so the editing ends in the Place that follows.
    keyboard.closed = true;
    World::Place(*entry);
    EXPECT_FALSE(entry->IsEditing());
    EXPECT_FALSE(entry->HasKeyboardRequest());
    EXPECT_TRUE(keyboard.live.empty());
}

TEST_F(TextEntry, AnUnsetScreenLimitKeepsTheEntrysOwnAndASetOneReplacesTheFilesThirty)
{
    Read(*entry, R"({"text_entry": {"m_uCharacterLimit": 30}})");
    entry->SetFont(w.fonts.manager.GetFont(w.font));
    entry->OnClick(0);
    keyboard.typed = "Hello";
    World::Place(*entry);
    EXPECT_STREQ(entry->GetDataText(), "Hello") << "no screen gave a limit: nothing is lost";
    EXPECT_EQ(entry->GetCharacterLimit(), 30u);

    // The limit changes in the middle of an editing session and still counts from the next update
    // on: the same "Hello" that fitted into 30 is now cut to its first three characters.
    cIP2_2DTextEntry::s_uCharacterLimit = 3;
    World::Place(*entry);
    EXPECT_EQ(entry->GetCharacterLimit(), 3u) << "replaced at the first update";
    keyboard.typed = "Hello";
    World::Place(*entry);
    EXPECT_STREQ(entry->GetDataText(), "Hel");

    cIP2_2DTextEntry* bare = Make(3, 0);
    Read(*bare, R"({"text_entry": {}})");
    // Zero means that no screen has set a limit, so the update leaves the entry's own value in
    // place.
    cIP2_2DTextEntry::s_uCharacterLimit = 0;
    World::Place(*bare);
    EXPECT_EQ(bare->GetCharacterLimit(), 50u) << "a file without a limit keeps the default";
    entry->KillFocus();
}

TEST_F(TextEntry, TypingPastTheRightEdgeScrollsByTheWidthOfTenCharacters)
{
    FM_Font* font = entry->GetFont();
    ASSERT_NE(font, nullptr);
    // With the entry centred on 0, a width of 60 puts its edges at -30 and 30, the two numbers
    // used in the walk below.
    entry->SetWidth(60.0f);
    World::Place(*entry);
    entry->OnClick(0);
    const std::string typed = "WWWWWWWWWWWWWWWWWWWWWWWW";
    keyboard.typed = typed;
    World::Place(*entry);
    ASSERT_EQ(entry->GetCaretIndex(), typed.size());

    // Walk the caret as the entry does: each time it passes the edge, ten characters' width.
    float scroll = 0.0f;
    // If a W were 20 wide, the caret would pass 30 at the 4th character and scroll to -200, pass
    // it again at the 14th for -400, and once more at the 24th. Only one character is left to
    // measure there, so the walk would end at -420.
    for (size_t caret = 1; caret <= typed.size(); ++caret)
    {
        const float x = -30.0f + static_cast<float>(font->GetTextWidth(typed.substr(0, caret).c_str(), true));
        if (x + scroll > 30.0f)
            scroll -= static_cast<float>(font->GetTextWidth(typed.substr(caret - 1, 10).c_str(), true));
    }
    const float tenW = static_cast<float>(font->GetTextWidth("WWWWWWWWWW", true));
    // At most, not equal: substr stops at the end of the text, so the last step may be narrower
    // than ten characters and come on top of the full ones.
    EXPECT_LE(scroll, -2.0f * tenW) << "at least two full steps of ten";
    // An exact comparison of floats works because the walk adds the same whole text widths in the
    // same order as the entry.
    EXPECT_EQ(entry->GetScrollOffset(), scroll);
    entry->KillFocus();
}

TEST_F(TextEntry, LosingTheFocusWhileTypingClosesTheKeyboardAndCommitsTheText)
{
    Bind();
    entry->SetFocus(0);
    entry->OnClick(0);
    ASSERT_TRUE(entry->HasKeyboardRequest());
    // SetText by itself does not call the field, so the "Skurl" found there afterwards was sent by
    // KillFocus.
    entry->SetText("Skurl", 0);
    entry->KillFocus();
    EXPECT_FALSE(entry->IsEditing());
    EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping);
    EXPECT_FALSE(entry->HasKeyboardRequest());
    // Two separate things are checked: the keyboard was told to go down exactly once, and its
    // request was released.
    ASSERT_EQ(keyboard.killed.size(), 1u);
    EXPECT_TRUE(keyboard.live.empty());
    EXPECT_EQ(s_fieldText, "Skurl");
    EXPECT_EQ(entry->GetVisualState(), cIP2_2DTextEntry::kVisual_NotFocused);
}

TEST_F(TextEntry, ACloneOfAnEntryBeingEditedHasNoKeyboardOfItsOwn)
{
    entry->OnClick(0);
    entry->SetText("Worm", 0);
    // The clone is not put into the scene, so the test owns it and has to destroy it itself.
    std::unique_ptr<cIP2_2DP> copy(entry->Clone());
    auto* clone = dynamic_cast<cIP2_2DTextEntry*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->HasKeyboardRequest());
    EXPECT_STREQ(clone->GetDataText(), "Worm");
    EXPECT_TRUE(entry->HasKeyboardRequest());
    // The clone copied the editing state but not the request. Ending its editing and destroying it
    // must therefore kill no keyboard, since the only one open belongs to the original.
    clone->StopEditing();
    copy.reset();
    EXPECT_EQ(keyboard.killed.size(), 0u) << "the clone's end leaves the original's keyboard";
    entry->KillFocus();
}

TEST_F(TextEntry, EndingTheEditingCommitsRunsTheDialogsActionAndPlaysTheClick)
{
    auto* dialog = dynamic_cast<cIP2_2DDialog*>(scene.CreateItem(cIP2_2DDialog::kType, 5, 0));
    ASSERT_NE(dialog, nullptr);
    // Being the dialog's child is the only link made here between the two; the entry has to find
    // the dialog whose action it runs through its parent.
    cIP2_2DTextEntry* inner = Make(6, dialog->GetFullID());
    ASSERT_NE(inner, nullptr);
    inner->SetDialogAction(1);
    inner->SetClickSound("Tick");
    ASSERT_TRUE(dialog->IsShown());
    Sounds sounds;
    // Called without a BeginEditing first, to show that ending is ignored unless the entry is
    // being edited. Otherwise it would close the dialog and play the click.
    inner->EndEditing();
    EXPECT_TRUE(dialog->IsShown()) << "not editing: nothing";
    EXPECT_EQ(sounds.Count(), 0u);

    inner->BeginEditing();
    inner->EndEditing();
    EXPECT_FALSE(inner->IsEditing());
    EXPECT_TRUE(inner->IsDataSent());
    EXPECT_FALSE(dialog->IsActive()) << "action 1 closes a dialog without a callback";
    EXPECT_EQ(sounds.Count(), 1u);
}

TEST_F(TextEntry, AResetOrADeletionWithTheKeyboardOpenClosesItWithoutCommitting)
{
    Bind();
    // Taken while the entry exists, because the pointer is no longer valid once DeleteItem has
    // run.
    const uint32_t id = entry->GetFullID();
    entry->OnClick(0);
    entry->SetText("Lost", 0);
    ASSERT_EQ(keyboard.live.size(), 1u);
    // Unlike KillFocus, which commits the text, a reset takes the keyboard down and throws the
    // text away.
    entry->Reset();
    EXPECT_TRUE(keyboard.live.empty()) << "released";
    EXPECT_EQ(keyboard.killed.size(), 1u) << "the keyboard goes down";
    EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping);
    EXPECT_EQ(s_fieldCalls, 0) << "nothing committed";
    EXPECT_EQ(entry->GetWidth(), 200.0f);
    EXPECT_EQ(entry->GetHeight(), 30.0f);

    // The entry must be able to open a new keyboard after its reset, which also sets up the same
    // check for a deletion. From DeleteItem on, only the ID and the keyboard are looked at.
    entry->OnClick(0);
    ASSERT_EQ(keyboard.live.size(), 1u);
    scene.DeleteItem(id);
    EXPECT_TRUE(keyboard.live.empty());
    EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping);
}

TEST_F(TextEntry, TheCaretBlinksEveryThreeQuartersOfASecondOneLayerUp)
{
    World::Place(*entry);
    entry->BeginEditing();
    World::Place(*entry);
    EXPECT_TRUE(entry->IsCaretVisible());
    // The clock goes 100, 100.5, 100.75, 101.5. The caret is still shown after half a second,
    // turns off at exactly 0.75 and comes back 0.75 later. These values are exact in a float, so
    // no rounding can shift the change by a frame.
    s_now += 0.5f;
    World::Place(*entry);
    EXPECT_TRUE(entry->IsCaretVisible());
    s_now += 0.25f;
    World::Place(*entry);
    EXPECT_FALSE(entry->IsCaretVisible());
    s_now += 0.75f;
    World::Place(*entry);
    ASSERT_TRUE(entry->IsCaretVisible());

    w.ClearDrawn();
    entry->Render();
    // The caret is alone on the layer above the entry's own, which lets the test pick it out from
    // whatever else Render draws.
    const auto caretLayer = w.fonts.primitives.Drawn(entry->GetDrawLayer() + 1);
    ASSERT_EQ(caretLayer.size(), 1u);
    EXPECT_EQ(caretLayer[0]->width, 2.0f);
    EXPECT_EQ(caretLayer[0]->height, static_cast<float>(entry->GetFont()->GetPixelSize()));
    // The entry is 200 wide and centred on 0, so its left edge is at -100; the caret, two wide,
    // starts one unit before that.
    EXPECT_EQ(caretLayer[0]->x, -101.0f) << "the left edge, less one";
    entry->StopEditing();
}

TEST_F(TextEntry, ADialogCallbackThatDeletesTheEntryEndsItsEditingSafely)
{
    auto* dialog = dynamic_cast<cIP2_2DDialog*>(scene.CreateItem(cIP2_2DDialog::kType, 5, 0));
    ASSERT_NE(dialog, nullptr);
    dialog->SetCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kDialog, 3, &DeleteTheActor));
    cIP2_2DTextEntry* inner = Make(6, dialog->GetFullID());
    inner->SetDialogAction(1);
    inner->SetClickSound("Tick");
    s_scene = &scene;
    // The doomed item is the very entry whose EndEditing runs the callback, so it is destroyed
    // while its own method is still on the stack. After that, inner must not be used and the
    // checks go by ID.
    s_doomed = inner->GetFullID();
    Sounds sounds;
    inner->BeginEditing();
    inner->EndEditing(); // the entry is gone when the callback returns (ASan)
    s_scene = nullptr;
    EXPECT_EQ(scene.GetItemByXID(s_doomed), nullptr);
    EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping) << "its deletion ended the typing";
    // The click comes after the dialog's action, so its absence shows that EndEditing stopped as
    // soon as the callback had deleted the entry.
    EXPECT_EQ(sounds.Count(), 0u) << "no click from an entry that is gone";
}

TEST_F(TextEntry, APressOnAnEntryThatTheEndOfAnotherEntrysEditingDeletesLeavesNoneEdited)
{
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    scene.SetFlowScene(&shown);
    flow.SetCurrentScene(&shown);
    auto* dialog = dynamic_cast<cIP2_2DDialog*>(scene.CreateItem(cIP2_2DDialog::kType, 5, 0));
    ASSERT_NE(dialog, nullptr);
    dialog->SetCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kDialog, 3, &DeleteTheActor));
    cIP2_2DTextEntry* inner = Make(6, dialog->GetFullID());
    inner->SetDialogAction(1);
    // Prepares the entry to be found under the pointer; the PickItem check below confirms it
    // before the real press is made.
    entry->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Active |
                           cIP2_2DP::kFlag_ParentActive,
                       true);
    XMatrix4f at;
    // Around (400, 300) the default size of 200 by 30 covers 300 to 500 across and 285 to 315 in
    // height. The point (410, 290) is inside, and the later press at (900, 900) is far outside.
    XMatrix4::MakeTranslation(at, 400.0f, 300.0f, 0.0f);
    entry->SetWorldMatrix(at);
    ASSERT_EQ(scene.PickItem(410.0f, 290.0f, 0.0f, 0.0f, 1.0f), entry);
    s_scene = &scene;
    // Here the doomed item is the entry being pressed, not the one being edited. The scene has
    // already picked it when the other entry's end of editing deletes it.
    s_doomed = entry->GetFullID();
    inner->BeginEditing();
    // Tells the scene which entry is being edited, so that a press on something else ends that
    // editing.
    scene.SetEditedTextEntry(inner);

    // The inner entry's end of editing runs the dialog's callback, which deletes the entry pressed.
    scene.HandlePointer(cIP2_2DScene::kPointer_Press, 410.0f, 290.0f, 0.0f, 0.0f, 1.0f);
    s_scene = nullptr;
    EXPECT_EQ(scene.GetItemByXID(s_doomed), nullptr);
    EXPECT_FALSE(inner->IsEditing());
    EXPECT_EQ(scene.GetPressedItem(), nullptr);
    EXPECT_EQ(scene.GetEditedTextEntry(), nullptr) << "the entry pressed is gone";
    // A press elsewhere ends no editing of an entry that is gone (ASan).
    scene.HandlePointer(cIP2_2DScene::kPointer_Release, 410.0f, 290.0f, 0.0f, 0.0f, 1.0f);
    scene.HandlePointer(cIP2_2DScene::kPointer_Press, 900.0f, 900.0f, 0.0f, 0.0f, 1.0f);
    // The global focus is shared by all scenes and outlives this test, so it is emptied before the
    // items go.
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
    // The flow scene is a local of this test while the scene belongs to the fixture and lives
    // longer, so the pointer must be dropped before the function returns.
    scene.SetFlowScene(nullptr);
}

TEST_F(TextEntry, TheLimitCountsCharactersAndCutsMultiByteTextOnAWholeCharacter)
{
    struct Case
    {
        const char* typed;
        uint32_t limit;
        const char* kept;
        uint32_t caret;
    };
    // In "a€b€c" the characters take 1, 3, 1, 3 and 1 bytes, so a limit of 4 keeps 8 of the 9
    // bytes and the caret stands at 4. In the broken rows a cut-off sequence counts as one
    // character, and continuation bytes at the start count as none: x is the first character there
    // and y is dropped.
    const Case cases[] = {
        {"éééé", 3, "ééé", 3},   // two bytes each
        {"a€b€c", 4, "a€b€", 4}, // three bytes each
        {"😀😀", 1, "😀", 1},       // four bytes each
        {"éé", 2, "éé", 2},      // at the limit
        // Broken text is cut, measured and drawn within its bytes.
        {"ab\xE2\x82", 10, "ab\xE2\x82", 3}, // a sequence cut short at the end
        {"\x82\x82xy", 1, "\x82\x82x", 1},   // leading continuation bytes
        {"\xF0\x9F", 1, "\xF0\x9F", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kept);
        cIP2_2DTextEntry::s_uCharacterLimit = c.limit;
        entry->SetText("", 0);
        entry->OnClick(0);
        // Brings the row's limit into the entry before its text arrives; without this update the
        // previous row's limit could still apply.
        World::Place(*entry);
        keyboard.typed = c.typed;
        World::Place(*entry);
        EXPECT_STREQ(entry->GetDataText(), c.kept);
        EXPECT_EQ(entry->GetCaretIndex(), c.caret) << "the caret counts characters, not bytes";
        // Nothing is compared here. The call has to get through the broken rows without reading
        // beyond the text's bytes.
        entry->Render();
        entry->StopEditing();
    }
    // The limit is a static shared by all entries, so it is put back to unset for whatever runs
    // next.
    cIP2_2DTextEntry::s_uCharacterLimit = 0;
}

TEST_F(TextEntry, TextThatArrivesWithTheKeyboardsCloseIsKeptAndCommittedOnce)
{
    Bind();
    entry->SetText("Old", 0);
    entry->OnClick(0);
    World::Place(*entry);
    // The last answer and the close land between two frames.
    keyboard.typed = "Skurl";
    keyboard.closed = true;
    // Zeroed after the update that followed the opening, so that only calls made by the closing
    // update are counted.
    s_fieldCalls = 0;
    // One update must take the text first and handle the close second. The other way round, "Old"
    // would be committed and "Skurl" lost. Sending once for the text and again for the close would
    // make the count 2.
    World::Place(*entry);
    EXPECT_STREQ(entry->GetDataText(), "Skurl");
    EXPECT_EQ(s_fieldText, "Skurl");
    EXPECT_EQ(s_fieldCalls, 1) << "one commit";
    EXPECT_EQ(entry->GetCaretIndex(), 5u);
    EXPECT_FALSE(entry->IsEditing());
    EXPECT_FALSE(entry->HasKeyboardRequest());
    EXPECT_TRUE(keyboard.live.empty());
}

TEST_F(TextEntry, AFieldCallbackThatDeletesTheEntryOnItsCommitLeavesNothingTouched)
{
    struct Case
    {
        const char* name;
        std::function<void(cIP2_2DTextEntry&)> commit;
    };
    // Every way the text reaches the field: the entry is gone when the field returns (ASan).
    const Case cases[] = {
        {"text typed", [this](cIP2_2DTextEntry& item) { keyboard.typed = "Skurl"; World::Place(item); }},
        {"keyboard closed", [this](cIP2_2DTextEntry& item) { keyboard.closed = true; World::Place(item); }},
        {"focus lost", [](cIP2_2DTextEntry& item) { EXPECT_TRUE(item.KillFocus()); }},
        {"editing ended", [](cIP2_2DTextEntry& item) { item.EndEditing(); }},
        {"keyboard shut", [](cIP2_2DTextEntry& item) { item.CloseKeyboard(); }},
    };
    // Each case deletes its entry, so the next one gets a new index; starting at 10 keeps clear of
    // the fixture's entry at 2.
    uint32_t index = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one fake keyboard. A close left over from the row before would end the
        // new entry's editing in the Place that follows its click.
        keyboard.closed = false;
        keyboard.typed.clear();
        cIP2_2DTextEntry* item = Make(index++, 0);
        ASSERT_NE(item, nullptr);
        item->SetFont(w.fonts.manager.GetFont(w.font));
        item->SetClickSound("Tick");
        item->GetBinding().m_FieldID = (12002u << 16) | kNameField;
        item->SetFocus(0);
        item->OnClick(0);
        World::Place(*item);
        ASSERT_TRUE(item->IsEditing());
        const uint32_t id = item->GetFullID();
        s_scene = &scene;
        // Armed only once the entry is open and editing, so that the deletion happens in the
        // commit under test and not in a field call made while setting up.
        s_deleteOnSet = id;
        Sounds sounds;
        c.commit(*item);
        s_scene = nullptr;
        EXPECT_EQ(s_deleteOnSet, 0u) << "the field was given the text";
        EXPECT_EQ(scene.GetItemByXID(id), nullptr);
        EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping);
        EXPECT_TRUE(keyboard.live.empty()) << "the keyboard went with the entry";
        EXPECT_EQ(sounds.Count(), 0u) << "no click from an entry that is gone";
    }
    keyboard.closed = false;
}

TEST_F(TextEntry, AFieldCallbackThatDeletesTheEntryOnTheFramesPullEndsItsUpdate)
{
    Bind();
    entry->SetFlagBits(cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive, true);
    entry->SetFocus(0);
    entry->BeginEditing();
    // Marks the data as out of date, which makes the next update pull the field.
    entry->SetFlag(cIP2_2DP::kDirty_Data);
    const uint32_t id = entry->GetFullID();
    s_scene = &scene;
    s_deleteOnSet = id;
    // NameField normally deletes on a set only; this lets the pull trigger it as well.
    s_deleteOnPull = true;
    World::Place(*entry); // gone inside the item base's part of the update (ASan)
    s_scene = nullptr;
    EXPECT_EQ(s_deleteOnSet, 0u) << "the field was pulled";
    EXPECT_EQ(scene.GetItemByXID(id), nullptr);
    EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping);
}

// The typing flag is one static for all entries. The clone believes it is editing but is not the
// entry that turned the flag on, so neither its StopEditing nor its destruction may turn it off;
// only the original's KillFocus does.
TEST_F(TextEntry, TheEndOfACloneOfTheEntryBeingTypedInLeavesTheTypingOn)
{
    entry->OnClick(0);
    ASSERT_TRUE(cIP2_2DTextEntry::s_bTyping);
    {
        std::unique_ptr<cIP2_2DP> copy(entry->Clone());
        auto* clone = dynamic_cast<cIP2_2DTextEntry*>(copy.get());
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(clone->IsEditing()) << "the copy keeps the state it was made in";
        clone->StopEditing();
    }
    EXPECT_TRUE(entry->IsEditing());
    EXPECT_TRUE(cIP2_2DTextEntry::s_bTyping) << "the directions must not move the focus off the entry typed in";
    entry->KillFocus();
    EXPECT_FALSE(cIP2_2DTextEntry::s_bTyping);
}
