/*
 * Answers questions about one event and creates or bulk-releases its instances. Each method gives
 * OnRecord a table, a log name, the handle's id, the printed arguments and a lambda that works on
 * the EventRec and returns the result. The queries read the event's contents, while
 * event.instances ties the event to what CreateInstance made. Instances, events and parameters
 * refer to each other by id, so CreateInstance has to add the records in an order that makes each
 * id available when it is needed.
 */
#include "audio/AudioEventDesc.h"

#include <cstring>

#include "audio/AudioEventInst.h"
#include "audio/AudioKitState.h"

using namespace AudioKitDetail;

AudioResult AudioEventDesc::CreateInstance(AudioEventInst* out) const
{
    const uint64_t eventId = m_id;
    // Cleared outside the lambda, so the caller gets an empty handle whatever the lookup or the
    // lambda then reports.
    if (out != nullptr)
        *out = AudioEventInst();
    return OnRecord(&Kit::events, "EventDesc.CreateInstance", m_id, Id(m_id),
                    [eventId, out](EventRec& event)
                    {
                        if (out == nullptr)
                            return kAudio_ErrInvalidParam;
                        Kit& kit = GetKit();
                        auto instance = std::make_unique<InstanceRec>();
                        instance->studio = event.studio;
                        instance->event = eventId;
                        // One value per parameter, in description order, each starting at its
                        // default. AudioParam later reads and writes this list by the parameter's
                        // index, so its length and order must match contents.parameters.
                        for (const AudioParamDesc& param : event.contents.parameters)
                            instance->values.push_back(param.defaultValue);
                        // The instance goes in before its parameters because each ParamRec stores
                        // the instance's id, which exists only once AddRecord returns it.
                        const uint64_t instanceId = AddRecord(kit.instances, std::move(instance));
                        InstanceRec* added = FindRecord(kit.instances, instanceId);
                        for (const AudioParamDesc& param : event.contents.parameters)
                        {
                            auto rec = std::make_unique<ParamRec>();
                            rec->instance = instanceId;
                            rec->index = param.index;
                            // Ids are appended by position, while rec->index comes from the
                            // description. Lookup by name uses param.index as a position in this
                            // list, so the two must agree: the description at position 2 needs
                            // index 2.
                            added->parameters.push_back(AddRecord(kit.params, std::move(rec)));
                        }
                        // This entry is what lets GetInstanceCount and ReleaseAllInstances see the
                        // new instance.
                        event.instances.push_back(instanceId);
                        *out = AudioEventInst(instanceId);
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::ReleaseAllInstances() const
{
    return OnRecord(&Kit::events, "EventDesc.ReleaseAllInstances", m_id, Id(m_id),
                    [](EventRec& event)
                    {
                        for (uint64_t id : event.instances)
                        {
                            // The result is used without a null test, so event.instances must hold
                            // only ids of existing records; code that removes an instance record
                            // has to drop its id from this list too.
                            InstanceRec* instance = FindRecord(GetKit().instances, id);
                            StopInstance(*instance);
                            // Only marks the instance; the loop removes neither the record nor its
                            // id from the list.
                            instance->released = true;
                        }
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::GetInstanceCount(int32_t* count) const
{
    return OnRecord(&Kit::events, "EventDesc.GetInstanceCount", m_id, Id(m_id),
                    [count](EventRec& event)
                    {
                        // Counts every id still listed, including instances that are already
                        // marked released.
                        if (count == nullptr)
                            return kAudio_ErrInvalidParam;
                        *count = static_cast<int32_t>(event.instances.size());
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::GetLength(int32_t* length) const
{
    return OnRecord(&Kit::events, "EventDesc.GetLength", m_id, Id(m_id),
                    [length](EventRec& event)
                    {
                        if (length == nullptr)
                            return kAudio_ErrInvalidParam;
                        *length = event.contents.lengthMs;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::GetPath(char* buffer, int32_t size, int32_t* retrieved) const
{
    return OnRecord(&Kit::events, "EventDesc.GetPath", m_id, Id(m_id) + ", " + Num(size),
                    [buffer, size, retrieved](EventRec& event)
                    {
                        const std::string& path = event.contents.path;
                        // Written before the buffer is judged, so the needed size is reported even
                        // when the call fails or truncates. The extra byte is the terminator:
                        // "event:/ui/click" has 15 characters and reports 16.
                        if (retrieved != nullptr)
                            *retrieved = static_cast<int32_t>(path.size() + 1);
                        // A null buffer with size 0 is a pure size query and succeeds. A null
                        // buffer with any other size, or a real buffer with size 0 or less, is an
                        // error.
                        if (buffer == nullptr || size <= 0)
                            return buffer == nullptr && size == 0 ? kAudio_Ok : kAudio_ErrInvalidParam;
                        // One byte is kept for the terminator. For "event:/ui/click" and size 8,
                        // room is 7, so "event:/" is copied, buffer[7] ends it and the result is
                        // kAudio_ErrTruncated; size 16 fits the whole path and gives kAudio_Ok.
                        const size_t room = static_cast<size_t>(size) - 1;
                        const size_t n = path.size() < room ? path.size() : room;
                        std::memcpy(buffer, path.data(), n);
                        buffer[n] = '\0';
                        return n < path.size() ? kAudio_ErrTruncated : kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::IsOneshot(bool* oneshot) const
{
    return OnRecord(&Kit::events, "EventDesc.IsOneshot", m_id, Id(m_id),
                    [oneshot](EventRec& event)
                    {
                        // There is no separate one-shot flag: an event counts as one-shot exactly
                        // when it does not loop.
                        if (oneshot == nullptr)
                            return kAudio_ErrInvalidParam;
                        *oneshot = !event.contents.looping;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::Is3D(bool* is3D) const
{
    return OnRecord(&Kit::events, "EventDesc.Is3D", m_id, Id(m_id),
                    [is3D](EventRec& event)
                    {
                        if (is3D == nullptr)
                            return kAudio_ErrInvalidParam;
                        *is3D = event.contents.is3D;
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::GetParameterCount(int32_t* count) const
{
    return OnRecord(&Kit::events, "EventDesc.GetParameterCount", m_id, Id(m_id),
                    [count](EventRec& event)
                    {
                        if (count == nullptr)
                            return kAudio_ErrInvalidParam;
                        *count = static_cast<int32_t>(event.contents.parameters.size());
                        return kAudio_Ok;
                    });
}

AudioResult AudioEventDesc::GetParameterByIndex(int32_t index, AudioParamDesc* out) const
{
    return OnRecord(&Kit::events, "EventDesc.GetParameterByIndex", m_id, Id(m_id) + ", " + Num(index),
                    [index, out](EventRec& event)
                    {
                        // Negative indices must be refused before the cast to size_t below, which
                        // would turn them into huge positions. With three parameters, 0 to 2 are
                        // valid. On failure out keeps its old content.
                        if (out == nullptr || index < 0 ||
                            index >= static_cast<int32_t>(event.contents.parameters.size()))
                            return kAudio_ErrInvalidParam;
                        *out = event.contents.parameters[static_cast<size_t>(index)];
                        return kAudio_Ok;
                    });
}
