// The cache's working copies of the user's options, rewards and team, and their commits.
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr const char* kMusicKey = "+MusicVolume";
constexpr const char* kSoundKey = "+SoundVolume";
constexpr const char* kNarrationKey = "+NarrationVolume";
// The key is spelt as the save files have always spelt it.
constexpr const char* kPadSensitivityKey = "?PadCameraSensitvity";
constexpr const char* kPreOrderVehiclesKey = "?PreOrderVehicles";
constexpr const char* kPreOrderWeaponsKey = "?PreOrderWeapons";
constexpr const char* kGraphicsKey = "+GraphicsLevel";
constexpr const char* kControlSchemeKey = "+ControlScheme";
constexpr const char* kSubtitlesKey = "?SubtitlesOn";
constexpr const char* kRumbleKey = "RumbleOnOff";
constexpr uint32_t kDefaultPadSensitivity = 4;

HuxPtr<HuxScript::Datum> UserSave(uint32_t user)
{
    return SaveData::GetMainData(UserMan::GetUserGamerSibling(user).GetGamer());
}

// The engine's number readers write the low bits of an out-of-range value before they refuse
// it; a saved option that cannot be read must leave the option as it was.
template <class T> bool ReadNumber(const HuxScript::Datum* save, const char* key, T* option)
{
    T value{};
    if (FAILED(HuxScript::ToNumber(save, key, &value)))
        return false;
    *option = value;
    return true;
}

uint8_t ReadFlag(const HuxScript::Datum* save, const char* key, uint8_t absent)
{
    bool value = absent != 0;
    if (save == nullptr || FAILED(HuxScript::ToBool(save, key, &value)))
        return absent;
    return value ? 1 : 0;
}

// The key's child, made when the save has none yet.
HuxScript::Datum* KeyChild(HuxScript::Datum* save, const char* key)
{
    const char* name = key[0] == '?' || key[0] == '+' ? key + 1 : key;
    return save->FindOrCreate(name);
}

void WriteFloat(HuxScript::Datum* save, const char* key, float value)
{
    KeyChild(save, key);
    HuxScript::SetNumber(save, key, value);
}

void WriteUint(HuxScript::Datum* save, const char* key, uint32_t value)
{
    KeyChild(save, key);
    HuxScript::SetNumber(save, key, value);
}

void WriteInt(HuxScript::Datum* save, const char* key, int32_t value)
{
    KeyChild(save, key);
    HuxScript::SetNumber(save, key, value);
}

void WriteFlag(HuxScript::Datum* save, const char* key, uint8_t value)
{
    KeyChild(save, key);
    HuxScript::SetBool(save, key, value != 0);
}

void SetSubtitleSwitch(uint8_t on)
{
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        ui->m_ShowSubtitles = on;
}

struct GraphicsRow
{
    float particles;
    bool skyBox, windParticles, bloom, backgroundBlur;
    uint32_t waterQuality;
};
constexpr GraphicsRow kGraphicsLevels[3] = {
    {0.3f, false, false, false, false, 0},
    {0.3f, true, true, true, false, 0},
    {1.0f, true, true, true, true, 1},
};
} // namespace

void NUI_Cache::LoadOptions(uint32_t user)
{
    if (!UserMan::IsUserActive(user))
        return;
    HuxPtr<HuxScript::Datum> save = UserSave(user);
    const HuxScript::Datum* data = save.Get();
    if (data != nullptr)
    {
        ReadNumber(data, kMusicKey, &MusicVolume);
        ReadNumber(data, kSoundKey, &SoundVolume);
        ReadNumber(data, kNarrationKey, &NarrationVolume);
        if (!ReadNumber(data, kPadSensitivityKey, &PadCameraSensitivity))
            PadCameraSensitivity = kDefaultPadSensitivity;
        ReadNumber(data, kGraphicsKey, &GraphicsLevel);
        ReadNumber(data, kControlSchemeKey, &ControlScheme);
    }
    else
    {
        PadCameraSensitivity = kDefaultPadSensitivity;
    }
    PreOrderVehicles = ReadFlag(data, kPreOrderVehiclesKey, 1);
    PreOrderWeapons = ReadFlag(data, kPreOrderWeaponsKey, 1);
    if (const UserTeamMan* teams = UserTeamMan::GetInstance())
    {
        if (const UserTeam* team = teams->GetSelectedTeam(user))
        {
            ShowRank5 = team->GetRewards().Contains("Rank5") ? 1 : 0;
            ShowRank1 = team->GetRewards().Contains("Rank1") ? 1 : 0;
        }
    }
    Subtitles = ReadFlag(data, kSubtitlesKey, 1);
    SetSubtitleSwitch(Subtitles);
    // An older save keeps the rumble flag as a number; what cannot be read turns rumble on.
    uint32_t rumble = 1;
    if (data == nullptr || FAILED(HuxScript::ToNumber(data, "?RumbleOnOff", &rumble)))
    {
        bool on = true;
        rumble =
            data != nullptr && SUCCEEDED(HuxScript::ToBool(data, "?RumbleOnOff", &on)) ? (on ? 1u : 0u) : 1u;
    }
    Rumble = rumble != 0 ? 1 : 0;
    RenderOption = 0;
}

void NUI_Cache::ApplyOptions(bool save)
{
    const uint32_t user = UserMan::GetPrimaryUser();
    if (save && UserMan::IsUserActive(user))
    {
        if (HuxPtr<HuxScript::Datum> data = UserSave(user))
        {
            WriteFloat(data.Get(), kMusicKey, MusicVolume);
            WriteFloat(data.Get(), kSoundKey, SoundVolume);
            WriteFloat(data.Get(), kNarrationKey, NarrationVolume);
            WriteUint(data.Get(), kPadSensitivityKey, PadCameraSensitivity);
            WriteFlag(data.Get(), kRumbleKey, Rumble);
            WriteFlag(data.Get(), kSubtitlesKey, Subtitles);
            WriteFlag(data.Get(), kPreOrderVehiclesKey, PreOrderVehicles);
            WriteFlag(data.Get(), kPreOrderWeaponsKey, PreOrderWeapons);
            WriteUint(data.Get(), kGraphicsKey, GraphicsLevel);
            WriteInt(data.Get(), kControlSchemeKey, ControlScheme);
        }
        SetSubtitleSwitch(Subtitles);
        if (UserTeamMan* teams = UserTeamMan::GetInstance())
        {
            teams->SetRewardSelected(user, "Rank5", ShowRank5 != 0);
            teams->SetRewardSelected(user, "Rank1", ShowRank1 != 0);
            teams->Save(user, teams->GetLastEdited(user), false);
        }
    }
    if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
        sounds->SetVolumes(MusicVolume, SoundVolume, NarrationVolume, -1.0f);
    if (SoundMan* sound = SoundMan::Get())
        sound->SyncVolumes();
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->LoadSensitivity();
    ApplyGraphicsLevel(GraphicsLevel);
}

bool NUI_Cache::ApplyGraphicsLevel(uint32_t level)
{
    GameApp* app = GameApp::GetGameInstance();
    if (app == nullptr)
        return false;
    app->SetSettingsChanged(0);
    app->GetSharedResources().ResetPendingFlag();
    if (level > 2)
        return false;
    const GraphicsRow& row = kGraphicsLevels[level];
    GameSettings& settings = app->GetSettings();
    settings.ParticleDensity = row.particles;
    settings.SkyBox = row.skyBox;
    settings.WindParticles = row.windParticles;
    settings.Bloom = row.bloom;
    settings.BackgroundBlur = row.backgroundBlur;
    settings.WaterQuality = row.waterQuality;
    return true;
}

void NUI_Cache::LoadRewardSlots(uint32_t user)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const UserTeam* team = teams != nullptr ? teams->GetSelectedTeam(user) : nullptr;
    if (team == nullptr)
    {
        EquippedRewards.Clear();
        return;
    }
    EquippedRewards = team->GetRewards();
}

void NUI_Cache::CommitRewardSlots(bool save)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const uint32_t user = UserMan::GetPrimaryUser();
    if (teams == nullptr || !UserMan::IsUserActive(user))
        return;
    EquippedRewards.ApplyToUserTeams(teams->GetLastEdited(user), save);
}

void NUI_Cache::LoadUserSettings(uint32_t user)
{
    LoadOptions(user);
    LoadRewardSlots(user);
}

void NUI_Cache::SaveEditedTeam()
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    const uint32_t user = UserMan::GetPrimaryUser();
    if (teams == nullptr || !UserMan::IsUserActive(user))
        return;
    const int32_t index = teams->FindTeamIndex(user, EditedTeam.GetDisplayTeamName());
    teams->SetTeam(user, index, EditedTeam);
    teams->Save(user, index, true);
    if (EditedTeam.HasPendingRename())
    {
        EditedTeam.SetTeamName(PendingName);
        EditedTeam.SetPendingRename(false);
        PendingName = "";
        EditedTeam.SetRenameInProgress(0);
    }
}
