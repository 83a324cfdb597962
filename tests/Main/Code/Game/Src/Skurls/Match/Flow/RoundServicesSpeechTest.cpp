// The round's notices for the teams' speech banks reach the sound resources: a team's bank is
// loaded when the match starts and unloaded when it ends, and a team the match does not have is
// passed over.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Match/MatchSpecFixture.h"
#include "Main/Code/Game/Src/Skurls/Sound/SoundKit.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"

TEST(RoundServicesSpeechTest, TheTeamsSpeechBanksAreLoadedAtTheStartAndUnloadedAtTheEnd)
{
    MatchSpecTesting::Build(
        []
        {
            MatchSpec::SetNumTeams(2);
            MatchSpec::SetTeamSpeechBank(0, XString("Pirate"));
            MatchSpec::SetTeamSpeechBank(1, XString("Pirate"));
        });
    ASSERT_EQ(MatchSpec::GetNumTeams(), 2u);
    SoundKit::Rig rig;
    RoundServices services;

    services.Tell(RoundServices::kNotice_SpeechBankLoad, 0);
    // An unknown bank is spoken and heard on the radio through the default bank's groups.
    EXPECT_EQ(rig.audio->GetBankCount("ClassicMale.bank"), 2u);
    for (int32_t team : {-1, 2, 100000})
    {
        services.Tell(RoundServices::kNotice_SpeechBankLoad, team);
        services.Tell(RoundServices::kNotice_SpeechBankUnload, team);
    }
    EXPECT_EQ(rig.audio->GetBankCount("ClassicMale.bank"), 2u) << "no such team";

    services.Tell(RoundServices::kNotice_SpeechBankUnload, 0);
    EXPECT_EQ(rig.audio->GetBankCount("ClassicMale.bank"), 0u);

    // Two teams of one bank, then a second match in the same process: the end leaves nothing
    // loaded and the next start loads afresh.
    for (int match = 0; match < 2; ++match)
    {
        services.Tell(RoundServices::kNotice_SpeechBankLoad, 0);
        services.Tell(RoundServices::kNotice_SpeechBankLoad, 1);
        EXPECT_EQ(rig.audio->GetBankCount("ClassicMale.bank"), 4u) << "match " << match;
        services.Tell(RoundServices::kNotice_SpeechBankUnload, 0);
        services.Tell(RoundServices::kNotice_SpeechBankUnload, 1);
        EXPECT_EQ(rig.audio->GetBankCount("ClassicMale.bank"), 0u) << "match " << match;
    }
    MatchSpecTesting::BuildDefaults();
}
