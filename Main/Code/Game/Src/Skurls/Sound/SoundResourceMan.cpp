/*
 * Wraps the engine's audio manager, so nearly every method first checks m_audio and gives a
 * neutral answer without it. The constructor runs Initialise, which creates the sound system,
 * applies the mute options and loads the master event file before other banks are asked for.
 * Speech bank calls go through the content catalogue to decide between one sample-bank file and a
 * pair of bank groups. Music requests only mark or prepare a layer; UpdateMusic, driven by Update,
 * later releases stopped tracks, starts queued ones and steps volume fades. Volumes pass from the
 * save reader through clamping to the engine's buses.
 */
#include "Skurls/Sound/SoundResourceMan.h"

#include <cmath>
#include <string>
#include <vector>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/IXStorage.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XServiceClass.h"
#include "XSound/IXSoundInstance.h"
#include "XSound/XAudioManager.h"
#include "XSound/XAudioPaths.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Flow/cIP2_SoundBankTable.h"

const CLSID CLSID_SoundResourceMan = {
    0x12C577D7, 0x5388, 0x4A6B, {0x8C, 0x7F, 0x59, 0xE1, 0x8F, 0x95, 0x76, 0x72}};

HUX_GAME_CLASS_RECORD(SoundResourceMan, XServiceClass, Service)

namespace
{
constexpr const char* kFrontendSpeechGroup = "Skurls/Frontend_Speech";
constexpr const char* kDefaultSpeechBank = "ClassicMale";
// The speech resources of the content catalogue.
constexpr uint32_t kSpeechResourceType = 1;
// ReadUserVolumes compares the primary user with this value before asking whether that user is
// active, so no save is read when they match.
constexpr uint32_t kNoUser = 100;

// The user's volumes from the main save data of the gamer signed in as that user; -1 (the
// category left as it is) for a volume the save holds none of.
bool ReadSaveDataVolumes(uint32_t user, float* music, float* sound, float* narration)
{
    // Saves are keyed by gamer, not by user index, so the index is translated first. A true result
    // only means that main save data exists; each of the three volumes can still be -1.
    const uint64_t gamerCode = UserMan::GetUserGamerSibling(user).GetGamer();
    if (SaveData::GetMainData(gamerCode) == nullptr)
        return false;
    *music = SaveData::GetMusicVolume(gamerCode, -1.0f);
    *sound = SaveData::GetSoundVolume(gamerCode, -1.0f);
    *narration = SaveData::GetNarrationVolume(gamerCode, -1.0f);
    return true;
}

// One reader shared by the whole program rather than held per service. It may be null, and
// ReadUserVolumes then reports that there are no saved volumes.
SoundResourceMan::SavedVolumeReader s_savedVolumes = &ReadSaveDataVolumes;

// Saved volumes come from files: out of range is clamped, and -1 or NaN is no volume at all.
bool UsableVolume(float volume, float* out)
{
    // NaN has to be rejected before the clamp, because fmax(NaN, 0) gives 0 and a damaged save
    // would then mute the category. On false, out keeps its old value. For example 1.4 becomes
    // 1.0, -0.5 becomes 0.0, and exactly -1 is refused.
    if (volume == -1.0f || std::isnan(volume))
        return false;
    *out = std::fmin(std::fmax(volume, 0.0f), 1.0f);
    return true;
}

bool OptionIsTrue(const char* key)
{
    // The result of the conversion is ignored on purpose of the default: an option that yields no
    // value leaves this false.
    bool value = false;
    GameVars::ToBool(key, &value);
    return value;
}

XString DatumText(const HuxScript::Datum* datum, const char* section, const char* key, const char* fallback)
{
    // A missing datum, a missing child, a child without text and an empty text all end in the
    // fallback, so callers need not tell these cases apart.
    const HuxScript::Datum* child = datum != nullptr ? HuxScript::GetDatum(datum, section, key) : nullptr;
    const char* text = child != nullptr ? child->GetValueText() : nullptr;
    return text != nullptr && text[0] != '\0' ? XString(text) : XString(fallback);
}

// A speech bank's catalogue datum, or null when the catalogue does not know the name.
const HuxScript::Datum* FindSpeechBank(const char* name)
{
    ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    uint32_t index = 0;
    // The index is meaningful only when FindEntry succeeds, so each failure leaves before it is
    // used. A null name is accepted and answers null, which lets callers pass their argument on
    // unchecked.
    if (groups == nullptr || name == nullptr || FAILED(groups->FindEntry(kSpeechResourceType, name, &index)))
        return nullptr;
    return groups->GetEntryDatum(kSpeechResourceType, index);
}

// The voice packs of the speech data, by name, for the sound-bank table's speech rows.
std::vector<std::string> VoicePacks()
{
    // Names are copied into the vector, so the result does not depend on the catalogue's own text
    // staying alive. Entries without a datum or a name are skipped, and without a catalogue the
    // list is empty.
    std::vector<std::string> packs;
    const ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
    const uint32_t count = groups != nullptr ? groups->GetEntryCount(kSpeechResourceType) : 0;
    for (uint32_t i = 0; i < count; ++i)
        if (const HuxScript::Datum* pack = groups->GetEntryDatum(kSpeechResourceType, i))
            if (const char* name = pack->GetNameText())
                packs.emplace_back(name);
    return packs;
}

// The speech bank's sample-bank file, when it ships as one.
XString SampleBankFile(const HuxScript::Datum* bank)
{
    // An empty result means that the bank has no sample-bank file. LoadSpeechBank,
    // HasSampleBankFile and UnloadSpeechBank all branch on that emptiness, so a missing bank,
    // child or text must stay empty here.
    const HuxScript::Datum* child = bank != nullptr ? HuxScript::GetDatum(bank, "SampleBankFile") : nullptr;
    const char* text = child != nullptr ? child->GetValueText() : nullptr;
    return XString(text != nullptr ? text : "");
}

XString ResolveStoragePath(const char* path)
{
    // When there is no storage or the path does not resolve, the path is handed back unchanged,
    // and the later load succeeds or fails on it.
    XString resolved;
    IXStorage* storage = GetDefaultStorage();
    if (storage == nullptr || FAILED(storage->ResolvePath(path, &resolved, nullptr)))
        return XString(path);
    return resolved;
}
} // namespace

SoundResourceMan::SavedVolumeReader SoundResourceMan::SetSavedVolumeReader(SavedVolumeReader reader)
{
    // Handing back the old reader lets a caller put it back afterwards with a second call.
    SavedVolumeReader previous = s_savedVolumes;
    s_savedVolumes = reader;
    return previous;
}

SoundResourceMan::SoundResourceMan() : PublishedService(GetStaticClass())
{
    Initialise();
}

SoundResourceMan::~SoundResourceMan()
{
    // Runs while m_audio and the layers still exist, since ReleaseMusic needs both to drop the
    // instances and unload their bank groups.
    ReleaseAllMusic();
}

void SoundResourceMan::Initialise()
{
    // The service does not create or delete this pointer; it only keeps it. If it is null, the
    // early return leaves the options unread and the sound-bank table unbuilt.
    m_audio = XAudioManager::GetAudioManager();
    if (m_audio == nullptr)
        return;
    bool flag = false;
    if (SUCCEEDED(GameVars::ToBool("?AudioLogging", &flag)) && flag)
        m_audio->SetLogging(1);
    // Unlike logging, which is only ever switched on, the value itself is forwarded here, so the
    // option can also switch asserts off. Only an exact S_OK counts; with other results the flag
    // might still hold what the logging option left in it.
    if (GameVars::ToBool("?AudioAsserts", &flag) == S_OK)
        m_audio->SetAudioAsserts(flag);
    // The system is created before the bus volumes are touched and the event file is loaded, as
    // both work on it.
    m_audio->CreateSystem();
    if (OptionIsTrue("?NoSound"))
        m_audio->SetBusVolume(0, 0.0f);
    if (OptionIsTrue("?NoMusic"))
    {
        m_audio->SetBusVolume(2, 0.0f);
        m_audio->SetBusVolume(3, 0.0f);
        m_audio->SetBusVolume(7, 0.0f);
    }
    LoadMasterEventFile("audio:", "Skurls.fev");
    // The voice pack source is registered ahead of BuildSoundBankTable below, so that it is in
    // place when the table is built. The callbacks are plain functions and hold no pointer to this
    // service.
    cIP2_SoundBankTable::SetVoicePackSource(&VoicePacks);
    m_audio->SetNameListCallback(&cIP2_SoundBankTable::SoundGroupBanks);
    m_audio->SetEventPathCallback(&cIP2_SoundBankTable::SoundEventPath);
    cIP2_RFlowSystem::BuildSoundBankTable();
}

// ---- the event file and the bank groups ----

void SoundResourceMan::LoadMasterEventFile(const char* mediaPath, const char* fileName)
{
    if (m_audio == nullptr)
        return;
    // The folder is set before the load because LoadMasterBank receives only the file name. With
    // "audio:" the path to resolve is "audio:/Mobile/".
    m_audio->SetBankDirectory(ResolveStoragePath(XString(mediaPath) + "/Mobile/"));
    if (FAILED(m_audio->LoadMasterBank(fileName)))
        GameLogError("sound: the event file \"%s\" did not load", fileName);
}

void SoundResourceMan::LoadEventFile(const char* mediaPath, const char* fileName)
{
    if (m_audio == nullptr)
        return;
    // Never the master's place, also when the master did not load: the group banks keep
    // loading from the master's folder, not from a pack's.
    if (FAILED(m_audio->LoadFurtherEventFile(ResolveStoragePath(XString(mediaPath) + "/Mobile/"), fileName)))
        GameLogError("sound: the event file \"%s\" did not load", fileName);
}

bool SoundResourceMan::IsBankLoaded(const char* bankName) const
{
    return m_audio != nullptr && m_audio->IsEventFileLoaded(bankName);
}

XString SoundResourceMan::EventFileBankName(const char* fileName)
{
    return XAudioMasterBankBase(fileName != nullptr ? fileName : "");
}

bool SoundResourceMan::IsEventFileLoaded() const
{
    return m_audio != nullptr && m_audio->IsMasterBankLoaded();
}

bool SoundResourceMan::LoadBankGroup(const char* group, uint32_t)
{
    if (m_audio == nullptr)
        return false;
    // Failures are logged here with the group's name, since callers such as LoadFrontendBanks and
    // PlayMusic drop the result.
    if (SUCCEEDED(m_audio->LoadBanks(group)))
        return true;
    GameLogError("sound: the bank group \"%s\" did not load", group);
    return false;
}

void SoundResourceMan::LoadFrontendBanks()
{
    LoadBankGroup("Skurls/Frontend", 5);
}

void SoundResourceMan::LoadGameplayBanks()
{
    for (const char* group : {"Skurls/HUD", "Skurls/Weapons", "Skurls/Vehicles", "Skurls/RoundResults"})
        LoadBankGroup(group, 1);
}

void SoundResourceMan::LoadFanfareBanks()
{
    LoadBankGroup("Skurls/FanFares", 1);
}

void SoundResourceMan::LoadFrontendSpeechBanks()
{
    LoadBankGroup(kFrontendSpeechGroup, 8);
}

const char* SoundResourceMan::GetFrontendSpeechGroup()
{
    return kFrontendSpeechGroup;
}

XString SoundResourceMan::GetSpeechBankSoundGroup(const char* bankName, bool radio) const
{
    // Worked case: for an unknown "Foo" the name becomes "ClassicMale" and the lookup is repeated.
    // If that entry has the group "Speech" and the bank name "CM", the answer is "Speech/CM". If
    // even that entry is missing, both texts take their fallbacks and the answer is plain
    // "ClassicMale".
    const char* name = bankName != nullptr ? bankName : "";
    const HuxScript::Datum* bank = FindSpeechBank(name);
    if (bank == nullptr)
    {
        name = kDefaultSpeechBank;
        bank = FindSpeechBank(name);
    }
    const XString group = DatumText(bank, "Speech", "SoundGroup", "");
    const XString bankPart = DatumText(bank, "Speech", radio ? "SpeechBankRadioName" : "SpeechBankName", name);
    // Without a sound group the bank stands alone: "/<name>" would name a path outside the bank folder.
    return group.IsEmpty() ? bankPart : group + "/" + bankPart;
}

bool SoundResourceMan::LoadSpeechBank(const char* bankName)
{
    if (bankName == nullptr || bankName[0] == '\0')
        return false;
    // This lookup uses the name exactly as given, without the ClassicMale fallback, so an unknown
    // name never takes the sample-bank path and goes on to the bank groups.
    const XString file = SampleBankFile(FindSpeechBank(bankName));
    if (!file.IsEmpty())
        return m_audio != nullptr && SUCCEEDED(m_audio->LoadSoundBank(ResolveStoragePath(file), bankName));
    // Both loads are stored in variables before being combined, so a failure of the spoken group
    // does not short-circuit the radio group. The result is true only when both loaded.
    const bool spoken = LoadBankGroup(GetSpeechBankSoundGroup(bankName, false), 4);
    const bool radio = LoadBankGroup(GetSpeechBankSoundGroup(bankName, true), 4);
    return spoken && radio;
}

bool SoundResourceMan::HasSampleBankFile(const char* bankName) const
{
    return !SampleBankFile(FindSpeechBank(bankName)).IsEmpty();
}

void SoundResourceMan::UnloadSpeechBank(const char* bankName)
{
    if (m_audio == nullptr || bankName == nullptr || bankName[0] == '\0')
        return;
    // The choice has to match the one LoadSpeechBank made: a sample bank was registered under
    // bankName, while the other kind was loaded as a spoken and a radio group. It is read from the
    // catalogue again, not remembered.
    if (!SampleBankFile(FindSpeechBank(bankName)).IsEmpty())
    {
        m_audio->UnloadSoundBank(bankName);
        return;
    }
    m_audio->ForceUnloadBanks(GetSpeechBankSoundGroup(bankName, false));
    m_audio->ForceUnloadBanks(GetSpeechBankSoundGroup(bankName, true));
}

// ---- music ----

SoundResourceMan::MusicLayer* SoundResourceMan::Layer(uint32_t channel, uint32_t layer)
{
    // Both indices are checked separately, because channel 0 with layer 2 would otherwise land on
    // channel 1's first layer. The last valid record is channel 2, layer 1, at index 2 x 2 + 1 =
    // 5.
    if (channel >= kMusicChannels || layer >= kMusicLayersPerChannel)
        return nullptr;
    return &m_layers[channel * kMusicLayersPerChannel + layer];
}

const SoundResourceMan::MusicLayer* SoundResourceMan::GetMusicLayer(uint32_t channel, uint32_t layer) const
{
    // Dropping const is harmless here because Layer only computes an address, and the result
    // becomes const again on return.
    return const_cast<SoundResourceMan*>(this)->Layer(channel, layer);
}

uint32_t SoundResourceMan::PlayMusic(uint32_t channel, const char* group, const char* event, uint32_t layer)
{
    // A bad slot or an empty event returns before anything is touched, so the running track goes
    // on. Once past this check the old track is given up, even if the new one then cannot be
    // created.
    MusicLayer* music = Layer(channel, layer);
    if (music == nullptr || event == nullptr || event[0] == '\0')
        return 0;
    // The old track fades while the new one starts.
    if (music->instance && music->stopRequested == 0)
        music->instance->StopWithFadeout();
    // Has to come before the new names are stored, since it clears group and event and uses the
    // old group to decide on unloading. It also resets the fade flags and volumes, so a fade of
    // the old track does not carry over.
    ReleaseMusic(channel, layer);
    music->group = group != nullptr ? group : "";
    music->event = event;
    if (channel == 0)
        LoadBankGroup(music->group, 2);
    else if (channel == 1)
        LoadBankGroup(music->group, 3);
    if (m_audio != nullptr)
        m_audio->CreateSoundInstance(music->event, music->instance.Receive(), nullptr);
    if (!music->instance)
    {
        float unused = 0.0f;
        GameVars::ToFloat("AudioAsserts", &unused);
        return 0;
    }
    // The event's own initial volume becomes the level that later fades climb back to, instead of
    // a fixed 1.0.
    music->targetVolume = music->instance->GetVolume();
    return 1;
}

void SoundResourceMan::StartMusic(uint32_t channel, uint32_t layer)
{
    MusicLayer* music = Layer(channel, layer);
    if (music != nullptr && music->instance)
        music->instance->Start();
}

void SoundResourceMan::FadeOutMusic(uint32_t channel, uint32_t layer)
{
    MusicLayer* music = Layer(channel, layer);
    // A layer already asked to stop is left alone, so repeated calls do not restart the fade. The
    // instance is kept until UpdateMusic sees that it no longer plays.
    if (music == nullptr || !music->instance || music->stopRequested != 0)
        return;
    music->instance->StopWithFadeout();
    music->stopRequested = 1;
}

void SoundResourceMan::StopMusic(uint32_t channel, uint32_t layer)
{
    MusicLayer* music = Layer(channel, layer);
    if (music == nullptr || !music->instance)
        return;
    // Has no check of stopRequested, unlike FadeOutMusic, so it can cut short a fade that is
    // already running.
    music->instance->Stop();
    music->stopRequested = 1;
}

void SoundResourceMan::FadeOutChannel(uint32_t channel)
{
    for (uint32_t layer = 0; layer < kMusicLayersPerChannel; ++layer)
        FadeOutMusic(channel, layer);
}

void SoundResourceMan::QueueMusic(uint32_t channel, const char* group, const char* event, uint32_t layer)
{
    MusicLayer* music = Layer(channel, layer);
    if (music == nullptr)
        return;
    // Queuing only stores names; UpdateMusic starts the track once the layer has no instance. An
    // empty layer therefore starts it at the next music frame. A null or empty event clears an
    // earlier queued track and still fades the current one. A second call replaces the first, as
    // there is one place per layer.
    music->queuedGroup = group != nullptr ? group : "";
    music->queuedEvent = event != nullptr ? event : "";
    FadeOutMusic(channel, layer);
}

void SoundResourceMan::FadeOutLayer(uint32_t layer)
{
    GameApp* app = GameApp::GetGameInstance();
    // Once the game has been asked to quit, the music is left playing by this call.
    if (app != nullptr && app->IsQuitRequested())
        return;
    for (uint32_t channel = 0; channel < kMusicChannels; ++channel)
        FadeOutMusic(channel, layer);
}

void SoundResourceMan::FadeLayerVolumeOut(uint32_t layer, float rate)
{
    for (uint32_t channel = 0; channel < kMusicChannels; ++channel)
    {
        MusicLayer* music = Layer(channel, layer);
        if (music == nullptr || !music->instance)
            continue;
        // Only the volume is faded. The track keeps running silently at 0 and is not released,
        // unlike with FadeOutMusic, so FadeLayerVolumeIn can bring it back. The rate is volume per
        // second: at 0.5, a layer at 1.0 is silent after 2 seconds.
        music->fadingOut = 1;
        music->fadingIn = 0;
        music->fadeRate = rate;
    }
}

void SoundResourceMan::FadeLayerVolumeIn(uint32_t layer, float rate)
{
    for (uint32_t channel = 0; channel < kMusicChannels; ++channel)
    {
        MusicLayer* music = Layer(channel, layer);
        if (music == nullptr)
            continue;
        // The instance is silenced at once and currentVolume set to 0 with it, so the climb starts
        // from silence whatever the level was. The two must agree, because UpdateMusic steps from
        // currentVolume and does not ask the instance.
        if (music->instance)
            music->instance->SetVolume(0.0f);
        music->fadingOut = 0;
        music->fadingIn = 1;
        music->fadeRate = rate;
        music->currentVolume = 0.0f;
    }
}

void SoundResourceMan::SetLayerRamp(uint32_t channel, float seconds)
{
    for (uint32_t layer = 0; layer < kMusicLayersPerChannel; ++layer)
        if (MusicLayer* music = Layer(channel, layer))
            music->rampSeconds = seconds > 0.0f ? seconds : 0.0f;
}

void SoundResourceMan::RampLayer(uint32_t channel, float seconds)
{
    for (uint32_t layer = 0; layer < kMusicLayersPerChannel; ++layer)
    {
        MusicLayer* music = Layer(channel, layer);
        if (music == nullptr || !music->instance)
            continue;
        // Written as a negated comparison so that NaN, as well as zero and negative times, stays
        // out of the division below.
        if (!(seconds > 0.0f))
        {
            music->currentVolume = music->targetVolume;
            music->fadingIn = music->fadingOut = 0;
            continue;
        }
        music->fadingOut = 0;
        music->fadingIn = 1;
        // The rate covers the full range from 0 to 1 in the given time. With 2 seconds it is 0.5
        // per second, so a layer at 0.6 with a target of 1.0 arrives after 0.8 seconds.
        music->fadeRate = 1.0f / seconds;
    }
}

bool SoundResourceMan::IsGroupNamedElsewhere(const MusicLayer& except, const XString& group) const
{
    // Layers are told apart by address, since two of them may carry equal names. Only the current
    // group counts; a queued group does not keep banks loaded.
    for (const MusicLayer& other : m_layers)
        if (&other != &except && other.group == group)
            return true;
    return false;
}

void SoundResourceMan::ReleaseMusic(uint32_t channel, uint32_t layer)
{
    MusicLayer* music = Layer(channel, layer);
    if (music == nullptr)
        return;
    if (music->instance)
    {
        // The instance is let go before its banks are unloaded, and the group name is cleared only
        // afterwards because the unload needs it.
        music->instance = nullptr;
        music->stopRequested = 0;
        // The banks stay while another track needs them.
        if (m_audio != nullptr && !music->group.IsEmpty() && !IsGroupNamedElsewhere(*music, music->group))
            m_audio->ForceUnloadBanks(music->group);
    }
    // The queued names are deliberately not among the fields reset: UpdateMusic releases the old
    // track first and then reads them to start the next.
    music->group = "";
    music->event = "";
    music->targetVolume = music->currentVolume = music->fadeRate = 1.0f;
    music->stopRequested = music->fadingOut = music->fadingIn = 0;
}

void SoundResourceMan::ReleaseAllMusic()
{
    // A group shared by two playing layers is unloaded once, with the last of them: the first
    // release finds the name on the other layer and keeps the banks, then clears its own name, so
    // the second finds no other holder.
    for (uint32_t channel = 0; channel < kMusicChannels; ++channel)
        for (uint32_t layer = 0; layer < kMusicLayersPerChannel; ++layer)
            ReleaseMusic(channel, layer);
}

void SoundResourceMan::SetMusicPosition(uint32_t channel, const XVector3f& position)
{
    for (uint32_t layer = 0; layer < kMusicLayersPerChannel; ++layer)
    {
        MusicLayer* music = Layer(channel, layer);
        if (music != nullptr && music->instance)
            music->instance->SetPosition(position);
    }
}

const char* SoundResourceMan::GetMusicEventName(uint32_t channel, uint32_t layer) const
{
    const MusicLayer* music = GetMusicLayer(channel, layer);
    return music != nullptr ? static_cast<const char*>(music->event) : nullptr;
}

void SoundResourceMan::UpdateMusic(float step)
{
    for (uint32_t channel = 0; channel < kMusicChannels; ++channel)
    {
        for (uint32_t layer = 0; layer < kMusicLayersPerChannel; ++layer)
        {
            MusicLayer* music = Layer(channel, layer);
            // The release comes before the queue check so that a waiting track can start in the
            // same frame in which the old one ends. A track that ends by itself, without a stop
            // request, keeps its instance.
            if (music->stopRequested != 0 && (!music->instance || !music->instance->IsPlaying()))
                ReleaseMusic(channel, layer);
            if (!music->instance && !music->queuedEvent.IsEmpty())
            {
                // The queue is emptied whether or not the track could be made, so an event that
                // fails is tried once and not again every frame.
                const XString group = music->queuedGroup;
                const XString event = music->queuedEvent;
                PlayMusic(channel, group, event, layer);
                StartMusic(channel, layer);
                music->queuedGroup = "";
                music->queuedEvent = "";
            }
            if (!music->instance || !music->instance->IsPlaying())
                continue;
            // The two fades exclude each other, with fading out first. The fmax stops the level at
            // exactly 0: from 0.03 with a rate of 0.5 and a step of 0.1 the sum is -0.02, so 0 is
            // set and the flag cleared.
            if (music->fadingOut != 0 && music->currentVolume > 0.0f)
            {
                music->currentVolume = std::fmax(music->currentVolume - music->fadeRate * step, 0.0f);
                music->instance->SetVolume(music->currentVolume);
                if (music->currentVolume <= 0.0f)
                    music->fadingOut = 0;
            }
            else if (music->fadingIn != 0 && music->currentVolume != music->targetVolume)
            {
                // The fmin makes the level land exactly on the target. If the level is above the
                // target, as with 1.0 against 0.5, it drops to the target in a single step.
                music->currentVolume = std::fmin(music->currentVolume + music->fadeRate * step, music->targetVolume);
                music->instance->SetVolume(music->currentVolume);
                if (music->currentVolume >= music->targetVolume)
                    music->fadingIn = 0;
            }
        }
    }
}

float SoundResourceMan::Update(float time)
{
    // Fades advance by the fixed logic step on each call, not by the time passed in, so their real
    // speed follows how often Update runs.
    UpdateMusic(kLogicStep);
    return PublishedService::Update(time);
}

// ---- volumes, pauses, snapshots ----

void SoundResourceMan::SetCategoryVolume(uint32_t category, float volume)
{
    if (m_audio != nullptr)
        m_audio->SetBusVolume(category, volume);
}

float SoundResourceMan::GetCategoryVolume(uint32_t category) const
{
    return m_audio != nullptr ? m_audio->GetBusVolume(category) : 0.0f;
}

void SoundResourceMan::SetVolumes(float music, float sound, float speech, float master)
{
    // Returning here keeps the master bus at the 0 that Initialise set; a saved or passed master
    // volume would otherwise undo the option.
    if (OptionIsTrue("?NoSound"))
        return;
    const bool noMusic = OptionIsTrue("?NoMusic");
    for (uint32_t category = 0; category < kCategoryCount; ++category)
    {
        // Categories not named below, which are 2, 3, 6 and 7, take the music volume. For example
        // SetVolumes(0.5, -1, 1.4, -1) sets those four to 0.5 and categories 4 and 8 to 1.0, and
        // leaves 0, 1, 5 and 9 unchanged.
        float volume = music;
        if (category == 0)
            volume = master;
        else if (category == 1 || category == 5 || category == 9)
            volume = sound;
        else if (category == 4 || category == 8)
            volume = speech;
        else if (noMusic)
            continue;
        if (UsableVolume(volume, &volume))
            SetCategoryVolume(category, volume);
    }
}

bool SoundResourceMan::ReadUserVolumes(float* music, float* sound, float* narration) const
{
    const uint32_t user = UserMan::GetPrimaryUser();
    if (user == kNoUser || !UserMan::IsUserActive(user) || s_savedVolumes == nullptr)
        return false;
    return s_savedVolumes(user, music, sound, narration);
}

void SoundResourceMan::ApplyUserVolumes()
{
    float music = -1.0f, sound = -1.0f, narration = -1.0f;
    // The starting -1 values and the -1 for master both mean "leave as it is", so the master bus
    // is not changed by a user's save.
    if (ReadUserVolumes(&music, &sound, &narration))
        SetVolumes(music, sound, narration, -1.0f);
}

float SoundResourceMan::GetUserVolume(uint32_t category) const
{
    float music = -1.0f, sound = -1.0f, narration = -1.0f;
    float volume = 0.0f;
    // Prefers the saved value and falls back to the live bus volume when there is no save or no
    // usable number in it. The answer can therefore differ from what is heard, for instance while
    // a mute option is on.
    if (!ReadUserVolumes(&music, &sound, &narration) ||
        !UsableVolume(category == 2 ? music : category == 4 ? narration : sound, &volume))
        return GetCategoryVolume(category);
    return volume;
}

void SoundResourceMan::PauseCategory(uint32_t category)
{
    if (m_audio != nullptr)
        m_audio->PauseBus(category);
}

void SoundResourceMan::ResumeCategory(uint32_t category)
{
    if (m_audio != nullptr)
        m_audio->ResumeBus(category);
}

void SoundResourceMan::ActivateSnapshot(const char* name)
{
    if (m_audio == nullptr)
        return;
    // Only loaded snapshots can start: a theme's snapshot is loaded on first use.
    GetSnapshot(name);
    m_audio->PlayOnlySnapshot(name);
}

int32_t SoundResourceMan::GetSnapshot(const char* name)
{
    // Without an audio manager the index is -1.
    return m_audio != nullptr ? m_audio->LoadSnapshot(name) : -1;
}

void SoundResourceMan::ReleaseSnapshot(int32_t index)
{
    if (m_audio != nullptr)
        m_audio->ReleaseSnapshot(index);
}

void SoundResourceMan::SetSnapshotPosition(int32_t index, const XVector3f& position, float minimumDistance,
                                           float maximumDistance)
{
    if (m_audio != nullptr)
        m_audio->SetSnapshot3D(index, position, minimumDistance, maximumDistance);
}

void SoundResourceMan::SetSnapshotActive(int32_t index, bool on)
{
    if (m_audio != nullptr)
        m_audio->ActivateSnapshot(index, on ? 1u : 0u);
}
