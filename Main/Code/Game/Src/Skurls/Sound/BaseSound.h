// BaseSound: the game's long-lived sound, an entity owning one instance of one sound event.
// Gadgets, fire, vehicles and the turn's wind make one under themselves with Create and play,
// stop and move it through a five-slot command queue: every request takes effect on a later
// logic frame (a delay counts frames), so requests are frame events and the queue, like the
// rest of the 240-byte block, travels in the game snapshot and restores sounds as they were.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class IXSoundInstance;

extern const CLSID CLSID_BaseSound;

// The command codes of a queue slot; anything above Pause is an empty slot.
enum SoundCommandCode : uint32_t
{
    kSoundCommand_Play = 0,
    kSoundCommand_Stop = 1,
    kSoundCommand_SetPosition = 2,
    kSoundCommand_SetVolume = 3,
    kSoundCommand_None = 4,
    kSoundCommand_Resume = 5,
    kSoundCommand_Pause = 6,
    kSoundCommand_Empty = 7,
};

// Stop modes: at once, letting the event fade out, or through the event's cue.
constexpr uint32_t kSoundStop_Immediate = 0;
constexpr uint32_t kSoundStop_FadeOut = 1;
constexpr uint32_t kSoundStop_Cue = 2;

constexpr uint32_t kSoundCommandSlots = 5;
constexpr uint32_t kSoundEventNameSize = 64;
constexpr uint32_t kSoundParameterNameSize = 16;

struct SoundCommand
{
    uint32_t command;
    float x;
    float y;
    float z;
    uint32_t stopMode;
    uint32_t delayFrames;
};

class BaseSound : public BaseEntity
{
public:
    // The snapshot block: raw bytes of a fixed layout, padding named so it is always zero.
    struct Block
    {
        char eventName[kSoundEventNameSize];
        SoundCommand commands[kSoundCommandSlots];
        uint8_t started;
        uint8_t reserved[3];
        // A tracked handle in two words: the handle and a zero high word.
        uint32_t trackedHandle[2];
        float position[3];
        float volume;
        uint32_t updateCount;
        char parameterName[kSoundParameterNameSize];
        float parameterValue;
        float startTime;
    };

    // A new sound made by class id, attached under parent (its Initialise runs there), named
    // eventName; the caller gets its own reference. Null without a parent.
    static BaseSound* Create(const char* eventName, TaskObject* parent);

    // Stores the name, releasing the instance when the name changes to another non-empty one
    // (or none was stored); an empty name keeps the instance. A name of 64 characters or more
    // is refused and logged: cut short it would name another event.
    void SetEventName(const char* eventName);
    XString GetEventName() const;

    // Queued requests; see the queue rules in the source. Virtual so a match rig can record them.
    virtual void Play(uint32_t delayFrames);
    virtual void PlayAt(float x, float y, uint32_t delayFrames);
    virtual void Stop(uint32_t stopMode);
    void SetPosition(float x, float y);
    void SetPosition3D(float x, float y, float z);
    // At once: the name (cut at 15 characters) and value, applied on the next update; 0.
    virtual HRESULT SetParameter(const char* name, float value);
    // Started, or about to start with the next update.
    virtual bool IsPlaying() const;
    // An instance exists and its event is not a one-shot.
    bool IsLooping() const;
    // Stops a playing instance at once, not waiting for the queue.
    void StopNow();
    // The owner sets the handle of the object whose "Pos3" the sound follows.
    void SetTrackedHandle(uint32_t handle) { m_block.trackedHandle[0] = handle; }

    const Block& GetBlock() const { return m_block; }
    IXSoundInstance* GetInstance() const { return m_instance.Get(); }

    // ---- task slots ----
    void Initialise() override;
    float Update(float gameTime) override;
    void UpdatePaused(float gameTime) override;
    void OnDetached() override;
    void Shutdown() override;
    void Pause() override;
    void StopSounds() override;
    int32_t IsReadyToPause(float time) override;
    void PostSnapshotLoad() override;
    // Off for a sound of the scenery: it plays on its own machine's draws and never reaches a
    // snapshot or a checksum.
    void DisableSnapshot() { m_snapshotEnabled = 0; }
    int32_t IsSnapshotEnabled() override { return m_snapshotEnabled; }
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* CreateInstance();
    static HuxClass* GetStaticClass();

    // The same steps on a sound that is embedded in another entity rather than a task.
    void InitialiseSound();
    void UpdateSound();
    void DetachSound();

protected:
    explicit BaseSound(HuxClass* record = GetStaticClass());
    ~BaseSound() override;
    friend class RandomStereoSound;

private:
    uint8_t m_snapshotEnabled = 1;
    void RunCommand(SoundCommand& slot);
    void ApplyStop(uint32_t stopMode);
    void StartInstance();
    // Stops the instance at once (fading when asked), releasing it when the stop fails.
    void StopInstance(bool fadeOut);
    void ApplyParameter();
    bool HasQueuedStop() const;
    bool InstancePlays() const;
    float Now() const;
    uint32_t LengthMs() const;
    static void EmptySlot(SoundCommand& slot);

    Block m_block;
    HuxPtr<IXSoundInstance> m_instance;
    uint32_t m_flags = 0;
    float m_endTime = 0.0f;
};

static_assert(sizeof(SoundCommand) == 24, "a sound command is 24 bytes");
static_assert(sizeof(BaseSound::Block) == 240, "the sound block is 240 bytes");
static_assert(offsetof(BaseSound::Block, commands) == 64, "commands at 64");
static_assert(offsetof(BaseSound::Block, started) == 184, "started at 184");
static_assert(offsetof(BaseSound::Block, trackedHandle) == 188, "tracked handle at 188");
static_assert(offsetof(BaseSound::Block, position) == 196, "position at 196");
static_assert(offsetof(BaseSound::Block, volume) == 208, "volume at 208");
static_assert(offsetof(BaseSound::Block, updateCount) == 212, "update count at 212");
static_assert(offsetof(BaseSound::Block, parameterName) == 216, "parameter name at 216");
static_assert(offsetof(BaseSound::Block, parameterValue) == 232, "parameter value at 232");
static_assert(offsetof(BaseSound::Block, startTime) == 236, "start time at 236");
