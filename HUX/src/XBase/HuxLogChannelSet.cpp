#include "XBase/HuxLogChannelSet.h"

#include <utility>

namespace
{
constinit HuxLogChannelSet s_firstSet;
constinit HuxLogChannelSet s_secondSet;

class ReadGuard
{
public:
    explicit ReadGuard(pthread_rwlock_t* lock) : m_pLock(lock) { pthread_rwlock_rdlock(m_pLock); }
    ~ReadGuard() { pthread_rwlock_unlock(m_pLock); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

private:
    pthread_rwlock_t* m_pLock;
};

class WriteGuard
{
public:
    explicit WriteGuard(pthread_rwlock_t* lock) : m_pLock(lock) { pthread_rwlock_wrlock(m_pLock); }
    ~WriteGuard() { pthread_rwlock_unlock(m_pLock); }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    pthread_rwlock_t* m_pLock;
};
} // namespace

HuxLogChannelSet& HuxLogChannelSet::First()
{
    return s_firstSet;
}

HuxLogChannelSet& HuxLogChannelSet::Second()
{
    return s_secondSet;
}

HuxLogChannelSet::~HuxLogChannelSet()
{
    HuxPtr<IXSequentialStream> second;
    HuxPtr<IXSequentialStream> first;
    HuxPtr<XMultiStream> levels[kLevelCount];
    {
        WriteGuard guard(&m_lock);
        second = std::move(m_pSecondSink);
        first = std::move(m_pFirstSink);
        for (int level = kLevelCount - 1; level >= 0; --level)
            levels[level] = std::move(m_pLevelStream[level]);
    }
    second.Reset();
    first.Reset();
    for (int level = kLevelCount - 1; level >= 0; --level)
        levels[level].Reset();
}

void HuxLogChannelSet::ReplaceLevelStream(int level, XMultiStream* stream)
{
    HuxPtr<XMultiStream> old;
    {
        WriteGuard guard(&m_lock);
        old = std::move(m_pLevelStream[level]);
        m_pLevelStream[level] = stream;
    }
    // Released outside the lock: its destructor releases the sinks it held.
    old.Reset();
}

XMultiStream* HuxLogChannelSet::BuildLevelStream(int level) const
{
    XMultiStream* stream = XMultiStream::Create();
    if (stream == nullptr)
        return nullptr;
    // A sink that is the level's own stream or input would feed the level back into itself.
    const IXSequentialStream* self = stream;
    const IXSequentialStream* input = &m_input[level];
    if (m_sinkFlags[2 * level] != 0 && m_pFirstSink && m_pFirstSink.Get() != self && m_pFirstSink.Get() != input)
        stream->AddStream(m_pFirstSink);
    if (m_sinkFlags[2 * level + 1] != 0 && m_pSecondSink && m_pSecondSink.Get() != self &&
        m_pSecondSink.Get() != input)
        stream->AddStream(m_pSecondSink);
    return stream;
}

void HuxLogChannelSet::CreateLevelStreams(HuxLogChannelSet* set)
{
    for (int level = 0; level < kLevelCount; ++level)
    {
        set->m_sinkFlags[2 * level] = 1;
        // The second sink joins only through the flags; a fresh level holds the first sink alone.
        const uint8_t second = std::exchange(set->m_sinkFlags[2 * level + 1], uint8_t{0});
        HuxPtr<XMultiStream> stream(set->BuildLevelStream(level));
        set->m_sinkFlags[2 * level + 1] = second;
        if (stream)
            set->ReplaceLevelStream(level, stream);
    }
}

void HuxLogChannelSet::ApplySecondSink(int level, bool attached)
{
    m_sinkFlags[2 * level + 1] = attached ? 1 : 0;
    HuxPtr<XMultiStream> stream(BuildLevelStream(level));
    // Out of memory: the level keeps the targets it had rather than going silent.
    if (stream)
        ReplaceLevelStream(level, stream);
}

HRESULT HuxLogChannelSet::LevelInput::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    ReadGuard guard(&m_pSet->m_lock);
    XMultiStream* stream = m_pSet->m_pLevelStream[m_level];
    return stream != nullptr ? stream->Read(buffer, count, bytesRead) : E_NOTIMPL;
}

HRESULT HuxLogChannelSet::LevelInput::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    ReadGuard guard(&m_pSet->m_lock);
    // No level stream: not built yet, or the process is ending; there is nowhere to write.
    XMultiStream* stream = m_pSet->m_pLevelStream[m_level];
    return stream != nullptr ? stream->Write(buffer, count, bytesWritten) : S_OK;
}
