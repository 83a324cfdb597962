#include "XXml/XXmlWriteSink.h"

HRESULT XXmlWriteSink::Write(const void* buffer, uint32_t count, uint32_t* bytesWritten)
{
    if (bytesWritten != nullptr)
        *bytesWritten = 0;
    if (FAILED(m_status))
        return m_status;
    if (m_pTarget == nullptr)
    {
        m_status = E_FAIL;
        return m_status;
    }
    // Streams that do not report a count wrote it all when they succeed.
    uint32_t written = count;
    const HRESULT hr = m_pTarget->Write(buffer, count, &written);
    if (FAILED(hr))
        m_status = hr;
    else if (written < count)
        m_status = E_FAIL;
    if (bytesWritten != nullptr)
        *bytesWritten = written < count ? written : count;
    return m_status;
}
