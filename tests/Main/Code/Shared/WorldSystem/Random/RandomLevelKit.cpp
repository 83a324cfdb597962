#include "RandomLevelKit.h"

#include <cstdio>

#include "../Nodes/NodeTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "platform/ios/TempDir.h"

namespace RandomKit
{
std::string DescribePlaced()
{
    std::string text;
    char line[256];
    for (WS_SGNodePrefabRandom* piece : WS_RandomGenerator::GetInstance()->GetResourceManager().GetPlacedList())
    {
        const XVector3f at = piece->GetFinalPos();
        std::string depths;
        std::vector<WS_SGNodeTexture*> textures;
        WS_Utility::CollectNodesTypeIfActive(piece->GetCurrentlyActiveNode(), textures);
        for (const WS_SGNodeTexture* texture : textures)
            depths += " " + Number(texture->GetSubZ());
        std::snprintf(line, sizeof line, "group %u candidate %08x at %08x %08x angle %08x priority %u depths%s\n",
                      piece->GetResID().GetIndex(), piece->GetActiveNodeID(), NodeTest::Bits(at.x),
                      NodeTest::Bits(at.y), NodeTest::Bits(piece->GetAngle()), piece->GetRenderPriority(),
                      depths.c_str());
        text += line;
    }
    return text;
}

namespace
{
TempDir* g_folder = nullptr;
} // namespace

bool EnsureTestTheme()
{
    static bool started = false;
    static uint32_t tables = 0;
    // A test of the type registry shuts it down after itself, and the type numbers the node
    // factory and the pools read are zero until a registry is built again (its types are the
    // fixed built-in ones, so the theme read under the last one stays good).
    if (XID_TypeIDSystem::GetInstance() == nullptr)
        return false;
    if (g_folder == nullptr)
        g_folder = new TempDir;
    else if (tables == WSRM_System::GetInstance()->GetTablesGeneration())
        return started;
    started = StartTestTheme(g_folder->Path());
    tables = WSRM_System::GetInstance()->GetTablesGeneration();
    return started;
}

void EndLevelTest()
{
    // A job still running owns the world graph until it ends.
    EXPECT_TRUE(PumpUntilIdle());
    EXPECT_TRUE(RandomLevels::ReleaseLevel());
    WS_System::GetInstance()->GetWorldSceneGraph().Clear();
    WS_System::GetInstance()->Initialise("data:", WS_System::kRunMode_Game);
}

void RandomLevels::SetUp()
{
    ASSERT_TRUE(EnsureTestTheme());
    WS_System::GetInstance()->GetWorldSceneGraph().Clear();
}

void RandomLevels::TearDown()
{
    EndLevelTest();
}

bool RandomLevels::GenerateLevel(uint32_t seed, int32_t mapSize, uint8_t buildings)
{
    Generator()->ChooseWorldSeed(seed);
    Generator()->RequestGenerate(&WS_System::GetInstance()->GetWorldSceneGraph(), buildings, mapSize, false);
    return Generator()->GetState() == WS_RandomGenerator::kState_GenerateRequested && PumpUntilIdle();
}

bool RandomLevels::ReleaseLevel()
{
    if (Generator()->GetState() != WS_RandomGenerator::kState_Idle)
        return false;
    Generator()->RequestRelease(&WS_System::GetInstance()->GetWorldSceneGraph());
    return PumpUntilIdle();
}
} // namespace RandomKit
