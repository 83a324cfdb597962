// The single-player missions (training levels, campaign missions, challenges and bonus
// missions): manifest entries of the "Mission" type, the base list from the boot's campaign
// manifest and more from content packs. The save data addresses a mission's progress by its
// type and Index; everything that names a mission as an object uses its entry position, in an
// XID whose index is the position + 1. Read through ResourceGroupMan::GetCampaigns.
#pragma once

#include <cstdint>

#include "Skurls/Catalogue/ResourceGroupController.h"

enum CampaignMissionType : uint32_t
{
    CampaignMission_Training = 0,
    CampaignMission_Campaign = 1,
    CampaignMission_Challenge = 2,
    CampaignMission_Bonus = 3,
};

// Texts point into the entry's datum; the keys are read from its "Mission" block.
struct CampaignStruct
{
    uint32_t Index = 0xFFFFFFFFu; // the mission's number within its type
    uint32_t SheepQuota = 0;
    uint32_t TotalSheep = 0;
    const char* Id = nullptr;
    const char* Name = nullptr;
    const char* Title = nullptr;
    const char* Theme = nullptr; // a level theme's name
    const char* ThumbnailResource = nullptr;
    const char* Briefing = nullptr;
    const char* Goal = nullptr; // a milestone's name
    const char* SubGoal1 = nullptr;
    const char* SubGoal2 = nullptr;
    const char* SubGoal3 = nullptr;
    const char* Hat = nullptr;
    const char* Req = nullptr;
    uint32_t LevelChunkId = 0;
    uint32_t LevelChunkIdXbOne = 0;
    uint32_t NearestMissionId = 0xFFFFFFFFu;
    const char* BossLevelTag = nullptr;
    const char* BonusLevelTag = nullptr;
    const char* VideoName = nullptr;
    const char* Unlocks = nullptr; // the progress lock a win opens
    const char* Content = nullptr; // the content pack that brings the mission; null for a base one
    bool ViewVideoOnComplete = false;
    uint32_t Movie = 0xFFFFFFFFu;
    const char* Type = nullptr; // as written
    uint32_t MissionType = CampaignMission_Training;
    // Medal times.
    int32_t Gold = 0;
    int32_t Silver = 0;
    int32_t Bronze = 0;
};

class RGCampaign final : public ResourceGroupController<CampaignStruct, 15>
{
public:
    // The entries whose MissionType is type.
    uint32_t CountMissionsOfType(uint32_t type) const;

protected:
    // E_FAIL without the "Mission" block (the id alone is read) and for a "?Type" naming none of
    // the four types (a training mission without medal times is left).
    HRESULT ParseEntry(CampaignStruct& record, const ResourceGroupEntry& entry) override;
};
