// RivalRules: the random-landscape rules a machine takes from the host's lobby options. The
// options come from another machine, so each form is checked before it reaches a table: a theme
// index outside the world's theme list, a template pair the theme does not have, a seed text that
// is not a decimal code, or a code with bits outside the rules' fields is refused and the
// caller's rules stay as they were. The search dialogs and the lobby scenes read through these.
#pragma once

#include <cstdint>

class NetSetup;
class RLGRules;

// The lobby options' keys of the rules' fields (the host's table).
namespace LobbyRulesKey
{
constexpr int32_t kTheme = 4;        // selected choice = theme index - 1
constexpr int32_t kLandscapeType = 5;
constexpr int32_t kVariant = 6;
constexpr int32_t kSeed = 7;
constexpr int32_t kWorldSize = 8;
constexpr int32_t kBuildings = 9;
constexpr int32_t kSeedText = 57; // choice 0's name
} // namespace LobbyRulesKey

// A decimal seed code (1 to 20 digits), no bit past the rules' fields, whose theme, template
// type and variant are of this machine's lists and whose world size is 0 to 2.
bool ReadRivalSeedText(const char* text, RLGRules* rules);
bool ReadRivalSeedCode(uint64_t code, RLGRules* rules);
// Options 4 to 9 of the lobby's selected table: theme entry (option 4's choice + 1), the
// template of (theme, option 5, option 6), seed, buildings (option 9 = 1) and size.
bool ReadRivalOptionRules(const NetSetup& lobby, RLGRules* rules);
// The host's side: the rules' fields into options 4 to 9 of the lobby's selected table (the
// theme as its choice, the others as the selected choice's value).
void WriteLobbyRulesOptions(NetSetup& lobby, const RLGRules& rules);
