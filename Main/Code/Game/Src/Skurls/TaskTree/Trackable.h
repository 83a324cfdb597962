// Trackable: a slot in the process-wide registry of 15,000 handles, so that one game object can
// refer to another by a 32-bit handle instead of a pointer (a payload remembering the creature
// that fired it) and read or write its named properties. A handle is the slot in its low 16
// bits and a generation in its high 16; a handle outlives its object harmlessly: once the slot
// is freed or reused, Find no longer answers the old handle.
#pragma once

#include <cstdint>

// No entity.
constexpr uint32_t kTrackHandle_None = 0xFFFFFFFFu;
constexpr uint32_t kTrackRegistry_Slots = 15000;
// What a wrap of the registry cursor adds to the generation.
constexpr uint32_t kTrackGeneration_Step = 0x10000;

class Trackable
{
public:
    // Registers the object; when every slot is taken the handle stays kTrackHandle_None and an
    // error is logged.
    Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    // Frees the slot (nothing for an unregistered object).
    virtual ~Trackable();

    // 0 in the base; physics entities answer their collision group.
    virtual uint32_t GetTrackCategory();
    // The value of a four-character key (see TrackedKeys.h) into out; nothing in the base.
    virtual void GetTrackedValue(uint32_t key, void* out);
    virtual void SetTrackedValue(uint32_t key, const void* in);
    // The same for one of the items an object tracks under its handle (a manager's pending
    // explosions, by the index in an activity's key); the base answers for the object itself.
    virtual void GetIndexedValue(uint32_t key, void* out, uint32_t index);
    virtual void SetIndexedValue(uint32_t key, const void* in, uint32_t index);

    uint32_t GetHandle() const { return m_handle; }

    // The object registered under handle; null for kTrackHandle_None, a slot out of range, a
    // free slot, or a slot that now holds another object.
    static Trackable* Find(uint32_t handle);
    // The registry back to its start: every slot free, cursor and generation 0. For a process
    // that starts over (tests); live objects keep handles Find no longer answers.
    static void ResetRegistry();
    // Numbering from the start again, live objects left in their slots with their handles: the
    // cursor and generation back to 0 and every free slot's generation forgotten, so that the
    // objects made from here take the slots and handles they would take in a process with no
    // past. Generations restart, so a handle of an object that died before the call may answer
    // an object made after it: call it only where every holder of such a handle is gone too (a
    // match's or a round's start, the last one's tree destroyed).
    static void RestartNumbering();
    // Slots in use.
    static uint32_t GetRegisteredCount();

private:
    uint32_t m_handle = kTrackHandle_None;
    uint32_t m_reserved = 0;
};
