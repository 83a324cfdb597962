// One set of log channels: three levels (messages, warnings, errors), each ending in a fan-out
// stream that reaches the set's first sink and, when the debug-output flags attach it, the
// second sink. The process has two sets, built once by the start-up; HuxLogRouting.h applies
// the flags. Writers reach a level through its input, which stays the same object while the
// level stream behind it is rebuilt, so a rebuild on one thread never drops another's line.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"
#include "XBase/XMultiStream.h"

class HuxLogChannelSet
{
public:
    static constexpr int kLevelCount = 3;
    static constexpr int kLevel_Message = 0;
    static constexpr int kLevel_Warning = 1;
    static constexpr int kLevel_Error = 2;

    // The two sets of the process; all fields zero until the start-up fills them.
    static HuxLogChannelSet& First();
    static HuxLogChannelSet& Second();

    constexpr HuxLogChannelSet() : m_input{{this, 0}, {this, 1}, {this, 2}} {}
    // Releases the second sink, the first sink and the level streams 2, 1, 0. A writer that
    // still logs while the process ends finds no level stream and writes nothing.
    ~HuxLogChannelSet();
    HuxLogChannelSet(const HuxLogChannelSet&) = delete;
    HuxLogChannelSet& operator=(const HuxLogChannelSet&) = delete;

    // A new fan-out stream for each level, holding the first sink (when set) and marking it
    // enabled; the second-sink bytes are left as they were.
    static void CreateLevelStreams(HuxLogChannelSet* set);

    // Attaches the level's second sink or not and rebuilds its targets: first sink, then
    // second sink, each only when enabled and set. Writers wait for the rebuild, never lose it.
    void ApplySecondSink(int level, bool attached);

    void SetFirstSink(IXSequentialStream* sink) { m_pFirstSink = sink; }
    void SetSecondSink(IXSequentialStream* sink) { m_pSecondSink = sink; }
    IXSequentialStream* GetFirstSink() const { return m_pFirstSink; }
    IXSequentialStream* GetSecondSink() const { return m_pSecondSink; }
    bool IsFirstSinkEnabled(int level) const { return m_sinkFlags[2 * level] != 0; }
    bool IsSecondSinkEnabled(int level) const { return m_sinkFlags[2 * level + 1] != 0; }
    void SetSecondSinkEnabled(int level, bool on) { m_sinkFlags[2 * level + 1] = on ? 1 : 0; }

    // The fan-out stream of a level as it stands now (null before CreateLevelStreams).
    XMultiStream* GetLevelStream(int level) const { return m_pLevelStream[level]; }
    // What log writers hold for a level: forwards each write to the current level stream.
    IXSequentialStream* GetLevelInput(int level) { return &m_input[level]; }

private:
    // Uncounted and static: lives as long as its set, which lives as long as the process.
    class LevelInput final : public HuxObject<IXSequentialStream, HUX::OnStackNoRefCnt>
    {
    public:
        constexpr LevelInput(HuxLogChannelSet* set, int level) : m_pSet(set), m_level(level) {}
        HRESULT Read(void* buffer, uint32_t count, uint32_t* bytesRead) override;
        HRESULT Write(const void* buffer, uint32_t count, uint32_t* bytesWritten) override;

        HUX_BEGIN_INTERFACE_TABLE(LevelInput)
        HUX_INTERFACE_ENTRY(IXSequentialStream)
        HUX_END_INTERFACE_TABLE()

        HuxLogChannelSet* const m_pSet;
        const int m_level;
    };

    // The stream a level writes to after a rebuild: its first sink, then its second sink.
    XMultiStream* BuildLevelStream(int level) const;
    // Puts the new stream in place under the write lock; the old one is released after.
    void ReplaceLevelStream(int level, XMultiStream* stream);

    HuxPtr<XMultiStream> m_pLevelStream[kLevelCount];
    // Per level: first-sink enabled, second-sink enabled.
    uint8_t m_sinkFlags[2 * kLevelCount] = {};
    HuxPtr<IXSequentialStream> m_pFirstSink;
    HuxPtr<IXSequentialStream> m_pSecondSink;

    // Writers share it, a rebuild takes it alone. Static initialiser, never destroyed, so a
    // writer racing the exit handlers still finds a valid lock.
    pthread_rwlock_t m_lock = PTHREAD_RWLOCK_INITIALIZER;
    LevelInput m_input[kLevelCount];
};
