/*
 * Controls event instances and their parameters by reading and editing records in the kit. Each
 * method hands OnRecord a lambda that works on one InstanceRec or ParamRec; nothing here advances
 * playback, the methods just set states, flags, values and queued callbacks. An instance names its
 * event by id and a parameter names its instance by id, so those links are followed afresh on each
 * call. A parameter's current value lives in the instance, while its name and range live in the
 * event's description.
 */
#include "audio/AudioEventInst.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioEventDesc.h"
#include "audio/AudioKitState.h"

using namespace AudioKitDetail;

namespace
{
const EventRec* EventOf(const InstanceRec& instance)
{
    // Null when the instance's event no longer has a record, so callers have to test the result.
    return FindRecord(GetKit().events, instance.event);
}

// The parameter id at index, or 0.
uint64_t ParameterAt(const InstanceRec& instance, int32_t index)
{
    // 0 stands for "no such parameter", which GetParameterByIndex relies on to refuse a bad index.
    // The negative test has to come before the cast to size_t.
    if (index < 0 || index >= static_cast<int32_t>(instance.parameters.size()))
        return 0;
    return instance.parameters[static_cast<size_t>(index)];
}
} // namespace

AudioResult AudioEventInst::Start() const
{
    return OnRecord(&Kit::instances, "EventInst.Start", m_id, Id(m_id),
                    [](InstanceRec& instance)
                    {
                        // A missing event does not stop the call: the instance then starts as if
                        // the event had no start failure.
                        const EventRec* event = EventOf(instance);
                        // The failure is reported through the callback alone: the call itself
                        // answers kAudio_Ok. State and playedMs stay untouched, so an instance
                        // that was already playing is not disturbed.
                        if (event != nullptr && event->contents.failsToStart)
                        {
                            QueueCallback(instance, kAudioCallback_StartFailed);
                            return kAudio_Ok;
                        }
                        // Any state but stopped counts as a restart, including starting and
                        // stopping. Two Start calls in a row on a stopped instance therefore queue
                        // one restarted callback, from the second call. The test must precede the
                        // state change below, or every Start would look like a restart.
                        if (instance.state != kAudioPlayback_Stopped)
                            QueueCallback(instance, kAudioCallback_Restarted);
                        // Goes only as far as starting; moving on from there is not done by this
                        // method. The paused flag is left alone, so an instance paused before
                        // Start is still paused after it.
                        instance.state = kAudioPlayback_Starting;
                        instance.playedMs = 0;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::Stop(int32_t stopMode) const
{
    return OnRecord(&Kit::instances, "EventInst.Stop", m_id, Id(m_id) + ", " + Num(stopMode),
                    [stopMode](InstanceRec& instance)
                    {
                        // Uses the same helper as AudioEventDesc::ReleaseAllInstances. A mode that
                        // is neither immediate nor fade-out is refused with the instance
                        // unchanged.
                        if (stopMode == kAudioStop_Immediate)
                            StopInstance(instance);
                        else if (stopMode == kAudioStop_AllowFadeout)
                        {
                            // The guard keeps a stopped instance stopped; without it, a fade-out
                            // request would put it back into the stopping state with nothing to
                            // fade.
                            if (instance.state != kAudioPlayback_Stopped)
                                instance.state = kAudioPlayback_Stopping;
                        }
                        else
                            return kAudio_ErrInvalidParam;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::Release() const
{
    return OnRecord(&Kit::instances, "EventInst.Release", m_id, Id(m_id),
                    [](InstanceRec& instance)
                    {
                        // Sets a mark and leaves the playback state as it is, so releasing does
                        // not itself stop the sound. A second Release on a record that still
                        // exists has no further effect.
                        instance.released = true;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::SetCallback(AudioEventCallback callback, uint32_t typeMask) const
{
    return OnRecord(&Kit::instances, "EventInst.SetCallback", m_id, Id(m_id) + ", " + Num(typeMask),
                    [callback, typeMask](InstanceRec& instance)
                    {
                        // An instance has one callback, and a new one replaces the old together
                        // with its mask.
                        instance.callback = callback;
                        // Removing the callback also clears the mask, so no callback type stays
                        // selected without a function to receive it.
                        instance.callbackMask = callback != nullptr ? typeMask : 0;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::Get3DAttributes(Audio3DAttributes* out) const
{
    return OnRecord(&Kit::instances, "EventInst.Get3DAttributes", m_id, Id(m_id),
                    [out](InstanceRec& instance)
                    {
                        if (out == nullptr)
                            return kAudio_ErrInvalidParam;
                        *out = instance.attributes;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::Set3DAttributes(const Audio3DAttributes& a) const
{
    // Only the position goes into the log line; the other attributes are stored but cannot be
    // checked through the log.
    const std::string args =
        Id(m_id) + ", pos " + Num(a.position.x) + " " + Num(a.position.y) + " " + Num(a.position.z);
    // The attributes are captured by reference, so the lambda has to run before this method
    // returns and must not be kept for later.
    return OnRecord(&Kit::instances, "EventInst.Set3DAttributes", m_id, args,
                    [&a](InstanceRec& instance)
                    {
                        instance.attributes = a;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetParameter(const char* name, AudioParam* out) const
{
    // Cleared up front, so a failed lookup cannot leave the caller holding a parameter handle from
    // an earlier call.
    if (out != nullptr)
        *out = AudioParam();
    return OnRecord(&Kit::instances, "EventInst.GetParameter", m_id, Id(m_id) + ", " + Quote(name),
                    [name, out](InstanceRec& instance)
                    {
                        // Names are kept in the event's description, not in the instance, so
                        // without the event no name can be resolved and the call fails with
                        // kAudio_ErrInvalidParam.
                        const EventRec* event = EventOf(instance);
                        if (name == nullptr || out == nullptr || event == nullptr)
                            return kAudio_ErrInvalidParam;
                        // The first matching name wins. The match supplies an index, and the index
                        // picks this instance's own parameter: a name found with index 2 yields
                        // the id in instance.parameters[2], so two instances of one event get
                        // different handles for the same name.
                        for (const AudioParamDesc& param : event->contents.parameters)
                            if (param.name == name)
                            {
                                *out = AudioParam(ParameterAt(instance, param.index));
                                return kAudio_Ok;
                            }
                        return kAudio_ErrNotFound;
                    });
}

AudioResult AudioEventInst::GetParameterByIndex(int32_t index, AudioParam* out) const
{
    if (out != nullptr)
        *out = AudioParam();
    return OnRecord(&Kit::instances, "EventInst.GetParameterByIndex", m_id, Id(m_id) + ", " + Num(index),
                    [index, out](InstanceRec& instance)
                    {
                        // A bad index comes back as 0 and is reported as kAudio_ErrInvalidParam,
                        // whereas an unknown name in GetParameter gives kAudio_ErrNotFound.
                        const uint64_t param = ParameterAt(instance, index);
                        if (out == nullptr || param == 0)
                            return kAudio_ErrInvalidParam;
                        *out = AudioParam(param);
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetParameterCount(int32_t* count) const
{
    return OnRecord(&Kit::instances, "EventInst.GetParameterCount", m_id, Id(m_id),
                    [count](InstanceRec& instance)
                    {
                        // Counts the instance's own parameter records, one of which CreateInstance
                        // adds for each parameter of the event.
                        if (count == nullptr)
                            return kAudio_ErrInvalidParam;
                        *count = static_cast<int32_t>(instance.parameters.size());
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::SetProperty(int32_t index, float value) const
{
    return OnRecord(&Kit::instances, "EventInst.SetProperty", m_id,
                    Id(m_id) + ", " + Num(index) + ", " + Num(value),
                    [index, value](InstanceRec& instance)
                    {
                        // The index must lie in 0 to kAudioPropertyCount - 1, as it addresses
                        // properties directly. NaN and infinities are refused, so this method
                        // stores finite values only.
                        if (index < 0 || index >= kAudioPropertyCount || !std::isfinite(value))
                            return kAudio_ErrInvalidParam;
                        instance.properties[index] = value;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetProperty(int32_t index, float* value) const
{
    return OnRecord(&Kit::instances, "EventInst.GetProperty", m_id, Id(m_id) + ", " + Num(index),
                    [index, value](InstanceRec& instance)
                    {
                        // The pointer and the index share one error code, so the result does not
                        // tell the caller which was wrong.
                        if (value == nullptr || index < 0 || index >= kAudioPropertyCount)
                            return kAudio_ErrInvalidParam;
                        *value = instance.properties[index];
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetPlaybackState(int32_t* state) const
{
    return OnRecord(&Kit::instances, "EventInst.GetPlaybackState", m_id, Id(m_id),
                    [state](InstanceRec& instance)
                    {
                        if (state == nullptr)
                            return kAudio_ErrInvalidParam;
                        *state = instance.state;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::SetPaused(bool paused) const
{
    return OnRecord(&Kit::instances, "EventInst.SetPaused", m_id, Id(m_id) + (paused ? ", 1" : ", 0"),
                    [paused](InstanceRec& instance)
                    {
                        // Pausing is a flag beside the playback state, not a state of its own:
                        // GetPlaybackState reports the same value before and after this call, and
                        // GetPaused is the way to see the difference.
                        instance.paused = paused;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetPaused(bool* paused) const
{
    return OnRecord(&Kit::instances, "EventInst.GetPaused", m_id, Id(m_id),
                    [paused](InstanceRec& instance)
                    {
                        if (paused == nullptr)
                            return kAudio_ErrInvalidParam;
                        *paused = instance.paused;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::SetVolume(float volume) const
{
    return OnRecord(&Kit::instances, "EventInst.SetVolume", m_id, Id(m_id) + ", " + Num(volume),
                    [volume](InstanceRec& instance)
                    {
                        // Only NaN and infinities are refused. There is no clamping, unlike
                        // AudioParam::SetValue, so 1.5 or -1 is stored as given and GetVolume
                        // returns it unchanged.
                        if (!std::isfinite(volume))
                            return kAudio_ErrInvalidParam;
                        instance.volume = volume;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetVolume(float* volume) const
{
    return OnRecord(&Kit::instances, "EventInst.GetVolume", m_id, Id(m_id),
                    [volume](InstanceRec& instance)
                    {
                        if (volume == nullptr)
                            return kAudio_ErrInvalidParam;
                        *volume = instance.volume;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::SetPitch(float pitch) const
{
    return OnRecord(&Kit::instances, "EventInst.SetPitch", m_id, Id(m_id) + ", " + Num(pitch),
                    [pitch](InstanceRec& instance)
                    {
                        // Same rule as for volume: any finite number is stored without a range
                        // check, zero and negative ones included.
                        if (!std::isfinite(pitch))
                            return kAudio_ErrInvalidParam;
                        instance.pitch = pitch;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetPitch(float* pitch) const
{
    return OnRecord(&Kit::instances, "EventInst.GetPitch", m_id, Id(m_id),
                    [pitch](InstanceRec& instance)
                    {
                        if (pitch == nullptr)
                            return kAudio_ErrInvalidParam;
                        *pitch = instance.pitch;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::TriggerCue() const
{
    return OnRecord(&Kit::instances, "EventInst.TriggerCue", m_id, Id(m_id),
                    [](InstanceRec& instance)
                    {
                        // The cue is just counted, whatever the playback state. Start does not
                        // reset the count, so it runs on across restarts.
                        ++instance.cues;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetCueCount(int32_t* count) const
{
    return OnRecord(&Kit::instances, "EventInst.GetCueCount", m_id, Id(m_id),
                    [count](InstanceRec& instance)
                    {
                        if (count == nullptr)
                            return kAudio_ErrInvalidParam;
                        *count = instance.cues;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::GetDescription(AudioEventDesc* out) const
{
    return OnRecord(&Kit::instances, "EventInst.GetDescription", m_id, Id(m_id),
                    [out](InstanceRec& instance)
                    {
                        // The handle is made from the stored event id without looking the event
                        // up, so success here does not prove the event still has a record.
                        if (out == nullptr)
                            return kAudio_ErrInvalidParam;
                        *out = AudioEventDesc(instance.event);
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventInst::IsReleased(bool* released) const
{
    return OnRecord(&Kit::instances, "EventInst.IsReleased", m_id, Id(m_id),
                    [released](InstanceRec& instance)
                    {
                        // Answers true only between Release and the destruction of the record;
                        // after that there is no record left to ask.
                        if (released == nullptr)
                            return kAudio_ErrInvalidParam;
                        *released = instance.released;
                        return kAudio_Ok;
                    });
}

// ---- parameters ----------------------------------------------------------------------------

namespace
{
// The parameter's instance and description, or null.
InstanceRec* OwnerOf(const ParamRec& param, const AudioParamDesc** desc)
{
    // Follows two links, parameter to instance and instance to event; if either is broken the
    // result is null and desc is left as the caller set it. On success desc points into the
    // event's record, so it should be used within the lambda and not kept.
    InstanceRec* instance = FindRecord(GetKit().instances, param.instance);
    const EventRec* event = instance != nullptr ? EventOf(*instance) : nullptr;
    // The index is checked against the event's list. It then also fits instance->values, because
    // CreateInstance puts one value there per described parameter.
    if (event == nullptr || param.index < 0 ||
        param.index >= static_cast<int32_t>(event->contents.parameters.size()))
        return nullptr;
    *desc = &event->contents.parameters[static_cast<size_t>(param.index)];
    return instance;
}
} // namespace

AudioResult AudioParam::SetValue(float value) const
{
    return OnRecord(&Kit::params, "Param.SetValue", m_id, Id(m_id) + ", " + Num(value),
                    [value](ParamRec& param)
                    {
                        const AudioParamDesc* desc = nullptr;
                        InstanceRec* instance = OwnerOf(param, &desc);
                        // The parameter record can be found while its instance or event cannot;
                        // that is reported as a bad handle, just as if the parameter itself were
                        // gone.
                        if (instance == nullptr)
                            return kAudio_ErrInvalidHandle;
                        // Has to come before the clamp: NaN compares false with both limits, so
                        // std::clamp would pass it through. Infinities are refused too and not
                        // pulled to the nearest limit.
                        if (!std::isfinite(value))
                            return kAudio_ErrInvalidParam;
                        // With a range of 0 to 1, setting 3 stores 1 and setting -2 stores 0, and
                        // both calls answer kAudio_Ok. std::clamp needs minimum to be no greater
                        // than maximum.
                        instance->values[static_cast<size_t>(param.index)] =
                            std::clamp(value, desc->minimum, desc->maximum);
                        return kAudio_Ok;
                    });
}

AudioResult AudioParam::GetValue(float* value) const
{
    return OnRecord(&Kit::params, "Param.GetValue", m_id, Id(m_id),
                    [value](ParamRec& param)
                    {
                        const AudioParamDesc* desc = nullptr;
                        InstanceRec* instance = OwnerOf(param, &desc);
                        if (instance == nullptr)
                            return kAudio_ErrInvalidHandle;
                        // The handle is judged first, so a dead parameter with a null pointer
                        // gives kAudio_ErrInvalidHandle. The value read is the one stored after
                        // clamping: with a range of 0 to 1, SetValue(3) reads back as 1.
                        if (value == nullptr)
                            return kAudio_ErrInvalidParam;
                        *value = instance->values[static_cast<size_t>(param.index)];
                        return kAudio_Ok;
                    });
}

AudioResult AudioParam::GetDescription(AudioParamDesc* out) const
{
    return OnRecord(&Kit::params, "Param.GetDescription", m_id, Id(m_id),
                    [out](ParamRec& param)
                    {
                        const AudioParamDesc* desc = nullptr;
                        // The instance is needed only to reach the event, so just the null test
                        // matters here. The description is then copied out by assignment, and it
                        // holds the default and the range, not the current value.
                        if (OwnerOf(param, &desc) == nullptr)
                            return kAudio_ErrInvalidHandle;
                        if (out == nullptr)
                            return kAudio_ErrInvalidParam;
                        *out = *desc;
                        return kAudio_Ok;
                    });
}
