// The career reads of the save data: MainData entries and the completion counts of the
// campaign group's missions.
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/FormatBuffer.h"

using HuxScript::Datum;

std::unique_ptr<UserTeam[]> SaveData::LoadUserTeams(uint64_t gamerCode, uint32_t* count)
{
    // Cleared first, so a caller that passed a count reads 0 when there is no list.
    if (count != nullptr)
        *count = 0;
    HuxPtr<Datum> list = FindMainDataEntry(gamerCode, "UserTeamList");
    // Null means the list is missing. An empty list instead returns a non-null array of no teams,
    // with a count of 0.
    if (!list)
        return nullptr;
    struct Key
    {
        const char* name;
        UserTeam::Choice choice;
    };
    static constexpr Key kKeys[] = {
        {"?SpeechBankGID", UserTeam::kChoice_SpeechBank},     {"?GravestonesGID", UserTeam::kChoice_Gravestone},
        {"?HeadAttachmentGID", UserTeam::kChoice_HeadAttachment}, {"?VictoryDanceGID", UserTeam::kChoice_VictoryDance},
        {"?FanFareGID", UserTeam::kChoice_FanFare},
    };
    // Children are counted whatever their names, and team i of the result comes from child i of
    // the list.
    const uint32_t teams = list->GetChildCount();
    std::unique_ptr<UserTeam[]> out(new UserTeam[teams]);
    for (uint32_t i = 0; i < teams; ++i)
        for (const Key& key : kKeys)
        {
            XString text;
            // A key that can't be read is passed over, leaving that choice as the UserTeam was
            // constructed; the team keeps its place in the array.
            if (SUCCEEDED(HuxScript::ToString(list->GetChild(i), key.name, &text)))
                out[i].SetChoice(key.choice, text);
        }
    if (count != nullptr)
        *count = teams;
    return out;
}

HRESULT SaveData::GetMissionCompletedCount(uint64_t gamerCode, uint32_t missionIndex, uint32_t* count)
{
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    // The index is unsigned, so this one bound covers it, and it must hold before the record is
    // fetched.
    if (missions == nullptr || missionIndex >= missions->GetCount() || count == nullptr)
        return E_FAIL;
    const CampaignStruct& mission = missions->GetRecord(missionIndex);
    // Both paths fit the short buffer: a section name and at most ten digits.
    char path[64];
    const char* section = nullptr;
    // The mission type picks both the section and the form of the path; other types have no count
    // here and fail.
    if (mission.MissionType == CampaignMission_Campaign)
    {
        section = "CampaignInfo";
        // The number is the record's own Index, not missionIndex, padded to at least two digits: 3
        // gives "+Campaign03Completed".
        FormatBuffer64(path, "+Campaign%02uCompleted", mission.Index);
    }
    else if (mission.MissionType == CampaignMission_Training)
    {
        section = "TrainingInfo";
        // Here the number is unpadded and followed by a dot: 3 gives "+Training3.Completed".
        FormatBuffer64(path, "+Training%d.Completed", int32_t(mission.Index));
    }
    else
        return E_FAIL;
    HuxPtr<Datum> entry = FindMainDataEntry(gamerCode, section);
    uint32_t stored = 0;
    // A missing or unreadable count is a failure, not a zero, and the caller's count is then left
    // untouched.
    if (!entry || FAILED(HuxScript::ToNumber(entry.Get(), path, &stored)))
        return E_FAIL;
    *count = stored;
    return S_OK;
}
