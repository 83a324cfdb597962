// The save data's life cycle: the tree at the current version, the chain of upgrade steps that
// bring a main file of an older version up to date, and the defaults of a new gamer.
#include "Skurls/Profile/SaveDataVersions.h"

#include <cstdio>
#include <string>
#include <strings.h>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"
#include "HuxScript/DatumError.h"

using HuxScript::Datum;

// Both the stamp on a new tree and the target of the last upgrade step. Renaming it alone
// retargets that step, and saves stored as "dystopia" then match no record and fail with E_FAIL
// until a step from "dystopia" is added.
const char* const SaveData::kCurrentVersion = "dystopia";

namespace
{
constexpr const char* kDefaultsPath = "bootScripts:/InitSave.txt";
constexpr uint32_t kMissionCount = 60;

bool SameName(const char* a, const char* b)
{
    // strcasecmp cannot take null, so null counts as the empty name; two nulls therefore match,
    // and case is ignored.
    return strcasecmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// Forgets the tree, the gamers and the step table.
void DropTree(SaveDataState& state)
{
    // The version name, defaults, pad layouts and datumsStarted are left alone, since CreateRoot
    // runs this too; Shutdown deals with those itself.
    state.gamers = XBptree<uint64_t, SaveData::GamerInfo, 4u>();
    state.versionNode = HuxPtr<Datum>();
    state.root = HuxPtr<Datum>();
    // Without this a second Initialise would append its four steps behind the old ones.
    state.steps.clear();
}

// Each existing "Mission<n>" child of MainData's MissionInfo, n from 1 to 60.
template <class Visit> void ForEachMission(Datum* mainData, Visit&& visit)
{
    Datum* missions = SaveDataChild(mainData, "MissionInfo");
    if (missions == nullptr)
        return;
    // Goes by name rather than by position, so gaps in the numbering are skipped and n matches the
    // name whatever the order of the children.
    for (uint32_t n = 1; n <= kMissionCount; ++n)
    {
        // "Mission", ten digits at most for a uint32_t and the terminator need 18 bytes.
        char name[24];
        snprintf(name, sizeof(name), "Mission%u", n);
        if (Datum* mission = SaveDataChild(missions, name))
            visit(n, mission);
    }
}

// Rewards' count under Milestones/<milestone>/SheepKilled/Count; nothing when unreadable.
void MoveRewardCount(const Datum* rewards, const char* key, Datum* milestones, const char* milestone)
{
    // Nothing is taken out of rewards here; UpgradeTubulidentata drops the whole node once both
    // counts are copied. A count of 12 ends as Milestones/KillSheep/SheepKilled/Count = 12.
    uint32_t count = 0;
    const Datum* stored = rewards->FindNext(key, nullptr);
    if (stored == nullptr || FAILED(HuxScript::ToNumber(stored, &count)))
        return;
    Datum* entry = milestones->AddChild(milestone, "");
    if (entry == nullptr)
        return;
    Datum* killed = entry->AddChild("SheepKilled", "");
    if (killed == nullptr)
    {
        // Undoes the half-built entry, so a milestone made here either has its full path or is not
        // there.
        milestones->RemoveChild(static_cast<const Datum*>(entry));
        return;
    }
    if (HuxScript::AddNumber(killed, "Count", count) == nullptr)
    {
        // Same undo one level deeper: the inner node leaves its parent before the parent leaves
        // milestones.
        entry->RemoveChild(static_cast<const Datum*>(killed));
        milestones->RemoveChild(static_cast<const Datum*>(entry));
    }
}
} // namespace

void SaveData::Initialise()
{
    GetSaveDataState().lock.Initialise();
    // Has to run before the steps are added, because CreateRoot empties the step table through
    // DropTree.
    CreateRoot(kCurrentVersion);
    // Each target name is the next step's source. A "seppuku" save thus runs UpgradeSeppuku,
    // UpgradeChelonioidea and UpgradeChickaboom, in that order.
    AddVersionStep("tubulidentata", "seppuku", UpgradeTubulidentata);
    AddVersionStep("seppuku", "chelonioidea", UpgradeSeppuku);
    AddVersionStep("chelonioidea", "chickaboom", UpgradeChelonioidea);
    AddVersionStep("chickaboom", kCurrentVersion, UpgradeChickaboom);
}

void SaveData::CreateRoot(const char* versionName)
{
    SaveDataState& state = GetSaveDataState();
    DropTree(state);
    state.version = versionName;
    // The datum system is started once however often the root is remade, and must be up before
    // Datum::Create below.
    if (!state.datumsStarted)
    {
        HuxScript::InitialiseDatums();
        state.datumsStarted = true;
    }
    HuxPtr<Datum> root(Datum::Create());
    if (!root)
        return;
    root->SetName("Root");
    Datum* version = HuxScript::AddText(root.Get(), "VersionName", versionName);
    if (version == nullptr)
        return;
    version->AddChild("GamerList", "");
    // Stored only when the tree Root/VersionName/GamerList has been put together; an early return
    // above leaves root and versionNode empty after DropTree.
    state.root = root;
    state.versionNode = HuxPtr<Datum>(version);
}

void SaveData::AddVersionStep(const char* from, const char* to, UpgradeStep step)
{
    GetSaveDataState().steps.push_back({from, to, step});
}

const char* SaveData::GetCurrentVersion()
{
    return GetSaveDataState().version;
}

// Works out the whole chain before running a step, so an unknown version is refused with the datum
// untouched. Once steps run they edit the datum in place: when a later one fails, the changes of
// the earlier ones remain, and the caller has to discard the datum on failure if it wants none of
// them.
HRESULT SaveData::UpgradeData(const char* versionName, uint32_t stage, Datum* datum)
{
    const SaveDataState& state = GetSaveDataState();
    if (state.version != nullptr && SameName(versionName, state.version))
        return S_OK;
    if (state.steps.empty())
        return E_FAIL;
    // A chain holds at most as many links as the table has records; more means the links
    // lead round in a cycle.
    std::vector<const SaveDataVersionStep*> chain;
    const char* name = versionName;
    for (;;)
    {
        const SaveDataVersionStep* next = nullptr;
        // The first record with a matching source wins; a second one with the same source is never
        // reached.
        for (const SaveDataVersionStep& record : state.steps)
            if (SameName(record.from, name))
            {
                next = &record;
                break;
            }
        if (next == nullptr)
            break;
        // With four records a chain of four passes, because its last target has no record and the
        // loop breaks above; a fifth link is refused.
        if (chain.size() == state.steps.size())
            return E_FAIL;
        chain.push_back(next);
        name = next->to;
    }
    // A chain that stops short of the tree's version is as useless as none.
    if (chain.empty() || !SameName(chain.back()->to, state.version))
        return E_FAIL;
    HRESULT status = S_OK;
    for (const SaveDataVersionStep* link : chain)
    {
        // A null step counts as success: a version that changed only its name.
        status = link->step != nullptr ? link->step(stage, datum) : S_OK;
        if (FAILED(status))
            return status;
    }
    return status;
}

void SaveData::Shutdown()
{
    SaveDataState& state = GetSaveDataState();
    XTCriticalSectionHold hold(state.lock);
    // Empties the step table as well, so UpgradeData answers E_FAIL until Initialise has run
    // again.
    DropTree(state);
    state.version = nullptr;
    // The defaults are datums too: they go before this module's start of the datum system,
    // and the next new gamer loads them again.
    state.defaults = HuxPtr<Datum>();
    // The layouts belong to this run of the module: a profile reset or a second start reads
    // each gamer's layout from its save again.
    state.padLayouts.clear();
    // Pairs with the single start in CreateRoot; a repeated Shutdown finds the flag false and does
    // not stop the datum system twice.
    if (state.datumsStarted)
    {
        state.datumsStarted = false;
        HuxScript::ShutdownDatums();
    }
}

HRESULT SaveData::UpgradeTubulidentata(uint32_t stage, Datum* mainData)
{
    // Other stages and null data report success, since a failure here would end the whole chain in
    // UpgradeData.
    if (stage != 2 || mainData == nullptr)
        return S_OK;
    if (Datum* streaming = SaveDataChild(mainData, "TwitchUserData"))
    {
        HuxScript::AddNumber(streaming, "Framerate", 1u);
        HuxScript::AddNumber(streaming, "Quality", 1u);
        HuxScript::AddNumber(streaming, "Compression", 1u);
        HuxScript::AddNumber(streaming, "Bandwidth", 1u);
    }
    HuxScript::AddNumber(mainData, "MouseCameraScroll", 1u);
    if (Datum* rewards = SaveDataChild(mainData, "Rewards"))
    {
        // Keeps the node referenced across the changes to its parent, including its own removal
        // below.
        HuxPtr<Datum> held(rewards);
        if (Datum* milestones = mainData->AddChild("Milestones", ""))
        {
            MoveRewardCount(rewards, "kCriteria_KillSheep", milestones, "KillSheep");
            MoveRewardCount(rewards, "kCriteria_CompleteEveryLevel", milestones, "CrushSheep");
        }
        // Only after the counts are copied; it goes even if Milestones could not be added.
        mainData->RemoveChild(static_cast<const Datum*>(rewards));
    }
    ForEachMission(mainData, [](uint32_t, Datum* mission) { HuxScript::AddNumber(mission, "BonusKey", 0u); });
    const uint32_t missions = mainData->IndexOf("MissionInfo");
    // IndexOf gives 0xFFFFFFFF when there is no MissionInfo, and adding 1 would wrap to 0 and
    // insert at the front. With MissionInfo at index 5 the new node lands at 6.
    if (missions != 0xFFFFFFFFu)
        mainData->InsertChild(missions + 1, "BonusMissionsInfo", "");
    return S_OK;
}

HRESULT SaveData::UpgradeSeppuku(uint32_t stage, Datum* mainData)
{
    if (stage != 2 || mainData == nullptr)
        return S_OK;
    if (Datum* streaming = SaveDataChild(mainData, "TwitchUserData"))
    {
        HuxScript::AddNumber(streaming, "FlipWebcam", 1u);
        HuxScript::AddText(streaming, "WebcamDeviceId", "");
        HuxScript::AddNumber(streaming, "Capability", 4294967295u);
    }
    ForEachMission(mainData,
                   [](uint32_t n, Datum* mission)
                   {
                       HuxScript::AddNumber(mission, "SheepSaved", 0u);
                       // n comes from the name, so this is "Mission13" wherever it stands in the
                       // list.
                       if (n == 13)
                           HuxScript::AddNumber(mission, "BestScore", 0u);
                   });
    return S_OK;
}

HRESULT SaveData::UpgradeChelonioidea(uint32_t stage, Datum* mainData)
{
    if (stage != 2 || mainData == nullptr)
        return S_OK;
    Datum* milestones = SaveDataChild(mainData, "Milestones");
    // Looks again after each removal, so duplicates go too. This is a different name from
    // "Milestones", whose pointer was fetched above.
    while (SaveDataChild(mainData, "Milstones") != nullptr)
        mainData->RemoveChild("Milstones");
    if (milestones != nullptr)
    {
        for (uint32_t c = 0; c < milestones->GetChildCount(); ++c)
        {
            Datum* milestone = milestones->GetChild(c);
            // Renames every child but "Progress": the "SheepKilled" made by UpgradeTubulidentata
            // becomes "SheepKilled1". A second run would give "SheepKilled11", so the step must
            // run once per save, as the chain in UpgradeData does.
            for (uint32_t g = 0; g < milestone->GetChildCount(); ++g)
            {
                Datum* child = milestone->GetChild(g);
                if (SameName(child->GetNameText(), "Progress"))
                    continue;
                // The whole name, however long the key a save holds.
                const std::string renamed = std::string(child->GetNameText()) + "1";
                child->SetName(renamed.c_str());
            }
        }
    }
    ForEachMission(mainData, [](uint32_t, Datum* mission) { HuxScript::AddNumber(mission, "Played", 0u); });
    return S_OK;
}

// Changes no data; the link is there so that older chains reach the current version.
HRESULT SaveData::UpgradeChickaboom(uint32_t, Datum*)
{
    return S_OK;
}

void SaveData::AddDefaultGamer(uint64_t gamerCode)
{
    SaveDataState& state = GetSaveDataState();
    XTCriticalSectionHold hold(state.lock);
    // Loaded for the first gamer and kept for later ones until Shutdown.
    if (!state.defaults)
    {
        // A file that cannot be opened or parsed is reported by the loader, naming it; one
        // without the two nodes is reported here. Either way the next gamer tries again.
        HuxPtr<Datum> loaded = Datum::Load(kDefaultsPath);
        if (loaded && SaveDataChild(loaded.Get(), "ClipData") != nullptr &&
            SaveDataChild(loaded.Get(), "MainData") != nullptr)
            state.defaults = loaded;
        else if (loaded)
            HuxScript::ReportError(
                HuxScript::kErrorLevel_Failure,
                "SaveData::AddDefaultGamer : *** FAILURE ***\n\t...'%s' holds no ClipData or MainData\n",
                kDefaultsPath);
    }
    // The gamer is added even when the defaults could not be loaded, only without ClipData or
    // MainData from them.
    AddGamer(gamerCode);
    if (!state.defaults)
        return;
    ReplaceClipData(gamerCode, SaveDataChild(state.defaults.Get(), "ClipData"));
    ReplaceMainData(gamerCode, SaveDataChild(state.defaults.Get(), "MainData"));
}

Datum* SaveData::GetDefaultMainData()
{
    // Loads nothing and takes no lock: AddDefaultGamer fills the cache. The pointer is borrowed
    // from it and must not be kept past Shutdown.
    return SaveDataChild(GetSaveDataState().defaults.Get(), "MainData");
}

void SetUpSaveDataVersions()
{
    SaveData::Initialise();
}
