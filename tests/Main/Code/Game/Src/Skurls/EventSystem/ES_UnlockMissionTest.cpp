// "Unlock Mission" through the program's own users and progress locks: the lock is opened for
// the primary user's gamer, and for no other signed-in gamer.
#include <gtest/gtest.h>

#include "../Rewards/TallyTestKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"

using namespace ScriptFunctionKit;

namespace
{
TEST(UnlockMission, OpensTheLockForThePrimaryUsersGamerOnly)
{
    // Progress kept from an earlier test could leave the lock open already and fail the check made
    // before the action.
    ProgressTracking::Shutdown();
    CriteriaTestKit::SaveDataScope saveData;
    CriteriaTestKit::GiveSaveData(TallyTestKit::kGamerCode);
    CriteriaTestKit::GiveSaveData(TallyTestKit::kGamerCode + 1);
    {
        // The inner scope ends the users before the progress tracking is shut down below.
        TallyTestKit::Users users;
        // The primary is user 1, expected to be the gamer with kGamerCode + 1, so an action that
        // simply took the first user would open the wrong gamer's lock.
        UserMan::SetPrimaryUser(1);
        const HuxPlatform::Gamer primary(TallyTestKit::kGamerCode + 1, 0, "Player");
        const HuxPlatform::Gamer other(TallyTestKit::kGamerCode, 0, "Player");
        // Mission type 2 with id 9 gives this name: the number is padded to two digits, 09.
        const uint32_t lock = ProgressTracking::GetLockId(XString("Challenge09Unlocked"));
        ASSERT_FALSE(ProgressTracking::IsUnlocked(primary, lock));
        ASSERT_TRUE(Make(ES_AvatarRegistrySystem::kType_Actor, 18,
                         {{"MissionType", "MissionTypes", "2"}, {"MissionID", "int32", "9"}})
                        ->Run());
        EXPECT_TRUE(ProgressTracking::IsUnlocked(primary, lock));
        EXPECT_FALSE(ProgressTracking::IsUnlocked(other, lock)) << "another signed-in gamer";
    }
    ProgressTracking::Shutdown();
    GameVars::Set(nullptr);
}
} // namespace
