// The text-entry dialog's fields over the one shared request: the texts they show, the box that
// takes only a text entry's typing, the OK and Cancel buttons whose action decides whether the
// request is cleared (in full, the limit back to 15), and buttons with no action installed.
#include <gtest/gtest.h>

#include <string>

#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
// Set by a test to choose what Action returns. The request holds plain function pointers, which
// can't carry state, so the answer and the run count live at file scope and SetUp resets them.
uint32_t s_answer = 0;
int s_actions = 0;

uint32_t Action(cNDS_FieldRequest*)
{
    ++s_actions;
    return s_answer;
}

uint32_t Valid(const char*)
{
    return 1;
}

// The fields work on one request shared by the whole process, so it is cleared on both sides of
// each test. The helpers call a field by its registered index, fill the request, and check that it
// was cleared.
struct TextEntryFieldsTest : ::testing::Test
{
    void SetUp() override
    {
        TextEntryFields::GetRequest().Clear();
        s_answer = 0;
        s_actions = 0;
    }
    void TearDown() override { TextEntryFields::GetRequest().Clear(); }

    // Checks the registration on each call, so an index with no field is reported as that and not
    // just as a wrong answer.
    static uint32_t Call(uint32_t index, cNDS_FieldRequest* request)
    {
        EXPECT_NE(FieldCallback(&RegisterTextEntryFields, index), nullptr);
        return CallField(&RegisterTextEntryFields, index, request);
    }
    // Returns the shared request itself, so a caller sees through the reference what a field does
    // to it later. The initial and entered texts differ to show which of them a field uses.
    static TextEntryRequest& Filled()
    {
        TextEntryRequest& request = TextEntryFields::GetRequest();
        request.Install("FE.Name.Title", &Action, &Action, &Valid);
        request.Body = "FE.Name.Body";
        request.InitialText = "Reds";
        request.EnteredText = "Blues";
        request.Requested = 1;
        return request;
    }
    // Clearing doesn't restore a newly built request: MaxLength ends at kMaxLength, not at the 0
    // it is constructed with.
    static void ExpectCleared(const TextEntryRequest& request)
    {
        for (const XString* text : {&request.Title, &request.Body, &request.InitialText, &request.CancelText,
                                    &request.OkText, &request.EnteredText})
            EXPECT_STREQ(static_cast<const char*>(*text), "");
        EXPECT_EQ(request.Requested, 0);
        EXPECT_EQ(request.OkAction, nullptr);
        EXPECT_EQ(request.CancelAction, nullptr);
        EXPECT_EQ(request.ValidateAction, nullptr);
        EXPECT_EQ(request.MaxLength, TextEntryRequest::kMaxLength);
    }
};
} // namespace

TEST_F(TextEntryFieldsTest, TheFieldsRegisterInOrder)
{
    // The vectors compare element by element, so order counts as well, and 724 must not be
    // registered by this function.
    EXPECT_EQ(RegisteredFields(&RegisterTextEntryFields), (std::vector<uint32_t>{721, 722, 723, 725, 726}));
    EXPECT_EQ(TextEntryRequest::kMaxLength, 15u);
}

TEST_F(TextEntryFieldsTest, TheTextsShowTheRequestsIdsAndLeaveTheDataIdAlone)
{
    Filled();
    // Filled sets no button texts itself, yet 725 and 726 must show the common Cancel and Okay
    // ids.
    const struct
    {
        uint32_t index;
        const char* textId;
    } cases[] = {
        {721, "FE.Name.Title"}, {722, "FE.Name.Body"}, {725, "Gui.Common.Cancel"}, {726, "Gui.Common.Okay"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        cNDS_FieldRequest request;
        // A nonzero id, so the zero expected in m_OutID shows that these fields don't copy it
        // across.
        request.m_InID = 13004u << 16 | 3;
        EXPECT_EQ(Call(c.index, &request), 1u);
        EXPECT_TRUE(request.m_TextID == c.textId);
        EXPECT_EQ(request.m_Text.GetLength(), 0) << "no dash over the id";
        EXPECT_EQ(request.m_OutID, 0u);
        EXPECT_EQ(Call(c.index, nullptr), 0u);
    }
    EXPECT_EQ(s_actions, 0) << "showing runs no action";
}

TEST_F(TextEntryFieldsTest, TheBoxTakesOnlyATextEntrysTyping)
{
    Filled();
    cIP2_2DTextEntry box;
    cNDS_FieldRequest shown;
    shown.m_pItem = &box;
    // Without m_bSet the box is given the initial text "Reds", not the "Blues" already entered.
    EXPECT_EQ(Call(723, &shown), 1u);
    EXPECT_TRUE(shown.m_Text == "Reds");
    EXPECT_EQ(shown.m_bTextLocalised, 1);

    box.SetText("Greens", 0);
    cNDS_FieldRequest typed;
    typed.m_pItem = &box;
    typed.m_bSet = true;
    // With m_bSet the typing goes from the box into EnteredText, and the same call answers with
    // the new text.
    EXPECT_EQ(Call(723, &typed), 1u);
    EXPECT_STREQ(static_cast<const char*>(TextEntryFields::GetRequest().EnteredText), "Greens");
    EXPECT_TRUE(typed.m_Text == "Greens");

    // Not a text entry: nothing of the request, set or not.
    TextEntryFields::GetRequest().EnteredText = "Blues";
    cIP2_2DP plain;
    for (bool set : {false, true})
    {
        cNDS_FieldRequest request;
        request.m_pItem = &plain;
        request.m_bSet = set;
        EXPECT_EQ(Call(723, &request), 1u);
        EXPECT_EQ(request.m_Text.GetLength(), 0);
        EXPECT_STREQ(static_cast<const char*>(TextEntryFields::GetRequest().EnteredText), "Blues");
    }
    // No item is assigned at all; the field must still answer 1.
    cNDS_FieldRequest itemless;
    EXPECT_EQ(Call(723, &itemless), 1u);
}

TEST_F(TextEntryFieldsTest, AButtonsActionDecidesWhetherTheRequestIsCleared)
{
    // Covers both buttons with both answers, four rounds in all.
    for (uint32_t index : {725u, 726u})
        for (uint32_t answer : {0u, 1u})
        {
            SCOPED_TRACE(testing::Message() << index << " answering " << answer);
            // Refilled every round, because a round answering 1 leaves the shared request cleared.
            TextEntryRequest& shared = Filled();
            s_answer = answer;
            s_actions = 0;
            cIP2_2DP button;
            // Starts from false, so a true afterwards can only come from this press. The button
            // goes back exactly when its action answers nonzero; on 0 the dialog stays with its
            // texts and actions intact.
            button.GetBinding().SetNavBack(false);
            cNDS_FieldRequest request;
            request.m_pItem = &button;
            request.m_bSet = true;
            EXPECT_EQ(Call(index, &request), 0u) << "the binding applies nothing after an activation";
            EXPECT_EQ(s_actions, 1);
            EXPECT_EQ(button.GetBinding().GetNavBack(), answer != 0);
            if (answer != 0)
                ExpectCleared(shared);
            else
            {
                EXPECT_STREQ(static_cast<const char*>(shared.Title), "FE.Name.Title");
                EXPECT_STREQ(static_cast<const char*>(shared.EnteredText), "Blues");
                EXPECT_EQ(shared.Requested, 1);
                EXPECT_EQ(shared.OkAction, &Action);
            }
        }
}

TEST_F(TextEntryFieldsTest, ButtonsWithNoActionChangeNothing)
{
    TextEntryRequest& shared = TextEntryFields::GetRequest();
    // Only the title is set, and SetUp's Clear left both actions null. The title surviving the
    // press shows that a missing action doesn't count as an accepting one.
    shared.Title = "FE.Name.Title";
    for (uint32_t index : {725u, 726u})
    {
        cIP2_2DP button;
        cNDS_FieldRequest request;
        request.m_pItem = &button;
        request.m_bSet = true;
        EXPECT_EQ(Call(index, &request), 0u);
        EXPECT_FALSE(button.GetBinding().GetNavBack());
        EXPECT_STREQ(static_cast<const char*>(shared.Title), "FE.Name.Title");
    }
}

TEST_F(TextEntryFieldsTest, TheLimitIsNoneAtTheStartAndFifteenOnceFilledOrCleared)
{
    TextEntryRequest fresh;
    EXPECT_EQ(fresh.MaxLength, 0u);
    fresh.Install("FE.Name.Title", &Action, &Action, &Valid);
    EXPECT_EQ(fresh.MaxLength, 15u);
    // Moved away from 15 after the install, so the last check can pass only if Clear writes the
    // limit itself.
    fresh.MaxLength = 40;
    fresh.Clear();
    EXPECT_EQ(fresh.MaxLength, 15u);
}

namespace
{
cIP2_2DP* s_closing = nullptr;

// An accepting action that closes the dialog: the button it was run for goes with it.
uint32_t CloseDialog(cNDS_FieldRequest*)
{
    // From here on the request's m_pItem points at a deleted button, so the field that ran this
    // action must not touch the item once it returns 1.
    delete s_closing;
    s_closing = nullptr;
    return 1;
}
} // namespace

TEST_F(TextEntryFieldsTest, AnAcceptingActionMayTakeItsButtonAway)
{
    for (uint32_t index : {725u, 726u})
    {
        SCOPED_TRACE(index);
        TextEntryRequest& shared = Filled();
        // Both actions are replaced after Filled installed the counting one, so either index
        // reaches CloseDialog.
        shared.OkAction = shared.CancelAction = &CloseDialog;
        // Allocated with new because the action deletes it; a button on the stack, as in the other
        // tests, could not be deleted.
        s_closing = new cIP2_2DP;
        cNDS_FieldRequest request;
        request.m_pItem = s_closing;
        request.m_bSet = true;
        EXPECT_EQ(Call(index, &request), 0u);
        EXPECT_EQ(s_closing, nullptr);
        ExpectCleared(shared);
    }
}
