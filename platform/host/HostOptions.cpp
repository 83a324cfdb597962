#include "host/HostOptions.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace host
{
namespace
{
// A whole decimal number of at least 0, or -1.
int64_t ParseCount(const char* text)
{
    if (text == nullptr || *text == '\0')
        return -1;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return -1;
    }
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return errno == 0 ? static_cast<int64_t>(value) : -1;
}
} // namespace

HostOptions ParseHostOptions(int argc, char** argv)
{
    HostOptions options;
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        const char* argument = argv[i];
        if (argument == nullptr)
            continue;
        if (std::strcmp(argument, "--frames") == 0)
        {
            const int64_t count = i + 1 < argc ? ParseCount(argv[i + 1]) : -1;
            if (count < 0)
                options.valid = false;
            else
                options.frameLimit = count;
            ++i;
        }
        else if (std::strncmp(argument, "--frames=", 9) == 0)
        {
            const int64_t count = ParseCount(argument + 9);
            if (count < 0)
                options.valid = false;
            else
                options.frameLimit = count;
        }
        else if (std::strcmp(argument, "--no-pacing") == 0)
        {
            options.paced = false;
        }
        else if (std::strcmp(argument, "--no-metal") == 0)
        {
            options.metalAvailable = false;
        }
        else
        {
            options.programArguments.push_back(argument);
        }
    }
    return options;
}
} // namespace host

namespace host
{
namespace
{
std::atomic<bool> s_metalAvailable{true};
} // namespace

void SetMetalAvailable(bool available)
{
    s_metalAvailable.store(available, std::memory_order_relaxed);
}

bool IsMetalAvailable()
{
    return s_metalAvailable.load(std::memory_order_relaxed);
}
} // namespace host
