// The prefab-load budget of one document read at its edges: a world of exactly as many prefab
// loads as the budget holds, one more, the loads of prefabs inside prefabs counted with their
// world's, and a read that ran out followed by one that fits (each read starts afresh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DiagnosticLog.h"
#include "PrefabTestKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Nodes/WS_PrefabLoadChain.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"

using namespace PrefabTest;

namespace
{
constexpr uint32_t kLimit = WS_PrefabLoadChain::kMaxLoads;

class PrefabLoadBudget : public PrefabNodes
{
protected:
    void SetUp() override
    {
        PrefabNodes::SetUp();
        m_plain = AddPrefab(kLand, 500, Document({Entry(kRoot, 1, "WS_SGNodeRoot")}));
        // A graph holds fewer nodes than the budget has loads: halves of it, each its own load
        // and (half - 1) plain prefabs, make up the budget.
        m_half = AddPrefab(kLand, 501, ManyPrefabs(kLimit / 2 - 1, m_plain));
        m_halfLess = AddPrefab(kLand, 502, ManyPrefabs(kLimit / 2 - 2, m_plain));
    }
    // A document of a root and count prefab nodes, each naming prefab.
    static std::string ManyPrefabs(uint32_t count, XID prefab) { return Prefabs(std::vector<XID>(count, prefab)); }
    // A document of a root and one prefab node for each of the prefabs.
    static std::string Prefabs(const std::vector<XID>& prefabs)
    {
        std::vector<std::string> entries{Entry(kRoot, 1, "WS_SGNodeRoot")};
        for (size_t i = 0; i < prefabs.size(); ++i)
            entries.push_back(PrefabEntry(kPrefab, static_cast<uint16_t>(2 + i), prefabs[i]));
        return Document(entries);
    }
    static bool SaidTooMany(const DiagnosticLog& log)
    {
        for (const DiagnosticLog::Entry& entry : log.Entries())
            if (entry.text.find("Too many prefab loads") != std::string::npos)
                return true;
        return false;
    }
    XID m_plain;
    XID m_half;
    XID m_halfLess;
};
} // namespace

static_assert(WS_PrefabLoadChain::kMaxLoads % 2 == 0, "the fixture's halves make up the budget");

TEST_F(PrefabLoadBudget, AWorldOfExactlyTheBudgetLoadsWhole)
{
    DiagnosticLog log;
    ASSERT_TRUE(ReadWorld(Prefabs({m_half, m_half})));
    EXPECT_FALSE(SaidTooMany(log));
    ASSERT_NE(World().GetNode(3), nullptr) << "the second half is kept";
}

TEST_F(PrefabLoadBudget, OneLoadPastTheBudgetKeepsNothingAndSaysSo)
{
    DiagnosticLog log;
    EXPECT_FALSE(ReadWorld(Prefabs({m_half, m_half, m_plain})));
    EXPECT_TRUE(SaidTooMany(log));
    EXPECT_EQ(World().GetRootNode(), nullptr);
}

// One prefab around the halves: its own load counts with theirs against the world's budget.
TEST_F(PrefabLoadBudget, LoadsInsidePrefabsDrawFromTheWorldsBudget)
{
    const XID fits = AddPrefab(kLand, 503, Prefabs({m_half, m_halfLess}));
    const XID past = AddPrefab(kLand, 504, Prefabs({m_half, m_half}));
    {
        DiagnosticLog log;
        EXPECT_TRUE(ReadWorld(Prefabs({fits})));
        EXPECT_FALSE(SaidTooMany(log));
    }
    DiagnosticLog log;
    EXPECT_FALSE(ReadWorld(Prefabs({past})));
    EXPECT_TRUE(SaidTooMany(log));
    EXPECT_EQ(World().GetRootNode(), nullptr);
}

TEST_F(PrefabLoadBudget, AReadThatRanOutLeavesTheNextItsWholeBudget)
{
    {
        DiagnosticLog log;
        ASSERT_FALSE(ReadWorld(Prefabs({m_half, m_half, m_plain})));
    }
    DiagnosticLog log;
    EXPECT_TRUE(ReadWorld(Prefabs({m_half, m_half})));
    EXPECT_FALSE(SaidTooMany(log));
    EXPECT_NE(World().GetRootNode(), nullptr);
}

// A prefab read on its own (no document read around it) counts its own load: the same halves
// inside it are one load past.
TEST_F(PrefabLoadBudget, APrefabLoadedOnItsOwnCountsItself)
{
    const XID fits = AddPrefab(kLand, 503, Prefabs({m_half, m_halfLess}));
    const XID past = AddPrefab(kLand, 504, Prefabs({m_half, m_half}));
    WS_SceneGraph graph;
    EXPECT_TRUE(WS_System::GetInstance()->LoadPrefab(fits, &graph, nullptr, nullptr, nullptr, nullptr));
    WS_SceneGraph other;
    EXPECT_FALSE(WS_System::GetInstance()->LoadPrefab(past, &other, nullptr, nullptr, nullptr, nullptr));
}
