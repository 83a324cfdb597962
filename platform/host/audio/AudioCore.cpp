/*
 * Resolves a core handle to its record in the kit and acts on it, holding the kit lock from the
 * first lookup to the last log line. Every exit goes through Logged, so refused calls show up in
 * the call log too. The owning studio's initialised flag decides what is allowed: the format can
 * be set only before it, while the mixer and streams need it set. CreateStream turns a text file
 * into one stream record plus a child record for each sub-sound.
 */
#include "audio/AudioCore.h"

#include "audio/AudioKitState.h"
#include "audio/AudioStream.h"

using namespace AudioKitDetail;

namespace
{
// The studio that owns core, or null.
StudioRec* OwnerOf(CoreRec* core)
{
    // A core keeps its studio's id, not a pointer, so the owner is looked up on each call.
    // Accepting null lets callers pass on a failed lookup and test both results together.
    return core != nullptr ? FindRecord(GetKit().studios, core->studio) : nullptr;
}

std::string BaseName(const std::string& path)
{
    // "banks/ui/click.txt" gives "click.txt"; a path with no slash is returned whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

AudioResult AudioCore::SetSoftwareFormat(int32_t sampleRate, int32_t speakerMode, int32_t rawSpeakers) const
{
    KitLock guard = LockKit();
    const std::string args = Num(sampleRate) + ", " + Num(speakerMode) + ", " + Num(rawSpeakers);
    CoreRec* core = FindRecord(GetKit().cores, m_id);
    StudioRec* studio = OwnerOf(core);
    if (core == nullptr || studio == nullptr)
        return Logged("Core.SetSoftwareFormat", args, kAudio_ErrInvalidHandle);
    // State is checked before the arguments, so an initialised studio answers
    // kAudio_ErrInitialised even for negative values. The three fields are written only after
    // every check, so a refused call changes none of them.
    if (studio->initialised)
        return Logged("Core.SetSoftwareFormat", args, kAudio_ErrInitialised);
    if (sampleRate < 0 || speakerMode < 0 || rawSpeakers < 0)
        return Logged("Core.SetSoftwareFormat", args, kAudio_ErrInvalidParam);
    core->sampleRate = sampleRate;
    core->speakerMode = speakerMode;
    core->rawSpeakers = rawSpeakers;
    return Logged("Core.SetSoftwareFormat", args, kAudio_Ok);
}

AudioResult AudioCore::GetSoftwareFormat(int32_t* sampleRate, int32_t* speakerMode,
                                         int32_t* rawSpeakers) const
{
    KitLock guard = LockKit();
    CoreRec* core = FindRecord(GetKit().cores, m_id);
    if (core == nullptr)
        return Logged("Core.GetSoftwareFormat", "", kAudio_ErrInvalidHandle);
    // Each output is optional. No studio is needed here, so the format can be read before and
    // after initialisation.
    if (sampleRate != nullptr)
        *sampleRate = core->sampleRate;
    if (speakerMode != nullptr)
        *speakerMode = core->speakerMode;
    if (rawSpeakers != nullptr)
        *rawSpeakers = core->rawSpeakers;
    return Logged("Core.GetSoftwareFormat", "", kAudio_Ok);
}

AudioResult AudioCore::MixerSuspend() const
{
    KitLock guard = LockKit();
    CoreRec* core = FindRecord(GetKit().cores, m_id);
    StudioRec* studio = OwnerOf(core);
    if (core == nullptr || studio == nullptr)
        return Logged("Core.MixerSuspend", "", kAudio_ErrInvalidHandle);
    if (!studio->initialised)
        return Logged("Core.MixerSuspend", "", kAudio_ErrUninitialised);
    // Sets a flag, so suspending twice succeeds and a single MixerResume undoes both.
    core->suspended = true;
    return Logged("Core.MixerSuspend", "", kAudio_Ok);
}

AudioResult AudioCore::MixerResume() const
{
    KitLock guard = LockKit();
    CoreRec* core = FindRecord(GetKit().cores, m_id);
    StudioRec* studio = OwnerOf(core);
    if (core == nullptr || studio == nullptr)
        return Logged("Core.MixerResume", "", kAudio_ErrInvalidHandle);
    if (!studio->initialised)
        return Logged("Core.MixerResume", "", kAudio_ErrUninitialised);
    core->suspended = false;
    return Logged("Core.MixerResume", "", kAudio_Ok);
}

AudioResult AudioCore::IsMixerSuspended(bool* suspended) const
{
    KitLock guard = LockKit();
    CoreRec* core = FindRecord(GetKit().cores, m_id);
    // With both a bad handle and a null pointer, the handle error wins.
    if (core == nullptr || suspended == nullptr)
        return Logged("Core.IsMixerSuspended", "",
                      core == nullptr ? kAudio_ErrInvalidHandle : kAudio_ErrInvalidParam);
    *suspended = core->suspended;
    return Logged("Core.IsMixerSuspended", "", kAudio_Ok);
}

AudioResult AudioCore::CreateStream(const char* path, uint32_t mode, void* extraInfo, AudioStream* out) const
{
    KitLock guard = LockKit();
    const std::string args = Quote(path) + ", " + Num(mode) + (extraInfo != nullptr ? ", info" : ", null");
    Kit& kit = GetKit();
    CoreRec* core = FindRecord(kit.cores, m_id);
    StudioRec* studio = OwnerOf(core);
    // Reset before any check, so a failed call leaves an empty handle and not one from an earlier
    // use.
    if (out != nullptr)
        *out = AudioStream();
    if (core == nullptr || studio == nullptr)
        return Logged("Core.CreateStream", args, kAudio_ErrInvalidHandle);
    if (path == nullptr || out == nullptr)
        return Logged("Core.CreateStream", args, kAudio_ErrInvalidParam);
    if (!studio->initialised)
        return Logged("Core.CreateStream", args, kAudio_ErrUninitialised);
    std::string text;
    const AudioResult read = ReadAudioTextFile(path, &text);
    if (read != kAudio_Ok)
        return Logged("Core.CreateStream", args, read);
    // The record stays local until all checks have passed; an early return destroys it and leaves
    // the kit as it was.
    auto stream = std::make_unique<StreamRec>();
    if (!ParseAudioStream(text, &stream->contents, nullptr))
        return Logged("Core.CreateStream", args, kAudio_ErrFormat);
    stream->core = m_id;
    stream->name = BaseName(path);
    stream->nonBlocking = (mode & kAudioMode_NonBlocking) != 0;
    // A blocking open has no later poll through which to report trouble, so a file that fails or
    // never finishes is refused here. In non-blocking mode the same file still yields a stream,
    // which starts out loading.
    if (!stream->nonBlocking && (stream->contents.openFails || stream->contents.openPolls == kAudioNever))
        return Logged("Core.CreateStream", args, kAudio_ErrOpenFailed);
    if (stream->nonBlocking)
    {
        stream->openState = kAudioOpen_Loading;
        // A file with openPolls 3 starts with three polls left here; a blocking open ignores that
        // count.
        stream->pollsLeft = stream->contents.openPolls;
    }
    // Copied first because the next statement moves the stream record into the kit, leaving the
    // local pointer empty.
    const std::vector<std::string> names = stream->contents.subSounds;
    const uint64_t streamId = AddRecord(kit.streams, std::move(stream));
    for (const std::string& name : names)
    {
        auto sub = std::make_unique<StreamRec>();
        sub->core = m_id;
        sub->parent = streamId;
        sub->name = name;
        const uint64_t subId = AddRecord(kit.streams, std::move(sub));
        // The parent is found again by id on each pass, so no record pointer is held across
        // AddRecord. Ids are appended in file order, so subSounds[i] belongs to names[i].
        FindRecord(kit.streams, streamId)->subSounds.push_back(subId);
    }
    // The core lists the parent stream only; sub-sounds are reached through the parent's
    // subSounds.
    core->streams.push_back(streamId);
    *out = AudioStream(streamId);
    return Logged("Core.CreateStream", args, kAudio_Ok);
}
