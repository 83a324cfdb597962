// The recording back end's log: one line per call of the host's Metal layer, in the order the
// calls reached the device (object creation) or the order command buffers executed (the calls
// recorded in each). Tests compare it with golden files. Any thread may append.
#pragma once

#include <mutex>
#include <string>

namespace host
{
class MetalCallLog
{
public:
    void Add(const std::string& line);
    // Several lines at once, kept together.
    void AddBlock(const std::string& lines);
    std::string GetText() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};
} // namespace host
