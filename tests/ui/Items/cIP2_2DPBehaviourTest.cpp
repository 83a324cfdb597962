// What an item's events, focus, clicks, action group and texts do: which timelines start and
// stop, what a release fires in each click mode, an action group the table does not hold, and
// the translation hook's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Animation/AniTestKit.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/UiLogCapture.h"

using AniTest::Call;
using AniTest::ScriptedStep;

namespace
{
// Drives single items through their public calls and reads the result from what those calls leave
// behind: timelines active or not, their times, flags, dirty bits, log lines and recorded sounds.
// Timeline() gives an item a numbered event to watch, this class counts activations, and the two
// lookup functions stand in for a translation table. Several tests walk a table of cases and build
// new items for each, so no state carries over. Recorder, focus and parent links outlast a single
// call and are undone by the tests that set them.
class Counting : public cIP2_2DP
{
public:
    bool Activate() override
    {
        ++activations;
        return true;
    }
    int activations = 0;
};

// Gives the item a timeline of this number with one scripted step, and returns it so a test can
// preset or read its state. With a calls vector the step also records its calls, which shows a
// timeline being run even when it is not left active.
cIP2_2DEvent* Timeline(cIP2_2DP& item, int32_t number, std::vector<Call>* calls = nullptr)
{
    cIP2_2DEvent* event = item.GetOrCreateEventSystem()->GetOrCreateEvent(number);
    ScriptedStep* step = new ScriptedStep(0.0f, 5.0f, number);
    step->calls = calls;
    event->AddStep(step);
    return event;
}

// Stands for a table that lacks the id: an empty answer makes the item fall back to the id itself.
const char* Silent(const char*)
{
    return "";
}

// Knows a single id. A std::string cannot be built from a null pointer, so the null id below must
// be answered without calling the hook.
const char* Loud(const char* id)
{
    return std::string(id) == "TXT_OK" ? "Fine" : "";
}
} // namespace

TEST(cIP2_2DPBehaviourTest, PlayEventOnTheParentOfAnOrphanDoesNothingAndMinusOneKeepsTheTime)
{
    cIP2_2DP item, child;
    child.SetParent(&item);
    cIP2_2DEvent* own = Timeline(item, 7);
    cIP2_2DEvent* below = Timeline(child, 7);
    own->m_time_offset = own->m_last_time = 3.0f;
    // Mode 4 addresses the parent, and this item has none; its own timeline and its child's must
    // both stay still.
    item.PlayEvent(7, 4, 0, 0, -1.0f);
    EXPECT_FALSE(own->m_active);
    EXPECT_FALSE(below->m_active);

    // Mode 1 reaches the item and its child. Each keeps its own time: 3 for the item, 0 for the
    // child, whose time was not touched.
    item.PlayEvent(7, 1, 0, 0, -1.0f);
    EXPECT_TRUE(own->m_active);
    EXPECT_TRUE(below->m_active);
    EXPECT_EQ(own->m_time_offset, 3.0f) << "-1 is the keep-the-time sentinel";
    EXPECT_EQ(below->m_time_offset, 0.0f);
    child.PlayEvent(7, 4, 0, 0, 2.0f);
    EXPECT_EQ(own->m_time_offset, 2.0f) << "mode 4: the parent";
    child.SetParent(nullptr);
}

TEST(cIP2_2DPBehaviourTest, AReleaseFiresAcceptReleasedAndActivatesOnlyInItsModes)
{
    // The click mode picks the effects of a release: 0 gives sound, timeline and activation, 1 the
    // sound alone, 2 the timeline and activation without the sound.
    const struct
    {
        int32_t mode;
        bool sound, released, activated;
    } cases[] = {{0, true, true, true}, {1, true, false, false}, {2, false, true, true}};
    cIP2_2DSystem ui;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        std::vector<cIP2_Drawn> drawn;
        cIP2_2DP::SetRecorder(&drawn);
        Counting item;
        item.SetClickSound("UI_Select");
        cIP2_2DEvent* pressed = Timeline(item, 29);
        cIP2_2DEvent* released = Timeline(item, 30);
        // A time other than 0 is preset so that resuming can be told from restarting.
        pressed->m_time_offset = pressed->m_last_time = 4.0f;
        item.OnPress();
        EXPECT_TRUE(pressed->m_active);
        EXPECT_EQ(pressed->m_time_offset, 4.0f) << "it goes on where it was";
        EXPECT_TRUE(item.HasFlagBits(cIP2_2DP::kFlag_Clicked));
        // The mode is set around the release alone, so the press is the same in each case.
        ui.m_ClickMode = c.mode;
        item.OnRelease();
        ui.m_ClickMode = 0;
        // The recorder is static and points at a local vector, so it is detached before that
        // vector goes.
        cIP2_2DP::SetRecorder(nullptr);
        EXPECT_EQ(drawn.size(), c.sound ? 1u : 0u);
        EXPECT_EQ(released->m_active, c.released);
        EXPECT_EQ(item.activations, c.activated ? 1 : 0);
        EXPECT_FALSE(item.HasFlagBits(cIP2_2DP::kFlag_Clicked));
    }
}

TEST(cIP2_2DPBehaviourTest, TakingTheFocusStartsOnFocusAndGivingItUpStartsOnFocusLoss)
{
    cIP2_2DP item;
    cIP2_2DEvent* gained = Timeline(item, 7);
    cIP2_2DEvent* lost = Timeline(item, 8);
    // Set running by hand, so the test can see that taking the focus stops it.
    lost->m_active = true;
    // Preset to 3 so that the restart at 0 shows; a press, by contrast, resumes its timeline.
    gained->m_time_offset = gained->m_last_time = 3.0f;
    ASSERT_TRUE(item.SetFocus(1));
    EXPECT_TRUE(gained->m_active);
    EXPECT_EQ(gained->m_time_offset, 0.0f) << "from its start";
    EXPECT_FALSE(lost->m_active);
    item.KillFocus();
    EXPECT_FALSE(gained->m_active);
    EXPECT_TRUE(lost->m_active);
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
}

TEST(cIP2_2DPBehaviourTest, AnItemOfASceneWithoutAFlowTakesNoFocusAndChangesNothing)
{
    cIP2_2DScene scene;
    cIP2_2DP item;
    // The scene is given no flow scene, which is what makes the item refuse the focus below.
    scene.AddItem(&item);
    cIP2_2DEvent* gained = Timeline(item, 7);
    EXPECT_FALSE(item.SetFocus(2));
    EXPECT_FALSE(item.IsFocused());
    // Direction 2 was passed in, yet 0 is read back: the refusal comes before anything is stored.
    EXPECT_EQ(item.GetFocusDirection(), 0u);
    EXPECT_FALSE(gained->m_active);
    EXPECT_FALSE(item.IsInCurrentFlowScene());
    scene.RemoveItem(&item);
}

TEST(cIP2_2DPBehaviourTest, BecomingActivePrimesOnActivateOnTheShownTree)
{
    cIP2_2DP item, shown, hidden, belowHidden;
    shown.SetParent(&item);
    hidden.SetParent(&item);
    belowHidden.SetParent(&hidden);
    // The child below stays active itself, so it is skipped just because the walk stops at its
    // hidden parent.
    hidden.SetActive(false);
    std::vector<Call> calls;
    for (cIP2_2DP* i : {&item, &shown, &hidden, &belowHidden})
        Timeline(*i, 6, &calls);
    // The item has to be inactive first, since priming happens on the change to active.
    item.SetActive(false);
    EXPECT_TRUE(calls.empty());
    item.SetActive(true);
    // One call each from the item and its shown child; the two in the hidden branch add none.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].t, 2.0f) << "primed: two ticks at once";
    EXPECT_FALSE(item.GetEventSystem()->GetEvent(6)->m_active) << "primed, not started";
    belowHidden.SetParent(nullptr);
    hidden.SetParent(nullptr);
    shown.SetParent(nullptr);
}

TEST(cIP2_2DPBehaviourTest, AnActionGroupOutsideTheTableMarksNothingAndIsLoggedOnce)
{
    // The table has slots 0 to 99, so 99 is the last valid group and 100 the first refused. -1
    // means no group and passes silently, while -2 is logged as an error.
    const struct
    {
        int32_t group;
        bool marks;
        bool logged;
    } cases[] = {{5, true, false}, {99, true, false}, {-1, false, false}, {100, false, true}, {-2, false, true}};
    cIP2_2DSystem ui;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.group);
        UiLogCapture log;
        cIP2_2DScene scene;
        cIP2_2DP item;
        scene.AddItem(&item);
        item.GetBinding().m_DirtyActionGroup = c.group;
        item.Click(0);
        // The second click shows that a bad group is not logged again.
        item.Click(0);
        EXPECT_EQ(item.GetDirtyActionGroup(), c.marks ? c.group : -1);
        if (c.marks)
        {
            EXPECT_EQ(scene.GetActionGroupItem(c.group), &item);
        }
        size_t lines = 0;
        for (const std::string& line : log.Lines())
            lines += line.find("action group") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, c.logged ? 1u : 0u);
        scene.RemoveItem(&item);
    }
}

TEST(cIP2_2DPBehaviourTest, TextsTranslateThroughTheHookWhenThereIsOne)
{
    cIP2_2DSystem ui;
    const std::string longId(5000, 'x');
    // The answer and the translated flag depend on the hook being asked, not on its finding a
    // text: Silent yields the id and still counts as translated. Without a hook the id comes back
    // as untranslated, and an empty or null id gives the default text.
    const struct
    {
        cIP2_2DSystem::TextLookup hook;
        const char* id;
        const char* text;
        bool answer, translated;
    } cases[] = {
        {Silent, "TXT_NONE", "TXT_NONE", true, true}, {Loud, "TXT_OK", "Fine", true, true},
        {nullptr, "TXT_OK", "TXT_OK", false, false},  {Loud, "", "Back", false, false},
        {Loud, nullptr, "Back", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id != nullptr ? c.id : "null");
        ui.SetTextLookup(c.hook);
        cIP2_2DP item;
        std::string out = "old";
        // Both outputs start with values the cases must overwrite, so a path that forgets to write
        // one is noticed.
        bool translated = true;
        EXPECT_EQ(item.TranslateText(c.id, "Back", out, translated), c.answer);
        EXPECT_EQ(out, c.text);
        EXPECT_EQ(translated, c.translated);
    }
    ui.SetTextLookup(Silent);
    cIP2_2DP item;
    std::string out;
    bool translated = false;
    item.TranslateText(longId.c_str(), "", out, translated);
    // The untranslated id of 5000 characters is cut to 3071.
    EXPECT_EQ(out.size(), 3071u);
    ui.SetTextLookup(nullptr);
}

TEST(cIP2_2DPBehaviourTest, TheDefaultFocusIsOrder999OrTheFirstFocusableBranch)
{
    cIP2_2DP root, a, b, c, d, e;
    // The root has branches a and d, and a has children b and c. The search covers the given item
    // and the siblings after it, going down into each branch.
    a.SetParent(&root);
    d.SetParent(&root);
    b.SetParent(&a);
    c.SetParent(&a);
    // The flag is cleared everywhere first, so b and c are the two ordinary candidates and d can
    // be found by its order alone.
    for (cIP2_2DP* i : {&a, &b, &c, &d, &e})
        i->SetFlagBits(cIP2_2DP::kFlag_Focusable, false);
    b.SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
    b.SetFocusOrder(1);
    c.SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
    c.SetFocusOrder(5);
    d.SetFocusOrder(999);
    EXPECT_EQ(cIP2_2DP::FindDefaultFocus(&b, nullptr), &b) << "a best one ends the walk of its siblings";
    EXPECT_EQ(cIP2_2DP::FindDefaultFocus(&a, nullptr), &b) << "the branch gave one: d is not visited";
    b.SetActive(false);
    EXPECT_EQ(cIP2_2DP::FindDefaultFocus(&a, nullptr), &c) << "a hidden one is skipped";
    c.SetActive(false);
    EXPECT_EQ(cIP2_2DP::FindDefaultFocus(&a, nullptr), &d) << "order 999 is taken at once";
    // The links are undone from the leaves upwards while all the items still exist.
    b.SetParent(nullptr);
    c.SetParent(nullptr);
    a.SetParent(nullptr);
    d.SetParent(nullptr);
}

TEST(cIP2_2DPBehaviourTest, DataIsStaleWhenTheSceneItsGroupOrItsDataParentSaySo)
{
    constexpr uint32_t kField = (12002u << 16) | 5u; // a field no database holds
    const struct
    {
        const char* what;
        bool sceneAsks, groupMarked, parentSent, bound;
        bool dirty;
    } cases[] = {
        {"nothing sent", false, false, false, true, false},
        {"the scene activates its data items", true, false, false, true, true},
        {"its action group was sent by another item", false, true, false, true, true},
        {"its data parent sent data", false, false, true, true, true},
        {"stale but bound to no field", true, false, false, false, false},
    };
    cIP2_2DSystem ui;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DScene scene;
        cIP2_2DP item, other, parent;
        // The binding names its data parent by ID and not by pointer, so the parent needs an ID
        // before it joins the scene.
        parent.SetID((7001u << 16) | 7u);
        for (cIP2_2DP* i : {&item, &other, &parent})
            scene.AddItem(i);
        item.GetBinding().m_DirtyActionGroup = 4;
        item.GetBinding().m_DataParentID = parent.GetFullID();
        if (c.bound)
            item.GetBinding().m_FieldID = kField;
        scene.SetFlagBits(0x08, c.sceneAsks);
        if (c.groupMarked)
            scene.MarkActionGroup(4, &other);
        parent.SetDataSent(c.parentSent);
        // Clears what the setup may have marked, so a data bit seen afterwards comes from
        // UpdateData.
        item.ClearDirty(~0u);
        item.UpdateData();
        // The update counts as done in each case, including those where nothing was stale or no
        // field is bound.
        EXPECT_TRUE(item.IsDataCurrent());
        EXPECT_EQ((item.GetDirty() & cIP2_2DP::kDirty_Data) != 0, c.dirty);
        for (cIP2_2DP* i : {&item, &other, &parent})
            scene.RemoveItem(i);
    }
}

TEST(cIP2_2DPBehaviourTest, AnEmptySoundNamePlaysNothing)
{
    std::vector<cIP2_Drawn> drawn;
    cIP2_2DP::SetRecorder(&drawn);
    cIP2_2DP item;
    item.PlaySound(nullptr);
    item.PlaySound("");
    item.PlaySound("UI_Back");
    cIP2_2DP::SetRecorder(nullptr);
    // Three calls leave one record, so the null and the empty name were dropped without an entry.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, cIP2_Drawn::kSound);
    EXPECT_EQ(drawn[0].text, "UI_Back");
}

TEST(cIP2_2DPBehaviourTest, ThePointerIsOverAShownClickableItemWithinItsScreenRectangle)
{
    cIP2_2DSystem ui;
    ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
    ui.GetClock().SetPlayMode(2);
    const struct
    {
        const char* what;
        uint32_t setFlags, clearFlags;
        float x, y; // display pixels, y down
        bool over;
    } cases[] = {
        {"inside", 0, 0, 1060.0f, 490.0f, true},
        {"on the top-left corner", 0, 0, 1040.0f, 480.0f, true},
        {"below it", 0, 0, 1060.0f, 600.0f, false},
        {"not clickable", 0, cIP2_2DP::kFlag_Clickable, 1060.0f, 490.0f, false},
        {"invisible", cIP2_2DP::kFlag_Invisible, 0, 1060.0f, 490.0f, false},
        {"a root", cIP2_2DP::kFlag_IsRoot, 0, 1060.0f, 490.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DP item;
        // The rectangle is centred on its position, measured from the middle of the screen with y
        // up. The centre is at 960 + 100 = 1060 and 540 - 50 = 490, so the item spans 1040 to 1080
        // across and 480 to 500 down; 600 is below it.
        item.SetRectXYWH(100.0f, 50.0f, 40.0f, 20.0f);
        item.SetFlagBits(cIP2_2DP::kFlag_Clickable, true);
        item.SetFlagBits(c.setFlags, true);
        // Clearing comes last so that it can take away the clickable flag set above; a mask of 0
        // changes nothing.
        item.SetFlagBits(c.clearFlags, false);
        // Zeroed and then given ones on its diagonal, this is the identity, so the item is neither
        // moved nor scaled.
        XMatrix4f world{};
        for (int i = 0; i < 4; ++i)
            world.m[i][i] = 1.0f;
        // The update passes the world matrix the item is placed with, so it has to come before the
        // pointer is tested.
        item.Update(0u, true, world, cIP2_ColourQuad{}, true, 0.0, 1.0f);
        EXPECT_EQ(item.IsPointerOver(c.x, c.y), c.over);
    }
}

TEST(cIP2_2DPBehaviourTest, MarkingDataDirtyReachesTheChildrenAndARedrawRebuildsTheMatrices)
{
    const struct
    {
        bool data, redraw;
        // The expected bits combine: data is 0x20, a redraw is the five bits 0x1F, and both
        // together give 0x3F.
        uint32_t dirty;
    } cases[] = {{false, false, 0x00}, {true, false, 0x20}, {false, true, 0x1F}, {true, true, 0x3F}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dirty);
        cIP2_2DP item, child;
        child.SetParent(&item);
        item.ClearDirty(~0u);
        child.ClearDirty(~0u);
        item.MarkDataDirty(c.data, c.redraw);
        EXPECT_EQ(item.GetDirty(), c.dirty);
        // The child was not marked itself, so its bits can have come just through the parent's
        // call.
        EXPECT_EQ(child.GetDirty(), c.dirty);
        child.SetParent(nullptr);
    }
}
