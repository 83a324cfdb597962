// Actions first applied on several threads at once: each one builds its table from the shared
// class tables on whichever worker reaches it first, and every one must dispatch to the
// handlers its class gives, never to the defaults of a table still being built.
#include <gtest/gtest.h>

#include <barrier>
#include <thread>
#include <vector>

#include "HUX/src/XCtr/ActionTestKit.h"
#include "XBase/HuxComponentRegistry.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XActionMethods.h"

using namespace HuxTest;

namespace
{
const CLSID CLSID_RaceAction = {0x7E57AC71, 0x0002, 0x0001, {7, 2, 0, 0, 0, 0, 0, 1}};

// A success code of its own, so a default handler (which answers 0) shows.
constexpr HRESULT kBaseHandled = 7;
constexpr HRESULT kMidHandled = 9;

HRESULT HandleBase(XActionBase*, XContainer*)
{
    return kBaseHandled;
}
HRESULT HandleMid(XActionBase*, XContainer*)
{
    return kMidHandled;
}

class RaceAction : public XAction
{
public:
    static XActionClass* GetStaticClass();
};

const XActionMethodEntry kRaceEntries[] = {
    {&CLSID_ActBase, &HandleBase, kXActionMethod_Plain, 0},
    {&CLSID_ActMid, &HandleMid, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};
HuxComponentRecord g_raceMethods =
    XActionMethodsRecord(&CLSID_RaceAction, "RaceAction_Methods", kRaceEntries);
constexpr HuxClassDescriptor kRaceDescriptor = {
    "RaceAction", 0, sizeof(RaceAction), &CLSID_RaceAction, nullptr, 0, 0, 0, nullptr};
XActionClass g_raceClass(&kRaceDescriptor, XAction::GetStaticClass(), &XActionFactory<RaceAction>,
                         &g_raceMethods);

XActionClass* RaceAction::GetStaticClass()
{
    return &g_raceClass;
}

class XActionThreadsTest : public ActionTreeTest
{
protected:
    void SetUp() override
    {
        ActionTreeTest::SetUp();
        HuxComponentRegistry::RunPass();
    }
};
} // namespace

TEST_F(XActionThreadsTest, ActionsFirstAppliedOnSeveralThreadsAtOnceGetTheirClassHandlers)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 150;
    WalkNode* base = WalkNode::Make(Base(), "b");
    WalkNode* leaf = WalkNode::Make(Leaf(), "l");

    for (int round = 0; round < kRounds; ++round)
    {
        // New actions, and every class table from XAction's down marked unbuilt: the first
        // Apply of each action builds its own table and the class tables under it.
        std::vector<RaceAction*> actions;
        for (int t = 0; t < kThreads; ++t)
            actions.push_back(XNewAction<RaceAction>());
        XActionDispatchTable::MarkAllUnbuilt();

        std::vector<HRESULT> onBase(kThreads, E_FAIL);
        std::vector<HRESULT> onLeaf(kThreads, E_FAIL);
        std::barrier start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back(
                [&, t]
                {
                    start.arrive_and_wait();
                    onBase[t] = actions[t]->Apply(base);
                    onLeaf[t] = actions[t]->Apply(leaf);
                });
        }
        for (std::thread& thread : threads)
            thread.join();

        bool allHandled = true;
        for (int t = 0; t < kThreads; ++t)
        {
            EXPECT_EQ(onBase[t], kBaseHandled) << "round " << round << ", thread " << t;
            EXPECT_EQ(onLeaf[t], kMidHandled)
                << "round " << round << ", thread " << t << ": Mid's handler serves Leaf";
            allHandled = allHandled && onBase[t] == kBaseHandled && onLeaf[t] == kMidHandled;
        }
        for (RaceAction* action : actions)
            action->Release();
        if (!allHandled)
            break;
    }
    base->Release();
    leaf->Release();
}
