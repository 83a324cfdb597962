/*
 * Turns a host's landscape choice into an RLGRules, either from a packed seed code or from the
 * lobby's options, and writes rules back into those options. Seed text is parsed to a number and
 * handed to ReadRivalSeedCode, which checks the raw bit fields before the rules unpack them. Each
 * reader fills a local RLGRules and assigns it to the caller's as its last step, so a false return
 * leaves the caller's untouched. Themes count from 1 in the rules and from 0 in option 4, so
 * reader and writer shift by one in opposite directions.
 */
#include "Skurls/Online/RivalRules.h"

#include <utility>
#include <vector>

#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Online/NetSetup.h"
#include "XBase/HuxStringHelpers.h"

namespace
{
// Bits first..first+count-1 of the code.
uint32_t Bits(uint64_t code, uint32_t first, uint32_t count)
{
    // first and count must both stay below 64, or the shifts are undefined. A count of 4 gives the
    // mask 16 - 1 = 15.
    return static_cast<uint32_t>((code >> first) & ((uint64_t(1) << count) - 1));
}

// Every field of the code names something of this machine's lists: a theme of the theme list,
// a template type and variant of that theme, a world size of 0 to 2. Nothing is reduced into
// range, so the land is the one the host packed or none.
bool FieldsInRange(uint64_t code)
{
    const uint8_t* offsets = RLGRules::GetFieldOffsets();
    const uint32_t theme = Bits(code, offsets[RLGRules::kField_ThemeIndex], 4);
    if (theme == 0 || theme > RLGRules::GetThemeCount())
        return false;
    const XString name = RLGRules::GetThemeNameAt(theme);
    const uint32_t type = Bits(code, offsets[RLGRules::kField_LandscapeType], 2);
    const uint32_t variant = Bits(code, offsets[RLGRules::kField_Variant], 5);
    // The type is tested first, so variants are counted only for a type the theme has. Two bits
    // can hold a world size of 3, hence the last test.
    return type < ThemeMan::GetTemplateTypeCount(name) && variant < ThemeMan::GetTemplateCount(name, type) &&
           Bits(code, offsets[RLGRules::kField_WorldSize], 2) <= 2;
}
} // namespace

bool ReadRivalSeedText(const char* text, RLGRules* rules)
{
    if (text == nullptr || rules == nullptr)
        return false;
    uint64_t code = 0;
    uint32_t digits = 0;
    for (const char* at = text; *at != 0; ++at, ++digits)
    {
        const uint64_t digit = static_cast<uint64_t>(*at - '0');
        // The last test refuses a digit that would overflow: after 1844674407370955161 a 5 still
        // fits in 64 bits, a 6 does not. Leading zeros count towards the 20 digits.
        if (*at < '0' || *at > '9' || digits >= 20 || code > (UINT64_MAX - digit) / 10)
        {
            HuxDebugPrintf("RivalRules: seed text \"%s\" is not a seed code, refused\n", text);
            return false;
        }
        code = code * 10 + digit;
    }
    // Empty text never enters the loop and would otherwise pass as code 0.
    if (digits == 0)
        return false;
    return ReadRivalSeedCode(code, rules);
}

bool ReadRivalSeedCode(uint64_t code, RLGRules* rules)
{
    if (rules == nullptr)
        return false;
    const uint8_t end = RLGRules::GetFieldOffsets()[RLGRules::kField_End];
    // Shifting by 64 is undefined, and fields that fill all 64 bits leave none to check.
    if (end < 64 && (code >> end) != 0)
    {
        HuxDebugPrintf("RivalRules: seed code %llu has bits past its fields, refused\n",
                       static_cast<unsigned long long>(code));
        return false;
    }
    RLGRules parsed;
    if (FieldsInRange(code))
        parsed.SetSeedCode(code);
    // Fields in range are not enough: the unpacked rules must also give a template name.
    if (!FieldsInRange(code) || parsed.GetWorldThemeTemplate().IsEmpty())
    {
        HuxDebugPrintf("RivalRules: seed code %llu names no theme or template, refused\n",
                       static_cast<unsigned long long>(code));
        return false;
    }
    *rules = parsed;
    return true;
}

bool ReadRivalOptionRules(const NetSetup& lobby, RLGRules* rules)
{
    if (rules == nullptr)
        return false;
    const int32_t choice = lobby.GetOption(LobbyRulesKey::kTheme);
    const uint32_t themes = RLGRules::GetThemeCount();
    // The sign is tested before the cast. With 5 themes, choices 0 to 4 pass and choice 4 names
    // theme 5.
    if (choice < 0 || static_cast<uint32_t>(choice) >= themes)
    {
        HuxDebugPrintf("RivalRules: theme choice %d outside the %u themes, refused\n", choice, themes);
        return false;
    }
    const XString theme = RLGRules::GetThemeNameAt(static_cast<uint32_t>(choice) + 1);
    const uint32_t type = lobby.GetOptionValue(LobbyRulesKey::kLandscapeType);
    const uint32_t variant = lobby.GetOptionValue(LobbyRulesKey::kVariant);
    const XString templ = ThemeMan::GetRandomTemplate(theme, type, variant);
    if (theme.IsEmpty() || templ.IsEmpty())
    {
        HuxDebugPrintf("RivalRules: theme \"%s\" has no template %u/%u, refused\n", static_cast<const char*>(theme),
                       type, variant);
        return false;
    }
    // Starting from the caller's rules keeps whatever the options do not carry.
    RLGRules read(*rules);
    read.SetThemeName(theme);
    read.SetTemplate(templ);
    read.SetWorldSeed(lobby.GetOptionValue(LobbyRulesKey::kSeed));
    read.SetWorldBuildings(lobby.GetOptionValue(LobbyRulesKey::kBuildings) == 1);
    read.SetWorldSize(lobby.GetOptionValue(LobbyRulesKey::kWorldSize));
    read.UpdateSeedText();
    *rules = read;
    return true;
}

void WriteLobbyRulesOptions(NetSetup& lobby, const RLGRules& rules)
{
    // Option 4 offers the world's themes, choice c naming theme c + 1, so that the choice is kept
    // and its name reads as the theme.
    const uint32_t themes = RLGRules::GetThemeCount();
    // The list is rebuilt only when its length differs, and before the choice below is selected
    // from it.
    if (lobby.GetOptionChoiceCount(LobbyRulesKey::kTheme) != themes && themes != 0)
    {
        std::vector<LobbyOption::Choice> choices;
        for (uint32_t i = 1; i <= themes; ++i)
            choices.push_back({RLGRules::GetThemeNameAt(i), i});
        lobby.GetCurrentTable().Put(LobbyRulesKey::kTheme, std::move(choices));
    }
    // Theme index 0 is passed on as -1, a choice ReadRivalOptionRules refuses.
    lobby.SetOption(LobbyRulesKey::kTheme, static_cast<int32_t>(rules.GetThemeIndex()) - 1);
    lobby.SetOptionData(LobbyRulesKey::kSeed, rules.GetWorldSeed());
    lobby.SetOptionData(LobbyRulesKey::kLandscapeType, rules.GetLandscapeType());
    lobby.SetOptionData(LobbyRulesKey::kVariant, rules.GetVariant());
    lobby.SetOptionData(LobbyRulesKey::kBuildings, rules.GetWorldBuildings() ? 1u : 0u);
    lobby.SetOptionData(LobbyRulesKey::kWorldSize, rules.GetWorldSize());
}
