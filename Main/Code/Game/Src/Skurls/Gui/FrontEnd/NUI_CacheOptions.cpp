// The cache's working copies of the user's options, rewards and team, and their commits.
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"

#include "Skurls/App/GameApp.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Gui/FrontEnd/GraphicsLevels.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// The 64-bit gamer value keys most of the save-data calls here; the subtitle calls take the gamer
// handle instead.
uint64_t UserGamer(uint32_t user)
{
    return UserMan::GetUserGamerSibling(user).GetGamer();
}

void SetSubtitleSwitch(uint8_t on)
{
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        ui->m_ShowSubtitles = on;
}

} // namespace

void NUI_Cache::LoadOptions(uint32_t user)
{
    // An inactive user leaves every option as it was, including values loaded for an earlier user.
    if (!UserMan::IsUserActive(user))
        return;
    const uint64_t gamer = UserGamer(user);
    // A saved number that cannot be read leaves the option as it was.
    MusicVolume = SaveData::GetMusicVolume(gamer, MusicVolume);
    SoundVolume = SaveData::GetSoundVolume(gamer, SoundVolume);
    NarrationVolume = SaveData::GetNarrationVolume(gamer, NarrationVolume);
    PadCameraSensitivity = SaveData::GetPadCameraSensitivity(gamer);
    GraphicsLevel = SaveData::GetGraphicsLevel(gamer, GraphicsLevel);
    ControlScheme = static_cast<int32_t>(SaveData::GetControlScheme(gamer, static_cast<uint32_t>(ControlScheme)));
    PreOrderVehicles = SaveData::UsePreOrderVehicles(gamer) ? 1 : 0;
    PreOrderWeapons = SaveData::UsePreOrderWeapons(gamer) ? 1 : 0;
    // The two rank options come from the selected team's rewards and not from the save data.
    // Without a team they keep their former values.
    if (const UserTeamMan* teams = UserTeamMan::GetInstance())
    {
        if (const UserTeam* team = teams->GetSelectedTeam(user))
        {
            ShowRank5 = team->GetRewards().Contains("Rank5") ? 1 : 0;
            ShowRank1 = team->GetRewards().Contains("Rank1") ? 1 : 0;
        }
    }
    Subtitles = SaveData::AreSubtitlesOn(UserMan::GetUserGamerSibling(user).GetGamerHandle()) ? 1 : 0;
    // Subtitles take effect on loading, while the volumes and rumble wait for ApplyOptions.
    SetSubtitleSwitch(Subtitles);
    // What cannot be read turns rumble on.
    bool rumble = true;
    if (FAILED(SaveData::GetRumble(gamer, &rumble)))
        rumble = true;
    Rumble = rumble ? 1 : 0;
    RenderOption = 0;
}

void NUI_Cache::ApplyOptions(bool save)
{
    const uint32_t user = UserMan::GetPrimaryUser();
    // Only the storing depends on save and an active primary user. Everything after this block
    // runs in either case, so a screen can preview options without keeping them.
    if (save && UserMan::IsUserActive(user))
    {
        const uint64_t gamer = UserGamer(user);
        SaveData::SetMusicVolume(gamer, MusicVolume);
        SaveData::SetSoundVolume(gamer, SoundVolume);
        SaveData::SetNarrationVolume(gamer, NarrationVolume);
        SaveData::SetPadCameraSensitivity(gamer, PadCameraSensitivity);
        SaveData::SetRumble(gamer, Rumble != 0);
        SaveData::SetSubtitlesOn(UserMan::GetUserGamerSibling(user).GetGamerHandle(), Subtitles != 0);
        SaveData::SetUsePreOrderVehicles(gamer, PreOrderVehicles != 0);
        SaveData::SetUsePreOrderWeapons(gamer, PreOrderWeapons != 0);
        SaveData::SetGraphicsLevel(gamer, GraphicsLevel);
        SaveData::SetControlScheme(gamer, static_cast<uint32_t>(ControlScheme));
        // The subtitle switch is set only in this branch; a call without save leaves the
        // interface's switch as it was.
        SetSubtitleSwitch(Subtitles);
        if (UserTeamMan* teams = UserTeamMan::GetInstance())
        {
            teams->SetRewardEquipped(user, "Rank5", ShowRank5 != 0);
            teams->SetRewardEquipped(user, "Rank1", ShowRank1 != 0);
            // The false asks for no save at this point, so the caller has to request one.
            teams->Save(user, false);
        }
    }
    if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
        sounds->SetVolumes(MusicVolume, SoundVolume, NarrationVolume, -1.0f);
    if (SoundMan* sound = SoundMan::Get())
        sound->SyncVolumes();
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->LoadSensitivity();
    if (PadInteractionMan* pads = PadInteractionMan::GetInstance())
        pads->SetRumbleEnabled(Rumble != 0);
    // The result is ignored: a level with no row leaves the display settings as they were.
    ApplyGraphicsLevel(GraphicsLevel);
}

bool NUI_Cache::ApplyGraphicsLevel(uint32_t level)
{
    GameApp* app = GameApp::GetGameInstance();
    if (app == nullptr)
        return false;
    // Both marks are cleared before the level is looked up, so they are cleared even when an
    // unknown level makes this return false.
    app->SetSettingsChanged(0);
    app->GetSharedResources().ResetPendingFlag();
    const GraphicsLevelRow* found = FindGraphicsLevel(level);
    if (found == nullptr)
        return false;
    const GraphicsLevelRow& row = *found;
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
        // Clearing keeps the rewards of a previously loaded user from staying in the working copy.
        EquippedRewards.Clear();
        return;
    }
    // The screens change this copy; the team's own rewards stay as they are until
    // CommitRewardSlots.
    EquippedRewards = team->GetRewards();
}

void NUI_Cache::CommitRewardSlots(bool save)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const uint32_t user = UserMan::GetPrimaryUser();
    // On either failure EquippedRewards keeps its contents, so the commit can be made later.
    if (teams == nullptr || !UserMan::IsUserActive(user))
        return;
    EquippedRewards.ApplyToUserTeams(save);
}

void NUI_Cache::LoadUserSettings(uint32_t user)
{
    // An inactive user stops LoadOptions but not LoadRewardSlots, which still runs and clears the
    // slots if that user has no selected team.
    LoadOptions(user);
    LoadRewardSlots(user);
}

void NUI_Cache::SaveEditedTeam(bool requestSave)
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    const uint32_t user = UserMan::GetPrimaryUser();
    if (teams == nullptr || !UserMan::IsUserActive(user))
        return;
    // The team is found by its display name before the rename below changes the working copy's
    // name. Moving the rename up would make the search run on a changed name.
    teams->SetTeam(teams->FindTeamIndex(user, EditedTeam.GetDisplayTeamName()), EditedTeam);
    teams->Save(user, requestSave);
    if (EditedTeam.HasPendingRename())
    {
        // The pending name must be taken before it is emptied two lines down. The changed mark is
        // cleared only when a rename was pending; a plain save leaves it set.
        EditedTeam.SetTeamName(EditedTeam.GetPendingName());
        EditedTeam.SetPendingRename(false);
        EditedTeam.SetPendingName(XString());
        EditedTeam.SetChanged(false);
    }
}
