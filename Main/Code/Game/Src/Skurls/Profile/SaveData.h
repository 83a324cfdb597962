// SaveData: each gamer's main save data (the MainData datum), held in memory by gamer code,
// and the operations other services use to read and change it. The save service installs a
// gamer's MainData once it has read it and writes the text out when it saves; the criteria
// look up and store their progress under MainData/<group>/<owner>/<save name>. One lock
// serialises every read and change.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/UserTeam.h"

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XBase/HuxTypes.h"

namespace HuxScript
{
class Datum;
}

class SaveData
{
public:
    // The gamer's MainData; null when the gamer has no save data.
    static HuxPtr<HuxScript::Datum> GetMainData(uint64_t gamerCode);
    // Installs the datum as the gamer's MainData (named "MainData"); null forgets it.
    static void SetMainData(uint64_t gamerCode, HuxScript::Datum* mainData);
    // The MainData written in the text data language; empty when the gamer has none.
    static XString WriteMainDataText(uint64_t gamerCode);
    // Installs the MainData read from text; E_FAIL (nothing installed) when the text holds no
    // MainData statement.
    static HRESULT ReadMainDataText(uint64_t gamerCode, const char* text);
    // Forgets every gamer's save data.
    static void Clear();

    // MainData/group/owner/saveName (names compared ignoring case); null when the gamer has no
    // save data or a level is missing.
    static HuxPtr<HuxScript::Datum> FindCriterionDatum(uint64_t gamerCode, const char* groupName,
                                                       const char* ownerName, const char* saveName);
    // Makes the two levels when missing and stores the datum under the owner, replacing the
    // child of its name; E_FAIL (nothing stored) when the gamer has no save data.
    static HRESULT StoreCriterionDatum(uint64_t gamerCode, const char* groupName, const char* ownerName,
                                       HuxScript::Datum* datum);

    // The named child of the gamer's MainData; null when the gamer has none or no such child.
    static HuxPtr<HuxScript::Datum> FindMainDataEntry(uint64_t gamerCode, const char* name);
    // How often the campaign group's mission of that index (from 0) was completed: a campaign
    // mission's "CampaignInfo" count or a training's "TrainingInfo" count. E_FAIL, count
    // untouched, for an index outside the group, another kind or missing data.
    static HRESULT GetMissionCompletedCount(uint64_t gamerCode, uint32_t missionIndex, uint32_t* count);
    // The gamer's teams of "UserTeamList" with their customisation choices, count set (0
    // first); null when the gamer has no save data or no list.
    static std::unique_ptr<UserTeam[]> LoadUserTeams(uint64_t gamerCode, uint32_t* count);

    // The pad layout chosen for a gamer: S_OK with the value the process last stored for the
    // gamer; otherwise the save's "UserPadLayout" (0 when it does not parse), kept for later
    // reads, and E_FAIL; E_FAIL with the output untouched when the save holds none.
    static HRESULT GetUserPadLayout(uint64_t gamerCode, uint32_t* layout);
    // Keeps the layout for the gamer, then writes "UserPadLayout" into the save; E_FAIL when the
    // gamer has no save data or the key had to be added (the value is written all the same).
    static HRESULT SetUserPadLayout(uint64_t gamerCode, uint32_t layout);
    // The share of a signed-in gamer that the save data's gamer list gives: each gamer keeps one
    // profile today, sibling 0; empty for an empty handle.
    static GamerSibling GetGamerSibling(const HuxPlatform::Gamer& gamer);
    // The sibling's saved bindings merged into its defaults, as a "Binder" datum; null while
    // the save keeps no bindings, so every user starts from the defaults.
    static HuxPtr<HuxScript::Datum> GetSiblingBinder(const GamerSibling& sibling);
};
