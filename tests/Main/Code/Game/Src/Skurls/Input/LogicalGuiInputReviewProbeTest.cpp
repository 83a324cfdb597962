// The end of an input frame when a handler changes the routing from inside it: one that takes
// another handler off (it hears nothing more), one that takes itself off and registers anew (the
// table it sits in grows under it), and the tick after it, which reaches what is left once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Input/LogicalGuiInput.h"
#include "LogicalGuiInputTickHold.h"

namespace
{
std::vector<std::string> g_heard;
int g_removerContext = 0;
int g_victimContext = 0;
int g_growerContext = 0;
int g_extraContexts[16] = {};

int32_t Victim(void*, int32_t kind, int32_t, float)
{
    g_heard.push_back("victim " + std::to_string(kind));
    return 0;
}

// On the game node, heard first: takes the handler on the creature node off the router.
int32_t Remover(void*, int32_t kind, int32_t, float)
{
    g_heard.push_back("remover " + std::to_string(kind));
    LogicalGuiInput::UnregisterHandler("ProbeVictim", 1, &g_victimContext);
    return 0;
}

// Takes itself off and registers sixteen handlers, which moves the handler table.
int32_t Grower(void*, int32_t kind, int32_t, float)
{
    g_heard.push_back("grower " + std::to_string(kind));
    LogicalGuiInput::UnregisterHandler("ProbeGrower", 2, &g_growerContext);
    for (int i = 0; i < 16; ++i)
        LogicalGuiInput::RegisterHandler("ProbeExtra", 100 + i, Victim, &g_extraContexts[i]);
    return 0;
}
} // namespace

TEST(LogicalGuiInputReviewProbeTest, AHandlerThatChangesTheRoutingInTheTickLeavesTheRestSound)
{
    g_heard.clear();
    LogicalGuiInputTickHold::Release();
    LogicalGuiInput::RegisterHandler("ProbeRemover", 0, Remover, &g_removerContext);
    LogicalGuiInput::AddHandlerToNode(kNode_Game, "ProbeRemover", 0);
    LogicalGuiInput::RegisterHandler("ProbeVictim", 1, Victim, &g_victimContext);
    LogicalGuiInput::AddHandlerToNode(kNode_Skurl, "ProbeVictim", 1);
    LogicalGuiInput::RegisterHandler("ProbeGrower", 2, Grower, &g_growerContext);
    LogicalGuiInput::AddHandlerToNode(kNode_Turn, "ProbeGrower", 2);
    LogicalGuiInput::AddHandlerToNode(kNode_Gadget, "ProbeGrower", 2);

    LogicalGuiInput::Update();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"remover -1", "grower -1"}));
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Skurl, "ProbeVictim", 1));
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(kNode_Gadget, "ProbeGrower", 2));

    g_heard.clear();
    LogicalGuiInput::Update();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"remover -1"}));

    LogicalGuiInput::UnregisterHandler("ProbeRemover", 0, &g_removerContext);
    for (int i = 0; i < 16; ++i)
        LogicalGuiInput::UnregisterHandler("ProbeExtra", 100 + i, &g_extraContexts[i]);
}
