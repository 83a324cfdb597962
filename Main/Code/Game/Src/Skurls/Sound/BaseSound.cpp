/*
 * Requests are written into the queue slots of m_block, and UpdateSound carries them out: it runs
 * the due slots in index order, moves the sound to its tracked object, ends a one-shot whose time
 * has passed and applies a pending parameter. The started flag is the game's view of playing and
 * can differ from the instance's own state, which InstancePlays asks for. The instance, m_flags
 * and m_endTime lie outside the block, so PostSnapshotLoad brings the instance and the parameter
 * flag back in line with it after a load.
 */
#include "Skurls/Sound/BaseSound.h"

#include <cstring>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"
#include "XSound/IXSoundInstance.h"
#include "XSound/XAudioManager.h"

const CLSID CLSID_BaseSound = {0x9B3E57C1, 0x48D2, 0x4A6F, {0x83, 0x0C, 0xD5, 0x29, 0x6E, 0xB4, 0x17, 0xF0}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "BaseSound", 0, sizeof(BaseSound), &CLSID_BaseSound, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(BaseSound::GetStaticClass());

// Bit 0 of the flags: the parameter must be (re)applied.
constexpr uint32_t kFlag_ApplyParameter = 1u;
// A length that says the event is not a one-shot.
constexpr uint32_t kLoopingLength = 0xFFFFFFFFu;

// The text of a fixed name field, read no further than the field: a loaded block may hold no
// terminator.
XString FieldText(const char* field, size_t size)
{
    // One byte longer than the largest field and zeroed, so a field filled to its last character
    // still ends in a terminator here.
    char text[kSoundEventNameSize + 1] = {};
    std::memcpy(text, field, strnlen(field, size < kSoundEventNameSize ? size : kSoundEventNameSize));
    return XString(text);
}
} // namespace

HUX_SNAPSHOT_BLOCK_DEFINE(BaseSound, BaseEntity, &m_block)

HuxClass* BaseSound::GetStaticClass()
{
    // A function static is built on the first call, so the registrar and any other static
    // initialiser that asks early still get a finished record.
    static XEntityClass record(&kDescriptor, BaseEntity::GetStaticClass(), &BaseSound::CreateInstance);
    return &record;
}

IXUnknown* BaseSound::CreateInstance()
{
    return static_cast<IXSerializable*>(new BaseSound);
}

BaseSound::BaseSound(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    UpdatedWhileFrozen();
    // The allocator fills new objects; every byte of the block is hashed and sent.
    std::memset(&m_block, 0, sizeof(m_block));
    m_block.trackedHandle[0] = kTrackHandle_None;
    m_block.volume = 1.0f;
    // A zeroed slot would read as command 0, an undelayed Play, so each slot has to be marked
    // empty after the memset.
    for (SoundCommand& slot : m_block.commands)
        EmptySlot(slot);
}

BaseSound::~BaseSound() = default;

BaseSound* BaseSound::Create(const char* eventName, TaskObject* parent)
{
    if (parent == nullptr)
        return nullptr;
    HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_BaseSound, GetStaticClass(), "sound", "sound entity");
    BaseSound* sound = static_cast<BaseSound*>(task.Get());
    if (sound == nullptr)
        return nullptr;
    // The HuxPtr gives up its own reference on return; this one is the caller's.
    sound->AddRef();
    parent->AddChild(sound);
    // The name has to come after AddChild: Initialise runs while the sound is attached and clears
    // the name field.
    sound->SetEventName(eventName);
    return sound;
}

void BaseSound::EmptySlot(SoundCommand& slot)
{
    slot = SoundCommand{kSoundCommand_Empty, 0.0f, 0.0f, 0.0f, 0u, 0u};
}

XString BaseSound::GetEventName() const
{
    return FieldText(m_block.eventName, sizeof(m_block.eventName));
}

void BaseSound::SetEventName(const char* eventName)
{
    const char* name = eventName != nullptr ? eventName : "";
    const size_t length = strnlen(name, kSoundEventNameSize);
    // strnlen stops at 64, so reaching it means the name leaves no room for a terminator; 63
    // characters is the longest that fits.
    if (length >= kSoundEventNameSize)
    {
        GameLogError("sound: event name \"%.63s...\" is 64 characters or more; the name \"%s\" is kept", name,
                     static_cast<const char*>(GetEventName()));
        return;
    }
    const bool stored = m_block.eventName[0] != '\0';
    const bool differs = strncmp(m_block.eventName, name, kSoundEventNameSize) != 0;
    if (m_instance && (!stored || (length != 0 && differs)))
        m_instance = nullptr;
    // The whole field is cleared first so that no tail of a longer old name stays behind the new
    // one: the block is hashed byte by byte, and equal names must give equal bytes.
    std::memset(m_block.eventName, 0, sizeof(m_block.eventName));
    std::memcpy(m_block.eventName, name, length);
}

// ---- the queue ----

void BaseSound::Play(uint32_t delayFrames)
{
    PlayAt(0.0f, 0.0f, delayFrames);
}

void BaseSound::PlayAt(float x, float y, uint32_t delayFrames)
{
    // The first slot that is empty or holds a Stop is taken. A Play met before that makes the new
    // request vanish, with its position and delay, and so does a queue with no such slot.
    for (SoundCommand& slot : m_block.commands)
    {
        if (slot.command == kSoundCommand_Play)
            return;
        const bool empty = slot.command >= kSoundCommand_Empty;
        if (!empty && slot.command != kSoundCommand_Stop)
            continue;
        // A Play taking a Stop's place first stops as that Stop would have.
        const uint32_t stopMode = empty ? kSoundStop_FadeOut : slot.stopMode;
        // For example, Stop with mode 0 followed by Play leaves one slot, a Play with stopMode 0:
        // when it runs, the old sound is cut at once and the new one starts.
        slot = SoundCommand{kSoundCommand_Play, x, y, 0.0f, stopMode, delayFrames};
        return;
    }
}

void BaseSound::Stop(uint32_t stopMode)
{
    for (SoundCommand& slot : m_block.commands)
    {
        if (slot.command == kSoundCommand_Stop)
        {
            slot.stopMode = stopMode;
            return;
        }
        if (slot.command >= kSoundCommand_Empty || slot.command == kSoundCommand_Play)
        {
            // Overwriting a queued Play cancels it, so that Play never starts, and the Stop
            // carries no delay even if the Play had one.
            slot = SoundCommand{kSoundCommand_Stop, 0.0f, 0.0f, 0.0f, stopMode, 0u};
            return;
        }
    }
}

void BaseSound::SetPosition(float x, float y)
{
    SetPosition3D(x, y, 0.0f);
}

void BaseSound::SetPosition3D(float x, float y, float z)
{
    for (SoundCommand& slot : m_block.commands)
    {
        if (slot.command >= kSoundCommand_Empty || slot.command == kSoundCommand_SetPosition)
        {
            // A later position replaces the queued one, so repeated moves within a frame use one
            // slot. Slots run in index order: when both are due together, a position in a slot
            // after a Play wins over the Play's own, and one in a slot before it is overwritten.
            slot = SoundCommand{kSoundCommand_SetPosition, x, y, z, 0u, 0u};
            return;
        }
    }
}

HRESULT BaseSound::SetParameter(const char* name, float value)
{
    const char* text = name != nullptr ? name : "";
    std::memset(m_block.parameterName, 0, sizeof(m_block.parameterName));
    std::memcpy(m_block.parameterName, text, strnlen(text, kSoundParameterNameSize - 1));
    m_block.parameterValue = value;
    // The flag stays set until ApplyParameter finds an instance, so a parameter set before the
    // first Play is not lost.
    if (m_block.parameterName[0] != '\0')
        m_flags |= kFlag_ApplyParameter;
    return S_OK;
}

bool BaseSound::IsPlaying() const
{
    // Once started is set, a queued Stop does not change the answer until an update runs it.
    if (m_block.started != 0)
        return true;
    // The newest request decides; delayed ones have not happened yet.
    for (int32_t i = kSoundCommandSlots - 1; i >= 0; --i)
    {
        const SoundCommand& slot = m_block.commands[i];
        if (slot.delayFrames != 0)
            continue;
        if (slot.command == kSoundCommand_Play)
            return true;
        if (slot.command == kSoundCommand_Stop || slot.command == kSoundCommand_Pause)
            return false;
    }
    return false;
}

bool BaseSound::IsLooping() const
{
    return m_instance && LengthMs() == kLoopingLength;
}

bool BaseSound::HasQueuedStop() const
{
    for (const SoundCommand& slot : m_block.commands)
        if (slot.command == kSoundCommand_Stop)
            return true;
    return false;
}

bool BaseSound::InstancePlays() const
{
    return m_instance && m_instance->IsPlaying();
}

float BaseSound::Now() const
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

uint32_t BaseSound::LengthMs() const
{
    return m_instance ? static_cast<uint32_t>(m_instance->GetLength()) : 0u;
}

void BaseSound::StopInstance(bool fadeOut)
{
    // The started flag is left alone here; callers that want the game to see the sound as stopped
    // clear it themselves. After a successful stop the instance is kept, and the next
    // StartInstance tries it again.
    if (!InstancePlays())
        return;
    const HRESULT hr = fadeOut ? m_instance->StopWithFadeout() : m_instance->StopImmediate();
    if (FAILED(hr))
        m_instance = nullptr;
}

void BaseSound::StopNow()
{
    StopInstance(false);
    m_block.started = 0;
}

void BaseSound::ApplyStop(uint32_t stopMode)
{
    if (InstancePlays())
    {
        HRESULT hr = S_OK;
        if (stopMode == kSoundStop_Cue)
        {
            // When the cue cannot be triggered, the sound is cut at once instead of being left to
            // play on.
            if (FAILED(m_instance->TriggerCue()))
                hr = m_instance->StopImmediate();
        }
        else if (stopMode == kSoundStop_Immediate)
            hr = m_instance->StopImmediate();
        else if (stopMode == kSoundStop_FadeOut)
            hr = m_instance->StopWithFadeout();
        if (FAILED(hr))
            m_instance = nullptr;
    }
    // Cleared even when no instance was playing, since started can be set without one.
    m_block.started = 0;
}

void BaseSound::ApplyParameter()
{
    if ((m_flags & kFlag_ApplyParameter) == 0 || !m_instance)
        return;
    const XString name = FieldText(m_block.parameterName, sizeof(m_block.parameterName));
    m_instance->SetParameterByIndex(m_instance->GetParameterIndex(name), m_block.parameterValue);
    m_flags &= ~kFlag_ApplyParameter;
}

void BaseSound::StartInstance()
{
    // A simulated or unnamed sound returns before started is touched, unlike the failure to create
    // an instance below, which still sets it.
    if (IsSimulated() != 0 || m_block.eventName[0] == '\0')
        return;
    const XString name = GetEventName();
    XAudioManager* audio = XAudioManager::GetAudioManager();
    const bool hadInstance = static_cast<bool>(m_instance);
    if (!m_instance && audio != nullptr)
        audio->CreateSoundInstance(name, m_instance.Receive(), nullptr);
    if (!m_instance)
    {
        m_block.started = 1;
        return;
    }
    // Pause, StopSounds or UpdatePaused may have left a reused instance paused, so it is resumed
    // before it is started.
    m_instance->Resume();
    // Only an instance from an earlier play is replaced; one created just above that fails to
    // start is not tried a second time.
    if (FAILED(m_instance->Start()) && hadInstance)
    {
        // The old instance may be spent (its banks reloaded): start a fresh one as it was.
        m_instance = nullptr;
        if (audio != nullptr)
            audio->CreateSoundInstance(name, m_instance.Receive(), nullptr);
        if (!m_instance)
        {
            m_block.started = 1;
            return;
        }
        m_instance->Start();
        // The replacement knows nothing of what the old instance was told, so position, volume and
        // parameter are handed over again from the block.
        m_instance->SetPosition(XVector3f{m_block.position[0], m_block.position[1], m_block.position[2]});
        m_instance->SetVolume(m_block.volume);
        m_flags |= kFlag_ApplyParameter;
        ApplyParameter();
    }
    const uint32_t length = LengthMs();
    // An end time of 0 means no timed end, as UpdateSound checks for one above 0. Otherwise the
    // length is turned from milliseconds into seconds: 2500 at game time 10 ends at 12.5.
    if (length == 0 || length == kLoopingLength)
        m_endTime = 0.0f;
    else
    {
        const float now = Now();
        m_block.startTime = now;
        m_endTime = now + static_cast<float>(length) / 1000.0f;
    }
    m_block.started = 1;
}

void BaseSound::RunCommand(SoundCommand& slot)
{
    const XVector3f at{slot.x, slot.y, slot.z};
    switch (slot.command)
    {
    case kSoundCommand_Play:
        // The slot still holds this Play while it runs, so IsPlaying can be true before anything
        // has started; ApplyStop then finds no playing instance and only clears started.
        if (IsPlaying())
            ApplyStop(slot.stopMode);
        StartInstance();
        if (m_instance)
            m_instance->SetPosition(at);
        // The block records the position with or without an instance, so that a restored sound can
        // be placed from it.
        m_block.position[0] = at.x;
        m_block.position[1] = at.y;
        m_block.position[2] = at.z;
        // Each Play arms the stored parameter again, and the ApplyParameter call at the end of the
        // same update hands it over.
        if (m_block.parameterName[0] != '\0')
            m_flags |= kFlag_ApplyParameter;
        else
            m_flags &= ~kFlag_ApplyParameter;
        break;
    case kSoundCommand_Stop:
        ApplyStop(slot.stopMode);
        break;
    case kSoundCommand_SetPosition:
        if (m_instance)
            m_instance->SetPosition(at);
        m_block.position[0] = at.x;
        m_block.position[1] = at.y;
        m_block.position[2] = at.z;
        break;
    case kSoundCommand_SetVolume:
        if (m_instance)
            m_instance->SetVolume(slot.x);
        m_block.volume = slot.x;
        break;
    case kSoundCommand_Resume:
        if (m_instance && m_instance->IsPaused())
            m_instance->Resume();
        break;
    case kSoundCommand_Pause:
        if (m_instance && IsPlaying())
            m_instance->Pause();
        break;
    default:
        break;
    }
}

// ---- the frame ----

void BaseSound::UpdateSound()
{
    ++m_block.updateCount;
    for (SoundCommand& slot : m_block.commands)
    {
        if (slot.command >= kSoundCommand_Empty)
            continue;
        // Delays 0 and 1 both run on the next update, because 1 is counted down to 0 and falls
        // through; a delay of 3 is skipped twice and runs on the third update.
        if (slot.delayFrames != 0 && --slot.delayFrames != 0)
            continue;
        RunCommand(slot);
        EmptySlot(slot);
    }
    // Done after the queue, so the tracked position overrides one queued for this frame. Only the
    // instance is moved; the block keeps the last commanded position.
    if (m_block.trackedHandle[0] != kTrackHandle_None && m_instance && IsPlaying())
    {
        if (Trackable* owner = Trackable::Find(m_block.trackedHandle[0]))
        {
            TrackedVector3 value{0.0f, 0.0f, 0.0f, 0};
            owner->GetTrackedValue(kTrackKey_Pos3, &value);
            if (value.answered != 0)
                m_instance->SetPosition(XVector3f{value.x, value.y, value.z});
        }
    }
    // A one-shot ends by game time, so started falls even when the instance has already gone
    // silent by itself.
    if (m_block.started != 0 && m_endTime > 0.0f && Now() >= m_endTime)
    {
        StopInstance(true);
        m_block.started = 0;
    }
    ApplyParameter();
}

float BaseSound::Update(float gameTime)
{
    UpdateSound();
    return BaseEntity::Update(gameTime);
}

void BaseSound::InitialiseSound()
{
    // Volume, tracked handle and update count are not reset here and keep the values they had.
    std::memset(m_block.eventName, 0, sizeof(m_block.eventName));
    std::memset(m_block.parameterName, 0, sizeof(m_block.parameterName));
    m_block.started = 0;
    m_block.startTime = 0.0f;
    m_block.parameterValue = 0.0f;
    m_block.position[0] = m_block.position[1] = m_block.position[2] = 0.0f;
    m_endTime = 0.0f;
    for (SoundCommand& slot : m_block.commands)
        EmptySlot(slot);
}

void BaseSound::Initialise()
{
    BaseEntity::Initialise();
    InitialiseSound();
}

void BaseSound::UpdatePaused(float gameTime)
{
    if (InstancePlays())
        m_instance->Pause();
    BaseEntity::UpdatePaused(gameTime);
}

void BaseSound::DetachSound()
{
    if (IsPlaying())
    {
        StopInstance(true);
        m_block.started = 0;
    }
}

void BaseSound::OnDetached()
{
    DetachSound();
    BaseEntity::OnDetached();
}

void BaseSound::Shutdown()
{
    // The audio manager lets the instance play out and releases it once it has stopped.
    if (m_instance)
    {
        // The instance is handed over before m_instance drops its reference, while the pointer is
        // sure to be valid.
        if (XAudioManager* audio = XAudioManager::GetAudioManager())
            audio->AdoptInstance(m_instance.Get());
        m_instance = nullptr;
    }
    BaseEntity::Shutdown();
}

void BaseSound::Pause()
{
    // A sound with a Stop waiting is cut rather than paused. The Stop stays queued, and started is
    // cleared when it runs.
    if (HasQueuedStop())
        StopInstance(false);
    else if (InstancePlays())
        m_instance->Pause();
    BaseEntity::Pause();
}

void BaseSound::StopSounds()
{
    if (HasQueuedStop())
    {
        StopInstance(false);
        m_block.started = 0;
    }
    else if (InstancePlays())
        m_instance->Pause();
    BaseEntity::StopSounds();
}

int32_t BaseSound::IsReadyToPause(float)
{
    // Holds the pause back, by answering 0, only while the instance is playing and not yet paused.
    return InstancePlays() && !m_instance->IsPaused() ? 0 : 1;
}

void BaseSound::PostSnapshotLoad()
{
    // StartInstance may overwrite both values, so they are saved first and put back below; the
    // block then reads as it was loaded.
    const uint8_t restoredStarted = m_block.started;
    const float restoredStart = m_block.startTime;
    bool wasPlaying = m_block.started != 0 && !HasQueuedStop();
    // A one-shot that would be over by now is not started again: start 10 and length 2500 ms end
    // at 12.5, so at time 13 it stays silent. A looping length comes to over four million seconds
    // and passes.
    if (m_block.startTime > 0.0f && m_instance && wasPlaying)
        wasPlaying = Now() <= m_block.startTime + static_cast<float>(LengthMs()) / 1000.0f;
    // Whatever the instance was playing before the load is cut without a fade, so it does not
    // sound over the restarted one.
    StopInstance(false);
    m_block.started = 0;
    if (wasPlaying)
    {
        StartInstance();
        m_block.startTime = restoredStart;
    }
    m_block.started = restoredStarted;
    // m_flags is not part of the block, so the pending bit is worked out again from the restored
    // name.
    if (m_block.parameterName[0] != '\0')
        m_flags |= kFlag_ApplyParameter;
    else
        m_flags &= ~kFlag_ApplyParameter;
    if (m_instance)
    {
        m_instance->SetPosition(XVector3f{m_block.position[0], m_block.position[1], m_block.position[2]});
        m_instance->SetVolume(m_block.volume);
    }
    BaseEntity::PostSnapshotLoad();
}
