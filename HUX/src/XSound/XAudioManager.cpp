/*
 * Runs the engine's audio service on top of the audio kit, with m_system as the switch: while it
 * is null, most operations store their values or return early. The expected order is Initialise,
 * CreateSystem, LoadMasterBank, then Update after each logic step and Shutdown at the end. Bus
 * volumes live in a table of their own, so they can be set before the kit or its buses exist and
 * are pushed down once those appear. Commands and adopted sound instances wait in two lists, each
 * with its own lock, which Update works off before it updates the kit.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XSound/XAudioManager.h"

#include <cmath>
#include <utility>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/Huxmo.h"
#include "XMath/XMathFunctions.h"
#include "XSound/XAudioPaths.h"
#include "XSound/XListener.h"
#include "XSound/XSoundModule.h"
#include "audio/AudioBus.h"
#include "audio/AudioCore.h"

const CLSID CLSID_XAudioManager = {
    0x6D41A8F2, 0x3B7C, 0x4E95, {0x8A, 0x06, 0xF2, 0x5D, 0x19, 0xC7, 0x3E, 0x80}};

namespace
{
constexpr HuxClassDescriptor kManagerDescriptor = {
    "XAudioManager", 0, sizeof(XAudioManager), &CLSID_XAudioManager, &g_XSoundModule, 0, 0, 0, nullptr};
HuxSingletonClass g_managerRecord(&kManagerDescriptor, &g_managerRecord,
                                  &HuxSingletonFactory<XAudioManager>::Create);
// Must stay below g_managerRecord: objects at namespace scope in one file are initialised in the
// order of their definition, and the registrar takes the record's address.
const HuxClassRegistrar g_managerRegistrar(&g_managerRecord);

constexpr int32_t kMaxChannels = 128;
// Only the master bus keeps the kit's own volume.
constexpr uint32_t kFirstStoredBus = 1;
// Changes this small are not worth a call into the kit.
constexpr float kBusVolumeEpsilon = 0.01f;
// Below this squared length the forward vector is passed as it is.
constexpr float kForwardEpsilon = 1e-9f;

// Folds the kit's many result codes into two, so callers learn that a call failed but not why.
HRESULT FromKit(AudioResult result)
{
    return result == kAudio_Ok ? S_OK : E_FAIL;
}

// The bus of the table at index, or a null handle.
AudioBus FindBus(AudioStudio system, uint32_t index)
{
    AudioBus bus;
    const char* path = XAudioBusPath(index);
    // With no system or no path for the index, the default handle is returned as it is. Callers
    // test the handle before using it.
    if (system && path != nullptr)
        system.GetBus(path, &bus);
    return bus;
}
} // namespace

// ---- the singleton ------------------------------------------------------------------------

XAudioManager* XAudioManager::GetAudioManager()
{
    return HuxSingletonFactory<XAudioManager>::PeekInstance();
}

XAudioManager* XAudioManager::GetInstance()
{
    return HuxSingletonFactory<XAudioManager>::GetInstance();
}

HuxClass* XAudioManager::GetStaticClass()
{
    return &g_managerRecord;
}

HuxClass* XAudioManager::GetClass()
{
    return &g_managerRecord;
}

XAudioManager::XAudioManager()
{
    // Full volume is the starting value because ApplyBusVolumes pushes the table to the kit even
    // for buses that nobody has set.
    for (float& volume : m_busVolumes)
        volume = 1.0f;
}

XAudioManager::~XAudioManager()
{
    Shutdown();
    HuxSingletonFactory<XAudioManager>::Forget(this);
}

// ---- life -----------------------------------------------------------------------------------

HRESULT XAudioManager::Initialise()
{
    // The lock comes first: ClearCommands enters it, and QueueCommand refuses commands until it is
    // initialised.
    m_commandLock.Initialise();
    ClearCommands();
    HuxPtr<IXListener> listener;
    // The result is not checked. If no listener could be made, m_listener is null and Update
    // leaves out the listener pass.
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XListener, &IID_IXListener, listener.ReceiveVoid());
    m_listener = listener;
    // A second Initialise while the kit runs gives back what the tables still hold first.
    if (m_system)
    {
        UnloadAllBanks();
        for (XAudioSnapshotSlot& slot : m_snapshots)
            FreeSnapshot(slot);
        for (uint32_t i = 0; i < kXAudioSoundBankSlots; ++i)
            FreeSoundBank(i);
        m_masterBank.Unload();
        m_masterStringsBank.Unload();
        UnloadFurtherEventFiles();
    }
    // ResetTables overwrites the handles without unloading them, so whatever was still loaded has
    // to be given back before this point. The kit system itself survives a second Initialise.
    ResetTables();
    for (float& volume : m_busVolumes)
        volume = 1.0f;
    m_logging = 0;
    return S_OK;
}

void XAudioManager::ResetTables()
{
    m_masterBank = AudioBank();
    m_masterStringsBank = AudioBank();
    m_masterName = XString();
    m_eventFiles.clear();
    // Clears the load state, handle and count of a bank slot. Its name is not touched here.
    for (XAudioBankSlot& slot : m_banks)
    {
        slot.loaded = 0;
        slot.bank = AudioBank();
        slot.count = 0;
    }
    for (std::unique_ptr<XAudioSoundBank>& bank : m_soundBanks)
        bank.reset();
    for (XAudioSnapshotSlot& slot : m_snapshots)
        slot = XAudioSnapshotSlot();
    m_snapshotCount = 0;
}

HRESULT XAudioManager::Shutdown()
{
    // Everything that calls into the kit is let go while the kit still exists: first the adopted
    // instances, playing or not, then the banks and snapshots, and the system last. Pending
    // commands are performed rather than dropped, and the lock they need is uninitialised after
    // that.
    ReleaseAdopted(true);
    ClearCommands();
    m_commandLock.Uninitialise();
    UnloadAllBanks();
    ReleaseAllSoundBanks();
    if (m_system)
    {
        for (XAudioSnapshotSlot& slot : m_snapshots)
            FreeSnapshot(slot);
        m_masterBank.Unload();
        m_masterStringsBank.Unload();
        UnloadFurtherEventFiles();
        m_system.UnloadAll();
        m_system.Release();
    }
    // The null handle makes a later Shutdown, such as the destructor's, skip the kit part instead
    // of releasing the system twice.
    m_system = AudioStudio();
    ResetTables();
    return S_OK;
}

HRESULT XAudioManager::Update(float)
{
    // Commands run and finished instances go before the kit's own update, so that it already sees
    // their effects in the same step.
    RunCommands();
    ReleaseAdopted(false);
    if (m_system && m_listener)
    {
        // Zeroed because the getters' results are not checked; a getter that fails without writing
        // leaves zeros, not stray values.
        XVector3f position{}, forward{}, up{};
        m_listener->GetPosition(&position);
        m_listener->GetOrientation(&forward, &up);
        const float lengthSquared = forward.x * forward.x + forward.y * forward.y + forward.z * forward.z;
        // Scales forward to unit length: (0, 3, 4) has squared length 25 and length 5, and becomes
        // (0, 0.6, 0.8). The test keeps a zero vector from being divided by zero. The up vector is
        // passed on unscaled.
        if (lengthSquared > kForwardEpsilon)
        {
            const float length = XMath::Sqrt(lengthSquared);
            forward = {forward.x / length, forward.y / length, forward.z / length};
        }
        Audio3DAttributes attributes;
        attributes.position = {position.x, position.y, position.z};
        attributes.velocity = {0.0f, 0.0f, 0.0f};
        attributes.forward = {forward.x, forward.y, forward.z};
        attributes.up = {up.x, up.y, up.z};
        m_system.SetListenerAttributes(0, attributes);
    }
    // Needs no listener: the kit must be updated even when there is no pose to pass.
    if (m_system)
        m_system.Update();
    return S_OK;
}

// Keeps the instance alive until Update finds it no longer playing. Start it before adopting it,
// because an instance that is neither playing nor starting is let go at the next Update.
void XAudioManager::AdoptInstance(IXSoundInstance* instance)
{
    if (instance == nullptr)
        return;
    XTCriticalSectionHold hold(m_adoptedLock);
    m_adopted.emplace_back(instance);
}

uint32_t XAudioManager::GetAdoptedCount()
{
    XTCriticalSectionHold hold(m_adoptedLock);
    return static_cast<uint32_t>(m_adopted.size());
}

void XAudioManager::ReleaseAdopted(bool everything)
{
    // The instances are released outside the lock: a last Release calls into the kit.
    std::vector<HuxPtr<IXSoundInstance>> done;
    {
        XTCriticalSectionHold hold(m_adoptedLock);
        for (size_t i = 0; i < m_adopted.size();)
        {
            if (everything || !m_adopted[i]->IsPlaying())
            {
                done.push_back(std::move(m_adopted[i]));
                // The last entry fills the gap, so the list does not keep its order. With A, B, C
                // and A finished, the list becomes C, B, and i stays at 0 so that C is tested too.
                m_adopted[i] = std::move(m_adopted.back());
                m_adopted.pop_back();
            }
            else
                ++i;
        }
    }
    done.clear();
}

HRESULT XAudioManager::CreateSystem()
{
    if (m_system)
        return S_OK;
    // Built in a local and stored in m_system only after Initialise succeeds, so the other methods
    // see either a working system or none.
    AudioStudio system;
    if (AudioStudio::Create(&system, kAudioKitVersion) != kAudio_Ok)
        return E_FAIL;
    AudioCore core;
    // The format is set before the system is initialised. Failing to get the core system is not
    // fatal; the format is then left as it was.
    if (system.GetCoreSystem(&core) == kAudio_Ok)
        core.SetSoftwareFormat(0, 0, 0);
    if (system.Initialise(kMaxChannels, 0, kAudioInit_RightHanded3D, nullptr) != kAudio_Ok)
    {
        system.Release();
        return E_FAIL;
    }
    system.SetNumListeners(1);
    m_system = system;
    ApplyBusVolumes();
    return S_OK;
}

void XAudioManager::ApplyBusVolumes()
{
    // Runs after the system is created and again after the master bank loads, since a bus may not
    // be found the first time. Buses that are not found are skipped, and their volumes stay in the
    // table.
    for (uint32_t index = kFirstStoredBus; index < kXAudioBusCount; ++index)
    {
        AudioBus bus = FindBus(m_system, index);
        if (bus)
            bus.SetVolume(m_busVolumes[index]);
    }
}

HRESULT XAudioManager::LoadMasterBank(const char* name)
{
    if (!m_system)
        return S_FALSE;
    const XString base = XAudioMasterBankBase(name);
    // Tested before either path is built, so a refused name opens no file and leaves the current
    // master bank handles alone.
    if (!XAudioIsSafeBankName(base))
        return E_INVALIDARG;
    // The outcome is read back through IsMasterBankLoaded.
    m_system.LoadBankFile(XAudioMasterBankFile(m_bankDirectory, base), 0, &m_masterBank);
    m_system.LoadBankFile(XAudioMasterStringsFile(m_bankDirectory, base), 0, &m_masterStringsBank);
    // Left empty unless both halves loaded, so that IsEventFileLoaded does not report a master
    // bank that failed.
    m_masterName = IsMasterBankLoaded() ? base : XString();
    // The buses live in the master bank: volumes stored before it was loaded reach them now.
    ApplyBusVolumes();
    return S_OK;
}

bool XAudioManager::IsMasterBankLoaded()
{
    return m_masterBank && m_masterStringsBank;
}

HRESULT XAudioManager::LoadFurtherEventFile(const char* directory, const char* name)
{
    const XString base = XAudioMasterBankBase(name);
    if (!XAudioIsSafeBankName(base))
        return E_INVALIDARG;
    // Compared in base form, and the master bank counts too. The test comes before the one for the
    // system, so a repeated load answers S_FALSE, which still passes SUCCEEDED.
    if (IsEventFileLoaded(base))
        return S_FALSE;
    if (!m_system)
        return E_FAIL;
    const XString folder(directory != nullptr ? directory : "");
    XAudioEventFile file;
    file.name = base;
    if (m_system.LoadBankFile(XAudioMasterBankFile(folder, base), 0, &file.bank) != kAudio_Ok)
        return E_FAIL;
    if (m_system.LoadBankFile(XAudioMasterStringsFile(folder, base), 0, &file.strings) != kAudio_Ok)
    {
        // Half a pair is not kept: its events would have no names.
        file.bank.Unload();
        return E_FAIL;
    }
    m_eventFiles.push_back(file);
    return S_OK;
}

bool XAudioManager::IsEventFileLoaded(const char* bankName) const
{
    // An empty name never counts as loaded. The name is compared as given, so callers pass the
    // base form that LoadFurtherEventFile stores.
    if (bankName == nullptr || bankName[0] == '\0')
        return false;
    if (!m_masterName.IsEmpty() && m_masterName == bankName)
        return true;
    for (const XAudioEventFile& file : m_eventFiles)
        if (file.name == bankName)
            return true;
    return false;
}

void XAudioManager::UnloadFurtherEventFiles()
{
    for (XAudioEventFile& file : m_eventFiles)
    {
        file.bank.Unload();
        file.strings.Unload();
    }
    m_eventFiles.clear();
}

HRESULT XAudioManager::SetBankDirectory(const char* path)
{
    // Used by later loads; banks that are already loaded are not affected.
    m_bankDirectory = path;
    return S_OK;
}

HRESULT XAudioManager::GetMemoryStats(int32_t* current, int32_t* maximum, bool blocking)
{
    return FromKit(AudioMemoryGetStats(current, maximum, blocking));
}

bool XAudioManager::Suspend()
{
    AudioCore core;
    // The chain stops at the first failure, so without a system the answer is false and the core
    // handle is never used.
    return m_system && m_system.GetCoreSystem(&core) == kAudio_Ok && core.MixerSuspend() == kAudio_Ok;
}

bool XAudioManager::Resume()
{
    AudioCore core;
    return m_system && m_system.GetCoreSystem(&core) == kAudio_Ok && core.MixerResume() == kAudio_Ok;
}

HRESULT XAudioManager::SetLogging(uint8_t logging)
{
    m_logging = logging;
    return S_OK;
}

uint8_t XAudioManager::GetLogging()
{
    return m_logging;
}

IXListener* XAudioManager::GetListener()
{
    // A borrowed pointer: no reference is added for the caller, and another Initialise replaces
    // the listener.
    return m_listener.Get();
}

// ---- buses ----------------------------------------------------------------------------------

HRESULT XAudioManager::SetBusVolume(uint32_t index, float volume)
{
    if (index >= kXAudioBusCount)
        return E_INVALIDARG;
    // An ignored change is not stored either, so small steps add up against the last accepted
    // value. From 0.50, a request for 0.505 is dropped, but 0.511 then differs by 0.011 and goes
    // through.
    if (m_system && std::fabs(m_busVolumes[index] - volume) <= kBusVolumeEpsilon)
        return S_OK;
    // Stored before the bus is looked up. If the bus is not there yet the call answers E_FAIL, but
    // for index 1 and above LoadMasterBank applies the value later.
    m_busVolumes[index] = volume;
    if (!m_system)
        return S_OK;
    AudioBus bus = FindBus(m_system, index);
    return bus ? FromKit(bus.SetVolume(volume)) : E_FAIL;
}

float XAudioManager::GetBusVolume(uint32_t index)
{
    // Answers from the table without asking the kit; an index out of range gives 0.
    return index < kXAudioBusCount ? m_busVolumes[index] : 0.0f;
}

HRESULT XAudioManager::StopBus(uint32_t index)
{
    // A bad index or a missing system counts as nothing to do and answers S_OK. E_FAIL means that
    // the bus was not found or the kit refused. PauseBus and ResumeBus follow the same rule.
    if (index >= kXAudioBusCount || !m_system)
        return S_OK;
    AudioBus bus = FindBus(m_system, index);
    return bus ? FromKit(bus.StopAllEvents(kAudioStop_Immediate)) : E_FAIL;
}

HRESULT XAudioManager::PauseBus(uint32_t index)
{
    if (index >= kXAudioBusCount || !m_system)
        return S_OK;
    AudioBus bus = FindBus(m_system, index);
    return bus ? FromKit(bus.SetPaused(true)) : E_FAIL;
}

HRESULT XAudioManager::ResumeBus(uint32_t index)
{
    if (index >= kXAudioBusCount || !m_system)
        return S_OK;
    AudioBus bus = FindBus(m_system, index);
    return bus ? FromKit(bus.SetPaused(false)) : E_FAIL;
}

// ---- commands -------------------------------------------------------------------------------

HRESULT XAudioManager::QueueCommand(IXAudioCommand* command)
{
    if (command == nullptr)
        return E_POINTER;
    if (!m_commandLock.IsInitialised())
        return E_FAIL;
    m_commandLock.Enter();
    m_commands.emplace_back(command);
    m_commandLock.Leave();
    return S_OK;
}

HRESULT XAudioManager::RunCommands()
{
    // Held while the whole batch runs, so other threads wait in QueueCommand until it is done. A
    // command that queues another enters the lock again on the same thread, so the lock has to be
    // re-entrant.
    m_commandLock.Enter();
    // Taken out first: a command may queue another, which then waits for the next update.
    std::vector<HuxPtr<IXAudioCommand>> commands = std::exchange(m_commands, {});
    for (HuxPtr<IXAudioCommand>& command : commands)
    {
        command->Perform();
        // Drops the reference straight after the command has run, not when the whole batch is
        // finished.
        command.Reset();
    }
    m_commandLock.Leave();
    return S_OK;
}

HRESULT XAudioManager::ClearCommands()
{
    // Pending commands are performed, not thrown away. Only what they queue while running is
    // dropped: if A queues B, A runs and B is cleared below without running.
    if (!m_commands.empty())
        RunCommands();
    m_commandLock.Enter();
    m_commands.clear();
    m_commandLock.Leave();
    return S_OK;
}

// ---- callbacks, hooks and reserved operations -------------------------------------------

void XAudioManager::SetBankLoadCallback(XBankLoadCallback callback)
{
    m_bankLoadCallback = callback;
}

void XAudioManager::SetEventPathCallback(XEventPathCallback callback)
{
    m_eventPathCallback = callback;
}

void XAudioManager::SetNameListCallback(XNameListCallback callback)
{
    m_nameListCallback = callback;
}

// The hooks that answer this add no reference, so the caller has none to release.
IXAudioManager* XAudioManager::HookReserved0()
{
    return this;
}
IXAudioManager* XAudioManager::HookReserved1()
{
    return this;
}
HRESULT XAudioManager::SoundStartHook(IXSoundInstance*, uint32_t, int32_t*)
{
    // The selection is left untouched, so whatever the caller had chosen stands.
    return S_FALSE;
}
IXAudioManager* XAudioManager::HookReserved3()
{
    return this;
}
IXAudioManager* XAudioManager::HookReserved4()
{
    return this;
}
IXAudioManager* XAudioManager::HookReserved5()
{
    return this;
}
IXAudioManager* XAudioManager::HookReserved6()
{
    return this;
}
IXAudioManager* XAudioManager::HookReserved7()
{
    return this;
}
IXAudioManager* XAudioManager::HookReserved8()
{
    return this;
}
IXAudioManager* XAudioManager::HookReserved9()
{
    return this;
}
IXAudioManager* XAudioManager::SetAudioAsserts(bool)
{
    return this;
}
HRESULT XAudioManager::SoundChangeHook(IXSoundInstance*)
{
    return S_OK;
}

// The reserved operations do no work and give fixed answers, which differ: 2, 4 and 6 succeed,
// while 0, 1, 3, 5 and 7 fail.
HRESULT XAudioManager::Reserved0()
{
    return E_FAIL;
}
HRESULT XAudioManager::Reserved1()
{
    return E_FAIL;
}
HRESULT XAudioManager::Reserved2()
{
    return S_OK;
}
HRESULT XAudioManager::Reserved3()
{
    return E_FAIL;
}
HRESULT XAudioManager::Reserved4()
{
    return S_OK;
}
HRESULT XAudioManager::Reserved5()
{
    return E_FAIL;
}
HRESULT XAudioManager::Reserved6()
{
    return S_OK;
}
HRESULT XAudioManager::Reserved7()
{
    return E_FAIL;
}
