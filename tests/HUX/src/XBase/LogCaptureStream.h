// A sink for log tests: keeps every byte written and each write's size, can be told to fail
// from a given write on. Uncounted, so a test owns it on the stack or as a fixture member.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/IXStream.h"

class LogCaptureStream final : public HuxObject<IXSequentialStream, HUX::OnStackNoRefCnt>
{
public:
    HRESULT Read(void*, uint32_t, uint32_t*) override { return E_NOTIMPL; }
    HRESULT Write(const void* buffer, uint32_t count, uint32_t*) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_failFrom >= 0 && static_cast<int>(m_writes.size()) >= m_failFrom)
            return E_FAIL;
        m_text.append(static_cast<const char*>(buffer), count);
        m_writes.push_back(count);
        return S_OK;
    }

    std::string Text()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_text;
    }
    size_t WriteCount()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_writes.size();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_text.clear();
        m_writes.clear();
    }
    // Writes number n (counted from 0) and every later one answer E_FAIL; -1 never.
    void FailFrom(int n) { m_failFrom = n; }

    HUX_BEGIN_INTERFACE_TABLE(LogCaptureStream)
    HUX_INTERFACE_ENTRY(IXSequentialStream)
    HUX_END_INTERFACE_TABLE()

private:
    std::mutex m_lock;
    std::string m_text;
    std::vector<uint32_t> m_writes;
    int m_failFrom = -1;
};
