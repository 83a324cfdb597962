// The save manager's chains: the save (progress passes, then one gamer's file after another) and
// the load (enumerate, read, apply), one step per scheduled update.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "HuxScript/Datum.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/MainDataServices.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/Schemes/SchemeList.h"
#include "host/NSLog.h"

using HuxPlatform::kResult_Aborted;
using HuxPlatform::kResult_Failure;
using HuxPlatform::kResult_FileCorrupt;
using HuxPlatform::kResult_FileDuplicated;
using HuxPlatform::kResult_Pending;
using HuxPlatform::kResult_Success;

namespace
{
constexpr const char* kGroupName = "CoreSave";
constexpr const char* kMainFileName = "MainData";

bool IsMainFile(const XString& name)
{
    return name == kMainFileName;
}

// The per-file results are plain numbers on the pages.
constexpr uint32_t kFileSuccess = static_cast<uint32_t>(kResult_Success);
constexpr uint32_t kFileCorrupt = static_cast<uint32_t>(kResult_FileCorrupt);
constexpr uint32_t kFileDuplicated = static_cast<uint32_t>(kResult_FileDuplicated);
} // namespace

const char* SaveGameMan::GetStateName() const
{
    struct Named
    {
        State state;
        const char* name;
    };
    static const Named kNames[] = {
        {&SaveGameMan::Update_Idle, "Idle"},
        {&SaveGameMan::Update_WaitCriteria, "WaitCriteria"},
        {&SaveGameMan::Update_WaitMilestones, "WaitMilestones"},
        {&SaveGameMan::Update_QueueSave, "QueueSave"},
        {&SaveGameMan::Update_WaitSave, "WaitSave"},
        {&SaveGameMan::Update_StartLoad, "StartLoad"},
        {&SaveGameMan::Update_WaitEnum, "WaitEnum"},
        {&SaveGameMan::Update_WaitLoad, "WaitLoad"},
    };
    for (const Named& named : kNames)
    {
        if (named.state == m_state)
            return named.name;
    }
    return "";
}

void SaveGameMan::KeepStoredFile(GamerEntry* entry, const char* why, uint32_t status)
{
    host::NSLog("SaveGameMan: gamer %" PRIu64 " %s (status %u); its stored save is kept and not written this run",
                m_loadGamer.GetGamerCode(), why, status);
    if (entry != nullptr)
        entry->maySave = 0;
}

// ---- idle: a request that waited for the chain's end starts now ----

void SaveGameMan::Update_Idle()
{
    if (m_loadWaiting)
    {
        m_loadWaiting = false;
        m_state = &SaveGameMan::Update_StartLoad;
    }
    else if (m_saveWaiting)
    {
        m_saveWaiting = false;
        if (SaveData::GetGamerCount() != 0)
            StartSaveChain();
    }
    else
    {
        // Schemes changed while a chain ran go into the save data now; their save request
        // starts the next chain.
        SchemeList::WritePendingSaves();
    }
}

// ---- the save chain ----

void SaveGameMan::StartSaveChain()
{
    m_triedThisChain.clear();
    CriteriaMan* criteria = CriteriaMan::GetInstance();
    if (criteria != nullptr && MilestoneMan::GetInstance() != nullptr)
    {
        criteria->RestartUpdatePass();
        m_state = &SaveGameMan::Update_WaitCriteria;
    }
    else
    {
        // Without both progress services there is no pass to wait on: what there is of the
        // career is stored at once, so the write carries it.
        StoreCareer();
        m_state = &SaveGameMan::Update_QueueSave;
    }
}

void SaveGameMan::Update_WaitCriteria()
{
    CriteriaMan* criteria = CriteriaMan::GetInstance();
    MilestoneMan* milestones = MilestoneMan::GetInstance();
    if (criteria == nullptr || milestones == nullptr)
    {
        m_state = &SaveGameMan::Update_QueueSave;
        return;
    }
    if (!criteria->IsUpdatePassDone())
        return;
    milestones->BeginUpdatePass();
    m_state = &SaveGameMan::Update_WaitMilestones;
}

void SaveGameMan::Update_WaitMilestones()
{
    MilestoneMan* milestones = MilestoneMan::GetInstance();
    if (milestones != nullptr && !milestones->IsUpdatePassComplete())
        return;
    StoreProgress();
    m_state = &SaveGameMan::Update_QueueSave;
}

void SaveGameMan::StoreProgress()
{
    if (MilestoneMan* milestones = MilestoneMan::GetInstance())
        milestones->SaveProgress();
    if (CriteriaMan* criteria = CriteriaMan::GetInstance())
        criteria->SaveDirty();
}

bool SaveGameMan::StoreCareer()
{
    // More updates than any pass of the shipped data needs; a pass still running then is given up.
    constexpr uint32_t kMaxPassUpdates = 100000;
    CriteriaMan* criteria = CriteriaMan::GetInstance();
    MilestoneMan* milestones = MilestoneMan::GetInstance();
    bool finished = true;
    if (criteria != nullptr)
    {
        criteria->RestartUpdatePass();
        for (uint32_t i = 0; i < kMaxPassUpdates && !criteria->IsUpdatePassDone(); ++i)
            criteria->Update(0.0f);
        finished = criteria->IsUpdatePassDone();
    }
    if (milestones != nullptr)
    {
        milestones->BeginUpdatePass();
        for (uint32_t i = 0; i < kMaxPassUpdates && !milestones->IsUpdatePassComplete(); ++i)
            milestones->Update(0.0f);
        finished = finished && milestones->IsUpdatePassComplete();
    }
    StoreProgress();
    return finished;
}

void SaveGameMan::LoadCareer(const HuxPlatform::Gamer& gamer)
{
    ReloadProgressServices(gamer);
    ProgressTracking::CreateTracker(gamer);
}

void SaveGameMan::Update_QueueSave()
{
    m_saver.Clear();
    GamerEntry* entries = WritableEntries();
    for (uint32_t i = 0; i < m_entries.Size(); ++i)
    {
        if (QueueMainData(entries[i]))
            break;
    }
    if (m_saver.GetFileCount() != 0)
    {
        m_saver.Start(Platform::GetStorage(), m_saveGamer);
        m_state = &SaveGameMan::Update_WaitSave;
    }
    else
    {
        m_state = &SaveGameMan::Update_Idle;
    }
}

void SaveGameMan::Update_WaitSave()
{
    if (m_saver.GetResult() == kResult_Pending)
        return;
    const uint64_t code = m_saveGamer.GetGamerCode();
    const uint32_t count = m_saver.GetCount();
    bool saved = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (m_saver.GetFileResult(i) == kFileSuccess && IsMainFile(m_saver.GetName(i)))
            saved = true;
    }
    if (saved && m_saver.GetResult() == kResult_Success)
    {
        SaveData::MarkSyncedAs(code, m_saveHash);
    }
    else
    {
        // The data stays dirty and may be written again: the next request tries once more.
        host::NSLog("SaveGameMan: gamer %" PRIu64 " save failed (status %u); kept for the next save", code,
                    static_cast<uint32_t>(m_saver.GetResult()));
    }
    m_triedThisChain.push_back(code);
    m_saver.Clear();
    m_state = &SaveGameMan::Update_QueueSave;
}

bool SaveGameMan::QueueMainData(GamerEntry& entry)
{
    m_saveGamer = entry.gamer;
    const uint64_t code = entry.gamer.GetGamerCode();
    if (entry.maySave == 0 || !SaveData::IsDirty(code))
        return false;
    if (std::find(m_triedThisChain.begin(), m_triedThisChain.end(), code) != m_triedThisChain.end())
        return false;
    // Taken with the image, not when the answer comes: the data may change before then.
    const XString hash = SaveData::GetContentHash(code);
    std::vector<uint8_t> image;
    if (SaveData::SaveMainFile(code, &image) < 0)
        return false;
    SaveData::MakeMainFileImage(&image);
    const XString subTitle = Gui::Translate("GUI.MainDataSubTitleText");
    const XString desc = Gui::Translate("GUI.MainDataFileDescText");
    const XString title = Gui::Translate("GUI.SaveTitle");
    QueueFile(entry, kMainFileName, image, title, subTitle, desc);
    m_saveHash = hash;
    return m_saver.GetFileCount() != 0;
}

void SaveGameMan::QueueFile(GamerEntry& entry, const char* name, const std::vector<uint8_t>& data,
                            const XString& title, const XString& subTitle, const XString& desc)
{
    // Only files the enumeration answered are written: before it answers nothing is, so the
    // defaults never go over a stored file not read yet.
    const uint32_t count = entry.files.GetResult() == kResult_Success ? entry.files.GetCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (entry.files.GetName(i) == name)
            m_saver.AddFile(entry.files.GetFile(i), data, title, subTitle, desc);
    }
}

// ---- the load chain ----

void SaveGameMan::Update_StartLoad()
{
    GamerEntry* entries = WritableEntries();
    for (uint32_t i = 0; i < m_entries.Size(); ++i)
    {
        GamerEntry& entry = entries[i];
        if (entry.loadRequested == 0)
            continue;
        m_loadGamer = entry.gamer;
        entry.loadRequested = 0;
        entry.files.Start(Platform::GetStorage(), m_loadGamer, kGroupName, "");
        m_state = &SaveGameMan::Update_WaitEnum;
        return;
    }
    if (m_reload != 0)
        ReloadProgressServices(m_loadGamer);
    m_state = &SaveGameMan::Update_Idle;
}

void SaveGameMan::Update_WaitEnum()
{
    GamerEntry* entry = FindEntry(m_loadGamer);
    if (entry == nullptr)
    {
        m_state = &SaveGameMan::Update_StartLoad;
        return;
    }
    HuxPlatform::FileEnum& files = entry->files;
    const HuxPlatform::Result result = files.GetResult();
    if (result == kResult_Pending)
        return;
    if (result == kResult_Aborted)
    {
        entry->maySave = 0;
        m_state = &SaveGameMan::Update_StartLoad;
        return;
    }
    const uint32_t count = files.GetCount();
    if (result != kResult_Success || count == 0)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            if (files.GetFileResult(i) == kFileDuplicated)
                entry->maySave = 0;
        }
        // Not knowing what is stored, the defaults must not go over it.
        KeepStoredFile(entry, "could not list its saves", static_cast<uint32_t>(result));
        m_state = &SaveGameMan::Update_StartLoad;
        return;
    }

    m_loader.Clear();
    uint32_t missing = 0;
    uint32_t mainFiles = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const XString name = files.GetName(i);
        // A file the game did not ask for is no concern of it.
        if (!IsMainFile(name))
            continue;
        const uint32_t fileResult = files.GetFileResult(i);
        // A file listed twice is a duplicate whether or not the storage says so: one listing
        // could send the defaults over the other.
        if (fileResult == kFileDuplicated || ++mainFiles > 1)
            entry->maySave = 0;
        if (!files.GetExists(i))
        {
            ++missing;
        }
        else if (fileResult == kFileSuccess)
        {
            char subTitle[96];
            std::snprintf(subTitle, sizeof(subTitle), "GUI.%sSubTitleText", static_cast<const char*>(name));
            m_loader.AddFile(files.GetFile(i), Gui::Translate(subTitle));
        }
        else if (fileResult == kFileCorrupt)
        {
            SaveData::MarkSynced(m_loadGamer.GetGamerCode(), false);
        }
        else if (fileResult != kFileDuplicated)
        {
            // Stored but out of reach: the defaults must not go over it.
            KeepStoredFile(entry, "could not reach its save", fileResult);
        }
    }

    if (missing != 0)
    {
        // A first run: nothing to read; the defaults installed at registration are written.
        m_state = &SaveGameMan::Update_Idle;
        if (m_reload != 0)
        {
            RefreshUsers(m_loadGamer);
            ReloadProgressServices(m_loadGamer);
        }
        if (SaveData::GetGamerCount() != 0)
            StartSaveChain();
        return;
    }
    m_loader.Start(Platform::GetStorage(), m_loadGamer);
    m_state = &SaveGameMan::Update_WaitLoad;
}

void SaveGameMan::Update_WaitLoad()
{
    if (m_loader.GetResult() == kResult_Pending)
        return;
    GamerEntry* entry = FindEntry(m_loadGamer);
    if (entry == nullptr)
    {
        // Signed out while its file was read: nothing is set up for a gamer no longer here.
        m_state = &SaveGameMan::Update_StartLoad;
        return;
    }
    const uint64_t code = m_loadGamer.GetGamerCode();
    const uint32_t count = m_loader.GetCount();
    bool failed = m_loader.GetResult() != kResult_Success && count == 0;
    uint32_t failure = static_cast<uint32_t>(m_loader.GetResult());
    for (uint32_t i = 0; i < count && !failed; ++i)
    {
        const uint32_t fileResult = m_loader.GetFileResult(i);
        if (fileResult == kFileCorrupt && IsMainFile(m_loader.GetName(i)))
            SaveData::MarkSynced(code, false);
        else if (fileResult != kFileSuccess)
        {
            failed = true;
            failure = fileResult;
        }
    }
    // The main file asked for must come back, read or reported corrupt; an answer without it
    // tells nothing of what is stored.
    bool mainAnswered = m_loader.GetFileCount() == 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t fileResult = m_loader.GetFileResult(i);
        if ((fileResult == kFileSuccess || fileResult == kFileCorrupt) && IsMainFile(m_loader.GetName(i)))
            mainAnswered = true;
    }
    if (!failed && !mainAnswered)
    {
        failed = true;
        failure = static_cast<uint32_t>(m_loader.GetResult());
    }
    if (failed)
    {
        KeepStoredFile(entry, "could not read its save", failure);
        m_state = &SaveGameMan::Update_StartLoad;
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        if (m_loader.GetFileResult(i) != kFileSuccess)
            continue;
        const XString name = m_loader.GetName(i);
        if (!IsMainFile(name))
            continue;
        const HRESULT loaded = SaveData::LoadMainFile(code, m_loader.TakeData(i));
        if (loaded < 0)
        {
            // The stored file is newer, cut short or otherwise unusable here: it stays as it is,
            // and the defaults are played on.
            KeepStoredFile(entry, "has a save that does not read", static_cast<uint32_t>(loaded));
            SaveData::MarkSynced(code, false);
        }
        ApplyMainData(name);
    }
    m_state = &SaveGameMan::Update_StartLoad;
}

// ---- what a load sets in the services ----

void SaveGameMan::ApplyMainData(const char* name)
{
    if (name == nullptr || std::strcmp(name, kMainFileName) != 0)
        return;
    MainDataServices& services = MainDataServices::Current();
    const HuxPlatform::Gamer& gamer = m_loadGamer;
    const uint64_t code = gamer.GetGamerCode();
    services.SetVolumes(SaveData::GetMusicVolume(code), SaveData::GetSoundVolume(code),
                        SaveData::GetNarrationVolume(code), 1.0f);
    services.SyncVolumes();
    RefreshUsers(gamer);

    const uint32_t user = services.FindUserBySibling(SaveData::GetDefaultSibling(gamer));
    if (user != UserMan::kNoUser)
    {
        services.RemoveUserSchemes(user);
        const uint32_t schemes = std::min(services.GetSchemeCount(code), kMaxSchemesPerUser);
        for (uint32_t i = 0; i < schemes; ++i)
        {
            HuxPtr<HuxScript::Datum> scheme = services.GetScheme(code, i);
            if (scheme)
                services.AddUserScheme(user, scheme);
        }
    }
    services.CheckUserDefaultScheme(gamer);
    services.LoadRewardStates();
    if (user != UserMan::kNoUser)
    {
        services.RemoveUserTeams(user);
        services.LoadTeams(user);
    }
    services.AddTracker(gamer);
    ReloadProgressServices(gamer);
    services.ApplyGamerRankInfo(gamer);
}

void SaveGameMan::ReloadProgressServices(const HuxPlatform::Gamer& gamer)
{
    MainDataServices& services = MainDataServices::Current();
    services.LoadRewardStates();
    services.LoadTeams(services.GetPrimaryUser());
    services.LoadMilestones();
    services.ReloadCriteria(gamer);
    // A tracker made by a question asked before this load read no stored states (or another
    // profile's): it is built again from the data just loaded.
    services.RefreshTracker(gamer);
}

void SaveGameMan::RefreshUsers(const HuxPlatform::Gamer& gamer)
{
    MainDataServices& services = MainDataServices::Current();
    uint32_t users[kMaxUsers];
    const uint32_t count = std::min(services.GetActiveUsers(users, kMaxUsers), kMaxUsers);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (gamer.IsValid() && !(services.GetUserGamerSibling(users[i]).GetGamerHandle() == gamer))
            continue;
        services.AssignDefaultSibling(users[i]);
        services.QueuePendingUser(users[i]);
    }
}
