// A Gui user's sub-steps on a small tree of its own under "GuiMain": the locks and their floor,
// the pointer's place and clamp, hovering (kinds 5, 6, 10, 11, 12), a press over another item
// offered to the focus (kind 7), the focus search and its refusals, and the snapshot record
// bringing back hover and focus without events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GuiTableWriter.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "platform/ios/TempDir.h"

namespace
{
constexpr uint32_t kUser = 3;
// Inputs past the game's action table, so no real action's marks meet these.
constexpr int32_t kButton = 125;
constexpr int32_t kPointerX = 126;
constexpr int32_t kPointerY = 127;

std::vector<std::string> s_heard;

// Per item: its name, and the kinds it consumes.
struct Answers
{
    const char* name;
    std::vector<int32_t> consumes;
    // On this kind the item detaches itself and drops the user's focus, from inside the step.
    int32_t leavesOn = 0;
    // On this kind, once, the item changes the tree from inside the step.
    int32_t changesTreeOn = 0;
    void (*changesTree)(Gui::BaseItemImpl* self) = nullptr;
};

bool Hear(Gui::BaseItemImpl* item, Gui::BaseEventImpl* event)
{
    Answers& a = *static_cast<Answers*>(item->GetUserData());
    const int32_t kind = event->GetKind();
    if (event->IsKindOf(Gui::TypeHash(Gui::kType_InputEventImpl)))
    {
        const auto* input = static_cast<const Gui::InputEventImpl*>(event);
        if (input->GetInput() != kButton)
            return false;
        s_heard.push_back(std::string(a.name) + std::to_string(kind) + "(" + std::to_string(input->GetState()) + "," +
                          std::to_string(int(input->GetValue() * 100)) + ")");
    }
    else
        s_heard.push_back(std::string(a.name) + std::to_string(kind));
    if (kind == a.leavesOn)
    {
        Gui::Handle self(item);
        self.Detach();
        Gui::SetFocus(kUser, nullptr);
    }
    if (kind == a.changesTreeOn && a.changesTree != nullptr)
    {
        void (*changes)(Gui::BaseItemImpl*) = a.changesTree;
        a.changesTree = nullptr;
        changes(item);
    }
    for (int32_t k : a.consumes)
        if (k == kind)
            return true;
    return false;
}

// Two focusable items under GuiMain (searched from its last child): B at (128, 144), 50 x 50;
// A, the one the focus search finds, at (-256, -144). The user is let in and its pointer is at
// rest over nothing but GuiMain.
struct Steps : ::testing::Test
{
    void SetUp() override
    {
        Gui::InitParams params;
        params.pointerXInput = kPointerX;
        params.pointerYInput = kPointerY;
        params.pressFocusMask = 1u << (kButton % 32);
        ASSERT_EQ(Gui::Initialise(params), S_OK);
        Gui::SetClampRect({0.0f, 0.0f}, {1024.0f, 576.0f});
        b = Add(&bAnswers, 128.0f, 144.0f);
        a = Add(&aAnswers, -256.0f, -144.0f);
        Gui::LockUser(kUser, true);
        // The second frame hovers: the first render collected the hit areas.
        Frame(0.5f, 0.5f, 0.0f);
        Frame(0.5f, 0.5f, 0.0f);
        s_heard.clear();
    }
    void TearDown() override
    {
        Gui::Shutdown();
        MatchSpec::SetNetworkGameOverride(false);
        s_heard.clear();
    }
    Gui::BaseItemImpl* Add(Answers* answers, float x, float y)
    {
        Gui::BaseItemImpl* item = new Gui::BaseItemImpl();
        item->SetFlags(0x7, 0);
        item->SetSize({50.0f, 50.0f});
        item->SetCallback(&Hear);
        item->SetUserData(answers);
        item->SetName(Gui::Hash(answers->name));
        Gui::ListItemImpl* main = Gui::GetMain().Get();
        main->AddItem(item);
        main->SetItemPosition(main->IndexOf(item), x, y);
        return item;
    }
    // One frame: the pointer's normalised place and the button, the update, then the render
    // (which collects the hit areas the next frame's hover tests); what was heard.
    static std::string Frame(float x, float y, float button)
    {
        Gui::SetInputValue(kUser, kPointerX, x);
        Gui::SetInputValue(kUser, kPointerY, y);
        Gui::SetInputValue(kUser, kButton, button);
        Gui::Update();
        Gui::Render();
        std::string seen;
        for (const std::string& s : s_heard)
            seen += (seen.empty() ? "" : " ") + s;
        s_heard.clear();
        return seen;
    }
    static const Gui::UserState& User() { return *Gui::GetUserState(kUser); }
    static Gui::ObjectImpl* Focus() { return User().focused.Get(); }
    static Gui::ObjectImpl* Hovered() { return User().hovered.Get(); }

    Answers aAnswers{"A", {}};
    Answers bAnswers{"B", {6}};
    Gui::BaseItemImpl* a = nullptr;
    Gui::BaseItemImpl* b = nullptr;
};

// B's centre is at normalised (0.625, 0.25): the pointer's y counts down from the top, B is above
// the centre.
constexpr float kOnBX = 0.625f;
constexpr float kOnBY = 0.25f;

TEST_F(Steps, TheFocusSearchFindsTheLastChildAndThePointerRestsOnTheScreen)
{
    EXPECT_EQ(Focus(), a);
    EXPECT_EQ(User().pointer.x, 0.0f);
    EXPECT_EQ(User().pointer.y, 0.0f);
    EXPECT_EQ(Hovered(), Gui::GetMain().Get());
}

// Each coordinate is clamped to x0 .. x1 - 1 of the screen, then of the clamp rectangle; an
// all-zero clamp rectangle (the front end has not set one) holds the pointer at -1. The pointer's
// y counts down from the top of the view, the Gui's up from the bottom.
TEST_F(Steps, ThePointerIsClampedIntoTheScreenThenTheClampRectangle)
{
    struct Case
    {
        const char* what;
        float clampW, clampH, vx, vy, x, y;
    };
    const Case cases[] = {
        {"inside", 1024.0f, 576.0f, 0.25f, 0.25f, -256.0f, 144.0f},
        {"near the top of the view is near the top of the screen", 1024.0f, 576.0f, 0.5f, 0.125f, 0.0f, 216.0f},
        {"near the bottom of the view is near the bottom", 1024.0f, 576.0f, 0.5f, 0.875f, 0.0f, -216.0f},
        {"the right and top edges are x1 - 1", 1024.0f, 576.0f, 1.0f, 0.0f, 511.0f, 287.0f},
        {"the bottom edge is y0", 1024.0f, 576.0f, 0.0f, 1.0f, -512.0f, -288.0f},
        {"past the screen", 1024.0f, 576.0f, 3.0f, 3.0f, 511.0f, -288.0f},
        {"a smaller clamp", 100.0f, 50.0f, 0.0f, 0.0f, -50.0f, 24.0f},
        {"an all-zero clamp", 0.0f, 0.0f, 0.5f, 0.5f, -1.0f, -1.0f},
        {"not a number lands on the low edge", 1024.0f, 576.0f, std::nanf(""), 0.5f, -512.0f, 0.0f},
        {"so does one in y", 1024.0f, 576.0f, 0.5f, std::nanf(""), 0.0f, -288.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Gui::SetClampRect({0.0f, 0.0f}, {c.clampW, c.clampH});
        Frame(c.vx, c.vy, 0.0f);
        EXPECT_EQ(User().pointer.x, c.x);
        EXPECT_EQ(User().pointer.y, c.y);
    }
}

// Onto B: the focus hears kind 5, B kinds 10 and 6 (B takes 6, so the focus stays); a move of
// two units or more over B is kind 11, a smaller one nothing; off B it hears 12.
TEST_F(Steps, HoveringSendsItsKindsAndAConsumedHoverChangeStopsThere)
{
    EXPECT_EQ(Frame(kOnBX, kOnBY, 0.0f), "A5 B10 B6");
    EXPECT_EQ(Hovered(), b);
    EXPECT_EQ(Focus(), a);
    EXPECT_EQ(Frame(kOnBX + 1.0f / 1024.0f, kOnBY, 0.0f), "") << "one unit";
    EXPECT_EQ(Frame(kOnBX + 3.0f / 1024.0f, kOnBY, 0.0f), "B11") << "two units";
    EXPECT_EQ(Frame(0.5f, 0.5f, 0.0f), "A5 B12");
    EXPECT_EQ(Hovered(), Gui::GetMain().Get());

    aAnswers.consumes = {5};
    EXPECT_EQ(Frame(kOnBX, kOnBY, 0.0f), "A5") << "the focus kept the hover where it was";
    EXPECT_EQ(Hovered(), Gui::GetMain().Get());
}

// An item that does not take kind 6 takes the focus by being hovered.
TEST_F(Steps, AHoveredItemThatLetsKindSixGoTakesTheFocus)
{
    bAnswers.consumes = {};
    EXPECT_EQ(Frame(kOnBX, kOnBY, 0.0f), "A5 B10 B6 A9 B8 B9 A8") << "the focus step finds A again";
    EXPECT_EQ(Focus(), a);
}

// A press over B is first offered to the focus A as kind 7. Unconsumed, the focus moves to B and
// the press counts there; the next focus step takes it back to A, and release-all lets the
// button go on B (kind 15, state 0, value 0). Consumed, A keeps the focus and the press.
TEST_F(Steps, APressOverAnotherItemIsOfferedToTheFocusFirst)
{
    EXPECT_EQ(Frame(kOnBX, kOnBY, 0.0f), "A5 B10 B6");
    EXPECT_EQ(Frame(kOnBX, kOnBY, 1.0f), "A7(1,100) A15(0,0) A9 B8 B14(1,100)");
    EXPECT_EQ(Frame(kOnBX, kOnBY, 1.0f), "B15(0,0) B9 A8") << "a focus change with the button down";
    EXPECT_EQ(Frame(kOnBX, kOnBY, 1.0f), "") << "held until rest";
    EXPECT_EQ(Frame(kOnBX, kOnBY, 0.0f), "");

    aAnswers.consumes = {7};
    EXPECT_EQ(Frame(kOnBX, kOnBY, 1.0f), "A7(1,100) A14(1,100)");
    EXPECT_EQ(Focus(), a);
    EXPECT_EQ(Frame(kOnBX, kOnBY, 0.0f), "A15(0,0) A17(0,0)");
}

// The focus detaching itself and dropping the focus from its press callback: the step holds it
// to the end of its sends, the removal step takes it out and the render releases it.
TEST_F(Steps, AFocusThatDetachesItselfFromItsCallbackIsSafe)
{
    aAnswers.leavesOn = 14;
    EXPECT_EQ(Frame(0.5f, 0.5f, 1.0f), "A7(1,100) A14(1,100)") << "its callback went with the detach";
    EXPECT_EQ(Focus(), nullptr);
    EXPECT_EQ(a->GetParent(), Gui::GetMain().Get()) << "taken out at the next update";
    EXPECT_EQ(Frame(0.5f, 0.5f, 1.0f), "B8");
    EXPECT_EQ(Gui::GetMain()->IndexOf(a), -1);
    EXPECT_EQ(Focus(), b) << "the search finds the next item";
    a = nullptr;
}

// Focus callbacks that take items out of the tree from inside the step, the tree's hold on them
// gone: the user's own hold keeps them to the end of their sends, and the next frames' focus
// search moves on (under ASan: no item is used after its end).
void LeaveGuiMain(Gui::BaseItemImpl* self)
{
    Gui::ListItemImpl* main = Gui::GetMain().Get();
    main->RemoveItem(main->IndexOf(self));
}

void TakeGuiMainOutOfTheRoot(Gui::BaseItemImpl*)
{
    Gui::ListItemImpl* root = Gui::GetRoot().Get();
    root->RemoveItem(root->IndexOf(Gui::GetMain().Get()));
}

void TakeBOut(Gui::BaseItemImpl*)
{
    Gui::ListItemImpl* main = Gui::GetMain().Get();
    main->RemoveItem(main->IndexOfName(Gui::Hash("B")));
}

TEST_F(Steps, AFocusCallbackThatTakesItemsOutOfTheTreeIsSafe)
{
    struct Case
    {
        const char* what;
        int32_t on;
        void (*changes)(Gui::BaseItemImpl*);
        const char* focusAfter; // "A", "B" or "none"
    };
    const Case cases[] = {
        {"A, gaining the focus, leaves GuiMain", 8, LeaveGuiMain, "B"},
        {"A, gaining the focus, takes GuiMain out of the root", 8, TakeGuiMainOutOfTheRoot, "none"},
        {"A, losing the focus to B, takes B out", 9, TakeBOut, "A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Gui::SetFocus(kUser, b);
        ASSERT_EQ(Focus(), b);
        aAnswers.changesTreeOn = c.on;
        aAnswers.changesTree = c.changes;
        if (c.on == 9)
        {
            // Back to A, then away to B with A's callback armed.
            Frame(0.5f, 0.5f, 0.0f);
            ASSERT_EQ(Focus(), a);
            Gui::SetFocus(kUser, b);
        }
        else
            Frame(0.5f, 0.5f, 0.0f);
        EXPECT_EQ(aAnswers.changesTree, nullptr) << "the callback ran";
        Frame(0.5f, 0.5f, 0.0f);
        Frame(0.5f, 0.5f, 0.0f);
        const std::string focus = Focus() == nullptr ? "none" : Focus() == a ? "A" : Focus() == b ? "B" : "?";
        EXPECT_EQ(focus, c.focusAfter);
    }
    a = b = nullptr;
}

// An unlock with none left to undo does nothing: the next lock still locks.
TEST_F(Steps, AnUnmatchedUnlockLeavesTheNextLockLocking)
{
    Gui::LockUser(kUser, true);
    Gui::LockUser(kUser, true);
    EXPECT_EQ(User().lockCount, 0);
    EXPECT_EQ(User().effectiveLock, 0);
    Gui::LockUser(kUser, false);
    EXPECT_EQ(User().effectiveLock, 1);
    EXPECT_EQ(Frame(0.5f, 0.5f, 1.0f), "A5 A15(0,0) A9") << "the hover goes, and with it the focus";
    EXPECT_EQ(Focus(), nullptr);
    Gui::LockUser(kUser, true);
    Gui::LockAllUsers(false);
    Gui::LockAllUsers(false);
    Gui::LockAllUsers(true);
    EXPECT_EQ(User().effectiveLock, 1) << "an unmatched unlock of all users undid nothing";
    Frame(0.5f, 0.5f, 0.0f);
    EXPECT_EQ(Focus(), nullptr);
    Gui::LockAllUsers(false);
    EXPECT_EQ(User().effectiveLock, 0);
    Frame(0.5f, 0.5f, 0.0f);
    EXPECT_EQ(Focus(), a);
}

// A locked, then relocked user: the focus goes at the first lock and comes back after the last
// unlock; the own lock and the lock of all users count apart.
TEST_F(Steps, ALockedAndRelockedUserHasNoFocusUntilEveryLockIsUndone)
{
    Gui::LockUser(kUser, false);
    Gui::LockAllUsers(true);
    EXPECT_EQ(User().lockCount, 1);
    EXPECT_EQ(User().effectiveLock, 2);
    Frame(0.5f, 0.5f, 0.0f);
    EXPECT_EQ(Focus(), nullptr);
    Gui::LockUser(kUser, true);
    Frame(0.5f, 0.5f, 0.0f);
    EXPECT_EQ(Focus(), nullptr) << "still locked with all users";
    Gui::LockAllUsers(false);
    Frame(0.5f, 0.5f, 0.0f);
    EXPECT_EQ(Focus(), a);
}

// The focus refusals: a focus holding 0x20000000 keeps it; in a network game, with the setting,
// the focus is never cleared.
TEST_F(Steps, SetFocusRefusals)
{
    a->SetFlags(0x20000000, 0);
    Gui::SetFocus(kUser, b);
    EXPECT_EQ(Focus(), a);
    Gui::SetFocus(kUser, nullptr);
    EXPECT_EQ(Focus(), a);
    a->SetFlags(0, 0x20000000);

    const bool madeVars = GameVars::Get() == nullptr;
    if (madeVars)
    {
        ASSERT_EQ(GameVars::Create(), S_OK);
    }
    for (const bool network : {false, true})
    {
        SCOPED_TRACE(network);
        ASSERT_EQ(GameVars::SetBool("GUINetworkNeverLoseFocus", true), S_OK);
        Gui::Shutdown();
        Gui::InitParams params;
        ASSERT_EQ(Gui::Initialise(params), S_OK);
        GameVars::SetBool("GUINetworkNeverLoseFocus", false);
        MatchSpec::SetNetworkGameOverride(network);
        b = Add(&bAnswers, 128.0f, 144.0f);
        Gui::LockUser(kUser, true);
        Gui::Update();
        ASSERT_EQ(Focus(), b);
        Gui::LockUser(kUser, false);
        Gui::Update();
        EXPECT_EQ(Focus() == b, network);
        MatchSpec::SetNetworkGameOverride(false);
    }
    if (madeVars)
        GameVars::Destroy();
}

// FindFocus: 0x80 searches from the last child, 0x40 from the child the user had (else the last),
// wrapping back down to the first; a list that gives none is itself the focus when it can be.
TEST_F(Steps, TheFocusSearchOrder)
{
    struct Case
    {
        const char* what;
        uint32_t flags;
        int32_t remembered;
        std::vector<bool> focusable;
        int32_t found; // child index; -1 the list itself; -2 none
    };
    const Case cases[] = {
        {"0x80: the last child", 0x83, 0, {true, true, true}, 2},
        {"0x40: the remembered child", 0x43, 0, {true, true, true}, 0},
        {"0x40: from the remembered child upward", 0x43, 0, {false, true, true}, 1},
        {"0x40: then back below it", 0x43, 1, {true, false, false}, 0},
        {"0x40 and none remembered: the last child", 0x43, -1, {true, true, true}, 2},
        {"neither mark: the list itself", 0x07, 0, {true, true, true}, -1},
        {"no child can: the list itself", 0xC7, 0, {false, false, false}, -1},
        {"no child can, nor the list", 0xC3, 0, {false, false, false}, -2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
        list->SetFlags(c.flags, 0);
        std::vector<Gui::BaseItemImpl*> children;
        for (bool focusable : c.focusable)
        {
            Gui::BaseItemImpl* child = new Gui::BaseItemImpl();
            child->SetFlags(focusable ? 0x7 : 0x3, 0);
            list->AddItem(child);
            children.push_back(child);
        }
        list->SetUserChild(kUser, c.remembered);
        Gui::BaseItemImpl* want = c.found >= 0 ? children[c.found] : c.found == -1 ? list.Get() : nullptr;
        EXPECT_EQ(Gui::FindFocus(kUser, list.Get()), want);
    }
}

// A chain deeper than the tree can hold gives no focus rather than a walk without end.
TEST_F(Steps, TheFocusSearchAndItsAncestorWalkAreBounded)
{
    Gui::TypedHandle<Gui::ListItemImpl> top(new Gui::ListItemImpl());
    Gui::ListItemImpl* at = top.Get();
    for (int i = 0; i < 80; ++i)
    {
        at->SetFlags(0x83, 0);
        Gui::ListItemImpl* next = new Gui::ListItemImpl();
        at->AddItem(next);
        at = next;
    }
    Gui::BaseItemImpl* leaf = new Gui::BaseItemImpl();
    leaf->SetFlags(0x7, 0);
    at->SetFlags(0x83, 0);
    at->AddItem(leaf);
    EXPECT_EQ(Gui::FindFocus(kUser, top.Get()), nullptr);
    Gui::SetFocus(kUser, leaf);
    EXPECT_EQ(Focus(), a) << "refused";
}

std::vector<uint8_t> Save()
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream.Get(), 0);
    EXPECT_EQ(Gui::SaveUserState(kUser, &writer), S_OK);
    writer.Detach();
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

HRESULT Load(const std::vector<uint8_t>& bytes)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::CreateCopy(bytes.data(), uint32_t(bytes.size()));
    StreamReader reader;
    reader.Attach(stream.Get());
    const HRESULT hr = Gui::LoadUserState(kUser, &reader);
    reader.Detach();
    return hr;
}

// Saved while hovering B with A focused, then moved away and loaded: hover and focus come back
// as they were, without an event, and the next frames go on as the unbroken run's would.
TEST_F(Steps, TheRecordBringsBackHoverAndFocusWithoutEvents)
{
    Frame(kOnBX, kOnBY, 0.0f);
    ASSERT_EQ(Hovered(), b);
    const std::vector<uint8_t> saved = Save();
    Frame(0.5f, 0.5f, 0.0f);
    Frame(0.5f, 0.5f, 0.0f);
    ASSERT_EQ(Hovered(), Gui::GetMain().Get());
    s_heard.clear();
    ASSERT_EQ(Load(saved), S_OK);
    EXPECT_TRUE(s_heard.empty());
    EXPECT_EQ(Hovered(), b);
    EXPECT_EQ(Focus(), a);
    EXPECT_EQ(Save(), saved);
    EXPECT_EQ(Frame(kOnBX, kOnBY, 0.0f), "") << "still over B: nothing new";

    // B's name is one the tree lacks: the hovered path fails and the user is left as it was.
    b->SetName(Gui::Hash("Renamed"));
    const std::vector<uint8_t> before = Save();
    b->SetName(Gui::Hash("B"));
    EXPECT_EQ(Load(before), E_FAIL);
    EXPECT_EQ(Hovered(), b);
}

// A record cut short anywhere, or whose path climbs deeper than any tree without reaching the
// root, fails and leaves the user as it was.
TEST_F(Steps, ARecordCutShortOrWithABottomlessPathFailsAndLeavesTheUser)
{
    Frame(kOnBX, kOnBY, 0.0f);
    const std::vector<uint8_t> saved = Save();
    Frame(0.5f, 0.5f, 0.0f);
    Frame(0.5f, 0.5f, 0.0f);
    const std::vector<uint8_t> before = Save();
    ASSERT_NE(before, saved);
    // The stream's mark, the locks and cursor byte, then 17 bytes an input; the paths follow.
    const size_t paths = 2 + 13 + Gui::kInputCount * 17;
    ASSERT_GT(saved.size(), paths + 5);
    for (const size_t keep : {size_t(0), size_t(1), size_t(2), size_t(9), size_t(2 + 13 + 17 * 64), paths,
                              paths + 3, saved.size() - 5, saved.size() - 1})
    {
        SCOPED_TRACE(keep);
        const std::vector<uint8_t> cut(saved.begin(), saved.begin() + std::ptrdiff_t(keep));
        EXPECT_TRUE(FAILED(Load(cut)));
        EXPECT_EQ(Save(), before);
    }
    std::vector<uint8_t> bottomless(saved.begin(), saved.begin() + std::ptrdiff_t(paths));
    const uint32_t name = Gui::Hash("B").Value();
    for (int level = 0; level < 200; ++level)
    {
        bottomless.push_back(1);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&name);
        bottomless.insert(bottomless.end(), bytes, bytes + sizeof(name));
    }
    EXPECT_EQ(Load(bottomless), E_FAIL);
    EXPECT_EQ(Save(), before);
}

// The cursor follows the hovered item's: none while hovering an item that asks for none (its
// old item released), then "HandCursorPoint" made once from its record, hotspot and all, and
// kept frame after frame. A name with no record is asked for once, not every frame.
TEST_F(Steps, TheCursorIsMadeOnceForEachChange)
{
    using GuiTableWriter::Order;
    GuiTableWriter::Record r(Order::kLittle);
    r.Hash("BaseItemImpl").Hash("").Hash("Cursor").U32(0x1).Bytes(std::string("\xFF\xFF", 2)).F32(8.0f).F32(8.0f);
    r.Hash("").F32(3.0f).F32(-2.0f);
    TempDir dir;
    dir.Write("cursors.gui64",
              GuiTableWriter::GuiFile(GuiTableWriter::Blob({{Gui::Hash("HandCursorPoint").Value(), r.Build()}}, Order::kLittle),
                                      Order::kLittle));
    Gui::Shutdown();
    Gui::InitParams params;
    params.pointerXInput = kPointerX;
    params.pointerYInput = kPointerY;
    params.cursorNames[kUser][2] = "HandCursorPoint";
    params.cursorNames[kUser][3] = "NoSuchRecord";
    ASSERT_EQ(Gui::Initialise(params), S_OK);
    Gui::LoadBlob(dir.File("cursors.gui64").c_str());
    ASSERT_TRUE(Gui::IsBlobLoaded());
    Gui::SetClampRect({0.0f, 0.0f}, {1024.0f, 576.0f});
    b = Add(&bAnswers, 128.0f, 144.0f);
    Gui::LockUser(kUser, true);
    Frame(0.5f, 0.5f, 0.0f);
    Frame(0.5f, 0.5f, 0.0f);
    EXPECT_EQ(User().cursorIndex, -1) << "GuiMain asks for no cursor";
    EXPECT_FALSE(User().cursorItem.IsValid());

    b->SetCursor(2);
    Frame(kOnBX, kOnBY, 0.0f);
    ASSERT_EQ(User().cursorIndex, 2);
    Gui::ObjectImpl* cursor = User().cursorItem.Get();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(static_cast<Gui::BaseItemImpl*>(cursor)->GetName(), Gui::Hash("Cursor"));
    EXPECT_EQ(User().cursorHotspot.x, 3.0f);
    EXPECT_EQ(User().cursorHotspot.y, -2.0f);
    Frame(kOnBX, kOnBY, 0.0f);
    EXPECT_EQ(User().cursorItem.Get(), cursor) << "made once, not every frame";

    b->SetCursor(3);
    Frame(kOnBX, kOnBY, 0.0f);
    EXPECT_EQ(User().cursorIndex, 3);
    EXPECT_FALSE(User().cursorItem.IsValid()) << "no record: no cursor";
    Frame(0.5f, 0.5f, 0.0f);
    EXPECT_EQ(User().cursorIndex, -1);
    Gui::UnloadBlob();
}

// The end runs once for a start: a second one (the exit after a failed boot ended it already)
// locks no user again.
TEST(GuiFrameSteps, ASecondShutdownLocksNobodyAgain)
{
    ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
    Gui::LockUser(kUser, true);
    Gui::Shutdown();
    EXPECT_EQ(Gui::GetUserState(kUser)->lockCount, 1);
    Gui::Shutdown();
    EXPECT_EQ(Gui::GetUserState(kUser)->lockCount, 1);
    EXPECT_EQ(Gui::GetUserState(kUser)->effectiveLock, 1);
}

TEST(GuiFrameSteps, UpdateAndRenderBeforeTheStartDoNothing)
{
    Gui::Shutdown();
    Gui::TypedHandle<Gui::BaseItemImpl> item(new Gui::BaseItemImpl());
    Gui::GetMain()->AddItem(item.Get());
    item->ScheduleRemoval();
    Gui::Update();
    Gui::Render();
    EXPECT_EQ(item->GetParent(), Gui::GetMain().Get()) << "no removal step ran";
    Gui::Shutdown();
}
} // namespace
