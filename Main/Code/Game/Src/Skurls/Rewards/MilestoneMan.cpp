/*
 * Loads the primary user's milestones from a script and judges them in turn, at most one window of
 * the list per update, which bounds the work of each call. LoadMilestones reads the script and
 * links dependencies; Update moves the window along and raises m_bPassComplete when it runs past
 * the end. BeginUpdatePass starts a full round over, and SaveProgress stores what the rounds
 * changed. Restart permits another load but keeps the list, so Clear has to run before that load
 * or the milestones are appended to the old ones.
 */
#include "Skurls/Rewards/MilestoneMan.h"

#include <algorithm>
#include <cstring>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

using HuxScript::Datum;

const CLSID CLSID_MilestoneMan = {
    0x01C4AF41, 0x58EE, 0x406C, {0x98, 0xCD, 0x66, 0x5D, 0xE9, 0x05, 0x18, 0x8B}};

HUX_GAME_CLASS_RECORD(MilestoneMan, XServiceClass, Service)

namespace
{
constexpr const char* kMilestonesPath = "scripts:/Scripts/Milestones.txt";
constexpr float kUpdateInterval = 1.0f / 60.0f;

HuxPlatform::Gamer PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}

bool Option(const char* key, bool fallback)
{
    bool value = fallback;
    GameVars::ToBool(key, &value);
    return value;
}
} // namespace

MilestoneMan::MilestoneMan() : PublishedService(GetStaticClass())
{
    ReadOptions();
}

MilestoneMan::~MilestoneMan()
{
    // The criteria belong to the criteria service and would outlive their milestones if not handed
    // back here.
    for (auto& milestone : m_Milestones)
        milestone->RemoveCriteria();
}

void MilestoneMan::ReadOptions()
{
    // Either option being on stops loading and, with it, achievements, whatever "?AchvsEnabled"
    // says.
    m_bLoadingEnabled = !Option("?AutoExec", false) && !Option("?ScriptEditor", false);
    m_bAchievementsEnabled = m_bLoadingEnabled && Option("?AchvsEnabled", true);
}

void MilestoneMan::Restart()
{
    ReadOptions();
    m_WindowStart = 0;
    m_WindowEnd = 0;
    m_bLoaded = false;
    m_bPassComplete = true;
}

void MilestoneMan::Clear()
{
    for (auto& milestone : m_Milestones)
        milestone->RemoveCriteria();
    m_Milestones.clear();
}

void MilestoneMan::LoadMilestones()
{
    if (!m_bLoadingEnabled || m_bLoaded)
        return;
    const HuxPtr<Datum> file = Datum::Load(kMilestonesPath);
    ReadMilestones(file.Get());
}

void MilestoneMan::ReadMilestones(const Datum* file)
{
    const Datum* list = file != nullptr ? file->Find("Milestones") : nullptr;
    if (list != nullptr)
    {
        const HuxPlatform::Gamer gamer = PrimaryGamer();
        for (uint32_t i = 0; i < list->GetChildCount(); ++i)
        {
            auto milestone = std::make_unique<Milestone>(!m_bAchievementsEnabled);
            milestone->Read(list->GetChild(i), gamer);
            m_Milestones.push_back(std::move(milestone));
        }
        // Needs a loop of its own, because a dependency may name a milestone further down the
        // list.
        for (auto& milestone : m_Milestones)
            milestone->ResolveDependencies(m_Milestones);
    }
    m_WindowStart = 0;
    m_WindowEnd = std::min(GetMilestoneCount(), kWindow);
    // Set even when the script or its list is absent, so LoadMilestones does not try again until
    // Restart.
    m_bLoaded = true;
}

float MilestoneMan::Update(float)
{
    // With no active primary user the window stands still, and a pass already begun waits.
    if (!UserMan::IsUserActive(UserMan::GetPrimaryUser()))
        return kUpdateInterval;
    const HuxPlatform::Gamer gamer = PrimaryGamer();
    // Clear leaves the window as it was, so the second bound keeps the loop inside a shorter list.
    // Judging runs in list order: a milestone sees a dependency listed before it complete in the
    // same pass, one listed after it only in the next.
    for (uint32_t i = m_WindowStart; i < m_WindowEnd && i < GetMilestoneCount(); ++i)
        m_Milestones[i]->Update(m_Milestones, gamer);
    m_WindowStart += kWindow;
    // If the window were 10, 25 milestones would take three updates (0-9, 10-19, 20-24); the start
    // then reaches 30 and wraps to 0.
    if (m_WindowStart >= GetMilestoneCount())
    {
        m_WindowStart = 0;
        m_bPassComplete = true;
    }
    m_WindowEnd = std::min(m_WindowStart + kWindow, GetMilestoneCount());
    return kUpdateInterval;
}

int32_t MilestoneMan::FindMilestone(const char* name) const
{
    for (size_t i = 0; name != nullptr && i < m_Milestones.size(); ++i)
        if (m_Milestones[i] && std::strcmp(m_Milestones[i]->GetName(), name) == 0)
            return int32_t(i);
    return -1;
}

const Milestone* MilestoneMan::GetMilestone(uint32_t index) const
{
    // An index past the end gives null, which the getters below turn into false, null, 0 or -1.
    return index < m_Milestones.size() ? m_Milestones[index].get() : nullptr;
}

bool MilestoneMan::IsMilestoneComplete(uint32_t index) const
{
    const Milestone* milestone = GetMilestone(index);
    return milestone != nullptr && milestone->IsComplete();
}

const char* MilestoneMan::GetMilestoneName(uint32_t index) const
{
    const Milestone* milestone = GetMilestone(index);
    return milestone != nullptr ? static_cast<const char*>(milestone->GetName()) : nullptr;
}

const char* MilestoneMan::GetMilestoneGUIName(uint32_t index) const
{
    const Milestone* milestone = GetMilestone(index);
    return milestone != nullptr ? static_cast<const char*>(milestone->GetGUIName()) : nullptr;
}

uint32_t MilestoneMan::GetRewardCount(uint32_t index) const
{
    const Milestone* milestone = GetMilestone(index);
    return milestone != nullptr ? milestone->GetRewardCount() : 0;
}

int32_t MilestoneMan::GetReward(uint32_t index, uint32_t slot) const
{
    const Milestone* milestone = GetMilestone(index);
    return milestone != nullptr ? milestone->GetReward(slot) : -1;
}

void MilestoneMan::BeginUpdatePass()
{
    // Without going back to the first milestone, the flag would rise after only the rest of the
    // list had been judged.
    m_WindowStart = 0;
    m_WindowEnd = std::min(GetMilestoneCount(), kWindow);
    m_bPassComplete = false;
}

void MilestoneMan::SaveProgress()
{
    const HuxPlatform::Gamer gamer = PrimaryGamer();
    for (auto& milestone : m_Milestones)
        milestone->SaveProgress(gamer);
}
