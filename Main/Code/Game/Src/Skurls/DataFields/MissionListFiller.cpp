/*
 * Builds one mission list in a single pass over the campaign group and picks the row to select on
 * the way. Each mission that passes the kind and content tests becomes a type-tagged row, while a
 * small state (deciding, afterContext, unfinishedFound) settles the selection: the context row, or
 * the one after it, beats the first unfinished mission, which beats position 0. Completion comes
 * from the save data for training and campaign missions and from the goal's milestone for the
 * rest.
 */
#include "Skurls/DataFields/MissionListFiller.h"

#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

namespace
{
enum class Finished
{
    kUnknown,
    kNo,
    kYes,
};

// Whether the primary user has finished the mission; unknown without a saved answer (a missing
// key, no gamer) or milestone.
Finished IsFinished(const CampaignStruct& mission, uint32_t kind)
{
    if (kind == MissionListFiller::kKind_Training || kind == MissionListFiller::kKind_Campaign)
    {
        uint64_t gamer = 0;
        uint32_t completed = 0;
        if (!PrimaryGamerCode(&gamer))
            return Finished::kUnknown;
        const HRESULT read = kind == MissionListFiller::kKind_Training
                                 ? SaveData::GetTrainingCompleted(gamer, mission.Index, &completed)
                                 : SaveData::GetCampaignCompleted(gamer, mission.Index, &completed);
        if (FAILED(read))
            return Finished::kUnknown;
        return completed != 0 ? Finished::kYes : Finished::kNo;
    }
    // The other kinds read no saved flag: completion is that of the milestone named by Goal. A
    // null Goal or a name not found leaves -1 and so kUnknown.
    const MilestoneMan* milestones = MilestoneMan::GetInstance();
    const int32_t milestone =
        milestones != nullptr && mission.Goal != nullptr ? milestones->FindMilestone(mission.Goal) : -1;
    if (milestone < 0)
        return Finished::kUnknown;
    return milestones->IsMilestoneComplete(static_cast<uint32_t>(milestone)) ? Finished::kYes : Finished::kNo;
}

bool IsContentMission(const CampaignStruct& mission)
{
    return mission.Content != nullptr && mission.Content[0] != '\0';
}
} // namespace

int32_t MissionListFiller::FillMissionList(cNDS_ID_Store& ids, uint32_t kind, uint32_t contextId,
                                           bool selectNext, bool contentOnly)
{
    ids.SetCount(0);
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    const uint32_t listed = missions != nullptr ? missions->CountMissionsOfType(kind) : 0;
    if (listed == 0)
        return 0;
    // Rows carry a 16-bit index: a mission past it could not be named.
    const uint32_t count = missions->GetCount() < 0xFFFFu ? missions->GetCount() : 0xFFFFu;
    // Sized from the kind's count, taken before the contentOnly split, so fewer rows may be
    // written than asked for; the count set after the loop is what was appended.
    uint32_t* rows = ids.Allocate(static_cast<int32_t>(listed));
    XID_TypeIDSystem::GetInstance();
    const uint32_t type = g_XIDTypeNumbers.GAME_MISSION;

    int32_t selected = 0;
    int32_t appended = 0;
    bool deciding = true;
    bool afterContext = false;
    bool unfinishedFound = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const CampaignStruct& mission = missions->GetRecord(i);
        if (mission.MissionType != kind || IsContentMission(mission) != contentOnly)
            continue;
        const int32_t position = appended;
        // The low half is the group position plus one: the record at i = 2 gives 3, and no row has
        // a low half of 0.
        const uint32_t row = type << 16 | (i + 1);
        if (deciding && afterContext)
        {
            // The row after the one just played.
            selected = position;
            deciding = false;
        }
        else if (deciding)
        {
            // With selectNext the match only arms the branch above for the next listed mission.
            // When the context row is the last one listed, the first unfinished position, or 0,
            // stands.
            if (mission.Index != 0 && row == contextId)
            {
                if (selectNext)
                    afterContext = true;
                else
                {
                    selected = position;
                    deciding = false;
                }
            }
            // Only a definite kNo counts, so a mission of unknown state is passed over. The choice
            // is provisional: deciding stays true, and a later context match overwrites it.
            if (deciding && !unfinishedFound && mission.Index != 0 &&
                IsFinished(mission, kind) == Finished::kNo)
            {
                selected = position;
                unfinishedFound = true;
            }
        }
        if (appended < ids.GetCapacity())
            rows[appended++] = row;
    }
    ids.SetCount(appended);
    return selected;
}
