// ES_System: the mission event system, owner of the mission script's event sequences (read from
// the "EventSystem" member of a mission's world), the registry of script functions and the entity
// map through which scripts name game objects. The application's start-up resets it once, which
// fills the registry; a world load resets and reads it; the turn logic and the effects service
// send its five triggers (1 to 3 and 5 at fixed points of a turn, 4 each frame), each of which
// runs every sequence once; a round's end clears it. The newest live one is current; the process
// has one from its first use on. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"
#include "XBase/HuxPublished.h"
#include "XBase/XUID.h"

class ES_DebugPen;
class ES_EventSequence;
class IXSequentialStream;

class ES_System : public HuxPublished<ES_System>
{
public:
    static constexpr uint32_t kTrigger_Turn = 1;
    static constexpr uint32_t kTrigger_TurnEnd = 2;
    static constexpr uint32_t kTrigger_HotSeat = 3;
    static constexpr uint32_t kTrigger_EveryFrame = 4;
    static constexpr uint32_t kTrigger_CrateDrop = 5;
    // Sequences read at most: the count comes from the file.
    static constexpr uint32_t kMaxSequences = 1024;

    // Reads the optional debug switch into value; false when the read failed (value unused).
    typedef bool (*DebugSwitch)(bool* value);

    ES_System();
    virtual ~ES_System();

    static ES_System* GetInstance();
    // Process-wide: how a reset reads "?ESDebug", and what the overlay draws with (none: nothing).
    static void SetDebugSwitch(DebugSwitch read);
    static void SetDebugPen(ES_DebugPen* pen);
    static ES_DebugPen* GetDebugPen();

    // Whether a reset prepared it (the per-frame trigger is sent only then).
    virtual bool IsReady() { return m_initialised; }
    // Empties it for a new world: sequences gone, id pools reset and made again, the registry
    // filled the first time. False, uninitialised, when its id pool cannot be made.
    virtual bool Reset();
    // A round's end: sequences, the id pools and the entity map emptied; uninitialised.
    void Clear();
    // Resets, then reads the sequences of the "EventSystem" member. Always true.
    bool SerialiseIn(const rapidjson::Value& eventSystem);
    // A 32-bit length, then that many bytes of JSON whose top level holds "ES_System". False,
    // with the system reset and no sequence, when the stream ends early or the text does not
    // parse: unlike SerialiseIn, which has a parsed document and always succeeds, a broken level
    // archive is told apart from one that carries no script, rather than reported as read.
    bool LoadFromStream(IXSequentialStream* stream);
    // Runs every sequence for the kind at the game time, unless triggers are blocked. True.
    bool Trigger(uint32_t kind, float time);
    void StopEverySequence();
    void RewindTo(float time);
    // The overlay of every sequence's state while the debug flag is set.
    void DrawDebug();

    bool IsInitialised() const { return m_initialised; }
    bool IsFrameGateSet() const { return m_frameGate; }
    void SetFrameGate(bool set) { m_frameGate = set; }
    bool AreTriggersBlocked() const { return m_triggersBlocked; }
    void SetTriggersBlocked(bool blocked) { m_triggersBlocked = blocked; }
    bool IsDebugOn() const { return m_debug; }
    void SetDebugOn(bool on) { m_debug = on; }
    uint32_t GetSequenceCount() const { return uint32_t(m_sequences.size()); }
    ES_EventSequence* GetSequence(uint32_t i) const;
    ES_AvatarRegistrySystem& GetRegistry() { return m_registry; }

    // The sequences' run state (positions, pause marks, histories, started functions), which
    // the loaded script does not carry, for the world's snapshot. A block whose counts differ
    // from the loaded script is skipped; false only when the bytes are cut short.
    void WriteRunState(std::vector<uint8_t>& out) const;
    bool ReadRunState(const uint8_t* bytes, size_t size);

private:
    void DeleteSequences();

    bool m_initialised = false;
    XUID m_ids;
    bool m_frameGate = false;
    std::vector<std::unique_ptr<ES_EventSequence>> m_sequences;
    // Sequences deleted while a trigger runs them live on until it returns.
    std::vector<std::unique_ptr<ES_EventSequence>> m_retired;
    uint32_t m_triggerDepth = 0;
    uint32_t m_generation = 0;
    ES_AvatarRegistrySystem m_registry;
    bool m_debug = false;
    bool m_triggersBlocked = false;
};
