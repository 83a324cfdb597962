// The warnings a start is meant to log: the UI reports each screen callback that is still a
// placeholder once, when it is registered. Any other warning in a start's UI log is a fault.
#pragma once

#include <string>
#include <vector>

#include "ui/UiLogCapture.h"

namespace PlaceholderReports
{
// The reports in the order the registration makes them.
inline std::vector<std::string> Lines()
{
    std::vector<std::string> lines;
    for (const char* callback :
         {"[Flow][UIQuestion_Placeholder1]", "[Flow][UIQuestion_Placeholder15]",
          "[Flow][UIQuestion_Placeholder27]", "[Flow][UIQuestion_Placeholder36]",
          "[Activator][UIActivator_Placeholder11]", "[Activator][UIActivator_Placeholder63]",
          "[Activator][UIActivator_Placeholder68]", "[Activator][UIActivator_Placeholder69]"})
        lines.push_back(
            UiLogCapture::Warning(std::string("CALLBACK WARNING --> Not Implemented [All]") + callback));
    return lines;
}

// Whether the UI log line is one of them.
inline bool IsReport(const std::string& line)
{
    for (const std::string& report : Lines())
        if (line == report)
            return true;
    return false;
}
} // namespace PlaceholderReports
