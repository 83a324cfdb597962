// XAudioManager: the engine's one audio service, the registry's singleton for its class id.
// It owns the audio kit's Studio system, 64 counted bank slots (filled from the highest free
// slot down) and the master bank pair, the volumes of ten buses, eight mixer snapshots, 16
// counted sample banks opened as streams, a queue of deferred commands and the listener. The
// task manager creates it and calls Update after every logic step; only the command queue is
// locked, so work that must not overlap Update is queued.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxSingletonClass.h"
#include "XSound/IXAudioCommand.h"
#include "XSound/IXAudioManager.h"
#include "XSound/IXListener.h"
#include "XSound/IXSoundInstance.h"
#include "XT/XTCriticalSection.h"
#include "XTask/TaskManagerNeighbours.h"
#include "audio/AudioBank.h"
#include "audio/AudioEventDesc.h"
#include "audio/AudioEventInst.h"
#include "audio/AudioStream.h"
#include "audio/AudioStudio.h"

class HuxClass;

constexpr uint32_t kXAudioBankSlots = 64;
constexpr uint32_t kXAudioSoundBankSlots = 16;
constexpr uint32_t kXAudioSnapshotSlots = 8;
// How long a sample bank's stream may take to open or seek before the load fails.
constexpr uint32_t kXAudioDefaultStreamWaitMs = 5000;

// One bank slot; free while loaded is 0. The name stays until the slot is reused.
struct XAudioBankSlot
{
    uint8_t loaded = 0;
    AudioBank bank;
    uint32_t count = 0;
    XString name;
};

// An event file loaded beside the master pair: its pair of banks, kept under its bank name.
struct XAudioEventFile
{
    XString name;
    AudioBank bank;
    AudioBank strings;
};

// One sample bank: its stream, its count and its sub-sounds' names in lower case, in order.
struct XAudioSoundBank
{
    AudioStream stream;
    uint32_t count = 0;
    XString name;
    std::vector<XString> subSoundNames;
};

// One snapshot slot; free while it has no instance.
struct XAudioSnapshotSlot
{
    AudioEventDesc description;
    AudioEventInst instance;
    XString name;
};

// It also answers IXTaskAudio: the task manager makes it by class id and drives it through that.
class XAudioManager final : public HuxObject<IXAudioManager, HUX::OnHeap>, public IXTaskAudio
{
public:
    // The manager when the task manager (or anyone) has made it; null otherwise. No reference.
    static XAudioManager* GetAudioManager();
    // The singleton, made on first use; no reference added.
    static XAudioManager* GetInstance();
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XAudioManager)
    HUX_INTERFACE_ENTRY(IXAudioManager)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXAudioManager)
    HUX_INTERFACE_ENTRY(IXTaskAudio)
    HUX_END_INTERFACE_TABLE()
    uint32_t AddRef() override { return HuxObject::AddRef(); }
    uint32_t Release() override { return HuxObject::Release(); }
    HuxClass* GetClass() override;

    HRESULT Initialise() override;
    HRESULT Shutdown() override;
    HRESULT Update(float step) override;
    HRESULT StopEverySound() override;
    HRESULT PauseEverySound() override;
    HRESULT ResumeEverySound() override;
    HRESULT StopBus(uint32_t index) override;
    HRESULT PauseBus(uint32_t index) override;
    HRESULT ResumeBus(uint32_t index) override;
    bool Suspend() override;
    bool Resume() override;
    HRESULT SetLogging(uint8_t logging) override;
    uint8_t GetLogging() override;
    HRESULT CreateSoundInstance(const char* eventName, IXSoundInstance** out,
                                const char* sampleBank) override;
    HRESULT PlayOneShot(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                        const char* const* parameterNames, const float* parameterValues, int32_t* outLength,
                        const char* sampleBank) override;
    HRESULT ReleaseEventInstances(const char* eventName) override;
    HRESULT StopSound(IXSoundInstance* sound) override;
    HRESULT Reserved0() override;
    IXListener* GetListener() override;
    HRESULT SetBusVolume(uint32_t index, float volume) override;
    float GetBusVolume(uint32_t index) override;
    HRESULT LoadBanks(const char* names) override;
    HRESULT UnloadBanks(const char* names) override;
    HRESULT ForceUnloadBanks(const char* names) override;
    bool AreBanksLoaded(const char* names) override;
    HRESULT UnloadAllBanks() override;
    bool EventExists(const char* eventName) override;
    HRESULT Reserved1() override;
    HRESULT Reserved2() override;
    HRESULT Reserved3() override;
    HRESULT Reserved4() override;
    HRESULT Reserved5() override;
    HRESULT Reserved6() override;
    HRESULT CreateSystem() override;
    HRESULT LoadMasterBank(const char* name) override;
    bool IsMasterBankLoaded() override;
    HRESULT SetBankDirectory(const char* path) override;
    HRESULT GetMemoryStats(int32_t* current, int32_t* maximum, bool blocking) override;
    IXAudioManager* HookReserved0() override;
    IXAudioManager* HookReserved1() override;
    HRESULT SoundStartHook(IXSoundInstance* sound, uint32_t value, int32_t* selection) override;
    IXAudioManager* HookReserved3() override;
    IXAudioManager* HookReserved4() override;
    IXAudioManager* HookReserved5() override;
    IXAudioManager* HookReserved6() override;
    IXAudioManager* HookReserved7() override;
    IXAudioManager* HookReserved8() override;
    IXAudioManager* HookReserved9() override;
    IXAudioManager* SetAudioAsserts(bool asserts) override;
    HRESULT SoundChangeHook(IXSoundInstance* sound) override;
    HRESULT PlayOnlySnapshot(const char* name) override;
    int32_t LoadSnapshot(const char* name) override;
    void ReleaseSnapshot(int32_t index) override;
    void SetSnapshot3D(int32_t index, const XVector3f& position, float minimumDistance,
                       float maximumDistance) override;
    void ActivateSnapshot(int32_t index, uint32_t flag) override;
    void SetBankLoadCallback(XBankLoadCallback callback) override;
    void SetEventPathCallback(XEventPathCallback callback) override;
    void SetNameListCallback(XNameListCallback callback) override;
    uint32_t GetLoadedBankCount() override;
    uint32_t GetEventCount(const char* names) override;
    HRESULT GetEventPath(const char* bankName, int32_t index, XString& path) override;
    void GetLoadedBankNames(std::vector<XString>& list) override;
    HRESULT LoadSoundBank(const char* filePath, const char* name) override;
    HRESULT UnloadSoundBank(const char* name) override;
    bool FindSoundBank(const char* name, int32_t* index) override;
    HRESULT ClearCommands() override;
    HRESULT QueueCommand(IXAudioCommand* command) override;
    HRESULT RunCommands() override;
    HRESULT Reserved7() override;
    HRESULT ReleaseAllSoundBanks() override;

    // ---- not part of the interface ----
    // A further event file from its own directory ("<directory><base>.bank" and its strings
    // bank, base as for the master pair), kept under its bank name beside those loaded; the
    // bank directory stays as it is. S_FALSE when one of that name is loaded already;
    // E_INVALIDARG for an unsafe name; E_FAIL, nothing kept, when the kit refuses either bank.
    HRESULT LoadFurtherEventFile(const char* directory, const char* name);
    // Whether an event file of that bank name is loaded: the master pair's or a further one.
    bool IsEventFileLoaded(const char* bankName) const;
    uint32_t GetFurtherEventFileCount() const { return static_cast<uint32_t>(m_eventFiles.size()); }
    // Keeps a reference to an instance its owner let go while it may still play (a sound
    // entity shutting down); Update releases each once it has stopped, Shutdown all of them.
    void AdoptInstance(IXSoundInstance* instance);
    uint32_t GetAdoptedCount();
    AudioStudio GetStudioSystem() const { return m_system; }
    const XString& GetBankDirectory() const { return m_bankDirectory; }
    // The slot holding a loaded bank of that name, or -1; and its count (0 when not loaded).
    int32_t FindBankSlot(const char* name) const;
    uint32_t GetBankCount(const char* name) const;
    uint32_t GetSnapshotCount() const { return m_snapshotCount; }
    const XAudioSnapshotSlot& GetSnapshotSlot(uint32_t index) const { return m_snapshots[index]; }
    // Null for an empty slot or an index past the table.
    const XAudioSoundBank* GetSoundBank(int32_t index) const;
    // The bound on each wait for a stream to open or seek.
    void SetStreamWaitLimit(uint32_t milliseconds) { m_streamWaitLimitMs = milliseconds; }
    // Polls the stream (1 ms apart) until it is ready; false when it reports an error or the
    // limit passes first.
    bool WaitForStream(AudioStream stream) const;

private:
    XAudioManager();
    ~XAudioManager() override;
    friend class HuxSingletonFactory<XAudioManager>;

    // The names a name argument stands for (the name-list callback's split, or the argument).
    std::vector<XString> ExpandNames(const char* names) const;
    HRESULT LoadOneBank(const XString& name);
    // Unloads the slot's bank from the kit and frees the slot.
    void EmptyBankSlot(XAudioBankSlot& slot);
    // Pushes BusVolumes 1 to 9 to the buses the kit knows.
    void ApplyBusVolumes();
    // Stops, releases and frees a snapshot slot.
    void FreeSnapshot(XAudioSnapshotSlot& slot);
    // Releases every stream and frees every sample-bank slot; false when a release failed.
    bool FreeSoundBank(uint32_t index);
    // Releases the adopted instances that no longer play (all of them with everything set).
    void ReleaseAdopted(bool everything);
    // Unloads the further event files from the kit and forgets them.
    void UnloadFurtherEventFiles();
    // Clears every table without asking the kit (the kit system is gone or about to be).
    void ResetTables();

    AudioStudio m_system;
    HuxPtr<IXListener> m_listener;
    float m_busVolumes[10];
    XAudioBankSlot m_banks[kXAudioBankSlots];
    AudioBank m_masterBank;
    AudioBank m_masterStringsBank;
    XString m_masterName;
    std::vector<XAudioEventFile> m_eventFiles;
    std::unique_ptr<XAudioSoundBank> m_soundBanks[kXAudioSoundBankSlots];
    XAudioSnapshotSlot m_snapshots[kXAudioSnapshotSlots];
    uint32_t m_snapshotCount = 0;
    std::vector<HuxPtr<IXAudioCommand>> m_commands;
    XTCriticalSection m_commandLock;
    std::vector<HuxPtr<IXSoundInstance>> m_adopted;
    XTCriticalSection m_adoptedLock;
    XString m_bankDirectory;
    XBankLoadCallback m_bankLoadCallback = nullptr;
    XEventPathCallback m_eventPathCallback = nullptr;
    XNameListCallback m_nameListCallback = nullptr;
    uint8_t m_logging = 0;
    uint32_t m_streamWaitLimitMs = kXAudioDefaultStreamWaitMs;
};

// The audio manager from the object registry, or null before anyone has made it.
inline XAudioManager* GetAudioManager()
{
    return XAudioManager::GetAudioManager();
}
