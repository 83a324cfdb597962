/*
 * Changes to a switch or the sensitivity wait in NUI_Cache, the working copy, until
 * ApplyOptionsField stores them or RevertOptionsField loads the saved settings over them. Editing
 * these takes the modified lock through LockModifiedGroup, and apply and revert both let it go.
 * The graphics level differs: its row asks for a save at once if the save service is idle, while
 * the running services change only on apply. s_applyPending carries an apply from one request to a
 * later one while a save is busy.
 */
#include "Skurls/DataFields/GameOptionFields.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/GraphicsLevels.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Render/ParticleMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XRender/XMetalRenderManager.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// The store the apply field could not make while a save ran, made once the service is idle.
bool s_applyPending = false;

// The type goes in the high half and the index in the low half, so Settings(2) is the
// GAME_SETTINGS type with 2 in its low 16 bits. An index above 65535 would spill into the type.
uint32_t Settings(uint32_t index)
{
    return static_cast<uint32_t>(g_XIDTypeNumbers.GAME_SETTINGS) << 16 | index;
}

// Rows in the order given; the selected row is the one of the current state.
uint32_t SwitchList(cNDS_FieldRequest* request, uint32_t first, uint32_t second, uint8_t selected)
{
    if (request == nullptr)
        return 0;
    const uint32_t rows[2] = {Settings(first), Settings(second)};
    return FillRows(*request, rows, 2, selected);
}

// The selection is a position in the list, not an index: a set flag picks position 0, the On row
// with index 1. Without a cache the list shows off.
uint32_t OnOffList(cNDS_FieldRequest* request, uint8_t NUI_Cache::*flag)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return SwitchList(request, 1, 2, cache != nullptr && cache->*flag != 0 ? 0 : 1);
}

// Index 1 is on and 2 off; any other index only takes the lock.
uint32_t OnOffRow(cNDS_FieldRequest* request, uint8_t NUI_Cache::*flag)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    const int32_t row = ContextRow(*request, g_XIDTypeNumbers.GAME_SETTINGS);
    if (row < 0)
        return 1;
    if (request->m_bSet)
    {
        NUI_Cache* cache = NUI_Cache::GetInstance();
        // Rows count from 0, so index 2 arrives as row 1 and writes 0. Only the working copy
        // changes here.
        if (cache != nullptr && (row == 0 || row == 1))
            cache->*flag = row == 0 ? 1 : 0;
        LockModifiedGroup(*request);
    }
    request->m_TextID.Set(row == 0 ? "Gui.Common.On" : row == 1 ? "Gui.Common.Off" : "");
    return 1;
}

uint64_t PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
}

// The working copy into the save data and applied, a save asked for and the lock let go.
void StoreAndSave(NUI_Cache& cache, const cNDS_FieldRequest& request)
{
    // The store comes before the save request so that the save carries the new values.
    cache.ApplyOptions(true);
    SaveGameMan::RequestSave();
    ReleaseItemLock(request);
}

std::string LowerName(const cIP2_2DP& item)
{
    std::string name = item.GetName() != nullptr ? item.GetName() : "";
    // tolower is undefined for negative values other than EOF, hence the unsigned char cast. A
    // missing name becomes empty text, which matches neither step word.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
} // namespace

void ReleaseItemLock(const cNDS_FieldRequest& request)
{
    if (request.m_pItem != nullptr)
        if (cIP2_2DScene* scene = request.m_pItem->GetScene())
            ReleaseModifiedLock(*scene);
}

void ResetOptionsApplyPending()
{
    s_applyPending = false;
}

uint32_t PreOrderVehiclesList(cNDS_FieldRequest* request)
{
    return OnOffList(request, &NUI_Cache::PreOrderVehicles);
}

uint32_t PreOrderWeaponsList(cNDS_FieldRequest* request)
{
    return OnOffList(request, &NUI_Cache::PreOrderWeapons);
}

uint32_t RumbleList(cNDS_FieldRequest* request)
{
    return OnOffList(request, &NUI_Cache::Rumble);
}

uint32_t PreOrderVehiclesRow(cNDS_FieldRequest* request)
{
    return OnOffRow(request, &NUI_Cache::PreOrderVehicles);
}

uint32_t PreOrderWeaponsRow(cNDS_FieldRequest* request)
{
    return OnOffRow(request, &NUI_Cache::PreOrderWeapons);
}

uint32_t RumbleRow(cNDS_FieldRequest* request)
{
    return OnOffRow(request, &NUI_Cache::Rumble);
}

uint32_t SubtitlesList(cNDS_FieldRequest* request)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // The ids are swapped against the other switches: index 2 comes first, so subtitles on selects
    // position 0 here but is row 1 in SubtitlesRow.
    return SwitchList(request, 2, 1, cache != nullptr && cache->Subtitles != 0 ? 0 : 1);
}

// Index 2 is on here: the list puts it first.
uint32_t SubtitlesRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t row = ContextRow(*request, g_XIDTypeNumbers.GAME_SETTINGS);
    if (row < 0)
        return 1;
    if (request->m_bSet)
    {
        NUI_Cache* cache = NUI_Cache::GetInstance();
        if (cache != nullptr && (row == 0 || row == 1))
            cache->Subtitles = row == 1 ? 1 : 0;
        LockModifiedGroup(*request);
    }
    request->m_TextID.Set(row == 1 ? "Gui.Common.On" : "Gui.Common.Off");
    return 1;
}

uint32_t CameraSensitivityField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // A press without an item has no name to tell down from up, so it ends here with value 0, and
    // the name lookup below can rely on the item.
    if (request->m_pItem == nullptr && request->m_bSet)
    {
        request->m_Value = 0;
        return 1;
    }
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr)
        return 0;
    // A damaged save may hold any number: it is shown and stepped from the nearest end.
    uint32_t v = std::clamp<uint32_t>(cache->PadCameraSensitivity, 1, 10);
    if (request->m_bSet)
    {
        const std::string name = LowerName(*request->m_pItem);
        int32_t step = 0;
        // Down is already refused at 1, since the cap further on guards only the upper end: 10
        // with up becomes 11 and is cut back to 10.
        if (name.find("down") != std::string::npos)
            step = v > 1 ? -1 : 0;
        else if (name.find("up") != std::string::npos)
            step = 1;
        LockModifiedGroup(*request);
        v = std::min<uint32_t>(static_cast<uint32_t>(static_cast<int32_t>(v) + step), 10);
        // A press with no step leaves the stored number alone, even one outside the range. A
        // stored 50 reads as 10, and down then writes 9.
        if (step != 0)
            cache->PadCameraSensitivity = v;
    }
    request->m_Value = request->m_MaxValue = static_cast<int32_t>(v * 10);
    return 1;
}

uint32_t GraphicsLevelList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const uint32_t rows[3] = {Settings(1), Settings(2), Settings(3)};
    // The cached level doubles as the list position, 0 being Low; -1 is passed while there is no
    // cache.
    return FillRows(*request, rows, 3, cache != nullptr ? static_cast<int32_t>(cache->GraphicsLevel) : -1);
}

uint32_t GraphicsLevelRowField(cNDS_FieldRequest* request)
{
    static const char* const kNames[3] = {"Gui.Common.Low", "Gui.Common.Medium", "Gui.Common.High"};
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t row = ContextRow(*request, g_XIDTypeNumbers.GAME_SETTINGS);
    // Keeps the lookup inside kNames: indexes 1 to 3 give rows 0 to 2, and other ids return as
    // handled without a text.
    if (row < 0 || row > 2)
        return 1;
    request->m_TextID.Set(kNames[row]);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (!request->m_bSet || cache == nullptr)
        return 1;
    cache->GraphicsLevel = static_cast<uint32_t>(row);
    // A save under way keeps the level in the copy; the next store writes it.
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    if (saves != nullptr && saves->IsIdle())
    {
        SaveData::SetGraphicsLevel(PrimaryGamer(), cache->GraphicsLevel);
        SaveGameMan::RequestSave();
    }
    return 1;
}

uint32_t RevertOptionsField(cNDS_FieldRequest* request)
{
    return ActOnSet(request,
                    [](cNDS_FieldRequest& set)
                    {
                        if (NUI_Cache* cache = NUI_Cache::GetInstance())
                        {
                            // Loading first makes ApplyOptions work from the saved values, so
                            // unsaved edits are dropped. The lock below is let go even when there
                            // is no cache to reload.
                            cache->LoadUserSettings(UserMan::GetPrimaryUser());
                            cache->ApplyOptions(false);
                        }
                        ReleaseItemLock(set);
                    });
}

// Each service is looked up and skipped when absent, so the level reaches whichever ones exist. A
// level without a row changes nothing at all.
void ApplyGraphicsToServices(uint32_t level)
{
    const GraphicsLevelRow* row = FindGraphicsLevel(level);
    if (row == nullptr)
        return;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (renderer != nullptr && cache != nullptr)
    {
        DisplayModeRecord mode;
        if (SUCCEEDED(renderer->GetDisplayMode(&mode)))
        {
            // The comparison must come before the overwrite, or the change would go unnoticed. The
            // mode is read from the renderer first so that its other fields go back unchanged.
            if (mode.ModeFlagA != cache->RenderOption)
                cache->DisplayChanged = 1;
            mode.ModeFlagA = cache->RenderOption;
            renderer->SetDisplayMode(mode);
        }
    }
    if (ParticleMan* particles = ParticleMan::GetInstance())
        particles->SetDetailLevel(row->particles);
    if (BackgroundMan* background = BackgroundMan::GetInstance())
    {
        background->SetBackgroundDetail(row->skyBox ? 1 : 0);
        background->ApplyBackgroundDetail();
        background->SetWindParticlesOn(row->windParticles ? 1 : 0);
    }
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->SetRenderFrames(1);
    if (PostProcessor* post = PostProcessor::PeekInstance())
        post->SetActive(row->backgroundBlur);
    if (WS_System* world = WS_System::GetInstance())
        if (world->IsInitialised())
            world->SetHighDetail(row->waterQuality != 0);
    if (GameApp* app = GameApp::GetGameInstance())
        app->GetSharedResources().ResetPendingFlag();
}

uint32_t ApplyOptionsField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (saves == nullptr || cache == nullptr)
        return 0;
    // A waiting press is finished by the first request that finds the service idle, whether or not
    // it is a press itself. A press during a save raises the flag and returns 0, requests while
    // busy return 0 too, and the first idle one stores, applies and clears the flag.
    if (s_applyPending)
    {
        if (!saves->IsIdle())
            return 0;
        // The press waited only for the save: the level reaches the running services too.
        StoreAndSave(*cache, *request);
        ApplyGraphicsToServices(cache->GraphicsLevel);
        s_applyPending = false;
    }
    // A finishing request that is itself a press goes on from here and is treated as a new one.
    if (!request->m_bSet)
        return 1;
    if (!saves->IsIdle())
    {
        s_applyPending = true;
        return 0;
    }
    StoreAndSave(*cache, *request);
    ApplyGraphicsToServices(cache->GraphicsLevel);
    return 1;
}
