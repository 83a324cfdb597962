// The audio manager's events: fire-and-forget one-shots, controllable sound instances, and the
// operations on every live sound.
#include "XSound/XAudioManager.h"

#include "XSound/XAudioPaths.h"
#include "XSound/XSoundInstance.h"

namespace
{
// A one-shot's instance is released by the kit's callback once it stops or fails to start.
AudioResult ReleaseWhenDone(uint32_t type, AudioEventInst instance, void*)
{
    // The type has to be tested because PlayOneShot registers this for all callback types when a
    // sample bank is named; releasing on any other notification would give the instance up while
    // it still plays.
    if (type == kAudioCallback_Stopped || type == kAudioCallback_StartFailed)
        instance.Release();
    return kAudio_Ok;
}

// The part of an event path after its last '/', in lower case.
XString LeafName(const XString& path)
{
    // Given "event:/Voice/Guard_01" this yields "guard_01"; a path with no '/' is used whole. The
    // lower case matches the form in which LoadSoundBank stores sub-sound names.
    const char* text = path;
    const char* slash = nullptr;
    for (const char* p = text; *p != '\0'; ++p)
        if (*p == '/')
            slash = p;
    XString leaf(slash != nullptr ? slash + 1 : text);
    leaf.MakeLower();
    return leaf;
}

// Drops the reference the caller's pointer already holds, so *out must come in as null or as an
// owned instance, never uninitialised.
void ReleaseOut(IXSoundInstance** out)
{
    if (*out != nullptr)
        (*out)->Release();
    *out = nullptr;
}
} // namespace

// Wraps a new kit instance in an XSoundInstance, ties it to a sub-sound when a loaded sample bank
// is named, and hands the caller the one reference. The instance is not started here. Once the
// event lookup begins, each failure leaves *out null, its former instance released.
HRESULT XAudioManager::CreateSoundInstance(const char* eventName, IXSoundInstance** out,
                                           const char* sampleBank)
{
    if (!m_system)
        return S_OK;
    if (out == nullptr)
        return E_POINTER;
    HuxPtr<XSoundInstance> sound = XSoundInstance::CreateThroughRegistry();
    const XString path = XAudioEventPath(eventName, m_eventPathCallback);
    AudioEventDesc description;
    AudioEventInst instance;
    if (!sound || m_system.GetEvent(path, &description) != kAudio_Ok ||
        description.CreateInstance(&instance) != kAudio_Ok)
    {
        ReleaseOut(out);
        return E_FAIL;
    }
    sound->Attach(m_system, description, instance);

    // A sample bank name that is not loaded is no error here: the sound is made without a
    // sub-sound. PlayOneShot fails in the same case.
    int32_t bankIndex = -1;
    if (sampleBank != nullptr && FindSoundBank(sampleBank, &bankIndex))
    {
        const XAudioSoundBank& bank = *m_soundBanks[bankIndex];
        const XString leaf = LeafName(path);
        int32_t subIndex = -1;
        // The position in subSoundNames is the kit's sub-sound index, so the first match can go
        // straight to GetSubSound.
        for (size_t i = 0; i < bank.subSoundNames.size() && subIndex < 0; ++i)
            if (bank.subSoundNames[i] == leaf)
                subIndex = static_cast<int32_t>(i);
        AudioStream subSound;
        // Not in the bank, or the bank's stream never became ready: no instance.
        if (subIndex < 0 || !WaitForStream(bank.stream) ||
            bank.stream.GetSubSound(subIndex, &subSound) != kAudio_Ok)
        {
            instance.Stop(kAudioStop_Immediate);
            ReleaseOut(out);
            return E_FAIL;
        }
        sound->AttachSubSound(subSound);
    }

    // MultiSelect is optional; an event without that parameter still gives a complete sound.
    int32_t parameterCount = 0;
    AudioParam multiSelect;
    if (instance.GetParameterCount(&parameterCount) == kAudio_Ok && parameterCount > 0 &&
        instance.GetParameter("MultiSelect", &multiSelect) == kAudio_Ok)
        sound->SetMultiSelect(multiSelect);
    sound->SetName(eventName);
    // The caller's former instance goes only now, after the new one is complete. Detach then
    // passes the reference on without releasing it.
    ReleaseOut(out);
    *out = sound.Detach();
    return S_OK;
}

// Starts an instance nobody holds: after a successful Start, ReleaseWhenDone is what gives it
// back. Each failure after its creation must therefore release it here. outLength is written only
// on the success path.
HRESULT XAudioManager::PlayOneShot(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                                   const char* const* parameterNames, const float* parameterValues,
                                   int32_t* outLength, const char* sampleBank)
{
    if (!m_system)
        return E_FAIL;
    if (parameterCount != 0 && (parameterNames == nullptr || parameterValues == nullptr))
        return E_INVALIDARG;
    AudioEventDesc description;
    AudioEventInst instance;
    if (m_system.GetEvent(XAudioEventPath(eventName, m_eventPathCallback), &description) != kAudio_Ok ||
        description.CreateInstance(&instance) != kAudio_Ok)
        return E_FAIL;
    if (sampleBank != nullptr)
    {
        if (!FindSoundBank(sampleBank, nullptr))
        {
            // Stopped and given back: nothing else would ever release it.
            instance.Stop(kAudioStop_Immediate);
            instance.Release();
            return E_FAIL;
        }
        // The callback must be in place before Start, or a sound that ends or fails early could go
        // unreleased.
        instance.SetCallback(&ReleaseWhenDone, kAudioCallback_All);
    }
    else
        instance.SetCallback(&ReleaseWhenDone, kAudioCallback_Stopped | kAudioCallback_StartFailed);

    Audio3DAttributes attributes;
    // Reading the attributes first keeps their other fields as the kit has them; only the position
    // is replaced.
    instance.Get3DAttributes(&attributes);
    attributes.position = {position.x, position.y, position.z};
    instance.Set3DAttributes(attributes);
    for (uint32_t i = 0; i < parameterCount; ++i)
    {
        // Null names and parameters the event does not have are skipped, so one list can serve
        // events with different parameters.
        AudioParam parameter;
        if (parameterNames[i] != nullptr && instance.GetParameter(parameterNames[i], &parameter) == kAudio_Ok)
            parameter.SetValue(parameterValues[i]);
    }
    const AudioResult started = instance.Start();
    if (started != kAudio_Ok)
    {
        // A start the kit refused at once never reaches the callback.
        instance.Release();
        return E_FAIL;
    }
    if (outLength != nullptr)
        description.GetLength(outLength);
    return S_OK;
}

// Works on the event's description, so it reaches all instances of that event, one-shots and those
// behind sound instances alike.
HRESULT XAudioManager::ReleaseEventInstances(const char* eventName)
{
    AudioEventDesc description;
    if (!m_system ||
        m_system.GetEvent(XAudioEventPath(eventName, m_eventPathCallback), &description) != kAudio_Ok)
        return E_FAIL;
    return description.ReleaseAllInstances() == kAudio_Ok ? S_OK : E_FAIL;
}

// Lets the sound fade, where StopEverySound cuts it off at once.
HRESULT XAudioManager::StopSound(IXSoundInstance* sound)
{
    return sound != nullptr ? sound->StopWithFadeout() : E_FAIL;
}

bool XAudioManager::EventExists(const char* eventName)
{
    AudioEventDesc description;
    return m_system &&
           m_system.GetEvent(XAudioEventPath(eventName, m_eventPathCallback), &description) == kAudio_Ok;
}

// This walk and the pause and resume below reach XSoundInstance objects only. One-shots have no
// such object and play on.
HRESULT XAudioManager::StopEverySound()
{
    XSoundInstance::ForEachLive([](XSoundInstance* sound) { sound->StopImmediate(); });
    return S_OK;
}

HRESULT XAudioManager::PauseEverySound()
{
    XSoundInstance::ForEachLive([](XSoundInstance* sound) { sound->Pause(); });
    return S_OK;
}

HRESULT XAudioManager::ResumeEverySound()
{
    XSoundInstance::ForEachLive([](XSoundInstance* sound) { sound->Resume(); });
    return S_OK;
}
