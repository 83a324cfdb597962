// SoundMan: the game's sounds. The game flow makes one by class id as a child of its task at
// every entry of the front end and of a match (paused in a match until the match runs it). The group and event operations go
// through the sound resource service; no sounds play yet.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SoundMan;

class SoundMan : public BaseManager
{
public:
    // A 2D sound event, and stopping every playing instance of one.
    static void PlaySound(const char* eventName);
    static void StopSoundByName(const char* eventName);
    // A sound event at a world position.
    static void PlaySoundAt(const char* eventName, const XVector2f& worldPosition);
    // The speech event "<bank>/<name>" at a world position.
    static void PlaySpeech(const char* bank, const char* name, const XVector2f& worldPosition);
    // A creature's speech line from a speech bank, with the speech flag; the speech queue (one
    // line a creature at a time) belongs to the sound system, which plays none yet.
    static void PlaySpeech(int32_t creature, const char* bank, const char* name, int32_t flag);
    // What hears the creatures' speech lines (tests record them); null: nothing. Answers the
    // one it replaces.
    using SpeechListener = void (*)(int32_t creature, const char* bank, const char* name, int32_t flag);
    static SpeechListener SetSpeechListener(SpeechListener listener);
    // A one-shot sound event at a world position.
    static void PlaySoundAt3D(const char* eventName, float x, float y, float z);
    // What hears the one-shot sounds until the sound system plays them (tests record them);
    // null: nothing. Answers the one it replaces.
    using OneShotListener = void (*)(const char* eventName, float x, float y, float z);
    static OneShotListener SetOneShotListener(OneShotListener listener);
    // A one-shot sound event at a world position with a value (loudness, 0..1) for its parameter.
    static void PlaySoundAtWithValue(const char* eventName, float x, float y, float z, float value);
    // What hears the valued sounds (after the one-shot listener); null: nothing.
    using ValueListener = void (*)(const char* eventName, float x, float y, float z, float value);
    static ValueListener SetValueListener(ValueListener listener);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    SoundMan();
    ~SoundMan() override = default;
};
