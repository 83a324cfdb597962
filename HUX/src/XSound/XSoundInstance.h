// XSoundInstance: one controllable sound, an audio-kit event instance with its description,
// the "MultiSelect" variant parameter when the event has one, and the name it was made for.
// The audio manager makes it (through the object registry) for whoever asked; that holder's
// last Release stops it at once if it still plays and gives the instance back to the kit.
// Every live instance sits on one process-wide list, oldest first, which the manager walks to
// stop, pause or resume every sound.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XSound/IXSoundInstance.h"
#include "audio/AudioEventDesc.h"
#include "audio/AudioEventInst.h"
#include "audio/AudioStudio.h"

class HuxClass;

extern const CLSID CLSID_XSoundInstance;

class XSoundInstance final : public HuxObject<IXSoundInstance, HUX::OnHeap>
{
public:
    static HuxClass* GetStaticClass();
    // A new instance (one reference) made through the object registry; null when the registry
    // does not know the class or hands back something else.
    static HuxPtr<XSoundInstance> CreateThroughRegistry();

    // The variant a start picks from one draw: max × ((draw & 0xFFFFFE) / 16777215), moved
    // just below max when it reaches it and up to min when it falls below it.
    static float ChooseMultiSelectValue(float minimum, float maximum, uint32_t draw);

    // Calls visit on every live instance, oldest first, under the list's lock; visit must not
    // drop the last reference of an instance.
    template <class F> static void ForEachLive(F&& visit);
    static uint32_t GetLiveCount();

    HUX_BEGIN_INTERFACE_TABLE(XSoundInstance)
    HUX_INTERFACE_ENTRY(IXSoundInstance)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSoundInstance)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override;

    HRESULT Stop() override;
    HRESULT Start() override;
    HRESULT StopImmediate() override;
    HRESULT StopWithFadeout() override;
    HRESULT Pause() override;
    HRESULT Resume() override;
    bool IsPlaying() override;
    bool IsPaused() override;
    bool IsOneShot() override;
    HRESULT Reserved0() override;
    HRESULT GetSelection(int32_t* selection) override;
    HRESULT SetVolume(float volume) override;
    float GetVolume() override;
    HRESULT SetPosition(const XVector3f& position) override;
    XVector3f GetPosition() override;
    HRESULT SetPitch(float pitch) override;
    float GetPitch() override;
    int32_t GetLength() override;
    int32_t GetParameterIndex(const char* name) override;
    HRESULT SetParameter(const char* name, float value) override;
    HRESULT SetParameterByIndex(int32_t index, float value) override;
    float GetParameter(const char* name) override;
    float GetParameterByIndex(int32_t index) override;
    bool Is3D() override;
    HRESULT TriggerCue() override;
    HRESULT Reserved1() override;
    HRESULT AttachSubSound(AudioStream subSound) override;

    // ---- filled by the audio manager ----
    void Attach(AudioStudio system, AudioEventDesc description, AudioEventInst instance);
    void SetMultiSelect(AudioParam parameter) { m_multiSelect = parameter; }
    void SetName(const char* name) { m_name = name; }
    const XString& GetName() const { return m_name; }
    AudioEventInst GetEventInstance() const { return m_instance; }
    AudioEventDesc GetEventDescription() const { return m_description; }
    AudioParam GetMultiSelect() const { return m_multiSelect; }

private:
    XSoundInstance();
    ~XSoundInstance() override;
    friend IXUnknown* XSoundInstanceFactory();

    static void LockList();
    static void UnlockList();
    static XSoundInstance* s_pFirstLive;
    static XSoundInstance* s_pLastLive;
    static uint32_t s_liveCount;

    AudioStudio m_system;
    AudioEventDesc m_description;
    AudioEventInst m_instance;
    AudioParam m_multiSelect;
    XString m_name;
    int32_t m_selection = -1;
    XSoundInstance* m_pNextSound = nullptr;
    XSoundInstance* m_pPrevSound = nullptr;
};

template <class F> void XSoundInstance::ForEachLive(F&& visit)
{
    LockList();
    for (XSoundInstance* sound = s_pFirstLive; sound != nullptr; sound = sound->m_pNextSound)
        visit(sound);
    UnlockList();
}
