/*
 * Copies the lobby's current selections into the match description. WriteInfo fills in the world,
 * seeds, round number and fort mode itself, while WriteTeams and WriteRules hand the shared setup
 * steps a LobbyRules adapter that answers their questions from the lobby. The adapter holds no
 * state: each answer is looked up at the moment of the call, so a lobby change between steps would
 * show in the later ones.
 */
#include "Skurls/Match/LobbyMatchSetup.h"

#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/MatchSetupSteps.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "XBase/HuxClock.h"

namespace
{
constexpr int32_t kOptionTheme = 4;
constexpr int32_t kOptionTemplateGroup = 5;
constexpr int32_t kOptionTemplateIndex = 6;
constexpr int32_t kOptionWorldSeed = 7;
constexpr int32_t kOptionWorldSize = 8;
constexpr int32_t kOptionWorldBuildings = 9;
constexpr int32_t kOptionAllianceSeed = 58;

// Each rule is the value at the position the lobby selected in the option's map (0 for a
// missing option or a position past the end); equipment comes packed from the lobby's scheme
// weapons.
class LobbyRules final : public MatchSetupSource
{
public:
    uint32_t GetRule(SchemeOptionMapping option) const override
    {
        const int32_t key = NetSetup::GetSchemeOptionKey(option);
        return key != NetSetup::kNoOption ? SchemeOptions::GetValueAt(option, NetSetup::GetLobby().GetOption(key)) : 0;
    }
    void GetEquip(uint32_t equip, uint8_t* ammo, uint8_t* delay) const override
    {
        // Ammo is the low byte and delay the next one: 0x10503 gives ammo 3 and delay 5, and its
        // bit 16 is the crate flag GetCrateSpawn tests.
        const uint32_t packed = NetSetup::GetLobby().GetSchemeWeapon(equip);
        *ammo = static_cast<uint8_t>(packed & 0xFFu);
        *delay = static_cast<uint8_t>((packed >> 8) & 0xFFu);
    }
    bool GetCrateSpawn(uint32_t equip) const override
    {
        return (NetSetup::GetLobby().GetSchemeWeapon(equip) & 0x10000u) != 0;
    }
};
} // namespace

void LobbyMatchSetup::WriteInfo(bool online)
{
    MatchSetupSteps::WriteFixedInfo(online);
    const NetSetup& lobby = NetSetup::GetLobby();
    if (online)
    {
        const XString theme = lobby.GetOptionChoiceName(kOptionTheme, lobby.GetOption(kOptionTheme));
        MatchSpec::SetWorldTheme(theme);
        MatchSpec::SetWorldThemeTemplate(ThemeMan::GetRandomTemplate(
            theme, lobby.GetOptionValue(kOptionTemplateGroup), lobby.GetOptionValue(kOptionTemplateIndex)));
        MatchSpec::SetWorldSeed(lobby.GetOptionValue(kOptionWorldSeed));
        MatchSpec::SetWorldSize(lobby.GetOptionValue(kOptionWorldSize));
        // Only the value 1 turns buildings on; 0 or 2 gives false.
        MatchSpec::SetWorldBuildings(lobby.GetOptionValue(kOptionWorldBuildings) == 1);
    }
    else
    {
        MatchSetupSteps::WriteWorldFromRules();
    }
    MatchSpec::SetAllianceSeed(lobby.GetOptionValue(kOptionAllianceSeed));
    MatchSpec::SetCurrentRoundNumber(lobby.GetMatchCounter());
    // Taken from the clock, not from an option, so rebuilding from the same lobby can give another
    // placement seed.
    MatchSpec::SetPlacementSeed(static_cast<uint32_t>(HuxGetTickCount()));
    // Choosing the fort theme makes the world a fort world.
    if (MatchSpec::GetWorldTheme() == "fort")
    {
        MatchSetupSteps::SetWorldFortMode();
        MatchSpec::SetFortMode(true);
    }
    else
    {
        // Another theme doesn't rule out fort mode, so the match flag follows the world's mode
        // instead of being cleared.
        MatchSpec::SetFortMode(MatchSetupSteps::IsWorldFortMode());
    }
    MatchSpec::SetCrateStartOffScreenInterest(false);
}

void LobbyMatchSetup::WriteTeams()
{
    MatchSetupSteps::WriteTeams(LobbyRules());
}

void LobbyMatchSetup::WriteRules()
{
    MatchSetupSteps::WriteRules(LobbyRules());
}
