// The text field: built from a record by its factory over a recording provider and a small
// keyboard of the test's own; its states and the notices it sends as focus, presses and keys
// drive it, the colours each state draws in, insertions refused at the width or by a callback,
// deleting on both sides in one tick, whole characters of two bytes, and where the caret sits.
#include <string>
#include <vector>

#include "ItemTestKit.h"
#include "Skurls/Gui/FrontEnd/FrontEndViews.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiTextEditItem.h"
#include "Skurls/Input/DebugKeyboard.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"

namespace
{
using namespace ItemTestKit;
using Gui::TextEditItemImpl;

// The values do double duty: each one indexes kKeyNames and is also the input number that SetUp
// stores in the device definition and Keys passes to SetValue. A new key goes before kKey_Count,
// with its name at the same place in the array.
enum Key : uint32_t
{
    kKey_A,
    kKey_B,
    kKey_Space,
    kKey_Delete,
    kKey_Backspace,
    kKey_Left,
    kKey_Right,
    kKey_Return,
    kKey_Escape,
    kKey_Three,
    kKey_Lshift,
    kKey_Four,
    kKey_Count,
};
// Sized by kKey_Count, so one name too many fails to compile, but one too few leaves a null at the
// end that SetUp would hand to AddNumber.
constexpr const char* kKeyNames[kKey_Count] = {"A",     "B",      "Space",  "Delete", "Backspace", "Left",
                                               "Right", "Return", "Escape", "Three",  "Lshift",    "Four"};

// Time stands still unless a test adds to it, so any number of steps may run without the caret
// blinking.
int64_t g_now = 0;
int64_t TestClock()
{
    return g_now;
}

// What the field's callback heard, and the kind it refuses.
std::vector<int32_t> g_heard;
// At 0 none of the kinds these tests expect, 20 to 30, is refused.
int32_t g_veto = 0;
// The kind is noted before the answer is given, so a refused notice still shows in the list. Focus
// and press events fall outside the range and are not noted. Returning true is the refusal.
bool Listen(Gui::BaseItemImpl*, Gui::BaseEventImpl* event)
{
    const int32_t kind = event->GetKind();
    if (kind >= Gui::kEvent_NavigateUp && kind <= Gui::kEvent_TextEditLast)
        g_heard.push_back(kind);
    return kind == g_veto;
}

struct GuiTextEditItemTest : Items
{
    void SetUp() override
    {
        // The base goes first because the lines below write to its recorder, and Field builds
        // against what they put there.
        Items::SetUp();
        rec.sprites.insert("TextCursor");
        // One unit a byte at size 1, so Field's size of 2 makes every byte two units wide. The
        // width tests count on this.
        rec.unitWidthPerChar = 1.0f;
        g_heard.clear();
        g_veto = 0;
        g_now = 10000;
        TextEditItemImpl::SetClock(&TestClock);
        ClearInputActions();
        // "Other" comes last on purpose: a test takes actions.back() as an input that is none of
        // the navigation actions. The names must be registered before ResolveNavigationActions
        // looks for them.
        for (const char* name : {"NavigateUp", "NavigateDown", "NavigateLeft", "NavigateRight", "Select", "Other"})
            actions.push_back(RegisterInputAction(name));
        ResolveNavigationActions();
        HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
        definition->SetName("Keyboard");
        for (uint32_t k = 0; k < kKey_Count; ++k)
            HuxScript::AddNumber(definition, kKeyNames[k], k);
        // The definition has to hold its key numbers before the device is made from it, and the
        // source in turn needs the device.
        device = HuxPtr<InputDevice>(new InputDevice(definition));
        AddInputDevice(device);
        source = HuxPtr<InputSource>(new InputSource("Keyboard", device));
        AddInputSource(source);
    }
    void TearDown() override
    {
        // The field goes first, while the source, the device and the test clock it reads are still
        // in place. The rest undoes SetUp's changes to shared state, so that nothing carries over
        // into the next test.
        item = {};
        RemoveInputSource(source);
        RemoveInputDevice(device);
        source.Reset();
        device.Reset();
        ResetNavigationActions();
        ClearInputActions();
        TextEditItemImpl::SetClock(nullptr);
        Items::TearDown();
    }

    // Placeholder id, size, colour (255, 10, 20, 30), shadow (255, 1, 2, 3), the alignment and
    // the most bytes, drawn once so it holds its instances.
    Gui::TypedHandle<TextEditItemImpl> Field(uint32_t flags = 0x1, float width = 8.0f, const char* align = "Left",
                                             uint32_t maxLength = 32)
    {
        // The body is 21 bytes: 4 for the placeholder hash, 1 for the size, 4 for each of the two
        // colours, 4 for the alignment hash and 4 for the length. The order of the calls is the
        // order of the fields in the record.
        auto field = Build<TextEditItemImpl>("TextEditItemImpl", flags, width, 2.0f, [&](Record& r) {
            r.Hash("").Bytes(std::string(1, char(2)));
            r.Bytes(ArgbBytes(255, 10, 20, 30)).Bytes(ArgbBytes(255, 1, 2, 3)).Hash(align).U32(maxLength);
        });
        if (field.IsValid())
        {
            // Set before the first draw and before any event, so the callback hears everything
            // from the start. A record that built nothing skips this and is returned invalid for
            // the test to check.
            field->SetCallback(&Listen);
            field->Render(0, Gui::Affine2D::Identity());
        }
        return field;
    }
    // Works on the item member, so a test must store its field there first. The 3 is the user that
    // GetEditUser is later expected to give back.
    void Focus(bool gained)
    {
        Gui::UserEventImpl event(gained ? Gui::kEvent_FocusGained : Gui::kEvent_FocusLost, item.Get(), 3);
        item->HandleEvent(&event);
    }
    // True means that the field took the press, false that it left it for its parents.
    bool Press(int32_t action)
    {
        Gui::InputEventImpl event(Gui::kEvent_PressedPositive, item.Get(), 5, action, 1, 1.0f);
        return item->HandleEvent(&event);
    }
    // A render step: the Gui's ticks, then the field drawn as its parent would.
    void Step()
    {
        // Ticks come first: a key read in the tick changes the text, and the draw after it brings
        // the recorder's instances up to date before the test looks at them.
        Gui::Render();
        item->Render(0, Gui::Affine2D::Identity());
    }
    // Down for a step, then up for a step.
    void Keys(std::initializer_list<Key> keys)
    {
        // All the keys go down before the one step, so the field meets them in the same tick. That
        // is how Delete and Backspace are tried together.
        for (Key k : keys)
            source->SetValue(k, 1.0f);
        Step();
        // Without a step with the keys up, pressing the same key in the next call would look like
        // one long hold and not a new press.
        for (Key k : keys)
            source->SetValue(k, 0.0f);
        Step();
    }
    // Swapping with an empty list hands over the notices and forgets them, so a call returns only
    // what came since the last one. Tests also call it just to drop the notices of their
    // preparations.
    std::vector<int32_t> Heard()
    {
        std::vector<int32_t> heard;
        heard.swap(g_heard);
        return heard;
    }
    // Looks up the newest sprite instance at every call, and is null when none was made.
    std::shared_ptr<DrawableRecorder::Instance> Caret() { return rec.Last("sprite"); }

    std::vector<int32_t> actions;
    HuxPtr<InputDevice> device;
    HuxPtr<InputSource> source;
    Gui::TypedHandle<TextEditItemImpl> item;
};

TEST_F(GuiTextEditItemTest, TheRecordAndTheDefaults)
{
    item = Field(0x1, 8.0f, "Right", 7);
    ASSERT_TRUE(item.IsValid());
    EXPECT_EQ(item->GetFontSize(), 2);
    EXPECT_EQ(item->GetMaxLength(), 7u);
    EXPECT_EQ(item->GetAlignment(), TextEditItemImpl::kAlign_Right);
    // The record stores alpha first while Rgba takes it last, so the bytes 255, 10, 20, 30 come
    // back as (10, 20, 30, 255).
    EXPECT_TRUE(Same(item->GetTextColour(0), Rgba(10, 20, 30, 255)));
    EXPECT_TRUE(Same(item->GetShadowColour(0), Rgba(1, 2, 3, 255)));
    // Only index 0 is taken from the record unchanged. Index 4 keeps the record's text colour at
    // alpha 150 with a clear shadow, and the others checked here are fixed colours.
    EXPECT_TRUE(Same(item->GetTextColour(1), Rgba(252, 211, 48, 255)));
    EXPECT_TRUE(Same(item->GetShadowColour(2), Rgba(136, 54, 0, 255)));
    EXPECT_TRUE(Same(item->GetTextColour(3), Rgba(252, 211, 48, 255)));
    EXPECT_TRUE(Same(item->GetShadowColour(3), Rgba(0, 0, 0, 0)));
    EXPECT_TRUE(Same(item->GetTextColour(4), Rgba(10, 20, 30, 150)));
    EXPECT_TRUE(Same(item->GetShadowColour(4), Rgba(0, 0, 0, 0)));
    // The 21 bytes again in plain form: an empty hash, size 2, two colours of FF, then alignment
    // and length as zeros.
    ExpectOnlyTheWholeRecordBuilds<TextEditItemImpl>(
        "TextEditItemImpl", std::string(4, '\0') + std::string(1, '\2') + std::string(8, '\xFF') + std::string(8, '\0'));

    // Made without a record, so these are the constructor's own values, which the factory
    // otherwise overwrites.
    TextEditItemImpl plain;
    EXPECT_EQ(plain.GetFontSize(), 15);
    EXPECT_EQ(plain.GetMaxLength(), 32u);
    EXPECT_EQ(plain.GetAlignment(), TextEditItemImpl::kAlign_Left);
    EXPECT_TRUE(Same(plain.GetTextColour(0), Rgba(255, 255, 255, 255)));
    EXPECT_TRUE(Same(plain.GetShadowColour(0), Rgba(255, 255, 255, 255)));
    EXPECT_TRUE(plain.GetPlaceholder().IsEmpty());
    EXPECT_TRUE(plain.IsKindOf(Gui::Hash("TextEditItemImpl")));
    EXPECT_TRUE(plain.IsKindOf(Gui::Hash("BaseItemImpl")));
}

TEST_F(GuiTextEditItemTest, AlignmentsAsATable)
{
    struct Case
    {
        const char* align;
        int32_t alignment;
        uint32_t code;
        float offset;
    };
    // The offset is half the field's width of 8 towards the aligned edge: -4 for left, 4 for
    // right, 0 for the centre. "Middle" is a second name for "Centre".
    const Case cases[] = {
        {"Left", 0, 4, -4.0f}, {"Right", 2, 8, 4.0f}, {"Centre", 1, 0, 0.0f}, {"Middle", 1, 0, 0.0f}};
    for (const Case& c : cases)
    {
        item = Field(0x1, 8.0f, c.align);
        EXPECT_EQ(item->GetAlignment(), c.alignment) << c.align;
        EXPECT_EQ(rec.Last("text")->alignment, c.code) << c.align;
        EXPECT_EQ(item->GetTextOffset().tx, c.offset) << c.align;
        item = {};
    }
}

TEST_F(GuiTextEditItemTest, TheStateTableWithTheColourDrawnAfterEachStep)
{
    item = Field();
    const int32_t select = GetSelectAction();
    struct Row
    {
        const char* what;
        std::function<void()> act;
        int32_t state;
        std::vector<int32_t> heard;
        uint32_t colour;
        std::string text;
    };
    // The rows are one story and can't be reordered, since each starts in the state the last one
    // left. State 2 is editing, 1 is armed after escape and 0 is idle. Typing while armed first
    // opens the edit (26), then asks (29) and reports (30) the insertion, all from one key. While
    // editing, the colour index is 4 for an empty text and 2 once there is one.
    const Row rows[] = {
        {"focus gained", [&] { Focus(true); }, 2, {26}, 4, ""},
        {"escape", [&] { Keys({kKey_Escape}); }, 1, {28}, 3, ""},
        {"select", [&] { EXPECT_TRUE(Press(select)); }, 2, {26}, 4, ""},
        {"select again", [&] { EXPECT_TRUE(Press(select)); }, 2, {}, 4, ""},
        {"escape again", [&] { Keys({kKey_Escape}); }, 1, {28}, 3, ""},
        {"typed while armed", [&] { Keys({kKey_A}); }, 2, {26, 29, 30}, 2, "a"},
        {"return", [&] { Keys({kKey_Return}); }, 0, {27}, 0, "a"},
        {"focus lost", [&] { Focus(false); }, 0, {28}, 0, "a"},
    };
    for (const Row& s : rows)
    {
        s.act();
        // Focus and Press only send an event. This step draws the field, so that the recorder
        // holds the colours of the new state.
        Step();
        EXPECT_EQ(item->GetEditState(), s.state) << s.what;
        EXPECT_EQ(Heard(), s.heard) << s.what;
        EXPECT_EQ(item->GetDisplayIndex(), s.colour) << s.what;
        EXPECT_TRUE(Same(rec.Last("text")->colour, item->GetTextColour(s.colour))) << s.what;
        EXPECT_TRUE(Same(rec.Last("text")->shadowColour, item->GetShadowColour(s.colour))) << s.what;
        EXPECT_EQ(item->GetEditText(), s.text) << s.what;
    }
    // The user that came with the focus event is still known after the edit has ended.
    EXPECT_EQ(item->GetEditUser(), 3);
}

TEST_F(GuiTextEditItemTest, AFieldThatKeepsTheFocusSubmitsOnDownAndLeavesSidewaysPressesToItsParents)
{
    item = Field(0x1 | Gui::BaseItemImpl::kFlag_KeepsFocus);
    Focus(true);
    // Drops the 26 sent when the focus began the edit.
    Heard();
    EXPECT_FALSE(Press(GetNavigateLeftAction()));
    EXPECT_FALSE(Press(GetNavigateRightAction()));
    // In the state table a select during editing is taken. With the focus-keeping flag it is
    // passed on instead.
    EXPECT_FALSE(Press(GetSelectAction()));
    EXPECT_EQ(Heard(), std::vector<int32_t>{}) << "no 22, no 23, no new editing";
    EXPECT_TRUE(Press(GetNavigateUpAction()));
    EXPECT_EQ(Heard(), std::vector<int32_t>{20});
    EXPECT_TRUE(Press(GetNavigateDownAction()));
    // The order matters: the text is submitted (27) before the move down (21) is announced.
    EXPECT_EQ(Heard(), (std::vector<int32_t>{27, 21}));
    EXPECT_EQ(item->GetEditState(), 0);
    // Submitting took the flag away, which is why the same sideways presses that failed above are
    // taken below.
    EXPECT_FALSE(item->HasAnyFlag(Gui::BaseItemImpl::kFlag_KeepsFocus));
    // Cleared, the field answers the four directions itself.
    EXPECT_TRUE(Press(GetNavigateLeftAction()));
    EXPECT_TRUE(Press(GetNavigateRightAction()));
    EXPECT_EQ(Heard(), (std::vector<int32_t>{22, 23}));
    EXPECT_FALSE(Press(actions.back())) << "another input goes to the parents";
}

TEST_F(GuiTextEditItemTest, ATextExactlyAsWideAsTheFieldIsUndoneWithoutAChange)
{
    // Two units a byte at size 2 in a field 8 wide: three bytes fit, a fourth reaches the width.
    item = Field(0x1, 8.0f);
    Focus(true);
    Keys({kKey_A});
    Keys({kKey_B});
    Keys({kKey_A});
    EXPECT_EQ(item->GetEditText(), "aba");
    Heard();
    // The fourth byte would make 4 x 2 = 8 units, which is not below 8. The callback is asked (29)
    // before the text is measured, so a 29 without a 30 is the mark of an insertion undone for its
    // width.
    Keys({kKey_B});
    EXPECT_EQ(item->GetEditText(), "aba");
    EXPECT_EQ(item->GetCursor(), 3u);
    EXPECT_EQ(Heard(), std::vector<int32_t>{29}) << "no 30";
}

TEST_F(GuiTextEditItemTest, AVetoOf29KeepsTheTextAndTheCaret)
{
    // Wide enough that the width can't be what refuses the second key, which leaves the callback
    // as the only cause.
    item = Field(0x1, 100.0f);
    Focus(true);
    Keys({kKey_A});
    Heard();
    g_veto = 29;
    Keys({kKey_B});
    EXPECT_EQ(item->GetEditText(), "a");
    EXPECT_EQ(item->GetCursor(), 1u);
    EXPECT_EQ(Heard(), std::vector<int32_t>{29});
}

TEST_F(GuiTextEditItemTest, DeleteAndBackspaceInOneTickTakeABytesOnEitherSide)
{
    item = Field(0x1, 100.0f);
    Focus(true);
    Keys({kKey_A});
    Keys({kKey_B});
    Keys({kKey_A});
    Keys({kKey_B});
    Keys({kKey_Left});
    Keys({kKey_Left});
    ASSERT_EQ(item->GetCursor(), 2u);
    Heard();
    // From "abab" with the caret at 2, Delete takes the "a" after it and Backspace the "b" before
    // it, which leaves "ab" with the caret at 1. Each removal reports its own 30, and no 29 is
    // asked for removing.
    Keys({kKey_Delete, kKey_Backspace});
    EXPECT_EQ(item->GetEditText(), "ab");
    EXPECT_EQ(item->GetCursor(), 1u);
    EXPECT_EQ(Heard(), (std::vector<int32_t>{30, 30}));
    // At the ends both do nothing.
    Keys({kKey_Left});
    Keys({kKey_Backspace});
    Keys({kKey_Right});
    Keys({kKey_Right});
    Keys({kKey_Delete});
    EXPECT_EQ(item->GetEditText(), "ab");
    EXPECT_EQ(Heard(), std::vector<int32_t>{});
}

// A key map may hold the two bytes of the pound sign: they go in, are measured and come out as
// one character.
TEST_F(GuiTextEditItemTest, ATwoByteCharacterIsInsertedMeasuredAndDeletedWhole)
{
    // The most bytes is 3, exactly "a" and the two bytes of the sign, and at 6 units they stay
    // under the width of 8. So it is the length that refuses the second sign below.
    item = Field(0x1, 8.0f, "Left", 3);
    item->GetKeyboard()->GetUnshiftedMap().Insert(kKey_Three, DebugKeyboard::kPoundSign);
    Focus(true);
    Keys({kKey_A});
    Keys({kKey_Three});
    EXPECT_EQ(item->GetEditText(), "a\xC2\xA3");
    // The caret counts bytes and not characters.
    EXPECT_EQ(item->GetCursor(), 3u);
    Heard();
    // Two bytes would pass the most the field holds: nothing goes in.
    item->GetKeyboard()->GetUnshiftedMap().Insert(kKey_Four, DebugKeyboard::kPoundSign);
    Keys({kKey_Four});
    EXPECT_EQ(item->GetEditText(), "a\xC2\xA3");
    Keys({kKey_Left});
    EXPECT_EQ(item->GetCursor(), 1u) << "over the whole character";
    Keys({kKey_Right});
    // Had only one byte gone, a broken half of the character would be left in the text and the
    // caret would stand at 2.
    Keys({kKey_Backspace});
    EXPECT_EQ(item->GetEditText(), "a");
    EXPECT_EQ(item->GetCursor(), 1u);
    Keys({kKey_Three});
    Keys({kKey_Left});
    Keys({kKey_Delete});
    EXPECT_EQ(item->GetEditText(), "a");
    // In a field three bytes wide at size 2, two bytes (four units) fit but three do not.
    item = Field(0x1, 5.0f, "Left", 10);
    // The map belongs to the field's own keyboard, so the new field needs the entry again. Its
    // limit of 10 bytes leaves the width as the only thing that can refuse the sign.
    item->GetKeyboard()->GetUnshiftedMap().Insert(kKey_Three, DebugKeyboard::kPoundSign);
    Focus(true);
    Keys({kKey_A});
    Keys({kKey_Three});
    EXPECT_EQ(item->GetEditText(), "a") << "measured whole, refused whole";
}

TEST_F(GuiTextEditItemTest, TheCaretHangsFromTheTextAndSitsByTheRules)
{
    item = Field(0x1, 100.0f);
    ASSERT_NE(Caret(), nullptr);
    // As a child of the text instance the caret's place is relative to the text, which is why the
    // positions below are small glyph units.
    EXPECT_EQ(Caret()->parent, rec.Last("text").get());
    EXPECT_EQ(Caret()->frame, 0);
    EXPECT_TRUE(Same(Caret()->colour, Rgba(255, 255, 255, 255)));
    Focus(true);
    Step();
    EXPECT_EQ(Caret()->position[0], 0.0f) << "empty";
    EXPECT_EQ(Caret()->position[1], 0.0f);
    EXPECT_EQ(Caret()->position[2], 1.0f);
    EXPECT_EQ(Caret()->scale[0], 0.6f);
    EXPECT_EQ(Caret()->scale[2], 0.0f);
    ASSERT_FALSE(Caret()->attachedDraws.empty());
    EXPECT_EQ(Caret()->attachedDraws.back().order, 1);
    // This is the s of the formulas below. It scales only the extra gaps beside a space, not the
    // glyph's own centre and width.
    rec.textScaleX = 2.0f;
    Keys({kKey_A});
    // Glyph k: centre k + 0.5, width 1. At the end: x + w.
    EXPECT_EQ(Caret()->position[0], 1.5f);
    Keys({kKey_Space});
    EXPECT_EQ(Caret()->position[0], 2.5f + 0.25f * 2.0f) << "after a final space";
    Keys({kKey_Left});
    // Between "a" and " ": a = 0.5 + 0.5, b = 1.5 - 0.5 + 0.15 s.
    EXPECT_FLOAT_EQ(Caret()->position[0], 1.0f + 0.15f);
    Keys({kKey_Left});
    // Before the first glyph the rule is x - w, the mirror of x + w at the end.
    EXPECT_EQ(Caret()->position[0], 0.5f - 1.0f) << "at the start";
    // A failed query leaves the caret where it was.
    Caret()->parent->glyphsFail = true;
    Keys({kKey_Right});
    EXPECT_EQ(Caret()->position[0], -0.5f);
}

TEST_F(GuiTextEditItemTest, TheFirstEditStartsTheTicksAndTheyGoOnWhileTheFieldLives)
{
    item = Field(0x1, 100.0f);
    const unsigned before = item->GetKeyboard()->GetUpdateCount();
    Gui::Render();
    EXPECT_EQ(item->GetKeyboard()->GetUpdateCount(), before) << "no tick before any edit";
    Focus(true);
    for (int i = 0; i < 3; ++i)
        Gui::Render();
    // Starting the edit reads the keyboard once by itself, and the three ticks add one read each.
    EXPECT_EQ(item->GetKeyboard()->GetUpdateCount(), before + 1 + 3);
    Keys({kKey_Return});
    const unsigned idle = item->GetKeyboard()->GetUpdateCount();
    Gui::Render();
    EXPECT_EQ(item->GetKeyboard()->GetUpdateCount(), idle) << "idle: ticked, not read";
    // The tick flag stays on after the edit, so a steady count shows that an idle tick passes the
    // keyboard by, not that the ticks ended.
    EXPECT_TRUE(item->HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick));
}

TEST_F(GuiTextEditItemTest, TheCaretBlinksAfterASecondThenEveryHalf)
{
    item = Field(0x1, 100.0f);
    Focus(true);
    Step();
    EXPECT_TRUE(item->IsCursorVisible());
    // Exactly 1000 after the edit began is not yet past the limit, so the caret still shows. One
    // more hides it, and the next change needs more than 500, hence the 501 below.
    g_now += 1000;
    Step();
    EXPECT_TRUE(item->IsCursorVisible()) << "not past the time yet";
    g_now += 1;
    Step();
    EXPECT_FALSE(item->IsCursorVisible());
    EXPECT_FALSE(Caret()->enabled);
    g_now += 501;
    Step();
    EXPECT_TRUE(item->IsCursorVisible());
    EXPECT_TRUE(Caret()->enabled);
}

// A screen closed while its field edits takes the field with it: the field left behind must not
// go on reading the keyboard and calling the closed screen's callback.
TEST_F(GuiTextEditItemTest, AFieldWhoseScreenIsRemovedWhileEditingFallsSilent)
{
    Gui::TypedHandle<Gui::ListItemImpl> screen(new Gui::ListItemImpl());
    screen->SetFlags(0x1, 0);
    Gui::GetMain()->AddItem(screen.Get());
    item = Field(0x1, 100.0f);
    screen->AddItem(item.Get());
    Focus(true);
    Keys({kKey_A});
    ASSERT_EQ(item->GetEditText(), "a");
    Heard();
    screen->ScheduleRemoval();
    // Both of the test's handles are dropped, so that they don't keep the field alive and hide
    // what the removal itself does.
    screen = {};
    item = {};
    // The removal is only scheduled, so a few rounds of update and render give it time to happen.
    for (int i = 0; i < 3; ++i)
    {
        Gui::Update();
        Gui::Render();
    }
    // The source is driven directly because Keys would draw through the item handle, which is
    // empty by now.
    source->SetValue(kKey_B, 1.0f);
    Gui::Render();
    source->SetValue(kKey_B, 0.0f);
    Gui::Render();
    EXPECT_EQ(Heard(), std::vector<int32_t>{}) << "nothing typed into a field no screen shows";
}
} // namespace
