#include "FakeLog.h"

#include <cstdarg>
#include <cstdio>

namespace MatchHarness
{
namespace
{
std::vector<std::string>& Store()
{
    static std::vector<std::string> lines;
    return lines;
}
} // namespace

void Record(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    Store().push_back(line);
}

const std::vector<std::string>& Lines()
{
    return Store();
}

std::string Text()
{
    std::string text;
    for (const std::string& line : Store())
        text += line + "\n";
    return text;
}

void ClearLog()
{
    Store().clear();
}

std::vector<std::string> LinesWith(const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : Store())
    {
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    }
    return found;
}
} // namespace MatchHarness
