/*
 * Passes text on to a target stream with a time stamp before each line. Write takes the log's lock
 * and hands the text to HuxWriteLines, with WriteStamp as the callback that formats StampValue and
 * writes it to the same target. The member m_atLineStart carries the line state from one Write to
 * the next, so a line sent in pieces is stamped once.
 */
#include "XBase/XTimeStream.h"

#include <cstdio>

#include "XBase/HuxClock.h"
#include "XBase/HuxLineWriter.h"
#include "XBase/HuxLogLineGuard.h"

namespace
{
// Seconds of the first stamp ever written; shared by every time stream.
std::atomic<int64_t> s_stampStart{0};
} // namespace

XTimeStream::XTimeStream(IXSequentialStream* target, const char* format) : m_pTarget(target), m_format(format)
{
}

int32_t XTimeStream::StampValue()
{
    const HuxTimeOfDay now = HuxReadTimeOfDay();
    // With the first stamp in second 100, a time of 102 seconds and 345,678 microseconds gives 2 *
    // 1000 + 345 = 2345.
    const int64_t ms = HuxSecondsSinceBase(s_stampStart, now.seconds) * 1000 + now.microseconds / 1000;
    // Kept to 32 bits: after about 24.8 days of running the stamp wraps.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

HRESULT XTimeStream::WriteStamp(IXSequentialStream* target)
{
    char stamp[kStampMax + 1];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(stamp, sizeof(stamp), m_format, static_cast<int>(StampValue()));
#pragma GCC diagnostic pop
    if (length <= 0)
        return S_OK;
    const uint32_t size = static_cast<uint32_t>(length) > kStampMax ? kStampMax : static_cast<uint32_t>(length);
    return target->Write(stamp, size, nullptr);
}

HRESULT XTimeStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (!m_pTarget)
        return E_NOTIMPL;
    return m_pTarget->Read(buffer, count, bytesRead);
}

HRESULT XTimeStream::Write(const void* buffer, uint32_t count, uint32_t*)
{
    if (!m_pTarget || count == 0)
        return S_OK;
    // Held until the lines are out, since m_atLineStart is used on the way.
    HuxLogLineGuard guard;
    IXSequentialStream* target = m_pTarget;
    return HuxWriteLines(target, static_cast<const char*>(buffer), count, m_atLineStart,
                         [&]() { return WriteStamp(target); });
}
