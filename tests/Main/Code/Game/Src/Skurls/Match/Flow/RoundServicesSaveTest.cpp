// The round's save request reaches the save manager: one save chain, which stores the career
// before it writes.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"
#include "Skurls/Match/Flow/RoundServices.h"

namespace
{
TEST(RoundServicesSave, TheRoundsSaveRequestStartsOneSaveChain)
{
    SaveRequestCounter saves;
    RoundServices services;
    services.Tell(RoundServices::kNotice_BackgroundLevelEffectStop, 0);
    EXPECT_EQ(saves.Count(), 0u);
    services.Tell(RoundServices::kNotice_ProfileSaveRequest, 0);
    EXPECT_EQ(saves.Count(), 1u);
}
} // namespace
