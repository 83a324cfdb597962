// SoundResourceMan: the game's sound resource service, made once by the boot chain and kept for
// the life of the program. It holds the engine audio manager, reads the audio options, loads the
// event file and the bank groups, loads the teams' speech banks, runs three music channels of
// two layers each (level music, ambience, water) with queued tracks and fades, sets the ten
// category volumes from options and saves, and reaches the mix snapshots and category pauses.
// Without an audio manager every operation does nothing.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class IXSoundInstance;
class XAudioManager;

extern const CLSID CLSID_SoundResourceMan;

class SoundResourceMan : public PublishedService<SoundResourceMan>
{
public:
    static constexpr uint32_t kMusicChannels = 3;
    static constexpr uint32_t kMusicLayersPerChannel = 2;
    static constexpr uint32_t kCategoryCount = 10;

    // One layer of one music channel (record = channel x 2 + layer).
    struct MusicLayer
    {
        XString group;
        XString event;
        XString queuedGroup;
        XString queuedEvent;
        HuxPtr<IXSoundInstance> instance;
        float targetVolume = 1.0f;
        float currentVolume = 1.0f;
        float fadeRate = 1.0f;
        uint8_t stopRequested = 0;
        uint8_t fadingOut = 0;
        uint8_t fadingIn = 0;
        // Seconds a ramp of this layer takes (0: none set).
        float rampSeconds = 0.0f;
    };

    // A local user's saved volumes (music, sound, narration); false when it has none. The
    // reader in place reads the signed-in gamer's main save data; tests replace it. Answers the
    // reader it replaces.
    using SavedVolumeReader = bool (*)(uint32_t user, float* music, float* sound, float* narration);
    static SavedVolumeReader SetSavedVolumeReader(SavedVolumeReader reader);

    SoundResourceMan();
    static HuxClass* GetStaticClass();

    // ---- the event files and the bank groups ----
    // The master event file from "<mediaPath>/Mobile/", whose folder the bank groups then load
    // from (the start-up's).
    void LoadMasterEventFile(const char* mediaPath, const char* fileName);
    // A further event file (a content pack's) from "<mediaPath>/Mobile/", loaded beside those
    // loaded from its own folder; the bank folder and the master stay as they are, loaded or not.
    // Either is known afterwards by its bank name (EventFileBankName); a name loaded already is
    // not loaded again.
    void LoadEventFile(const char* mediaPath, const char* fileName);
    bool IsEventFileLoaded() const;
    // Whether an event file of that bank name is loaded.
    bool IsBankLoaded(const char* bankName) const;
    // The bank name of an event file: its file name without its four-character extension
    // ("Skurls.fev" is "Skurls", "Extra.bank" is "Extra."); a name of four characters or fewer
    // is its own bank name.
    static XString EventFileBankName(const char* fileName);
    void LoadFrontendBanks();
    void LoadGameplayBanks();
    void LoadFanfareBanks();
    void LoadFrontendSpeechBanks();
    static const char* GetFrontendSpeechGroup();
    // "<SoundGroup>/<bank name>" of a speech bank (its radio name for radio); unknown banks are
    // "ClassicMale"'s.
    XString GetSpeechBankSoundGroup(const char* bankName, bool radio) const;
    bool LoadSpeechBank(const char* bankName);
    // Whether the catalogue's entry for the bank names a sample-bank file.
    bool HasSampleBankFile(const char* bankName) const;
    void UnloadSpeechBank(const char* bankName);

    // ---- music ----
    // Prepares (does not start) the event on the layer; 1, or 0 when it cannot be made.
    uint32_t PlayMusic(uint32_t channel, const char* group, const char* event, uint32_t layer);
    void StartMusic(uint32_t channel, uint32_t layer);
    void FadeOutMusic(uint32_t channel, uint32_t layer);
    // The layer's event stops now (its track goes at the next music frame); nothing for a layer
    // without one.
    void StopMusic(uint32_t channel, uint32_t layer);
    // Every layer of the channel fades out.
    void FadeOutChannel(uint32_t channel);
    // The track to start once the current one has stopped (which it is asked to do now).
    void QueueMusic(uint32_t channel, const char* group, const char* event, uint32_t layer);
    void FadeOutLayer(uint32_t layer);
    void FadeLayerVolumeOut(uint32_t layer, float rate);
    void FadeLayerVolumeIn(uint32_t layer, float rate);
    // The time over which the channel's layers ramp from now on (negative or NaN: 0).
    void SetLayerRamp(uint32_t channel, float seconds);
    // The channel's playing layers ramp back to their target volumes over that time (at once
    // for 0).
    void RampLayer(uint32_t channel, float seconds);
    void ReleaseMusic(uint32_t channel, uint32_t layer);
    void ReleaseAllMusic();
    void SetMusicPosition(uint32_t channel, const XVector3f& position);
    // The layer's event; null for a channel or layer out of range.
    const char* GetMusicEventName(uint32_t channel, uint32_t layer) const;
    // Null out of range.
    const MusicLayer* GetMusicLayer(uint32_t channel, uint32_t layer) const;
    // The music frame: releases stopped tracks, starts queued ones, steps the fades.
    void UpdateMusic(float step);
    float Update(float time) override;

    // ---- volumes, pauses, snapshots ----
    void SetCategoryVolume(uint32_t category, float volume);
    float GetCategoryVolume(uint32_t category) const;
    float GetMusicVolume() const { return GetCategoryVolume(2); }
    // -1 leaves a category as it is; other values are clamped to 0..1 and NaN is ignored.
    void SetVolumes(float music, float sound, float speech, float master);
    void ApplyUserVolumes();
    float GetUserVolume(uint32_t category) const;
    void PauseCategory(uint32_t category);
    void ResumeCategory(uint32_t category);
    // Loads the named snapshot when it is new, starts it and stops the others.
    void ActivateSnapshot(const char* name);
    int32_t GetSnapshot(const char* name);
    void ReleaseSnapshot(int32_t index);
    void SetSnapshotPosition(int32_t index, const XVector3f& position, float minimumDistance, float maximumDistance);
    void SetSnapshotActive(int32_t index, bool on);

    XAudioManager* GetAudio() const { return m_audio; }

protected:
    ~SoundResourceMan() override;

private:
    void Initialise();
    bool LoadBankGroup(const char* group, uint32_t argument);
    MusicLayer* Layer(uint32_t channel, uint32_t layer);
    bool IsGroupNamedElsewhere(const MusicLayer& except, const XString& group) const;
    bool ReadUserVolumes(float* music, float* sound, float* narration) const;

    MusicLayer m_layers[kMusicChannels * kMusicLayersPerChannel];
    XAudioManager* m_audio = nullptr;
};
