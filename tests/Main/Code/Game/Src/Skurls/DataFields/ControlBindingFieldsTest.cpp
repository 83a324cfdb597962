// The controls screens' fields over a signed-in primary user with save data: the legend by pad
// layout, a layout change and its save (put off while the save manager is busy, asked for once
// it is idle or when the screen is left), the device list with and without a pad, the action
// rows, and apply refusing a copy that leaves an action without a control.
#include <gtest/gtest.h>

#include <string>

#include "../Gadgets/HelperTestKit.h"
#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Input/InputTestKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "../Profile/SaveRequestKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/ControlBindingFields.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
constexpr uint64_t kGamer = 9001;

// A context id holds the list's type in the high 16 bits and the row in the low 16, so Row(13030,
// 2) is 13030 * 65536 + 2. The index is not masked: anything above 0xFFFF would spill into the
// type and name another list.
uint32_t Row(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

// Each test calls a field by its registered number with a hand-made request, then reads the
// outcome from the request, the user, the save request count or the scene. SetUp gives every test
// one primary user with an empty save entry, a cache and a scene item that stands for the control
// the field sits on.
class ControlBindingFieldsTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        // Clears entries from earlier tests, so the one read next starts with no layout dialog
        // seen.
        SaveDataKit::Reset();
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, "MainData = { }"), S_OK);
        primary = UserMan::AddLocalUser();
        // The user's gamer carries the same id as the save entry read above; that shared id is
        // what ties the primary user to its save data.
        UserMan::SetUserGamerSibling(primary, GamerSibling(HuxPlatform::Gamer(kGamer, 0, "Gamer"), 0));
        UserMan::SetPrimaryUser(primary);
        cache = MakeCache();
        ASSERT_TRUE(cache);
        scene.Initialise(0);
        item = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
        ASSERT_NE(item, nullptr);
        // Event 9 of the item is the one that turns active when an apply or an exit is refused. It
        // is fetched once here so that tests can clear m_active and see whether a call sets it
        // again.
        refused = item->GetOrCreateEventSystem()->GetOrCreateEvent(9);
    }
    void TearDown() override
    {
        // A put-off save is remembered outside the fixture, so it is settled here, while the user
        // and the save data still exist, and cannot leak into the next test.
        FlushDeferredControlSave();
        // This flag also outlives the fixture, and a later test expects it to be false before any
        // choice is made.
        UserMan::SetPadLayoutChanged(false);
        cache.Reset();
        SaveDataKit::Reset();
        BootedInput::TearDown();
    }
    // Finds the callback among those that RegisterControlBindingFields registers. A number that is
    // not registered records a failure and gives 0 instead of calling through null; as 0 is also a
    // regular answer, the recorded failure is what tells the two apart.
    static uint32_t Call(uint32_t index, cNDS_FieldRequest* request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterControlBindingFields, index);
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(request) : 0u;
    }
    // A value request about the row, committed or not, from the field's item.
    cNDS_FieldRequest Request(uint32_t context, bool commit)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = commit;
        request.m_pItem = item;
        return request;
    }
    static std::string Text(const cNDS_FieldRequest& request) { return request.m_Text.GetBuffer(); }
    // A request carries two strings. The legend and the layout names arrive as keys in m_TextID,
    // while the device and action rows fill m_Text, so a check has to read the right one.
    static std::string Label(const cNDS_FieldRequest& request) { return request.m_TextID.GetBuffer(); }

    uint32_t primary = UserMan::kNoUser;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DScene scene;
    cIP2_2DP* item = nullptr;
    cIP2_2DEvent* refused = nullptr;
};
} // namespace

TEST_F(ControlBindingFieldsTest, TheLegendFollowsThePrimaryUsersLayout)
{
    // Layouts 0 and 1 swap the controls of rows 9 and 10: Jump is at row 10 under layout 0 and at
    // row 9 under layout 1. Layouts 2 and 3 have no legend, yet their rows still answer 1 and
    // carry the INVALID LAYOUT text.
    const struct
    {
        uint32_t layout, row;
        const char* text;
    } cases[] = {
        {0, 9, "FE.Controls.FireSelect"}, {0, 10, "FE.Controls.Jump"},       {1, 9, "FE.Controls.Jump"},
        {1, 10, "FE.Controls.FireSelect"}, {1, 11, "FE.Controls.Camera"},     {0, 1, "FE.Controls.ZoomOut"},
        {2, 1, "INVALID LAYOUT"},          {3, 10, "INVALID LAYOUT"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.layout) + " " + std::to_string(c.row));
        UserMan::SetUserPadLayout(primary, c.layout);
        cNDS_FieldRequest request = Request(Row(13031, c.row), false);
        EXPECT_EQ(Call(369, &request), 1u);
        EXPECT_EQ(Label(request), c.text);
    }
    // A row of another list, or row 0, is no legend row.
    for (uint32_t context : {Row(13030, 1), Row(13031, 0)})
    {
        cNDS_FieldRequest request = Request(context, false);
        // A context that is no legend row answers 0, unlike a good row under a layout without a
        // legend.
        EXPECT_EQ(Call(369, &request), 0u);
    }
    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    EXPECT_EQ(Call(368, &list), 11u);
}

TEST_F(ControlBindingFieldsTest, ChoosingALayoutStoresItAndSavesOrPutsTheSaveOffWhileBusy)
{
    // Rows count from 1 and layouts from 0, so row 4 names layout 3. The request is not committed
    // and only reads the label.
    cNDS_FieldRequest label = Request(Row(13030, 4), false);
    EXPECT_EQ(Call(367, &label), 1u);
    EXPECT_EQ(Label(label), "FE.PadLayout.VirtualPad");

    SaveRequestCounter saveRequests;
    // Counts are compared with this starting value, so only requests made from here on matter.
    const uint32_t saves = saveRequests.Count();
    cNDS_FieldRequest pick = Request(Row(13030, 2), true);
    EXPECT_EQ(Call(367, &pick), 1u);
    EXPECT_EQ(UserMan::GetUserPadLayout(primary), 1u);
    EXPECT_TRUE(UserMan::GetPadLayoutChanged());
    EXPECT_TRUE(SaveData::HasSeenControlLayoutDialog(kGamer));
    EXPECT_EQ(saveRequests.Count(), saves + 1);

    // The list shows the choice.
    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    EXPECT_EQ(Call(366, &list), 4u);
    // The selected row counts from 0, so layout 1 shows as 1 although its context is Row(13030,
    // 2).
    EXPECT_EQ(store.GetTyped()->m_SelectedRow, 1);

    saveRequests.Hold();
    cNDS_FieldRequest busy = Request(Row(13030, 1), true);
    // The 0 tells that the save was put off, not that the choice failed: the layout has already
    // changed to 0 by the time the field returns.
    EXPECT_EQ(Call(367, &busy), 0u);
    EXPECT_EQ(UserMan::GetUserPadLayout(primary), 0u);
    EXPECT_TRUE(IsControlSaveDeferred());
    // A plain read of the same field also retries the put-off save. It asks for nothing while the
    // manager is held, asks once after the release, and then the deferred mark is gone, so further
    // reads add no request.
    cNDS_FieldRequest later = Request(Row(13030, 1), false);
    Call(367, &later);
    EXPECT_EQ(saveRequests.Count(), saves + 1) << "still busy";
    saveRequests.Release();
    Call(367, &later);
    EXPECT_EQ(saveRequests.Count(), saves + 2) << "asked for once idle";
    EXPECT_FALSE(IsControlSaveDeferred());
    Call(367, &later);
    EXPECT_EQ(saveRequests.Count(), saves + 2) << "and only once";
}

TEST_F(ControlBindingFieldsTest, ARowThatNamesNoLayoutChangesNothingWhenCommitted)
{
    // Starts from layout 2, which none of the rows below could give, so a wrong write would show.
    UserMan::SetUserPadLayout(primary, 2);
    SaveRequestCounter saveRequests;
    const uint32_t saves = saveRequests.Count();
    // Row 0 would become layout -1 and row 5 layout 4, one past the four layouts; 0xFFFF is the
    // largest index a context can hold, and the last context belongs to another list.
    for (uint32_t context : {Row(13030, 0), Row(13030, 5), Row(13030, 0xFFFF), Row(13031, 1)})
    {
        SCOPED_TRACE(context);
        // Field 557 takes the same contexts as 367 and must turn them down in the same way.
        for (uint32_t field : {367u, 557u})
        {
            cNDS_FieldRequest pick = Request(context, true);
            Call(field, &pick);
            EXPECT_EQ(UserMan::GetUserPadLayout(primary), 2u) << field;
            EXPECT_FALSE(UserMan::GetPadLayoutChanged()) << field;
            EXPECT_EQ(Label(pick), "") << field;
        }
    }
    EXPECT_EQ(saveRequests.Count(), saves);
    EXPECT_FALSE(SaveData::HasSeenControlLayoutDialog(kGamer));
}

TEST_F(ControlBindingFieldsTest, LeavingTheScreenAtOnceAsksForTheSavePutOff)
{
    cache->LoadBindingsCopy();
    SaveRequestCounter saveRequests;
    const uint32_t saves = saveRequests.Count();
    // With the manager held, the pick below can only leave its save pending, which is the state
    // the cancel has to deal with.
    saveRequests.Hold();
    cNDS_FieldRequest pick = Request(Row(13030, 2), true);
    EXPECT_EQ(Call(367, &pick), 0u);
    ASSERT_TRUE(IsControlSaveDeferred());
    cNDS_FieldRequest cancel = Request(0, true);
    // The manager is still held here. The cancel does not leave the save for a later read to retry
    // but asks for it at once, then requests the scene's exit.
    EXPECT_EQ(Call(634, &cancel), 1u);
    EXPECT_FALSE(IsControlSaveDeferred());
    EXPECT_EQ(saveRequests.Count(), saves + 1) << "requested though the manager is busy";
    EXPECT_NE(scene.GetFlags() & cIP2_2DScene::kFlag_ExitRequested, 0);
    // Already leaving: a second cancel does nothing.
    cancel = Request(0, true);
    EXPECT_EQ(Call(634, &cancel), 1u);
    EXPECT_EQ(saveRequests.Count(), saves + 1);
}

TEST_F(ControlBindingFieldsTest, WithoutAPadOnlyTheKeyboardIsListedAndThePadKindFallsBack)
{
    HuxPtr<InputSource> pad = InputTestKit::AddSource("GamePad3", GamePad());
    // Kind 0 is the keyboard and kind 1 the pad. With no pad connected, kind 1 drops to 0 and one
    // row is left; with a pad, both kinds stay as they are and two rows are listed. Kind 2 gives
    // no rows and is not corrected.
    const struct
    {
        bool connected;
        uint32_t kind, rows, kindAfter;
    } cases[] = {{false, 1, 1, 0}, {false, 0, 1, 0}, {true, 1, 2, 1}, {true, 0, 2, 0}, {true, 2, 0, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.connected) + " " + std::to_string(c.kind));
        // The source stays added throughout; only its state decides whether a pad counts as
        // present.
        pad->SetDeviceState(c.connected ? InputSource::kDeviceState_Connected : InputSource::kDeviceState_Unknown);
        cache->BindingDevice = c.kind;
        cNDS_Store store;
        cNDS_FieldRequest list;
        list.m_pStore = &store;
        EXPECT_EQ(Call(604, &list), c.rows);
        EXPECT_EQ(cache->BindingDevice, c.kindAfter);
        // With no rows there is no selection to compare, so the store is not read.
        if (c.rows > 0)
        {
            EXPECT_EQ(store.GetTyped()->m_SelectedRow, static_cast<int32_t>(c.kindAfter));
        }
    }
    // The pad is still connected from the last case, so row 2 exists; it picks kind 1, as these
    // rows count from 1 too.
    cNDS_FieldRequest pick = Request(Row(13032, 2), true);
    cache->BindingDevice = 0;
    EXPECT_EQ(Call(605, &pick), 1u);
    EXPECT_EQ(cache->BindingDevice, 1u);
    EXPECT_EQ(Text(pick), "Gui.Controls.GamePad");
}

TEST_F(ControlBindingFieldsTest, TheActionRowsNameTheirControlsAndApplyRefusesAnUnboundAction)
{
    // The actions become rows in the order written: Fire is row 1 and has a control, Jump is row 2
    // and has an empty one.
    cache->BindingsCopy = InputTestKit::Parse("Binder = { Fire = Get { Source = \"Keyboard\"; Action = \"Space\"; }"
                                              " Jump = Get { Source = \"Keyboard\"; Action = \"\"; } }");
    cache->BindingDevice = 0;
    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    ASSERT_EQ(Call(606, &list), 2u);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    EXPECT_EQ(ids->GetID(1), Row(13032, 2));
    cNDS_FieldRequest name = Request(Row(13032, 2), false);
    EXPECT_EQ(Call(608, &name), 1u);
    EXPECT_EQ(Text(name), "Gui.Controls.Jump");
    cNDS_FieldRequest unbound = Request(Row(13032, 2), false);
    // An action without a control is still a row, so it answers 1 with a text of its own. Row 3 is
    // past the two actions and answers 0 with a single space.
    EXPECT_EQ(Call(607, &unbound), 1u);
    EXPECT_EQ(Text(unbound), "Gui.Control.NoControl");
    cNDS_FieldRequest past = Request(Row(13032, 3), false);
    EXPECT_EQ(Call(607, &past), 0u);
    EXPECT_EQ(Text(past), " ");

    SaveRequestCounter saveRequests;
    const uint32_t saves = saveRequests.Count();
    cNDS_FieldRequest apply = Request(0, true);
    EXPECT_EQ(Call(611, &apply), 0u);
    EXPECT_TRUE(refused->m_active) << "the screen stays, its item plays the refusal";
    EXPECT_EQ(saveRequests.Count(), saves);
    cNDS_FieldRequest exit = Request(0, true);
    // The refused apply has already set the event. Without clearing it, the check after the exit
    // would pass even if field 633 did nothing.
    refused->m_active = false;
    EXPECT_EQ(Call(633, &exit), 0u);
    EXPECT_TRUE(refused->m_active);
    EXPECT_EQ(scene.GetFlags() & cIP2_2DScene::kFlag_ExitRequested, 0) << "nor does it leave";

    // Bound, the copy goes into the user's save data.
    cache->BindingsCopy->Find("Jump.Action")->SetValue("A");
    refused->m_active = false;
    apply = Request(0, true);
    // A successful apply answers 0 just like a refused one, so the quiet event and the one new
    // save request are what prove it went through.
    EXPECT_EQ(Call(611, &apply), 0u);
    EXPECT_FALSE(refused->m_active);
    EXPECT_EQ(saveRequests.Count(), saves + 1);
}

TEST_F(ControlBindingFieldsTest, InALocalMatchTheLayoutIsThePlayingHumansElseThePrimaryUsers)
{
    constexpr uint64_t kSecondGamer = 9002;
    // The seen mark of the layout dialog is kept per gamer, so the second user needs a save entry
    // of its own.
    ASSERT_EQ(SaveDataKit::ReadText(kSecondGamer, "MainData = { }"), S_OK);
    const uint32_t second = UserMan::AddLocalUser();
    ASSERT_NE(second, UserMan::kNoUser);
    UserMan::SetUserGamerSibling(second, GamerSibling(HuxPlatform::Gamer(kSecondGamer, 0, "Second"), 0));
    HelperTestKit::Round round;
    HelperTestKit::Teams({0, 1}, false, 1);
    ASSERT_TRUE(MatchSpec::IsAvailable());
    UserMan::SetUserPlayerIndex(second, 0);
    // The primary user plays neither of the two teams used below, so a change to its layout can
    // only come from the fallback.
    UserMan::SetUserPlayerIndex(primary, 2);
    ASSERT_EQ(UserMan::GetPlayerUser(0), second);

    // Team 0, the second user's, plays: its layout changes and its list shows it.
    round.turn->SetCurrentTeam(0);
    cNDS_FieldRequest pick = Request(Row(13030, 2), true);
    EXPECT_EQ(Call(367, &pick), 1u);
    EXPECT_EQ(UserMan::GetUserPadLayout(second), 1u);
    EXPECT_EQ(UserMan::GetUserPadLayout(primary), 0u);
    EXPECT_TRUE(SaveData::HasSeenControlLayoutDialog(kSecondGamer));
    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    EXPECT_EQ(Call(366, &list), 4u);
    EXPECT_EQ(store.GetTyped()->m_SelectedRow, 1);

    // Team 1 is a computer's: the primary user's layout changes.
    round.turn->SetCurrentTeam(1);
    // Row 3 gives layout 2, which differs from the second user's 1, so a write to the wrong user
    // would be seen.
    pick = Request(Row(13030, 3), true);
    EXPECT_EQ(Call(367, &pick), 1u);
    EXPECT_EQ(UserMan::GetUserPadLayout(primary), 2u);
    EXPECT_EQ(UserMan::GetUserPadLayout(second), 1u);
}

// A reset asks for the focus back on its button at the scene's next draw; the clear field
// cancels that move only when the target is its own item (and only on commit); an apply that
// takes the copy clears the target, one that refuses keeps it.
TEST_F(ControlBindingFieldsTest, ResetAsksForTheFocusBackAndApplyOrTheClearFieldEndIt)
{
    cache->BindingsCopy = InputTestKit::Parse("Binder = { Jump = Get { Source = \"Keyboard\"; Action = \"\"; } }");
    cache->BindingDevice = 0;
    cIP2_2DP* other = scene.CreateItem(cIP2_2DPoly::kType, 3, 0);
    ASSERT_NE(other, nullptr);
    for (uint32_t reset : {610u, 630u})
    {
        SCOPED_TRACE(reset);
        // The first reset leaves a target behind; unless it is cleared, the second reset would
        // pass without setting anything.
        scene.ClearFocusTarget();
        cNDS_FieldRequest press = Request(0, true);
        EXPECT_EQ(Call(reset, &press), 0u);
        // A reset leaves two things in the scene: the target id and a pending move. They end
        // separately, as the cases below show.
        EXPECT_EQ(scene.GetFocusTarget(), item->GetFullID());
        EXPECT_TRUE(scene.IsFocusMovePending());
    }
    // Cancelling takes both a commit and the target's own item. It ends only the pending move; the
    // target itself survives all three cases.
    const struct
    {
        const char* name;
        bool commit, fromOther, cancelled;
    } clears[] = {{"not committed", false, false, false}, {"another item's", true, true, false}, {"its own", true, false, true}};
    for (const auto& c : clears)
    {
        SCOPED_TRACE(c.name);
        // Sets the move up afresh for each case, so that an earlier cancel cannot decide a later
        // result.
        scene.SetFocusTarget(item->GetFullID());
        cNDS_FieldRequest clear = Request(0, c.commit);
        clear.m_pItem = c.fromOther ? other : item;
        EXPECT_EQ(Call(650, &clear), 1u);
        EXPECT_EQ(scene.IsFocusMovePending(), !c.cancelled);
        EXPECT_TRUE(scene.HasFocusTarget()) << "the target stays for the screen";
    }
    // Whatever the resets put in, the copy is left with an unbound action.
    cache->BindingsCopy->Find("Jump.Action")->SetValue("");
    cNDS_FieldRequest refusedApply = Request(0, true);
    EXPECT_EQ(Call(611, &refusedApply), 0u);
    EXPECT_TRUE(refused->m_active);
    EXPECT_TRUE(scene.HasFocusTarget()) << "a refused apply keeps it";
    // With the action bound the apply is accepted and clears the target as well as any pending
    // move, which the clear field does not do.
    cache->BindingsCopy->Find("Jump.Action")->SetValue("Space");
    cNDS_FieldRequest apply = Request(0, true);
    EXPECT_EQ(Call(611, &apply), 0u);
    EXPECT_FALSE(scene.HasFocusTarget());
    EXPECT_FALSE(scene.IsFocusMovePending());
    cNDS_FieldRequest none;
    // No request at all answers 0, while a request that merely lacks an item answers 1.
    EXPECT_EQ(Call(650, nullptr), 0u);
    EXPECT_EQ(Call(650, &none), 1u) << "a request with no item changes nothing";
}
