/*
 * Gathers log text in one string under a mutex held for each whole append, copy or clear, so
 * threads' entries do not interleave.
 */
#include "metal/MetalCallLog.h"

namespace host
{
void MetalCallLog::Add(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text += line;
    m_text += '\n';
}

void MetalCallLog::AddBlock(const std::string& lines)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // No newline is added, so a block that lacks its final one runs into the next entry.
    m_text += lines;
}

std::string MetalCallLog::GetText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

void MetalCallLog::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text.clear();
}
} // namespace host
