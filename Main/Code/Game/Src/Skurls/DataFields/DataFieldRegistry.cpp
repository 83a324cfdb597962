/*
 * Runs a fixed table of registrar functions, top to bottom, against one callback interface. A
 * registrar brings its own rows, as RegisterDebugFields does with its kFields table through
 * RegisterFieldRows, so this code knows the screens but none of their field indexes. The table is
 * constant and nothing is kept between calls; what was registered lives behind the interface. The
 * position in the table therefore matters only where two registrars offer the same index.
 */
#include "Skurls/DataFields/DataFieldRegistry.h"

#include "Skurls/DataFields/ChatFields.h"
#include "Skurls/DataFields/ControlBindingFields.h"
#include "Skurls/DataFields/CraftingFields.h"
#include "Skurls/DataFields/CraftingIngredientFields.h"
#include "Skurls/DataFields/CustomisationFields.h"
#include "Skurls/DataFields/DebugFields.h"
#include "Skurls/DataFields/EmptyFieldsA.h"
#include "Skurls/DataFields/EmptyFieldsB.h"
#include "Skurls/DataFields/EmptyFieldsC.h"
#include "Skurls/DataFields/GameInfoFields.h"
#include "Skurls/DataFields/HelpTopicFields.h"
#include "Skurls/DataFields/IgnorePlayerFields.h"
#include "Skurls/DataFields/InviteScreenFields.h"
#include "Skurls/DataFields/LandscapeSettingsFields.h"
#include "Skurls/DataFields/LayoutEditorFields.h"
#include "Skurls/DataFields/LeaderboardRowFields.h"
#include "Skurls/DataFields/LeaderboardSelectFields.h"
#include "Skurls/DataFields/LobbyFields.h"
#include "Skurls/DataFields/LobbyMemberFields.h"
#include "Skurls/DataFields/LocalMatchFields.h"
#include "Skurls/DataFields/LocalPlayerFields.h"
#include "Skurls/DataFields/MasterMenuFields.h"
#include "Skurls/DataFields/MatchBrowserFields.h"
#include "Skurls/DataFields/MatchRivalFields.h"
#include "Skurls/DataFields/MatchTeamFields.h"
#include "Skurls/DataFields/MatchmakingFields.h"
#include "Skurls/DataFields/MissionResultsFields.h"
#include "Skurls/DataFields/NewsFields.h"
#include "Skurls/DataFields/OptionsFields.h"
#include "Skurls/DataFields/PauseMenuFields.h"
#include "Skurls/DataFields/PlaceholderFields.h"
#include "Skurls/DataFields/PlayerInfoFields.h"
#include "Skurls/DataFields/RankingFields.h"
#include "Skurls/DataFields/ReservedFieldsA.h"
#include "Skurls/DataFields/ReservedFieldsB.h"
#include "Skurls/DataFields/ReservedStubFields.h"
#include "Skurls/DataFields/RewardGroupFields.h"
#include "Skurls/DataFields/SchemeEditorFields.h"
#include "Skurls/DataFields/SettingsFields.h"
#include "Skurls/DataFields/SkurlInspectorFields.h"
#include "Skurls/DataFields/StatisticsFields.h"
#include "Skurls/DataFields/TeamEditorFields.h"
#include "Skurls/DataFields/TextClearFields.h"
#include "Skurls/DataFields/TextClearFieldsB.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/DataFields/UnusedFields.h"
#include "Skurls/DataFields/VersionFields.h"
#include "Skurls/DataFields/VolumeFields.h"
#include "Skurls/DataFields/WeaponPanelFields.h"

namespace
{
// The screens' registrars in the order the binding expects them; an index two of them share
// keeps the first registration.
constexpr cIP2_RegisterFunc kRegistrars[] = {
    &RegisterPlaceholderFields,
    &RegisterMissionResultsFields,
    &RegisterSchemeEditorFields,
    &RegisterSettingsFields,
    &RegisterWeaponPanelFields,
    &RegisterSkurlInspectorFields,
    &RegisterMatchTeamFields,
    &RegisterTeamEditorFields,
    &RegisterReservedStubFields,
    &RegisterGameInfoFields,
    &RegisterPlayerInfoFields,
    &RegisterEmptyFieldsC,
    &RegisterEmptyFieldsB,
    &RegisterLobbyFields,
    &RegisterReservedFieldsA,
    &RegisterEmptyFieldsA,
    &RegisterLeaderboardSelectFields,
    &RegisterVersionFields,
    &RegisterDebugFields,
    &RegisterPauseMenuFields,
    &RegisterCraftingFields,
    &RegisterMasterMenuFields,
    &RegisterLobbyMemberFields,
    &RegisterReservedFieldsB,
    &RegisterOptionsFields,
    &RegisterMatchBrowserFields,
    &RegisterLeaderboardRowFields,
    &RegisterLocalMatchFields,
    &RegisterLocalPlayerFields,
    &RegisterHelpTopicFields,
    &RegisterStatisticsFields,
    &RegisterLandscapeSettingsFields,
    &RegisterControlBindingFields,
    &RegisterVolumeFields,
    &RegisterCustomisationFields,
    &RegisterCraftingIngredientFields,
    &RegisterRewardGroupFields,
    &RegisterNewsFields,
    &RegisterMatchmakingFields,
    &RegisterMatchRivalFields,
    &RegisterChatFields,
    &RegisterIgnorePlayerFields,
    &RegisterUnusedFields,
    &RegisterTextClearFieldsB,
    &RegisterTextClearFields,
    &RegisterRankingFields,
    &RegisterInviteScreenFields,
    &RegisterTextEntryFields,
    &RegisterLayoutEditorFields,
};
} // namespace

// The interface pointer is handed on exactly as it came, with no test here. RegisterFieldRows, the
// helper behind RegisterDebugFields, returns at once when it is null.
bool RegisterDataFieldCallbacks(cIP2_CallbackInterface* callbacks)
{
    // The order decides who owns a shared index. If a registrar ahead of RegisterDebugFields had
    // already taken index 152, the DebugCameraInfoSwitch row would be refused and logged, while
    // row 153 and the rest would still go in. Moving an entry, or adding one above others, can
    // thus change which function answers a field. The registrars' own answers are dropped, so one
    // of them cannot stop the ones after it.
    for (cIP2_RegisterFunc registrar : kRegistrars)
        registrar(callbacks);
    // The answer is fixed and says nothing about refused rows; for the rows that go through
    // RegisterFieldRows, a clash of indexes shows only in the interface's log.
    return true;
}
