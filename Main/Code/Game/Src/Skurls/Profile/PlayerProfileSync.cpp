// A profile's step of each profile-service update: the requested read from the save, the pending
// milestones, then the online exchange. A fetch that is due takes the step; otherwise a changed
// record is recomputed and, for the own profile once the save service is idle, saved with its
// upload document made ready. The upload itself goes only for an own profile that is not
// read-only; the signed-in player's record is read-only, so its document is kept, never sent.
#include <cstdio>
#include <cstring>
#include <string>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Profile/PlayerProfile.h"
#include "Skurls/Profile/ProfileDatum.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "XBase/HuxClock.h"

using HuxScript::Datum;

namespace
{
// The vehicle types the document names, with their member names.
constexpr struct
{
    uint32_t type;
    const char* time;
    const char* kills;
} kVehicles[] = {{1, "time_spent_in_tank", "kills_in_tank"},
                 {2, "time_spent_in_helicopter", "kills_in_helicopter"},
                 {3, "time_spent_in_mech", "kills_in_mech"}};

bool IsSaveIdle()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return saves != nullptr && saves->IsIdle();
}

// A "Training*" child's children as one text: "name:value" joined by commas; the children go.
void Flatten(Datum* training)
{
    std::string text;
    for (uint32_t i = 0; i < training->GetChildCount(); ++i)
    {
        const Datum* child = training->GetChild(i);
        text += child->GetNameText() != nullptr ? child->GetNameText() : "";
        text += ':';
        text += child->GetValueText() != nullptr ? child->GetValueText() : "";
        if (i + 1 < training->GetChildCount())
            text += ',';
    }
    training->RemoveAllChildren();
    training->SetValue(text.c_str());
}
} // namespace

void PlayerProfile::Update(float now)
{
    if (m_loadRequested)
        LoadFromSave();
    AcceptPendingMilestones();
    if ((!m_isOwn || m_localLoadDone) && m_fetchPending && now > m_nextFetchTime)
    {
        StepFetch();
        return;
    }
    if (m_uploadPending && now > m_nextUploadTime && m_isOwn && !m_readOnly)
    {
        StepUpload(now);
        return;
    }
    if (!m_dirty)
        return;
    Recompute();
    if (m_isOwn)
    {
        // A busy save service, or a record that has not read its save yet (written now, it would
        // put the fresh values over the stored ones): saved at a later update.
        if (!IsSaveIdle() || !m_localLoadDone)
            return;
        SaveToSave();
        ScheduleUpload();
    }
    m_dirty = false;
}

void PlayerProfile::StepFetch()
{
    NetServer* server = NetServer::GetInstance();
    if (const NetServerRequest* open = server != nullptr ? server->GetRequest(m_request) : nullptr)
        m_requestStatus = open->status;
    else if (server != nullptr)
    {
        m_request = SendFetch(server);
        if (const NetServerRequest* sent = server->GetRequest(m_request))
            m_requestStatus = sent->status;
    }
    // Still running, or nothing sent while the last status is "running" (as after a reset):
    // asked again at the next update.
    if (m_requestStatus == NetServerRequest::kRunning)
        return;
    m_nextFetchTime = -1.0f;
    m_fetchPending = false;
    if (m_requestStatus < 0)
    {
        m_errorCode = kErrorFetchFailed;
        Recompute();
    }
    ReleaseRequest();
}

NetServerRequest::Handle PlayerProfile::SendFetch(NetServer* server)
{
    if (m_isOwn)
        return server->SendRequest("UpdateUser", m_playerCode, nullptr, nullptr, nullptr, "GET", m_fetchReply.Get());
    char identifier[64];
    std::snprintf(identifier, sizeof(identifier), "%s%llu", static_cast<const char*>(m_accountPrefix),
                  static_cast<unsigned long long>(m_playerCode));
    return server->SendRequest("GetUser", m_playerCode, "<identifier>", identifier, nullptr, "GET",
                               m_fetchReply.Get());
}

void PlayerProfile::StepUpload(float now)
{
    NetServer* server = NetServer::GetInstance();
    const NetServerRequest* request = server != nullptr ? server->GetRequest(m_request) : nullptr;
    if (request == nullptr && server != nullptr)
    {
        m_request = server->SendRequest("UpdateUser", m_playerCode, nullptr, nullptr, m_uploadBody.Get(), "PUT", nullptr);
        request = server->GetRequest(m_request);
    }
    if (request == nullptr)
    {
        // None made: retried in a second while the last status is "running", else given up.
        if (m_requestStatus == NetServerRequest::kRunning)
            m_nextUploadTime = now + 1.0f;
        else
        {
            m_uploadPending = false;
            m_nextUploadTime = -1.0f;
        }
        return;
    }
    m_requestStatus = request->status;
    if (m_requestStatus == NetServerRequest::kRunning)
    {
        m_nextUploadTime = now + 1.0f;
        return;
    }
    m_uploadPending = false;
    m_nextUploadTime = -1.0f;
    ReleaseRequest();
}

void PlayerProfile::ReleaseRequest()
{
    NetServer::ReleaseAndForget(&m_request);
}

void PlayerProfile::ScheduleFetch()
{
    m_fetchPending = true;
    m_nextFetchTime = HuxGetTimeSeconds() + 1.0f;
    m_fetchReply = Datum::Create();
}

void PlayerProfile::ScheduleUpload()
{
    if (m_nextUploadTime < 0.0f)
        m_nextUploadTime = HuxGetTimeSeconds() + 1.0f;
    m_uploadPending = true;
    BuildUploadBody();
}

void PlayerProfile::BuildUploadBody()
{
    m_uploadBody = Datum::Create();
    Recompute();
    Datum* body = m_uploadBody.Get();
    WriteValues(body);
    for (const auto& vehicle : kVehicles)
        ProfileDatum::AddFloat(body, vehicle.time, m_vehicleTime[vehicle.type]);
    for (const auto& vehicle : kVehicles)
        ProfileDatum::AddUint(body, vehicle.kills, m_vehicleKills[vehicle.type]);
    RefreshTopCrafted();
    body->AddChild("top_5_most_crafted_weapons", TopCraftedText().c_str());
    AddLevels(body);
    Datum* rewards = body->AddChild("rewards", "");
    if (const RewardsMan* catalogue = RewardsMan::GetInstance())
        for (uint32_t i = 0; i < catalogue->GetRewardCount(); ++i)
            if (catalogue->IsRewardUnlocked(int32_t(i)) && catalogue->GetRewardXP(int32_t(i)) == 0)
                rewards->AddChild(static_cast<const char*>(catalogue->GetRewardName(int32_t(i))), "1");
}

void PlayerProfile::AddLevels(Datum* body) const
{
    HuxPtr<Datum> copy = SaveData::LockMainData(m_gamerCode);
    if (!copy)
        return;
    if (const Datum* training = copy->FindNext("TrainingInfo", nullptr))
    {
        HuxPtr<Datum> levels = training->Clone(true);
        levels->SetName("levels");
        for (uint32_t i = 0; i < levels->GetChildCount(); ++i)
        {
            Datum* child = levels->GetChild(i);
            const char* name = child->GetNameText();
            if (name != nullptr && std::strncmp(name, "Training", 8) == 0)
                Flatten(child);
        }
        for (const XString& name : m_milestoneNames)
            levels->AddChild(static_cast<const char*>(name), "1");
        AddChallenges(levels.Get());
        body->AddChild(levels.Get());
    }
    SaveData::Unlock();
}

void PlayerProfile::AddChallenges(Datum* levels) const
{
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    if (missions == nullptr)
        return;
    const HuxPlatform::Gamer gamer = UserMan::FindGamerSibling(m_gamerCode).GetGamerHandle();
    const MilestoneMan* milestones = MilestoneMan::GetInstance();
    for (uint32_t i = 0; i < missions->GetCount(); ++i)
    {
        const CampaignStruct& mission = missions->GetRecord(i);
        if (mission.MissionType != CampaignMission_Challenge)
            continue;
        // An empty lock name names no lock, and would make a member without a name.
        if (mission.Req != nullptr && mission.Req[0] != '\0')
        {
            const bool open = ProgressTracking::IsUnlocked(gamer, ProgressLockIdFromText(mission.Req));
            levels->AddChild(mission.Req, open ? "1" : "0");
        }
        char name[32];
        std::snprintf(name, sizeof(name), "Challenge%02u", mission.Index);
        const int32_t index = milestones != nullptr ? milestones->FindMilestone(name) : -1;
        levels->AddChild(name, index >= 0 && milestones->IsMilestoneComplete(uint32_t(index)) ? "1" : "0");
    }
}
