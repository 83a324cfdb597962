#include "Skurls/DataFields/VolumeFields.h"

#include <cctype>
#include <cmath>
#include <string>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "ui/Items/cIP2_2DP.h"

namespace
{
enum class Volume
{
    kMusic,
    kSound,
    kNarration,
    // The narration as the save data holds it: the control that stores into the save first.
    kSavedNarration,
    // The narration control that speaks a sample of the edited team's voice on each press.
    kNarrationSample,
};

uint64_t PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
}

int32_t Direction(const cIP2_2DP& item)
{
    std::string name = item.GetName() != nullptr ? item.GetName() : "";
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.find("down") != std::string::npos)
        return -1;
    return name.find("up") != std::string::npos ? 1 : 0;
}

float ReadVolume(const NUI_Cache& cache, Volume which)
{
    switch (which)
    {
    case Volume::kMusic:
        return cache.MusicVolume;
    case Volume::kSound:
        return cache.SoundVolume;
    case Volume::kSavedNarration:
        return SaveData::GetNarrationVolume(PrimaryGamer(), cache.NarrationVolume);
    default:
        return cache.NarrationVolume;
    }
}

// A damaged save may hold any number: it is shown and stepped from the nearest end of the range
// (and what is no number at all from 0), so a shown value always fits.
float InRange(float volume)
{
    if (!(volume > 0.0f))
        return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

void StoreVolume(NUI_Cache& cache, Volume which, float volume)
{
    switch (which)
    {
    case Volume::kMusic:
        cache.MusicVolume = volume;
        break;
    case Volume::kSound:
        cache.SoundVolume = volume;
        break;
    case Volume::kSavedNarration:
        SaveData::SetNarrationVolume(PrimaryGamer(), volume);
        cache.NarrationVolume = volume;
        break;
    default:
        cache.NarrationVolume = volume;
        break;
    }
}

// The sound system takes the one category; the others are left as they are (-1).
void ApplyVolume(Volume which, float volume)
{
    if (SoundResourceMan* sounds = SoundResourceMan::GetInstance())
    {
        const bool music = which == Volume::kMusic;
        const bool sound = which == Volume::kSound;
        sounds->SetVolumes(music ? volume : -1.0f, sound ? volume : -1.0f, !music && !sound ? volume : -1.0f,
                           -1.0f);
    }
    if (SoundMan* sound = SoundMan::Get())
        sound->SyncVolumes();
}

void PlaySample(const NUI_Cache& cache)
{
    const std::string name = std::string("Skurls/Frontend_Speech/") +
                             static_cast<const char*>(cache.EditedTeam.GetCosmeticKey(UserTeam::kSpeechBank));
    SoundMan::PlaySound(name.c_str());
}

uint32_t VolumeField(cNDS_FieldRequest* request, Volume which)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (request->m_bSet && request->m_pItem == nullptr)
    {
        request->m_Value = 0;
        return 0;
    }
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr)
        return 0;
    const float volume = InRange(ReadVolume(*cache, which));
    float stepped = volume;
    if (request->m_bSet)
    {
        if (which == Volume::kNarrationSample)
            PlaySample(*cache);
        if (which != Volume::kSavedNarration)
            LockModifiedGroup(*request);
        stepped = StepVolume(volume, Direction(*request->m_pItem));
        // Compared once clamped: a press at the end of the range changes and saves nothing.
        if (stepped != volume)
        {
            StoreVolume(*cache, which, stepped);
            ApplyVolume(which, stepped);
            SaveVolumeSettings();
        }
    }
    request->m_Value = request->m_MaxValue = ShownVolume(stepped);
    return 1;
}

uint32_t VolumeField371(cNDS_FieldRequest* request)
{
    return VolumeField(request, Volume::kMusic);
}

uint32_t VolumeField372(cNDS_FieldRequest* request)
{
    return VolumeField(request, Volume::kSound);
}

uint32_t VolumeField373(cNDS_FieldRequest* request)
{
    return VolumeField(request, Volume::kSavedNarration);
}

uint32_t VolumeField488(cNDS_FieldRequest* request)
{
    return VolumeField(request, Volume::kNarrationSample);
}

constexpr DataFieldRow kFields[] = {
    {371, &VolumeField371},
    {372, &VolumeField372},
    {373, &VolumeField373},
    {488, &VolumeField488},
};
} // namespace

float StepVolume(float volume, int32_t direction)
{
    if (direction == 0)
        return volume;
    // Tenths in float drift; each step lands on the nearest tenth so ten steps span the range.
    float tenths = std::round(volume * 10.0f) + static_cast<float>(direction);
    if (std::fabs(volume * 10.0f - std::round(volume * 10.0f)) > 1e-3f)
        tenths = std::round((volume + 0.1f * static_cast<float>(direction)) * 10.0f);
    if (tenths <= 0.0f)
        return 0.0f;
    if (tenths >= 10.0f)
        return 1.0f;
    return tenths / 10.0f;
}

int32_t ShownVolume(float volume)
{
    const float hundredths = volume * 100.0f;
    const float nearest = std::round(hundredths);
    // A value a hair off its whole hundredth is that hundredth; others truncate.
    if (std::fabs(hundredths - nearest) < 1e-3f)
        return static_cast<int32_t>(nearest);
    return static_cast<int32_t>(hundredths);
}

void SaveVolumeSettings()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (saves == nullptr || cache == nullptr || !saves->IsIdle())
        return;
    const uint64_t gamer = PrimaryGamer();
    SaveData::SetMusicVolume(gamer, cache->MusicVolume);
    SaveData::SetSoundVolume(gamer, cache->SoundVolume);
    SaveData::SetNarrationVolume(gamer, cache->NarrationVolume);
    SaveGameMan::RequestSave();
}

bool RegisterVolumeFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
