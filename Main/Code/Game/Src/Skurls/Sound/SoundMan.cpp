/*
 * Plays one-shot events, queues creature speech, lowers other volumes while a featured event
 * plays, and starts delayed previews. Static calls such as Play and Say hand over to the live
 * manager when there is one, and audio is reached through SoundResourceMan. Update drives the
 * timed work: it sets m_now, repairs the block, counts down the speech ring and cooldowns, then
 * steps the duck, the previews and the random pool. Queue, duck state and random values live in
 * the saved m_block, while sound instances and volume baselines stay outside it.
 */
#include "Skurls/Sound/SoundMan.h"
#include "XBase/HuxNameHash.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "Skurls/AI/SimulationScope.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XSound/IXSoundInstance.h"
#include "XSound/XAudioManager.h"

const CLSID CLSID_SoundMan = {0x0C092916, 0x538A, 0x4B5A, {0x9B, 0x62, 0xC0, 0x3F, 0x85, 0x14, 0x81, 0x5D}};

HUX_GAME_CLASS_RECORD(SoundMan, XEntityClass, BaseManager)
// The mix snapshot's handle names a slot of this process's audio manager, not of the one that
// saved the block: it stays as it is across a load.
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(SoundMan, BaseManager, &m_block, m_block.buildingSnapshot)

static_assert(sizeof(SoundMan::Block) == 3256, "the sound manager's snapshot block is 3,256 bytes");
// These offsets pin the layout of the saved block. A field added, resized or moved shifts what a
// stored block's bytes mean, so the build stops here first.
static_assert(offsetof(SoundMan::Block, speechQueue) == 168, "the speech ring follows the cooldowns");
static_assert(offsetof(SoundMan::Block, randomPool) == 2224, "the random pool follows the snapshot handle");
static_assert(offsetof(SoundMan::Block, reserved) == 3248, "eight reserved bytes end the block");

namespace
{
// Update takes this amount off the speech delays and cooldowns on each call and also returns it.
// Those counters therefore run in update steps, not in measured time: a delay of 2 seconds takes
// about 120 updates.
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr float kRadioLineDelay = 0.5f;
constexpr float kRadioEndGap = 0.1f;
constexpr float kRadioEndWithoutLength = 1.0f;
constexpr float kEmptyPoolDelay = 2.75f;
constexpr float kBuildingMaxDistance = 10000.0f;
// What the audio kit reports as the length of an event that is not a one-shot.
constexpr uint32_t kNoLength = 0xFFFFFFFFu;

bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// Null when there is no resource manager, and whatever GetAudio returns otherwise, so callers test
// the result before each use.
XAudioManager* Audio()
{
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    return resources != nullptr ? resources->GetAudio() : nullptr;
}

// "<group>/<line>" into a field of size bytes; false (logged) when it does not fit.
bool ComposePath(char* out, size_t size, const char* group, const char* line)
{
    // snprintf returns the full length without the terminator, so a result equal to size already
    // means a cut string. With size 8, "ab/cdefg" gives 8 and is refused, while "ab/cdef" gives 7
    // and fits.
    const int written = std::snprintf(out, size, "%s/%s", group, line);
    if (written >= 0 && size_t(written) < size)
        return true;
    GameLogWarning("SoundMan: the speech path \"%s/%s\" does not fit its %zu bytes; the line is dropped", group,
                   line, size);
    out[0] = '\0';
    return false;
}

XString SpeechGroup(const char* bank, bool radio)
{
    // Without a resource manager the bank's own name serves as the group, for radio and plain
    // speech alike.
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    return resources != nullptr ? resources->GetSpeechBankSoundGroup(bank, radio) : XString(bank);
}

// The bank's name as the line's sample bank when it ships one, else empty.
XString SampleBankOf(const char* bank)
{
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    return resources != nullptr && resources->HasSampleBankFile(bank) ? XString(bank) : XString();
}

bool InVehicle(int32_t creature)
{
    SkurlTracker* tracker = SkurlTracker::Get();
    // The sign test must come before the cast, or -1 would reach the tracker as a huge unsigned
    // index.
    return tracker != nullptr && creature >= 0 && tracker->IsInVehicle(uint32_t(creature));
}

int32_t Next(int32_t index)
{
    // Steps round the ring: the slot after kQueueSize - 1 is 0. The index must already be inside
    // the ring.
    return (index + 1) % int32_t(SoundMan::kQueueSize);
}
} // namespace

IXUnknown* SoundMan::Create()
{
    return static_cast<IXSerializable*>(new SoundMan);
}

SoundMan::SoundMan() : BaseManager(GetStaticClass())
{
    // The zeroed block also clears the initialised flag, which Initialise tests, so the memset has
    // to come before that call. The -1 values mark "no entry" and "no snapshot", since 0 is a
    // valid slot and handle.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    std::memset(&m_pendingDucked, 0, sizeof(m_pendingDucked));
    std::fill(std::begin(m_categoryVolumes), std::end(m_categoryVolumes), 1.0f);
    m_block.playingEntry = -1;
    m_block.buildingSnapshot = -1;
    // Starting one full interval in the past lets a rate-limited line play at time 0: the test 0 <
    // -kRateLimitTime + kRateLimitTime is false.
    m_block.rateLimitedLastTime[0] = m_block.rateLimitedLastTime[1] = -kRateLimitTime;
    Initialise();
}

SoundMan::~SoundMan()
{
    Withdraw();
    // After a detach this finds the duck idle and the snapshot handle at -1, so repeating it does
    // nothing. The volumes have to go back while the baselines held by this object still exist.
    RestoreVolumes();
    StopPreviews();
    m_duckInstance = nullptr;
    for (HuxPtr<IXSoundInstance>& instance : m_speechInstances)
        instance = nullptr;
}

// ---- statics ----

bool SoundMan::IsSilenced()
{
    SoundMan* sounds = Get();
    // A simulated manager counts as silenced even outside a simulation scope. Play reports S_OK in
    // that case, so simulated code does not see a failure.
    return IsSimulationScopeActive() || (sounds != nullptr && sounds->IsSimulated() != 0);
}

// 0 while silenced or when a manager exists without audio; E_FAIL without audio and without a
// manager, or for a play that needs a manager without one.
HRESULT SoundMan::Play(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                       const char* const* parameterNames, const float* parameterValues, float volume,
                       const char* sampleBank, bool managed)
{
    // Silencing is tested before the manager is looked up, so a simulation makes no sound on
    // either path. The managed flag matters only when there is no manager: PlaySound passes false
    // and may go straight to the audio manager, while the positioned calls pass true and fail.
    if (IsSilenced())
        return S_OK;
    if (SoundMan* sounds = Get())
        return sounds->PlayOneShot(eventName, position, parameterCount, parameterNames, parameterValues, volume,
                                   sampleBank);
    XAudioManager* audio = Audio();
    if (managed || audio == nullptr)
        return E_FAIL;
    return SUCCEEDED(audio->PlayOneShot(eventName, position, parameterCount, parameterNames, parameterValues,
                                        nullptr, sampleBank))
               ? S_OK
               : E_FAIL;
}

HRESULT SoundMan::PlayOneShot(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                              const char* const* parameterNames, const float* parameterValues, float,
                              const char* sampleBank)
{
    XAudioManager* audio = Audio();
    if (audio == nullptr)
        return S_OK;
    return SUCCEEDED(audio->PlayOneShot(eventName, position, parameterCount, parameterNames, parameterValues,
                                        nullptr, sampleBank))
               ? S_OK
               : E_FAIL;
}

HRESULT SoundMan::PlaySound(const char* eventName, uint32_t parameterCount, const char* const* parameterNames,
                            const float* parameterValues)
{
    return Play(eventName, XVector3f{0.0f, 0.0f, 0.0f}, parameterCount, parameterNames, parameterValues, 1.0f,
                nullptr, false);
}

HRESULT SoundMan::PlaySoundAt(const char* eventName, const XVector2f& position, uint32_t parameterCount,
                              const char* const* parameterNames, const float* parameterValues)
{
    return PlaySoundAt3D(eventName, XVector3f{position.x, position.y, 0.0f}, parameterCount, parameterNames,
                         parameterValues);
}

HRESULT SoundMan::PlaySoundAt3D(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                                const char* const* parameterNames, const float* parameterValues)
{
    return Play(eventName, position, parameterCount, parameterNames, parameterValues, 1.0f, nullptr, true);
}

HRESULT SoundMan::PlaySoundAtWithValue(const char* eventName, const XVector2f& position, float value)
{
    return Play(eventName, XVector3f{position.x, position.y, 0.0f}, 0, nullptr, nullptr, value, nullptr, true);
}

HRESULT SoundMan::StopSoundByName(const char* eventName)
{
    XAudioManager* audio = Audio();
    // This goes directly to the audio manager, without the silencing test and without needing a
    // SoundMan. Unlike PlayOneShot it returns E_FAIL when there is no audio.
    return audio != nullptr ? audio->ReleaseEventInstances(eventName) : E_FAIL;
}

void SoundMan::Say(int32_t creature, const char* bank, const char* line, bool forceRadio)
{
    if (SoundMan* sounds = Get())
        sounds->QueueSpeech(creature, bank, line, forceRadio);
}

void SoundMan::PlaySpeechAt(const char* bank, const char* line, const XVector2f& position)
{
    if (IsSilenced() || IsEmpty(bank))
        return;
    char path[SpeechQueueEntry::kNameSize];
    if (!ComposePath(path, sizeof(path), SpeechGroup(bank, false), line != nullptr ? line : ""))
        return;
    // The XString is kept in a local because the pointer taken from it must stay valid for the
    // whole Play call. An empty name becomes null, meaning no sample bank.
    const XString sampleBank = SampleBankOf(bank);
    Play(path, XVector3f{position.x, position.y, 0.0f}, 0, nullptr, nullptr, 1.0f,
         sampleBank.IsEmpty() ? nullptr : static_cast<const char*>(sampleBank), false);
}

uint32_t SoundMan::HashSpeechName(const char* path)
{
    if (path == nullptr)
        return 0;
    // The slash is part of the hashed text: "Group/Hello" is hashed as "/Hello", and a name
    // without a slash is hashed whole. Hashes given to SetRateLimitedHashes must be made the same
    // way. The group drops out, so one hash covers the same line in all banks.
    const char* from = std::strrchr(path, '/');
    return HuxNameHash(from != nullptr ? from : path);
}

void SoundMan::SetRateLimitedHashes(uint32_t first, uint32_t second)
{
    // A hash of 0 switches its slot off, because PlaySpeechEntry skips zero entries.
    m_rateLimitedHashes[0] = first;
    m_rateLimitedHashes[1] = second;
}

// ---- the speech queue ----

uint32_t SoundMan::GetQueuedCount() const
{
    // Adding kQueueSize keeps the difference from going negative once the tail has wrapped. With
    // the head at kQueueSize - 2 and the tail at 1, the count is 3.
    return uint32_t((m_block.queueTail - m_block.queueHead + int32_t(kQueueSize)) % int32_t(kQueueSize));
}

bool SoundMan::IsQueued(int32_t creature) const
{
    // The walk ends only on meeting the tail, so both indexes must lie inside the ring;
    // SanitiseBlock ensures that before QueueSpeech gets here.
    for (int32_t i = m_block.queueHead; i != m_block.queueTail; i = Next(i))
        if (m_block.speechQueue[i].creature == creature)
            return true;
    return false;
}

bool SoundMan::Append(const SpeechQueueEntry& entry)
{
    const int32_t next = Next(m_block.queueTail);
    // One slot always stays empty, because head equal to tail means an empty ring. The ring
    // therefore holds at most kQueueSize - 1 entries.
    if (next == m_block.queueHead)
        return false;
    m_block.speechQueue[m_block.queueTail] = entry;
    m_block.queueTail = next;
    return true;
}

float SoundMan::TakeDelay()
{
    for (RandomSample& sample : m_block.randomPool)
        if (sample.IsHeld())
        {
            // A drawn value lies in 0..1; a loaded one outside it must not hold the queue for ages.
            const float value = sample.TakeFloat();
            return (value >= 0.0f && value <= 1.0f ? value : 0.0f) * 2.5f + 1.5f;
        }
    return kEmptyPoolDelay;
}

// Speaks a line at once, or queues it when the creature is in a vehicle or forceRadio is set. All
// paths are composed and checked before anything plays or enters the ring, so a name that is too
// long drops the whole request. In a vehicle the line goes in between a start and an end cue, and
// the order of the three Append calls is the order in which they are heard.
void SoundMan::QueueSpeech(int32_t creature, const char* bank, const char* line, bool forceRadio)
{
    if (IsSilenced() || IsEmpty(bank) || creature < 0 || creature >= int32_t(kCreatures))
        return;
    // A block loaded but not yet settled must not send the ring walk outside it.
    SanitiseBlock();
    const int32_t playing = m_block.playingEntry;
    // A creature gets one request at a time: a new line is dropped while an earlier one is waiting
    // or its entry is still marked as playing.
    if ((playing >= 0 && m_block.speechQueue[playing].creature == creature) || IsQueued(creature))
        return;

    const char* lineName = line != nullptr ? line : "";
    const XString group = SpeechGroup(bank, false);
    const XString radioGroup = SpeechGroup(bank, true);
    const XString sampleBank = SampleBankOf(bank);
    SpeechQueueEntry entry{};
    entry.creature = creature;
    entry.isLine = 1;
    SpeechQueueEntry start{};
    SpeechQueueEntry end{};
    if (!ComposePath(entry.name, sizeof(entry.name), group, lineName) ||
        !ComposePath(entry.radioName, sizeof(entry.radioName), radioGroup, lineName) ||
        !ComposePath(start.name, sizeof(start.name), radioGroup, "RadioStart") ||
        !ComposePath(end.name, sizeof(end.name), radioGroup, "RadioEnd"))
        return;
    // The comparison is >= because strcpy below also writes the terminator.
    if (sampleBank.GetLength() >= sizeof(entry.sampleBank))
    {
        GameLogWarning("SoundMan: the sample bank name \"%s\" does not fit; the line is dropped",
                       static_cast<const char*>(sampleBank));
        return;
    }
    std::strcpy(entry.sampleBank, sampleBank);

    const bool inVehicle = InVehicle(creature);
    if (!inVehicle && !forceRadio)
    {
        float length = 0.0f;
        // The direct path passes false for cooldownCheck, so it waits for neither the creature's
        // cooldown nor the end of other speech. It still passes a length pointer, which is what
        // makes PlaySpeechEntry set the cooldown.
        PlaySpeechEntry(entry, &length, false);
        return;
    }

    // The whole request or nothing: a ring without room for every entry takes none, and no
    // pool value is spent on it.
    const uint32_t needed = inVehicle ? 3 : 1;
    // With kQueueSize - 3 entries waiting, a vehicle request of three is refused while a single
    // line still fits. Testing here means the Append calls below cannot fail halfway and leave a
    // start cue without its end.
    if (GetQueuedCount() + needed > kQueueSize - 1)
    {
        GameLogWarning("SoundMan: the speech queue is full; creature %d's line \"%s\" is dropped", creature,
                       lineName);
        return;
    }
    // Read before the first Append, which would make the ring look occupied. The first entry of an
    // empty ring goes out without a wait.
    float delay = m_block.queueHead == m_block.queueTail ? 0.0f : TakeDelay();
    for (SpeechQueueEntry* cue : {&start, &end})
    {
        cue->creature = creature;
        cue->isLine = 0;
        // PlaySpeechEntry picks radioName or name by whether the creature is in a vehicle when the
        // cue plays. Holding the same path in both makes the cue sound the same either way.
        std::memcpy(cue->radioName, cue->name, sizeof(cue->name));
        std::memcpy(cue->sampleBank, entry.sampleBank, sizeof(entry.sampleBank));
    }
    if (inVehicle)
    {
        start.delay = delay;
        Append(start);
        delay = kRadioLineDelay;
    }
    entry.delay = delay;
    Append(entry);
    if (inVehicle)
    {
        // This delay is provisional: when Update takes the line from the ring it normally replaces
        // it with a value based on the line's real length.
        end.delay = TakeDelay();
        Append(end);
    }
}

// Starts one entry on its creature's own instance, provided the cooldown, busy and rate limits
// allow it. A refused entry returns early and leaves *lengthOut as the caller set it, so callers
// start with 0. The vehicle test is made afresh here, because the creature may have got in or out
// since the line was queued.
void SoundMan::PlaySpeechEntry(const SpeechQueueEntry& entry, float* lengthOut, bool cooldownCheck)
{
    const int32_t creature = entry.creature;
    if (IsSilenced() || creature < 0 || creature >= int32_t(kCreatures))
        return;
    if (cooldownCheck && (m_block.speechCooldown[creature] > 0.0f || m_now < m_block.speechBusyUntil))
        return;
    SkurlTracker* tracker = SkurlTracker::Get();
    const XVector2f position = tracker != nullptr ? tracker->GetPosition(uint32_t(creature)) : XVector2f{0.0f, 0.0f};

    // The plain name is hashed even when the radio version will play, so both versions share one
    // rate limit.
    const uint32_t hash = HashSpeechName(entry.name);
    for (uint32_t i = 0; i < 2; ++i)
    {
        if (m_rateLimitedHashes[i] == 0 || hash != m_rateLimitedHashes[i])
            continue;
        if (m_now < m_block.rateLimitedLastTime[i] + kRateLimitTime)
            return;
        // The time is stamped before the sound is created, so an attempt that yields no instance
        // also counts against the limit.
        m_block.rateLimitedLastTime[i] = m_now;
    }

    const bool inVehicle = InVehicle(creature);
    XAudioManager* audio = Audio();
    if (audio != nullptr)
    {
        m_lastSpeaker = creature;
        m_lastSpeakerPosition = XVector3f{position.x, position.y, 0.0f};
        HuxPtr<IXSoundInstance>& instance = m_speechInstances[creature];
        // Each creature has one instance slot, so the old reference is dropped before the new
        // instance is received into it.
        instance = nullptr;
        audio->CreateSoundInstance(inVehicle ? entry.radioName : entry.name, instance.Receive(),
                                   entry.sampleBank[0] != '\0' ? entry.sampleBank : nullptr);
        if (instance)
        {
            instance->SetPosition(m_lastSpeakerPosition);
            instance->Start();
            // A line that is not a one-shot has no length: it must not hold the queue for ever.
            const uint32_t milliseconds = uint32_t(instance->GetLength());
            // Lengths come in milliseconds: 2500 becomes 2.5 seconds. Taken literally, kNoLength
            // would keep speech busy for more than four million seconds.
            const float seconds = milliseconds == kNoLength ? 0.0f : float(milliseconds) * 0.001f;
            if (lengthOut != nullptr)
                *lengthOut = seconds;
            // The maximum keeps a short line from cutting the busy time of a longer one that is
            // still running.
            m_block.speechBusyUntil = std::max(m_block.speechBusyUntil, m_now + seconds);
        }
    }
    // A random value is spent here even in a vehicle, where no cooldown is set and the queue's own
    // delays do the spacing.
    const float cooldown = TakeDelay();
    if (lengthOut != nullptr && !inVehicle)
        m_block.speechCooldown[creature] = cooldown;
}

// ---- ducking ----

void SoundMan::SyncVolumes()
{
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    // Takes the levels that the fades are capped by and RestoreVolumes writes back. Calling this
    // during a duck would record the lowered levels as the normal ones.
    for (uint32_t category = 0; category < kCategories; ++category)
        m_categoryVolumes[category] = resources != nullptr ? resources->GetCategoryVolume(category) : 1.0f;
    m_musicBaseline = resources != nullptr ? resources->GetMusicVolume() : 1.0f;
}

// Requests a featured event: the volumes fade first, and StepDuck starts the event when the fade
// ends. Each call restarts the fade and replaces a name still waiting, so of several quick calls
// only the last is heard.
void SoundMan::PlayDucked(uint32_t category, const char* eventName)
{
    if (IsEmpty(eventName) || std::strlen(eventName) >= kDuckNameSize || category > kMusicGroup)
        return;
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    // A new request in the category that is still sounding mutes that category for the length of
    // the fade. StepDuck sets its volume back just before the new event starts.
    if (m_duckInstance && m_duckInstance->IsPlaying() && resources != nullptr && m_block.duckCategory == category &&
        category < kCategories)
        resources->SetCategoryVolume(category, 0.0f);
    m_block.duckState = kDuck_FadingDown;
    m_block.duckFadeEnd = m_now + kDuckFadeTime;
    m_block.duckCategory = category;
    m_block.duckAllOthers = 1;
    m_pendingDucked.valid = 1;
    std::memset(m_pendingDucked.name, 0, sizeof(m_pendingDucked.name));
    std::strcpy(m_pendingDucked.name, eventName);
    m_pendingFlag = 1;
}

void SoundMan::PlayPreview(uint32_t kind, const char* eventName)
{
    if (SoundMan* sounds = Get())
        sounds->QueuePreview(kind, eventName);
}

// Each kind has one slot, and a new request stops what plays there and pushes the start back by
// kPreviewDelay. Running quickly through several choices therefore sounds only the last one.
void SoundMan::QueuePreview(uint32_t kind, const char* eventName)
{
    if (IsSilenced() || IsEmpty(eventName) || std::strlen(eventName) >= kDuckNameSize || kind >= kCategories)
        return;
    Preview& preview = m_previews[kind];
    if (preview.instance)
        preview.instance->StopImmediate();
    preview.instance = nullptr;
    std::memset(preview.name, 0, sizeof(preview.name));
    std::strcpy(preview.name, eventName);
    preview.startAt = m_now + kPreviewDelay;
}

const char* SoundMan::GetPendingPreview(uint32_t kind) const
{
    // An empty string also means that nothing is waiting, since StepPreviews clears the name when
    // the preview comes due.
    return kind < kCategories ? m_previews[kind].name : "";
}

void SoundMan::StepPreviews(float now)
{
    XAudioManager* audio = Audio();
    for (Preview& preview : m_previews)
    {
        // The float sum of the queue time and the delay may land a hair past the frame due.
        if (preview.name[0] == '\0' || now + 1e-4f < preview.startAt)
            continue;
        if (audio != nullptr)
            audio->CreateSoundInstance(preview.name, preview.instance.Receive(), nullptr);
        if (preview.instance)
            preview.instance->Start();
        // Cleared whether or not an instance was made, so a preview that cannot start is not tried
        // again on later updates.
        preview.name[0] = '\0';
    }
}

void SoundMan::StopPreviews()
{
    for (Preview& preview : m_previews)
    {
        if (preview.instance)
            preview.instance->StopImmediate();
        preview.instance = nullptr;
        preview.name[0] = '\0';
    }
}

// Needs a resource manager, which Update checks before StepDuck runs. The music group is scaled by
// the fade, but for categories the fade is a ceiling: one set to 0.5 stays at 0.5 while the fade
// is at 0.8 and drops only once the fade is below that. The featured category is spared when all
// others are ducked, and categories below firstCategory are left alone.
void SoundMan::ApplyFade(float fade, uint32_t firstCategory)
{
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    const uint32_t featured = m_block.duckCategory;
    // A loaded fade end far beyond the game time must not drive a volume outside the fade.
    fade = std::clamp(fade, kDuckedLevel, 1.0f);
    if (featured == kMusicGroup)
        resources->SetVolumes(fade * m_musicBaseline, -1.0f, -1.0f, -1.0f);
    else if (m_block.duckAllOthers != 0)
    {
        for (uint32_t category = firstCategory; category < kCategories; ++category)
            if (category != featured)
                resources->SetCategoryVolume(category, std::min(m_categoryVolumes[category], fade));
    }
    else if (featured < kCategories)
        resources->SetCategoryVolume(featured, std::min(m_categoryVolumes[featured], fade));
}

// Runs the duck as a state machine. FadingDown covers both the fade and the time the event plays:
// once the fade is over, one step starts the pending event, and later steps wait for it to stop
// before turning to FadingUp, which ends in Idle. Held is reached when a fade ends with no valid
// event to play, and no branch here leaves it.
void SoundMan::StepDuck(float now)
{
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    Block& b = m_block;
    if (b.duckState == kDuck_FadingDown)
    {
        if (now < b.duckFadeEnd)
        {
            // The time left sets the level: at the start the fade is 0.7 above kDuckedLevel,
            // halfway 0.35 above it, and at the end exactly on it.
            ApplyFade((b.duckFadeEnd - now) / kDuckFadeTime * 0.7f + kDuckedLevel, 1);
            return;
        }
        if (m_pendingFlag != 0)
        {
            if (m_duckInstance)
                m_duckInstance->StopImmediate();
            // The copy must come before the valid test below, which looks at the current event and
            // not at the pending one.
            b.currentDucked = m_pendingDucked;
        }
        if (b.currentDucked.valid == 0)
        {
            b.duckState = kDuck_Held;
            b.duckLevel = kDuckedLevel;
            b.duckFadeEnd = -1.0f;
        }
        else if (m_pendingFlag != 0)
        {
            // Clearing the flag makes later steps take the branch that waits for the instance to
            // finish, so the event is not started again each update.
            m_pendingFlag = 0;
            m_pendingDucked.valid = 0;
            XAudioManager* audio = resources->GetAudio();
            m_duckInstance = nullptr;
            if (audio != nullptr)
                audio->CreateSoundInstance(b.currentDucked.name, m_duckInstance.Receive(), nullptr);
            if (m_duckInstance)
            {
                if (b.duckCategory < kCategories)
                    resources->SetCategoryVolume(b.duckCategory, m_categoryVolumes[b.duckCategory]);
                m_duckInstance->Start();
            }
        }
        else if (m_duckInstance && !m_duckInstance->IsPlaying())
        {
            b.duckState = kDuck_FadingUp;
            b.duckFadeEnd = now + kDuckFadeTime;
            b.duckAllOthers = 1;
            m_duckInstance = nullptr;
            std::memset(&b.currentDucked, 0, sizeof(b.currentDucked));
        }
    }
    else if (b.duckState == kDuck_FadingUp)
    {
        if (now < b.duckFadeEnd)
        {
            // The fraction here is the time gone, not the time left: with a quarter of the fade to
            // go it is 0.75, which puts the level 0.525 above kDuckedLevel.
            ApplyFade(((b.duckFadeEnd - now) / -kDuckFadeTime + 1.0f) * 0.7f + kDuckedLevel, 0);
            return;
        }
        // The last frame of the fade stops short of full level: finish it.
        ApplyFade(1.0f, 0);
        b.duckState = kDuck_Idle;
        b.duckLevel = 1.0f;
        b.duckFadeEnd = -1.0f;
    }
    else if (b.duckState == kDuck_Held)
        resources->SetVolumes(m_musicBaseline * kDuckedLevel, -1.0f, -1.0f, -1.0f);
}

void SoundMan::RestoreVolumes()
{
    GameApp* app = GameApp::GetGameInstance();
    // Once the application is quitting, neither the volumes nor the snapshot are touched.
    if (app != nullptr && app->IsQuitRequested())
        return;
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    if (resources == nullptr)
        return;
    if (m_block.duckState != kDuck_Idle)
    {
        // Every category the duck touched goes back, not the music alone.
        for (uint32_t category = 0; category < kCategories; ++category)
            resources->SetCategoryVolume(category, m_categoryVolumes[category]);
        resources->SetVolumes(m_musicBaseline, -1.0f, -1.0f, -1.0f);
        m_block.duckState = kDuck_Idle;
    }
    if (m_block.buildingSnapshot >= 0)
        resources->ReleaseSnapshot(m_block.buildingSnapshot);
    // With the handle at -1 a second call releases nothing, and RenderUpdate stops using the
    // snapshot.
    m_block.buildingSnapshot = -1;
}

// ---- task slots ----

void SoundMan::Initialise()
{
    // The constructor already calls this, so a later call returns here and leaves a running queue
    // or duck as it is. The flag is part of the saved block and comes back with it.
    if (m_block.initialised != 0)
        return;
    Block& b = m_block;
    b.speechBusyUntil = 0.0f;
    std::fill(std::begin(b.speechCooldown), std::end(b.speechCooldown), 0.0f);
    b.duckFadeEnd = -1.0f;
    b.duckState = kDuck_Idle;
    b.duckCategory = kMusicGroup;
    b.duckAllOthers = 0;
    m_duckInstance = nullptr;
    m_pendingFlag = 0;
    m_musicBaseline = 0.0f;
    b.duckLevel = 1.0f;
    if (SoundResourceMan* resources = SoundResourceMan::GetInstance())
    {
        SyncVolumes();
        m_musicBaseline = resources->GetCategoryVolume(2);
        b.buildingSnapshot = resources->GetSnapshot("Building");
    }
    for (HuxPtr<IXSoundInstance>& instance : m_speechInstances)
        instance = nullptr;
    b.initialised = 1;
    m_lastSpeaker = -1;
    m_lastSpeakerPosition = XVector3f{0.0f, 0.0f, 0.0f};
}

float SoundMan::Update(float gameTime)
{
    // Set first, because the speech, duck and preview code measure their times against m_now
    // rather than taking the time as an argument.
    m_now = gameTime;
    SanitiseBlock();
    Block& b = m_block;
    SkurlTracker* tracker = SkurlTracker::Get();
    if (tracker == nullptr)
    {
        // Without a tracker there are no creatures to place or ask about, so waiting speech is
        // discarded instead of being played later.
        b.queueHead = b.queueTail = 0;
        b.playingEntry = -1;
    }
    SpeechQueueEntry& head = b.speechQueue[b.queueHead];
    // Only the head counts down, so the delays in the ring add up: a start cue waiting 2 seconds
    // and a line waiting 0.5 put the line about 2.5 seconds away.
    if (head.delay > 0.0f)
        head.delay -= kLogicStep;
    for (float& cooldown : b.speechCooldown)
        if (cooldown > 0.0f)
            cooldown -= kLogicStep;

    if (b.speechQueue[b.queueHead].delay <= 0.0f)
    {
        // The entry taken last stays marked as playing until the next head's delay has run out,
        // and QueueSpeech refuses its creature until then.
        b.playingEntry = -1;
        if (b.queueHead != b.queueTail)
        {
            float length = 0.0f;
            PlaySpeechEntry(b.speechQueue[b.queueHead], &length, true);
            b.playingEntry = b.queueHead;
            // The head moves on even when PlaySpeechEntry refused the entry, so a line blocked by
            // a cooldown or by other speech is dropped, not retried.
            b.queueHead = Next(b.queueHead);
            const SpeechQueueEntry& taken = b.speechQueue[b.playingEntry];
            SpeechQueueEntry& following = b.speechQueue[b.queueHead];
            // Times the end cue from the line that was just started: 2 seconds of speech give 2.1.
            // The extra gap puts the cue past speechBusyUntil, which would otherwise make
            // PlaySpeechEntry refuse it. A length of 0, from a refused line or one without a
            // length, gives the fixed 1 second.
            if (taken.isLine != 0 && InVehicle(taken.creature) && b.queueHead != b.queueTail && following.isLine == 0)
                following.delay = length > 0.0f ? length + kRadioEndGap : kRadioEndWithoutLength;
        }
    }

    if (SoundResourceMan::GetInstance() != nullptr)
        StepDuck(gameTime);
    StepPreviews(gameTime);

    for (RandomSample& sample : b.randomPool)
        if (!sample.IsHeld())
        {
            sample.Draw();
            // One value per update at most, so a pool emptied in a single frame fills up again
            // over several.
            break;
        }
    return kLogicStep;
}

float SoundMan::RenderUpdate(float renderTime)
{
    SoundResourceMan* resources = SoundResourceMan::GetInstance();
    SkurlTracker* tracker = SkurlTracker::Get();
    // The building snapshot follows whoever spoke last. It sits where that speech began, though
    // whether the creature is inside a building is asked again on each call.
    if (m_lastSpeaker != -1 && tracker != nullptr && resources != nullptr && m_block.buildingSnapshot >= 0)
    {
        if (tracker->IsInBuilding(uint32_t(m_lastSpeaker)))
        {
            resources->SetSnapshotPosition(m_block.buildingSnapshot, m_lastSpeakerPosition, 0.0f,
                                           kBuildingMaxDistance);
            resources->SetSnapshotActive(m_block.buildingSnapshot, true);
        }
        else
            resources->SetSnapshotActive(m_block.buildingSnapshot, false);
    }
    return BaseManager::RenderUpdate(renderTime);
}

void SoundMan::OnDetached()
{
    // Done before the base class detaches, so the shared volumes and the snapshot do not stay
    // changed once this manager is out of use.
    RestoreVolumes();
    StopPreviews();
    BaseManager::OnDetached();
}

void SoundMan::PostSnapshotLoad()
{
    SanitiseBlock();
    BaseManager::PostSnapshotLoad();
}

// Brings a loaded block back into ranges the rest of the code can index and compare. Valid values
// pass unchanged, so Update and QueueSpeech can call it at any time. A bad ring index empties the
// whole queue, as the remaining indexes then say nothing reliable about which entries are waiting.
void SoundMan::SanitiseBlock()
{
    Block& b = m_block;
    const auto inRing = [](int32_t index) { return index >= 0 && index < int32_t(kQueueSize); };
    if (!inRing(b.queueHead) || !inRing(b.queueTail) || (b.playingEntry != -1 && !inRing(b.playingEntry)))
    {
        b.queueHead = b.queueTail = 0;
        b.playingEntry = -1;
    }
    // The range test relies on the order of the duck states: a new one must lie between kDuck_Idle
    // and kDuck_FadingUp, or each update would reset it to idle.
    if (b.duckCategory > kMusicGroup || b.duckState < kDuck_Idle || b.duckState > kDuck_FadingUp)
    {
        b.duckState = kDuck_Idle;
        b.duckCategory = kMusicGroup;
    }
    // Times that are not numbers, or never come, would hold the speech or the fade for ever.
    const auto settle = [](float& time, float to) {
        // Catches infinities as well as NaN. A comparison with NaN is false, so a NaN delay would
        // fail the <= 0 test in Update and the head would stay in place.
        if (!std::isfinite(time))
            time = to;
    };
    settle(b.speechBusyUntil, 0.0f);
    settle(b.duckFadeEnd, -1.0f);
    for (float& last : b.rateLimitedLastTime)
        settle(last, -kRateLimitTime);
    for (float& cooldown : b.speechCooldown)
        settle(cooldown, 0.0f);
    for (SpeechQueueEntry& entry : b.speechQueue)
    {
        settle(entry.delay, 0.0f);
        // Forces a terminator into the last byte, because these arrays are later read as C
        // strings, for example by strrchr in HashSpeechName.
        entry.name[sizeof(entry.name) - 1] = '\0';
        entry.radioName[sizeof(entry.radioName) - 1] = '\0';
        entry.sampleBank[sizeof(entry.sampleBank) - 1] = '\0';
    }
    b.currentDucked.name[sizeof(b.currentDucked.name) - 1] = '\0';
}
