// The interface of one controllable sound: an event instance of the audio kit that the game
// starts, stops, moves and steers through its parameters. Made by the audio manager's
// CreateSoundInstance; the holder's last Release stops it and gives it back to the kit.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XMath/XVector.h"
#include "audio/AudioStream.h"

extern const IID IID_IXSoundInstance;

class IXSoundInstance : public IXTypedObject
{
public:
    // StopImmediate when playing or starting.
    virtual HRESULT Stop() = 0;
    // Picks a "MultiSelect" variant first when the event has one.
    virtual HRESULT Start() = 0;
    virtual HRESULT StopImmediate() = 0;
    virtual HRESULT StopWithFadeout() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Resume() = 0;
    // Playing or starting.
    virtual bool IsPlaying() = 0;
    // True with no instance.
    virtual bool IsPaused() = 0;
    virtual bool IsOneShot() = 0;
    // Answers E_FAIL.
    virtual HRESULT Reserved0() = 0;
    // E_FAIL while no selection was made (-1).
    virtual HRESULT GetSelection(int32_t* selection) = 0;
    virtual HRESULT SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual HRESULT SetPosition(const XVector3f& position) = 0;
    virtual XVector3f GetPosition() = 0;
    virtual HRESULT SetPitch(float pitch) = 0;
    virtual float GetPitch() = 0;
    // Milliseconds for a one-shot, -1 for any other event, 0 without a description.
    virtual int32_t GetLength() = 0;
    // -1 when the event has no parameter of that name.
    virtual int32_t GetParameterIndex(const char* name) = 0;
    virtual HRESULT SetParameter(const char* name, float value) = 0;
    virtual HRESULT SetParameterByIndex(int32_t index, float value) = 0;
    // 0 when the parameter does not exist.
    virtual float GetParameter(const char* name) = 0;
    virtual float GetParameterByIndex(int32_t index) = 0;
    virtual bool Is3D() = 0;
    virtual HRESULT TriggerCue() = 0;
    // Answers 0.
    virtual HRESULT Reserved1() = 0;
    // Registers a do-nothing callback for every type; the sub-sound is not kept.
    virtual HRESULT AttachSubSound(AudioStream subSound) = 0;
};
