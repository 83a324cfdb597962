/*
 * Carries out a bus handle's calls on the bus record found through OnRecord. Volume and pause are
 * only stored in and read from that record; no instance is touched. StopAllEvents instead walks
 * the kit's shared instance table and picks out those routed through this bus.
 */
#include "audio/AudioBus.h"

#include <cmath>

#include "audio/AudioKitState.h"

using namespace AudioKitDetail;

AudioResult AudioBus::SetVolume(float volume) const
{
    return OnRecord(&Kit::buses, "Bus.SetVolume", m_id, Id(m_id) + ", " + Num(volume),
                    [volume](BusRec& bus)
                    {
                        // Infinities and NaN are refused, but there is no range check or clamping:
                        // 2.0 is stored and read back as 2.0.
                        if (!std::isfinite(volume))
                            return kAudio_ErrInvalidParam;
                        bus.volume = volume;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBus::GetVolume(float* volume) const
{
    return OnRecord(&Kit::buses, "Bus.GetVolume", m_id, Id(m_id),
                    [volume](BusRec& bus)
                    {
                        if (volume == nullptr)
                            return kAudio_ErrInvalidParam;
                        *volume = bus.volume;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBus::SetPaused(bool paused) const
{
    return OnRecord(&Kit::buses, "Bus.SetPaused", m_id, Id(m_id) + (paused ? ", 1" : ", 0"),
                    [paused](BusRec& bus)
                    {
                        bus.paused = paused;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBus::GetPaused(bool* paused) const
{
    return OnRecord(&Kit::buses, "Bus.GetPaused", m_id, Id(m_id),
                    [paused](BusRec& bus)
                    {
                        if (paused == nullptr)
                            return kAudio_ErrInvalidParam;
                        *paused = bus.paused;
                        return kAudio_Ok;
                    });
}

AudioResult AudioBus::StopAllEvents(int32_t stopMode) const
{
    return OnRecord(&Kit::buses, "Bus.StopAllEvents", m_id, Id(m_id) + ", " + Num(stopMode),
                    [stopMode](BusRec& bus)
                    {
                        // Checked before the walk, so an unknown mode changes no instance.
                        if (stopMode != kAudioStop_Immediate && stopMode != kAudioStop_AllowFadeout)
                            return kAudio_ErrInvalidParam;
                        Kit& kit = GetKit();
                        for (auto& [id, instance] : kit.instances)
                        {
                            // An instance holds only its event's id, so the event is looked up to
                            // learn its route; the lookup can come back null, and the test below
                            // relies on checking that before it reads the contents.
                            const EventRec* event = FindRecord(kit.events, instance->event);
                            // The instance table is shared by all Studio systems, so one with the
                            // same bus path must not have its instances stopped from here.
                            if (instance->studio != bus.studio || event == nullptr ||
                                !RoutesThrough(event->contents.bus, bus))
                                continue;
                            // Immediate hands the instance to StopInstance. A fadeout only marks
                            // it as stopping, and leaves one that has already stopped alone, as it
                            // would otherwise go back from stopped to stopping.
                            if (stopMode == kAudioStop_Immediate)
                                StopInstance(*instance);
                            else if (instance->state != kAudioPlayback_Stopped)
                                instance->state = kAudioPlayback_Stopping;
                        }
                        return kAudio_Ok;
                    });
}
