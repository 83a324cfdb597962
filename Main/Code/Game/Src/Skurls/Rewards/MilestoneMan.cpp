#include "Skurls/Rewards/MilestoneMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_MilestoneMan = {
    0x01C4AF41, 0x58EE, 0x406C, {0x98, 0xCD, 0x66, 0x5D, 0xE9, 0x05, 0x18, 0x8B}};

HUX_GAME_CLASS_RECORD(MilestoneMan, XServiceClass, Service)

MilestoneMan::MilestoneMan() : PublishedService(GetStaticClass()) {}

const Milestone* MilestoneMan::FindMilestone(const char* name) const
{
    (void)name;
    return nullptr;
}

bool MilestoneMan::IsMilestoneComplete(const Milestone* milestone) const
{
    (void)milestone;
    return false;
}
