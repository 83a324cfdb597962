/*
 * Turns a manifest entry's "Mission" block into a CampaignStruct and counts the stored records by
 * type. The controller's AddEntry calls ParseEntry with a record at its defaults and keeps that
 * record whatever the answer, so a failure here leaves a partly filled mission in the list, not a
 * gap. The count then runs over those stored records, failed ones included.
 */
#include "Skurls/Catalogue/MissionCatalogue.h"

#include <string>

#include "Skurls/Catalogue/RecordKeys.h"

using RecordKeys::Bool;
using RecordKeys::Number;
using RecordKeys::Text;

namespace
{
// The type a "?Type" text names, whatever its letter case; false for none of the four.
bool MissionTypeOf(const char* text, uint32_t* type)
{
    // The order must follow CampaignMissionType, since the position found is the value stored:
    // "Challenge" is lowered to "challenge", matches at 2 and gives CampaignMission_Challenge.
    static constexpr const char* kTypes[] = {"training", "campaign", "challenge", "bonus"};
    std::string lower(text);
    for (char& c : lower)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    for (uint32_t i = 0; i < 4; ++i)
        if (lower == kTypes[i])
        {
            *type = i;
            return true;
        }
    return false;
}
} // namespace

HRESULT RGCampaign::ParseEntry(CampaignStruct& record, const ResourceGroupEntry& entry)
{
    const HuxScript::Datum* block = RecordKeys::IdThenBlock(entry.datum.Get(), "Mission", record);
    if (block == nullptr)
        return E_FAIL;
    Number(block, "Index", &record.Index);
    Number(block, "?SheepQuota", &record.SheepQuota);
    Number(block, "?TotalSheep", &record.TotalSheep);
    Text(block, "?Name", &record.Name);
    Text(block, "?Title", &record.Title);
    Text(block, "?Theme", &record.Theme);
    Text(block, "?ThumbnailResource", &record.ThumbnailResource);
    Text(block, "?Briefing", &record.Briefing);
    Text(block, "?Goal", &record.Goal);
    Text(block, "?SubGoal1", &record.SubGoal1);
    Text(block, "?SubGoal2", &record.SubGoal2);
    Text(block, "?SubGoal3", &record.SubGoal3);
    Text(block, "?Hat", &record.Hat);
    Text(block, "?Req", &record.Req);
    Number(block, "?LevelChunkId", &record.LevelChunkId);
    Number(block, "?LevelChunkIdXbOne", &record.LevelChunkIdXbOne);
    Number(block, "?NearestMissionId", &record.NearestMissionId);
    Text(block, "?BossLevelTag", &record.BossLevelTag);
    Text(block, "?BonusLevelTag", &record.BonusLevelTag);
    Text(block, "?VideoName", &record.VideoName);
    Text(block, "?Unlocks", &record.Unlocks);
    Text(block, "?DLC", &record.Content);
    Bool(block, "?ViewVideoOnComplete", &record.ViewVideoOnComplete);
    Number(block, "?Movie", &record.Movie);

    // A replacing entry works out the type and the medal times afresh.
    record.MissionType = CampaignMission_Training;
    Text(block, "?Type", &record.Type);
    // MissionTypeOf writes only on a match, so an unknown word leaves training in place and
    // returns before the medal times are read. A missing "?Type" is no failure: the mission stays
    // training and goes on to its medals.
    if (record.Type != nullptr && !MissionTypeOf(record.Type, &record.MissionType))
        return E_FAIL;
    int32_t* const medals[] = {&record.Gold, &record.Silver, &record.Bronze};
    const char* const keys[] = {"?MedalTimes.Gold", "?MedalTimes.Silver", "?MedalTimes.Bronze"};
    for (uint32_t i = 0; i < 3; ++i)
    {
        // Starts at 0 for each medal, so a missing key stores 0 and not the time of the medal
        // before.
        int32_t time = 0;
        Number(block, keys[i], &time);
        *medals[i] = time;
    }
    return S_OK;
}

// Training is also the default, so a count of type 0 includes entries that lack the block or name
// an unknown type.
uint32_t RGCampaign::CountMissionsOfType(uint32_t type) const
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < GetCount(); ++i)
        count += GetRecord(i).MissionType == type ? 1u : 0u;
    return count;
}
