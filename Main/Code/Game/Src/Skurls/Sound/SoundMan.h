// SoundMan: the game's sound manager. The game flow makes one by class id among its services at
// start-up and again as a child of the match's task; the newest is published. Its static plays
// are the fire-and-forget sound events of the whole game (through the sound resource service's
// audio manager); it queues the creatures' speech, one line per creature at a time, with radio
// cues for creatures in vehicles; it ducks the other categories while one featured event (a
// fanfare, front-end speech) plays; and it keeps the "Building" mix snapshot on while the last
// speaker stands in a building. Nothing is heard inside a computer player's simulation.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/Sound/SpeechQueueEntry.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XApp/RandomSample.h"
#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SoundMan;

class IXSoundInstance;

class SoundMan : public BaseManager, public PublishedInstance<SoundMan>
{
public:
    static constexpr uint32_t kCreatures = 16;
    static constexpr uint32_t kQueueSize = 10;
    static constexpr uint32_t kPoolSize = 128;
    static constexpr uint32_t kCategories = 10;
    // The featured category value that stands for the music group (categories 2, 3, 6, 7).
    static constexpr uint32_t kMusicGroup = 10;
    static constexpr uint32_t kDuckNameSize = 64;
    static constexpr float kDuckFadeTime = 0.6f;
    static constexpr float kDuckedLevel = 0.3f;
    static constexpr float kRateLimitTime = 5.0f;

    enum DuckState : int32_t
    {
        kDuck_Idle = 0,
        kDuck_FadingDown = 1,
        kDuck_Held = 2,
        kDuck_FadingUp = 3,
    };

    struct DuckedEvent
    {
        uint8_t valid;
        char name[kDuckNameSize];
    };

    // The 3,256 bytes snapshots carry; the padding is named so that every byte is defined, and
    // the last eight are reserved.
    struct Block
    {
        float speechBusyUntil;
        uint8_t initialised;
        uint8_t pad5[3];
        float rateLimitedLastTime[2];
        int32_t duckState;
        uint8_t duckAllOthers;
        uint8_t pad21[3];
        uint32_t duckCategory;
        DuckedEvent currentDucked;
        uint8_t pad93[3];
        float duckLevel;
        float duckFadeEnd;
        float speechCooldown[kCreatures];
        SpeechQueueEntry speechQueue[kQueueSize];
        int32_t queueHead;
        int32_t queueTail;
        int32_t playingEntry;
        int32_t buildingSnapshot;
        RandomSample randomPool[kPoolSize];
        uint8_t reserved[8];
    };

    static SoundMan* Get() { return GetInstance(); }

    // ---- fire-and-forget plays: 0 or 0x80004005 (see the source for when) ----
    static HRESULT PlaySound(const char* eventName, uint32_t parameterCount = 0,
                             const char* const* parameterNames = nullptr, const float* parameterValues = nullptr);
    static HRESULT PlaySoundAt(const char* eventName, const XVector2f& position, uint32_t parameterCount = 0,
                               const char* const* parameterNames = nullptr, const float* parameterValues = nullptr);
    static HRESULT PlaySoundAt3D(const char* eventName, const XVector3f& position, uint32_t parameterCount = 0,
                                 const char* const* parameterNames = nullptr,
                                 const float* parameterValues = nullptr);
    // The value is the one-shot's volume (loudness, 0..1); every other play passes 1.0.
    static HRESULT PlaySoundAtWithValue(const char* eventName, const XVector2f& position, float value);
    static HRESULT StopSoundByName(const char* eventName);

    // ---- speech ----
    // The creature says the line of its speech bank (queued on the published manager).
    static void Say(int32_t creature, const char* bank, const char* line, bool forceRadio);
    // The bank's line once at the position, at once and outside the queue.
    static void PlaySpeechAt(const char* bank, const char* line, const XVector2f& position);
    // Virtual, as the one-shot below, so that a test rig can record what it is asked.
    virtual void QueueSpeech(int32_t creature, const char* bank, const char* line, bool forceRadio);
    bool IsSpeechBusy(float gameTime) const { return gameTime < m_block.speechBusyUntil; }

    // ---- ducking and volumes ----
    // Fades the others down and plays the featured event when the fade ends; names of 64
    // characters or more do nothing.
    void PlayDucked(uint32_t category, const char* eventName);
    void SyncVolumes();

    // ---- previews (the team editor's speech banks and fanfares) ----
    // One preview per kind (a sound category, 0..9) at a time: a new one stops the kind's
    // running preview and starts kPreviewDelay later, so that scrolling a list does not start a
    // sound per row passed. Empty names, names of 64 characters or more and other kinds do
    // nothing; nothing without a published manager.
    static constexpr float kPreviewDelay = 0.6f;
    static void PlayPreview(uint32_t kind, const char* eventName);
    // Virtual, as the one-shot below, so that a test rig can record what it is asked.
    virtual void QueuePreview(uint32_t kind, const char* eventName);
    // The kind's preview waiting for its start, or empty.
    const char* GetPendingPreview(uint32_t kind) const;

    // The two speech lines (hashes of the path from its last '/') limited to one play per 5 s;
    // none are chosen, so nothing is limited unless a caller sets them.
    void SetRateLimitedHashes(uint32_t first, uint32_t second);
    static uint32_t HashSpeechName(const char* path);

    // ---- task slots ----
    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // Nothing is heard while a computer player simulates the world.
    static bool IsSilenced();

    // ---- readers ----
    const Block& GetBlock() const { return m_block; }
    float GetCategoryVolume(uint32_t category) const { return category < kCategories ? m_categoryVolumes[category] : 0.0f; }
    int32_t GetLastSpeaker() const { return m_lastSpeaker; }
    uint32_t GetQueuedCount() const;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    SoundMan();
    ~SoundMan() override;

    // The one-shot every static play comes to while a manager exists, never while silenced:
    // the event once at the position with its parameters. The engine's one-shot applies no
    // volume of its own, so the volume (1.0 for every play but the valued one) goes no further.
    virtual HRESULT PlayOneShot(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                                const char* const* parameterNames, const float* parameterValues, float volume,
                                const char* sampleBank);

private:
    // A static play under the statics' rules (see the source); managed: a manager must exist.
    static HRESULT Play(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                        const char* const* parameterNames, const float* parameterValues, float volume,
                        const char* sampleBank, bool managed);
    // Plays the entry; the line's length in seconds, or 0 when it has none.
    void PlaySpeechEntry(const SpeechQueueEntry& entry, float* lengthOut, bool cooldownCheck);
    // A pool value scaled to 1.5..4.0 s, or 2.75 s when the pool holds none.
    float TakeDelay();
    bool Append(const SpeechQueueEntry& entry);
    bool IsQueued(int32_t creature) const;
    void StepDuck(float now);
    // Applies one fade level as the state's category rule says.
    void ApplyFade(float fade, uint32_t firstCategory);
    void RestoreVolumes();
    // Starts each preview whose time has come.
    void StepPreviews(float now);
    void StopPreviews();
    // A loaded block's indices and names back inside their fields.
    void SanitiseBlock();

    HuxPtr<IXSoundInstance> m_speechInstances[kCreatures];
    uint32_t m_rateLimitedHashes[2] = {0, 0};
    float m_categoryVolumes[kCategories];
    Block m_block;
    int32_t m_lastSpeaker = -1;
    XVector3f m_lastSpeakerPosition{0.0f, 0.0f, 0.0f};
    HuxPtr<IXSoundInstance> m_duckInstance;
    float m_musicBaseline = 0.0f;
    uint8_t m_pendingFlag = 0;
    DuckedEvent m_pendingDucked;
    // The game time of the last logic frame: what the member operations count from.
    float m_now = 0.0f;
    // Previews belong to the front end's moment, not to a match: outside the snapshot block.
    struct Preview
    {
        char name[kDuckNameSize] = {};
        float startAt = 0.0f;
        HuxPtr<IXSoundInstance> instance;
    };
    Preview m_previews[kCategories];
};
