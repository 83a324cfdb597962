// TeamNameKeyboard: the team editor's three sets of callbacks for the shared on-screen
// text-entry dialog: naming a new team, renaming the edited team and naming one creature of it,
// for the primary user. The checks set the dialog's body text and say whether the confirm button
// may be used; the team confirms close the dialog even when they refuse the name, the creature
// confirm keeps it open on a refusal. The team editor's fields install a set with its title
// when they open the dialog. Main thread.
#pragma once

#include <cstdint>

class cNDS_CallbackData;
using cNDS_FieldRequest = cNDS_CallbackData;

class TeamNameKeyboard
{
public:
    static constexpr const char* kTeamTitle = "FE.TeamName.Title";
    static constexpr const char* kSkurlTitle = "FE.SkurlNames.Title";
    static constexpr const char* kInvalidTeamBody = "Gui.EditScheme.InvalidName";
    static constexpr const char* kInvalidSkurlBody = "Gui.MyTeams.InvalidSkurlName";
    static constexpr const char* kUsedBody = "FE.UsedName.Body";
    static constexpr const char* kNoRoomBody = "FE.MaxName.Body";

    // The set, its title and the buttons' texts into the shared dialog's request.
    static void InstallNewTeam();
    static void InstallRenameTeam();
    static void InstallSkurlName();
};

uint32_t TeamNameNew_Check(const char* text);
uint32_t TeamNameNew_Confirm(cNDS_FieldRequest* request);
uint32_t TeamNameNew_Cancel(cNDS_FieldRequest* request);
uint32_t TeamNameRename_Check(const char* text);
uint32_t TeamNameRename_Confirm(cNDS_FieldRequest* request);
uint32_t TeamNameRename_Cancel(cNDS_FieldRequest* request);
uint32_t SkurlName_Check(const char* text);
uint32_t SkurlName_Confirm(cNDS_FieldRequest* request);
uint32_t SkurlName_Cancel(cNDS_FieldRequest* request);
