// The audio manager's interface: the engine's one audio service over the audio kit. The task
// manager creates it through the object registry on its first logic step and updates it after
// every logic step; the game's sound services load banks, play events, make sound instances,
// drive buses and snapshots and open sample banks through it. A few operations have default
// answers here; XAudioManager replaces every one of them.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/IXUnknown.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"
#include "audio/AudioKit.h"

class IXAudioCommand;
class IXListener;
class IXSoundInstance;

extern const IID IID_IXAudioManager;
extern const CLSID CLSID_XAudioManager;

// Told, while a bank's sample data loads, the kit's last result.
typedef void (*XBankLoadCallback)(AudioResult lastResult);
// Turns an event name into a kit path (without one the path is "event:/<name>").
typedef void (*XEventPathCallback)(const char* name, XString& path);
// Turns a name argument into the list of names it stands for (without one: the argument).
typedef void (*XNameListCallback)(const char* names, std::vector<XString>& list);

class IXAudioManager : public IXTypedObject
{
public:
    virtual HRESULT Initialise() = 0;
    virtual HRESULT Shutdown() = 0;
    // Runs the queued commands, passes the listener to the kit and updates the kit.
    virtual HRESULT Update(float step) = 0;
    // StopImmediate, Pause or Resume on every live sound instance, oldest first.
    virtual HRESULT StopEverySound() = 0;
    virtual HRESULT PauseEverySound() = 0;
    virtual HRESULT ResumeEverySound() = 0;
    // Bus index 0 to 9; larger indices do nothing.
    virtual HRESULT StopBus(uint32_t index) = 0;
    virtual HRESULT PauseBus(uint32_t index) = 0;
    virtual HRESULT ResumeBus(uint32_t index) = 0;
    // The mixer's suspension for audio-session interruptions: true when the kit agreed.
    virtual bool Suspend() { return false; }
    virtual bool Resume() { return false; }
    virtual HRESULT SetLogging(uint8_t logging) = 0;
    virtual uint8_t GetLogging() = 0;
    // *out (an in/out reference, released here) gets a new instance of the event, or null on
    // failure. With a sample-bank name the event plays the bank's sub-sound named like the
    // path's last part. Does nothing, answering 0, before the kit system exists.
    virtual HRESULT CreateSoundInstance(const char* eventName, IXSoundInstance** out,
                                        const char* sampleBank) = 0;
    // Fire and forget: the instance releases itself once it stops or fails to start.
    virtual HRESULT PlayOneShot(const char* eventName, const XVector3f& position, uint32_t parameterCount,
                                const char* const* parameterNames, const float* parameterValues,
                                int32_t* outLength, const char* sampleBank) = 0;
    virtual HRESULT ReleaseEventInstances(const char* eventName) = 0;
    // StopWithFadeout; E_FAIL for a null instance.
    virtual HRESULT StopSound(IXSoundInstance* sound) = 0;
    virtual HRESULT Reserved0() = 0;
    virtual IXListener* GetListener() = 0;
    // A change of 0.01 or less is ignored while the kit runs; the value is always kept.
    virtual HRESULT SetBusVolume(uint32_t index, float volume) = 0;
    virtual float GetBusVolume(uint32_t index) = 0;
    // Counted: a bank loaded twice needs two unloads.
    virtual HRESULT LoadBanks(const char* names) = 0;
    virtual HRESULT UnloadBanks(const char* names) = 0;
    virtual HRESULT ForceUnloadBanks(const char*) { return S_OK; }
    // True when any name of the list is loaded.
    virtual bool AreBanksLoaded(const char* names) = 0;
    virtual HRESULT UnloadAllBanks() = 0;
    virtual bool EventExists(const char* eventName) = 0;
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT Reserved2() = 0;
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Reserved5() = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT CreateSystem() = 0;
    // S_FALSE without a system.
    virtual HRESULT LoadMasterBank(const char* name) = 0;
    virtual bool IsMasterBankLoaded() = 0;
    virtual HRESULT SetBankDirectory(const char* path) = 0;
    virtual HRESULT GetMemoryStats(int32_t* current, int32_t* maximum, bool blocking) = 0;
    virtual IXAudioManager* HookReserved0() = 0;
    virtual IXAudioManager* HookReserved1() = 0;
    // Called by a sound instance's Start with the chosen variant; may set the selection.
    virtual HRESULT SoundStartHook(IXSoundInstance* sound, uint32_t value, int32_t* selection) = 0;
    virtual IXAudioManager* HookReserved3() = 0;
    virtual IXAudioManager* HookReserved4() = 0;
    virtual IXAudioManager* HookReserved5() = 0;
    virtual IXAudioManager* HookReserved6() = 0;
    virtual IXAudioManager* HookReserved7() = 0;
    virtual IXAudioManager* HookReserved8() = 0;
    virtual IXAudioManager* HookReserved9() = 0;
    virtual IXAudioManager* SetAudioAsserts(bool asserts) = 0;
    // Called before a sound instance's position or parameters change.
    virtual HRESULT SoundChangeHook(IXSoundInstance* sound) = 0;
    // Starts the loaded snapshots of that name and stops every other one.
    virtual HRESULT PlayOnlySnapshot(const char* name) = 0;
    // The slot of the snapshot of that name, loading it when needed; -1 when none is free.
    virtual int32_t LoadSnapshot(const char*) { return -1; }
    virtual void ReleaseSnapshot(int32_t) {}
    virtual void SetSnapshot3D(int32_t, const XVector3f&, float, float) {}
    // Bit 0 set: start that snapshot and stop the others; clear: stop it.
    virtual void ActivateSnapshot(int32_t, uint32_t) {}
    virtual void SetBankLoadCallback(XBankLoadCallback callback) = 0;
    virtual void SetEventPathCallback(XEventPathCallback) {}
    virtual void SetNameListCallback(XNameListCallback) {}
    // Bank slots holding a name; an unloaded bank's name stays until its slot is reused.
    virtual uint32_t GetLoadedBankCount() { return 0; }
    virtual uint32_t GetEventCount(const char*) { return 0; }
    virtual HRESULT GetEventPath(const char*, int32_t, XString& path)
    {
        path = "";
        return S_OK;
    }
    // Appends the names of the named bank slots, in slot order.
    virtual void GetLoadedBankNames(std::vector<XString>& list) { list.clear(); }
    // Opens a sample bank file as a stream and lists its sub-sounds; counted by name.
    virtual HRESULT LoadSoundBank(const char* filePath, const char* name) = 0;
    virtual HRESULT UnloadSoundBank(const char* name) = 0;
    // *index gets the slot or -1.
    virtual bool FindSoundBank(const char* name, int32_t* index) = 0;
    virtual HRESULT ClearCommands() = 0;
    virtual HRESULT QueueCommand(IXAudioCommand* command) = 0;
    virtual HRESULT RunCommands() = 0;
    virtual HRESULT Reserved7() = 0;
    // Drops one reference of every sample bank.
    virtual HRESULT ReleaseAllSoundBanks() = 0;
};
