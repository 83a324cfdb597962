// The world system's prefab load by run mode: the game reads only the copy the start-up took
// into memory and fails without a word when there is none; the editor reads the file.
#include <gtest/gtest.h>

#include "../DiagnosticLog.h"
#include "../Nodes/PrefabTestKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/SceneGraph/WS_PrefabDocument.h"

using namespace PrefabTest;

namespace
{
class WorldPrefab : public PrefabNodes
{
protected:
    // A prefab whose file is there but was never read into memory.
    XID OnDiskOnly(uint16_t index)
    {
        m_folder.Write("hill.json", Document({Entry(kRoot, 1, "WS_SGNodeRoot")}, R"({"name": "Hill"})"));
        const XID id(kLand, index);
        WSRM_Resource* resource = m_resources->CreateResource(id);
        EXPECT_NE(resource, nullptr);
        if (resource != nullptr)
            resource->SetFileName((m_folder.Path() + "/hill.json").c_str());
        return id;
    }
};
} // namespace

TEST_F(WorldPrefab, TheGameReadsOnlyTheCopyInMemory)
{
    const XID id = OnDiskOnly(9);
    WS_SceneGraph graph;
    WS_PrefabHeader header;
    DiagnosticLog log;
    {
        NodeTest::RunMode game(3);
        EXPECT_FALSE(WS_System::GetInstance()->LoadPrefab(id, &graph, &header, nullptr, nullptr));
        EXPECT_TRUE(log.Texts().empty()) << "silently";
        EXPECT_STREQ(header.m_Name.GetText(), "") << "the defaults come first";
        EXPECT_EQ(header.m_Version, 1.0f);
    }
    NodeTest::RunMode editor(1);
    ASSERT_TRUE(WS_System::GetInstance()->LoadPrefab(id, &graph, &header, nullptr, nullptr));
    EXPECT_STREQ(header.m_Name.GetText(), "Hill");
    EXPECT_NE(graph.GetRootNode(), nullptr);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(WorldPrefab, AMissingResourceIsReported)
{
    WS_SceneGraph graph;
    DiagnosticLog log;
    EXPECT_FALSE(WS_System::GetInstance()->LoadPrefab(XID(kLand, 77), &graph, nullptr, nullptr, nullptr));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0].rfind("Problem Loading Prefab from Resource[", 0), 0u) << log.Texts()[0];
}
