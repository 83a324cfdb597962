// The graphical resource manager's content mappings and load-callback slot, on the registry's
// singleton as the game reaches it.
#include <gtest/gtest.h>

#include "XBase/Huxmo.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// The bodies are empty because the tests compare just the addresses.
void FirstCallback(const char*) {}
void SecondCallback(const char*) {}

// The manager pointer is fetched when the fixture object is built, which googletest does anew for
// each test.
class Mappings : public ::testing::Test
{
protected:
    void TearDown() override
    {
        manager->SetLoadCallback(nullptr);
        // Each call takes off one use, so the loop also clears what an aborted test left behind;
        // it ends because a name at zero answers S_FALSE.
        while (manager->RemoveMapping("Hat") == S_OK)
        {
        }
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }
    XGraphicalResourceManager* manager = XGraphicalResourceManager::GetInstance();
};

// The second path is dropped, not stacked: the count goes to 2 and the first path stays until both
// uses are removed.
TEST_F(Mappings, ASecondMappingOfANameCountsUpAndKeepsTheFirstPath)
{
    EXPECT_EQ(manager->FindMapping("Hat"), nullptr);
    EXPECT_EQ(manager->AddMapping("packs:/a/hat.bdl", "Hat"), S_OK);
    EXPECT_EQ(manager->AddMapping("packs:/b/hat.bdl", "Hat"), S_OK);
    EXPECT_EQ(manager->GetMappingCount("Hat"), 2u);
    EXPECT_STREQ(manager->FindMapping("Hat"), "packs:/a/hat.bdl");
    EXPECT_EQ(manager->RemoveMapping("Hat"), S_OK);
    EXPECT_STREQ(manager->FindMapping("Hat"), "packs:/a/hat.bdl") << "one mapping left";
    EXPECT_EQ(manager->RemoveMapping("Hat"), S_OK);
    EXPECT_EQ(manager->FindMapping("Hat"), nullptr);
    EXPECT_EQ(manager->RemoveMapping("Hat"), S_FALSE) << "not below zero";
    EXPECT_EQ(manager->GetMappingCount("Hat"), 0u);
}

// A refused call must leave no count behind. Removing a null name is treated like removing an
// unknown one.
TEST_F(Mappings, EmptyNamesOrPathsAreRefused)
{
    EXPECT_EQ(manager->AddMapping("", "Hat"), E_INVALIDARG);
    EXPECT_EQ(manager->AddMapping("packs:/a", ""), E_INVALIDARG);
    EXPECT_EQ(manager->AddMapping(nullptr, "Hat"), E_INVALIDARG);
    EXPECT_EQ(manager->GetMappingCount("Hat"), 0u);
    EXPECT_EQ(manager->RemoveMapping(nullptr), S_FALSE);
}

// Null is both the initial state and the way to clear the slot.
TEST_F(Mappings, SetLoadCallbackAnswersTheOneItReplaces)
{
    EXPECT_EQ(manager->SetLoadCallback(&FirstCallback), nullptr);
    EXPECT_EQ(manager->SetLoadCallback(&SecondCallback), &FirstCallback);
    EXPECT_EQ(manager->SetLoadCallback(nullptr), &SecondCallback);
    EXPECT_EQ(manager->GetLoadCallback(), nullptr);
}
} // namespace
