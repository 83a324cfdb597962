/*
 * Implements one playable sound on top of a kit event. An instance joins the process-wide list in
 * its constructor, has its kit handles filled in by Attach, and leaves the list in its destructor.
 * Start chooses a variant when the event has one, reports it to the audio manager and then starts
 * the event. Most other calls forward to the kit and reduce its result to S_OK or E_FAIL; without
 * an event they fail or return a neutral value. One mutex guards the list and its count.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XSound/XSoundInstance.h"

#include <mutex>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/Huxmo.h"
#include "XBase/XRandom.h"
#include "XSound/XAudioManager.h"
#include "XSound/XSoundModule.h"

const CLSID CLSID_XSoundInstance = {
    0x8B27F4C6, 0x1D93, 0x4E5A, {0xA7, 0x30, 0xC5, 0x6E, 0x91, 0x0B, 0xD4, 0x28}};

IXUnknown* XSoundInstanceFactory();

namespace
{
constexpr HuxClassDescriptor kSoundDescriptor = {
    "XSoundInstance", 0, sizeof(XSoundInstance), &CLSID_XSoundInstance, &g_XSoundModule, 0, 0, 0, nullptr};
HuxClass g_soundRecord(&kSoundDescriptor, &g_soundRecord, &XSoundInstanceFactory);
const HuxClassRegistrar g_soundRegistrar(&g_soundRecord);

// The draw keeps 23 bits: bit 0 is dropped, the way the engine's unit floats are made.
constexpr uint32_t kDrawMask = 0xFFFFFEu;
// The largest masked draw is 16777214, so the quotient stays just below 1. Both numbers fit a
// float's 24-bit significand and convert exactly.
constexpr float kDrawScale = 16777215.0f;
// A variant that lands on the maximum is moved just inside the range.
constexpr float kBelowMaximum = 0.01f;

std::mutex& ListLock()
{
    // Made on first use, so a sound created during another file's static initialisation still
    // finds a constructed lock. It is not recursive: a ForEachLive visitor that creates or
    // destroys a sound, or calls GetLiveCount, would take it twice on one thread.
    static std::mutex lock;
    return lock;
}

// A do-nothing answer to every callback type; it keeps programmer sounds from being asked for.
AudioResult IgnoreCallback(uint32_t, AudioEventInst, void*)
{
    return kAudio_Ok;
}

HRESULT FromKit(AudioResult result)
{
    return result == kAudio_Ok ? S_OK : E_FAIL;
}

// The hook's argument: a variant as a whole number, negative ones as 0.
uint32_t VariantNumber(float value)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0; converting it
    // to an integer would be undefined.
    if (!(value > 0.0f))
        return 0;
    // 4294967296 is 2 to the power 32, the first value that no longer fits; converting it or
    // anything larger would be undefined. Smaller values lose their fraction, so 2.9 gives 2.
    if (value >= 4294967296.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(value);
}
} // namespace

// Both ends are null exactly when the list is empty. They, the count and the links inside each
// instance are read and changed only under ListLock.
XSoundInstance* XSoundInstance::s_pFirstLive = nullptr;
XSoundInstance* XSoundInstance::s_pLastLive = nullptr;
uint32_t XSoundInstance::s_liveCount = 0;

IXUnknown* XSoundInstanceFactory()
{
    XSoundInstance* sound = new (std::nothrow) XSoundInstance();
    if (sound == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_soundRecord, sound);
    return static_cast<IXSoundInstance*>(sound);
}

HuxClass* XSoundInstance::GetStaticClass()
{
    return &g_soundRecord;
}

HuxClass* XSoundInstance::GetClass()
{
    return &g_soundRecord;
}

HuxPtr<XSoundInstance> XSoundInstance::CreateThroughRegistry()
{
    HuxPtr<IXSoundInstance> made;
    if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XSoundInstance, &IID_IXSoundInstance,
                                                      made.ReceiveVoid())))
        return HuxPtr<XSoundInstance>();
    // Only our own class carries the fields the manager fills.
    if (made->GetClass() != &g_soundRecord)
        return HuxPtr<XSoundInstance>();
    // The downcast relies on the class check above: another class could implement IXSoundInstance
    // with a different layout.
    return HuxPtr<XSoundInstance>(static_cast<XSoundInstance*>(made.Get()));
}

float XSoundInstance::ChooseMultiSelectValue(float minimum, float maximum, uint32_t draw)
{
    const float unit = static_cast<float>(draw & kDrawMask) / kDrawScale;
    // The draw is scaled from zero, not from minimum, and low results are raised afterwards. With
    // a range of 1 to 4, draw 0xC00000 gives about 0.75 and so about 3, while draw 0x200000 gives
    // about 0.125, then 0.5, which is raised to 1.
    const float l = maximum * unit;
    if (l >= maximum)
        return l - kBelowMaximum;
    if (l < minimum)
        return minimum;
    return l;
}

// ForEachLive is a template in the header and cannot name the file-local ListLock, so this pair
// gives it access to the same mutex.
void XSoundInstance::LockList()
{
    ListLock().lock();
}

void XSoundInstance::UnlockList()
{
    ListLock().unlock();
}

uint32_t XSoundInstance::GetLiveCount()
{
    std::lock_guard<std::mutex> guard(ListLock());
    return s_liveCount;
}

XSoundInstance::XSoundInstance()
{
    std::lock_guard<std::mutex> guard(ListLock());
    // Appending at the tail is what keeps the list oldest first. The sound is listed before Attach
    // has run, so a visitor can meet one that has no event yet.
    m_pPrevSound = s_pLastLive;
    if (s_pLastLive != nullptr)
        s_pLastLive->m_pNextSound = this;
    else
        s_pFirstLive = this;
    s_pLastLive = this;
    ++s_liveCount;
}

XSoundInstance::~XSoundInstance()
{
    if (m_instance)
    {
        // Only a playing or starting event is stopped here; in any other state it is just
        // released. This comes before the list lock is taken, so no kit call is made under it.
        if (IsPlaying())
            StopImmediate();
        m_instance.Release();
    }
    std::lock_guard<std::mutex> guard(ListLock());
    // A missing neighbour means this sound was at that end, so the list's own pointer moves
    // instead. For the only sound both ends become null.
    if (m_pPrevSound != nullptr)
        m_pPrevSound->m_pNextSound = m_pNextSound;
    else
        s_pFirstLive = m_pNextSound;
    if (m_pNextSound != nullptr)
        m_pNextSound->m_pPrevSound = m_pPrevSound;
    else
        s_pLastLive = m_pPrevSound;
    --s_liveCount;
}

void XSoundInstance::Attach(AudioStudio system, AudioEventDesc description, AudioEventInst instance)
{
    // The old handles are overwritten without being stopped or released, so a sound is attached
    // once, before it is used. The variant parameter and the name are set separately.
    m_system = system;
    m_description = description;
    m_instance = instance;
}

HRESULT XSoundInstance::Stop()
{
    // Having nothing to stop counts as success, even without an event; StopImmediate called
    // directly returns E_FAIL in that case.
    return IsPlaying() ? StopImmediate() : S_OK;
}

HRESULT XSoundInstance::Start()
{
    if (!m_instance)
        return E_FAIL;
    XAudioManager* manager = XAudioManager::GetAudioManager();
    AudioParamDesc range;
    // An event without the variant parameter, or one whose range cannot be read, still starts; the
    // hook is then told variant 0.
    if (m_multiSelect && m_multiSelect.GetDescription(&range) == kAudio_Ok)
    {
        // A fresh clock-seeded generator: the variant must not draw from the simulation's.
        XRandom random;
        random.SeedFromClock();
        const float value = ChooseMultiSelectValue(range.minimum, range.maximum, random.GetRandU());
        // The hook runs before the event starts and gets the address of m_selection, which
        // GetSelection later reports. It sees a whole number while the kit gets the unrounded
        // value: 2.7 is passed here as 2 and set below as 2.7.
        if (manager != nullptr)
            manager->SoundStartHook(this, VariantNumber(value), &m_selection);
        // Set before the start so that the event begins with its variant. The result is not looked
        // at: only the kit's answer to the start decides what the caller gets.
        m_multiSelect.SetValue(value);
    }
    else if (manager != nullptr)
        manager->SoundStartHook(this, 0, &m_selection);
    return FromKit(m_instance.Start());
}

HRESULT XSoundInstance::StopImmediate()
{
    return m_instance ? FromKit(m_instance.Stop(kAudioStop_Immediate)) : E_FAIL;
}

HRESULT XSoundInstance::StopWithFadeout()
{
    return m_instance ? FromKit(m_instance.Stop(kAudioStop_AllowFadeout)) : E_FAIL;
}

HRESULT XSoundInstance::Pause()
{
    return m_instance ? FromKit(m_instance.SetPaused(true)) : E_FAIL;
}

HRESULT XSoundInstance::Resume()
{
    return m_instance ? FromKit(m_instance.SetPaused(false)) : E_FAIL;
}

bool XSoundInstance::IsPlaying()
{
    int32_t state = kAudioPlayback_Stopped;
    if (!m_instance || m_instance.GetPlaybackState(&state) != kAudio_Ok)
        return false;
    // Starting counts as playing, so a Stop that follows closely on Start still reaches the kit.
    return state == kAudioPlayback_Playing || state == kAudioPlayback_Starting;
}

bool XSoundInstance::IsPaused()
{
    // A sound with no event, or one the kit cannot answer for, reads as paused, while IsPlaying
    // calls the same sound not playing.
    bool paused = true;
    if (!m_instance || m_instance.GetPaused(&paused) != kAudio_Ok)
        return true;
    return paused;
}

bool XSoundInstance::IsOneShot()
{
    bool oneshot = false;
    return m_description && m_description.IsOneshot(&oneshot) == kAudio_Ok && oneshot;
}

HRESULT XSoundInstance::Reserved0()
{
    return E_FAIL;
}

HRESULT XSoundInstance::GetSelection(int32_t* selection)
{
    if (selection == nullptr)
        return E_POINTER;
    // -1 is the initial value and stands for no selection; the caller's variable is left untouched
    // then.
    if (m_selection == -1)
        return E_FAIL;
    *selection = m_selection;
    return S_OK;
}

HRESULT XSoundInstance::SetVolume(float volume)
{
    return m_instance ? FromKit(m_instance.SetVolume(volume)) : E_FAIL;
}

float XSoundInstance::GetVolume()
{
    // A failed query also gives 0, so the result alone cannot tell a silent sound from a missing
    // one.
    float volume = 0.0f;
    if (!m_instance || m_instance.GetVolume(&volume) != kAudio_Ok)
        return 0.0f;
    return volume;
}

HRESULT XSoundInstance::SetPosition(const XVector3f& position)
{
    // The manager is told before the event is checked, so it hears of the change even when this
    // call then fails.
    if (XAudioManager* manager = XAudioManager::GetAudioManager())
        manager->SoundChangeHook(this);
    // The current attributes are read first and only the position replaced, because the kit takes
    // the whole set at once and the rest must keep its values.
    Audio3DAttributes attributes;
    if (!m_instance || m_instance.Get3DAttributes(&attributes) != kAudio_Ok)
        return E_FAIL;
    attributes.position = {position.x, position.y, position.z};
    return FromKit(m_instance.Set3DAttributes(attributes));
}

XVector3f XSoundInstance::GetPosition()
{
    Audio3DAttributes attributes;
    if (!m_instance || m_instance.Get3DAttributes(&attributes) != kAudio_Ok)
        return {0.0f, 0.0f, 0.0f};
    return {attributes.position.x, attributes.position.y, attributes.position.z};
}

HRESULT XSoundInstance::SetPitch(float pitch)
{
    return m_instance ? FromKit(m_instance.SetPitch(pitch)) : E_FAIL;
}

float XSoundInstance::GetPitch()
{
    float pitch = 0.0f;
    if (!m_instance || m_instance.GetPitch(&pitch) != kAudio_Ok)
        return 0.0f;
    return pitch;
}

int32_t XSoundInstance::GetLength()
{
    if (!m_description)
        return 0;
    // -1 marks a sound with no fixed length. IsOneShot also answers false when its query fails, so
    // that case gives -1 too, while a missing description or a failed length query gives 0.
    if (!IsOneShot())
        return -1;
    int32_t length = 0;
    return m_description.GetLength(&length) == kAudio_Ok ? length : 0;
}

int32_t XSoundInstance::GetParameterIndex(const char* name)
{
    int32_t count = 0;
    if (name == nullptr || !m_description || m_description.GetParameterCount(&count) != kAudio_Ok)
        return -1;
    for (int32_t i = 0; i < count; ++i)
    {
        AudioParamDesc param;
        // An entry whose description cannot be read is skipped rather than ending the search. The
        // result is the index the kit reports for the parameter, not the loop counter.
        if (m_description.GetParameterByIndex(i, &param) == kAudio_Ok && param.name == name)
            return param.index;
    }
    return -1;
}

HRESULT XSoundInstance::SetParameter(const char* name, float value)
{
    if (XAudioManager* manager = XAudioManager::GetAudioManager())
        manager->SoundChangeHook(this);
    AudioParam param;
    if (!m_instance || m_instance.GetParameter(name, &param) != kAudio_Ok)
        return E_FAIL;
    return FromKit(param.SetValue(value));
}

// Goes straight to the kit: unlike SetParameter, it does not call the manager's SoundChangeHook.
HRESULT XSoundInstance::SetParameterByIndex(int32_t index, float value)
{
    AudioParam param;
    if (!m_instance || m_instance.GetParameterByIndex(index, &param) != kAudio_Ok)
        return E_FAIL;
    return FromKit(param.SetValue(value));
}

float XSoundInstance::GetParameter(const char* name)
{
    AudioParam param;
    float value = 0.0f;
    // The order matters: the parameter handle is filled by the lookup, and short-circuiting keeps
    // it from being read when the lookup failed.
    if (!m_instance || m_instance.GetParameter(name, &param) != kAudio_Ok ||
        param.GetValue(&value) != kAudio_Ok)
        return 0.0f;
    return value;
}

float XSoundInstance::GetParameterByIndex(int32_t index)
{
    AudioParam param;
    float value = 0.0f;
    if (!m_instance || m_instance.GetParameterByIndex(index, &param) != kAudio_Ok ||
        param.GetValue(&value) != kAudio_Ok)
        return 0.0f;
    return value;
}

bool XSoundInstance::Is3D()
{
    bool is3D = false;
    // A missing description or a failed query reads as not 3D.
    return m_description && m_description.Is3D(&is3D) == kAudio_Ok && is3D;
}

HRESULT XSoundInstance::TriggerCue()
{
    return m_instance ? FromKit(m_instance.TriggerCue()) : E_FAIL;
}

HRESULT XSoundInstance::Reserved1()
{
    return S_OK;
}

HRESULT XSoundInstance::AttachSubSound(AudioStream)
{
    return m_instance ? FromKit(m_instance.SetCallback(&IgnoreCallback, kAudioCallback_All)) : E_FAIL;
}
