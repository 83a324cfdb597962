// The input repeat state around a flow exit: what the two resets clear, and which exits run
// which of them.
#include <gtest/gtest.h>

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
// The one exit that Here knows. It is not zero, so it can't be mistaken for the value an item
// without an exit has.
constexpr uint32_t kExit = (7001u << 16) | 40u;

// A held input: down (type 4) repeating, every other repeating type blocked.
void HoldDown()
{
    cIP2_InputSystem::SetHeldType(4);
    // 6 and 3 differ from the 0 and 10 that a full reset leaves, so each check can tell a reset
    // from an untouched value.
    cIP2_InputSystem::SetRepeatCounter(6);
    cIP2_InputSystem::SetRepeatDelay(3);
    for (int32_t type = 0; type < cIP2_InputSystem::kDispatchTypes; ++type)
        cIP2_InputSystem::SetBlocked(type, type != 4);
}

// True right after HoldDown, which blocks every type but 4, and false only once the whole table is
// clear.
bool AnyBlocked()
{
    for (int32_t type = 0; type < cIP2_InputSystem::kDispatchTypes; ++type)
        if (cIP2_InputSystem::IsBlocked(type))
            return true;
    return false;
}

// The scene being left. It writes 77 to the output for an unknown exit too, so only the return
// value says whether a link was found.
class Here : public cIP2_RFlowBase
{
public:
    bool FindLinkByXID(uint32_t exitId, uint32_t* connectedTo) const override
    {
        *connectedTo = 77;
        return exitId == kExit;
    }
};

// The scene being entered, which each case turns into a plain screen, a dialog or a question.
class Target : public cIP2_RFlowBase
{
public:
    bool IsDialog() const override { return dialog; }
    bool IsQuestion() const override { return question; }
    bool dialog = false;
    bool question = false;
};

// Resolves the 77 handed out by Here to the target and any other id to null, which completes the
// way from an exit id to a scene.
class Flow : public cIP2_RFlowSystem
{
public:
    cIP2_RFlowBase* FindFlowItem(uint32_t id) const override { return id == 77 ? target : nullptr; }
    cIP2_RFlowBase* target = nullptr;
};
} // namespace

TEST(cIP2_InputSystemTest, TheRepeatResetKeepsTheHeldTypeAndTheBlockResetKeepsAllElse)
{
    cIP2_2DSystem ui;
    cIP2_2DP focused;
    HoldDown();
    cIP2_InputSystem::ClearRepeatBlocks();
    EXPECT_FALSE(AnyBlocked());
    EXPECT_EQ(cIP2_InputSystem::GetRepeatCounter(), 6);
    EXPECT_EQ(cIP2_InputSystem::GetRepeatDelay(), 3);

    // Blocks everything again, since the first reset has just emptied the table.
    HoldDown();
    cIP2_FocusSystem::SetGlobalFocus(&focused);
    cIP2_InputSystem::ResetRepeat();
    EXPECT_FALSE(AnyBlocked());
    EXPECT_EQ(cIP2_InputSystem::GetRepeatCounter(), 0);
    // The delay returns to 10 and not to zero, unlike the counter.
    EXPECT_EQ(cIP2_InputSystem::GetRepeatDelay(), 10);
    EXPECT_EQ(cIP2_InputSystem::GetHeldType(), 4);
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);

    EXPECT_FALSE(cIP2_InputSystem::IsBlocked(35));
    // An index below zero may be passed to both calls: setting it has no effect that reading it
    // back would show.
    cIP2_InputSystem::SetBlocked(-1, true);
    EXPECT_FALSE(cIP2_InputSystem::IsBlocked(-1)) << "outside the table";
}

TEST(cIP2_2DPExitRepeatTest, EveryExitClearsTheBlocksAndOneToAScreenResetsTheRepeat)
{
    struct Case
    {
        const char* what;
        uint32_t exit;
        int32_t playMode;
        bool dialog, question;
        // The two outcomes are separate because a full reset also clears the blocks, while
        // clearing the blocks leaves counter, delay and focus alone. No case has reset without
        // cleared.
        bool cleared;
        bool reset;
    };
    const Case cases[] = {
        {"to a screen", kExit, 2, false, false, true, true},
        {"to a dialog", kExit, 2, true, false, true, false},
        {"to a question", kExit, 2, false, true, true, false},
        {"while editing", kExit, 0, false, false, true, false},
        {"with no exit", 0, 2, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DSystem ui;
        ui.GetClock().SetPlayMode(c.playMode);
        Flow flow;
        Here here;
        Target target;
        target.dialog = c.dialog;
        target.question = c.question;
        flow.target = &target;
        cIP2_2DScene scene;
        scene.SetFlowScene(&here);
        cIP2_2DP item, focused;
        scene.AddItem(&item);
        item.GetBinding().m_ExitID = c.exit;
        // The input state is static and outlives the loop pass, so every case has to build it
        // afresh before the exit.
        HoldDown();
        cIP2_FocusSystem::SetGlobalFocus(&focused);

        // The exit id in the item's binding goes through Here to 77 and through Flow to the
        // target, whose kind decides between the two resets. With kExit, mode 2 and a plain screen
        // the counter drops from 6 to 0; with a dialog it stays 6.
        item.Flow_Exit(0);
        EXPECT_EQ(AnyBlocked(), !c.cleared);
        EXPECT_EQ(cIP2_InputSystem::GetRepeatCounter(), c.reset ? 0 : 6);
        EXPECT_EQ(cIP2_InputSystem::GetRepeatDelay(), c.reset ? 10 : 3);
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), c.reset ? nullptr : &focused);
        // The focus pointer is static and the focused item ends with this pass, so the cases that
        // keep the focus must let go of it here.
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        // The item is declared after the scene and destroyed before it, so it leaves the scene's
        // list first.
        scene.RemoveItem(&item);
    }
}
