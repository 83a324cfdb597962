/*
 * Forwards text through HuxWriteLines, which receives the line-start flag and a callback that
 * writes the prefix to the same target.
 */
#include "XBase/XPrefixStream.h"

#include "XBase/HuxLineWriter.h"
#include "XBase/HuxLogLineGuard.h"

XPrefixStream::XPrefixStream(IXSequentialStream* target) : m_pTarget(target)
{
}

HRESULT XPrefixStream::Read(void* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (!m_pTarget)
        return E_NOTIMPL;
    return m_pTarget->Read(buffer, count, bytesRead);
}

HRESULT XPrefixStream::Write(const void* buffer, uint32_t count, uint32_t*)
{
    if (!m_pTarget || count == 0)
        return S_OK;
    // Taken before m_atLineStart is used, so one write's flag, prefix and text stay together.
    HuxLogLineGuard guard;
    IXSequentialStream* target = m_pTarget;
    return HuxWriteLines(target, static_cast<const char*>(buffer), count, m_atLineStart,
                         [&]() { return target->Write(m_prefix, m_prefix.GetLength(), nullptr); });
}
