// The host's device record: the operating-system version the phone reports ("16.0" unless a
// program or test says otherwise). Code that needs a minimum version compares it numerically
// (NSString.h).
#pragma once

#include <string>

namespace host
{
class UIDevice
{
public:
    static UIDevice& currentDevice();

    const std::string& systemVersion() const { return m_systemVersion; }
    // Host only.
    void SetSystemVersion(const std::string& version) { m_systemVersion = version; }

private:
    std::string m_systemVersion = "16.0";
};
} // namespace host
