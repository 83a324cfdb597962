/*
 * Turns the program's arguments into a HostOptions, and separately holds the process-wide Metal
 * choice and frame folder. Parsing only fills the result and never touches those settings, so the
 * caller has to pass them on. A fault does not end the parsing: the first message is kept and the
 * remaining arguments are still read. The Metal choice is an atomic and the folder is guarded by a
 * mutex, so both can be read and set from different threads.
 */
#include "host/HostOptions.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <unistd.h>

namespace host
{
namespace
{
// A whole decimal number of at least 0, or -1.
int64_t ParseCount(const char* text)
{
    // Null is what TakeValue gives for a missing value, so "--frames" as the last argument ends up
    // as a fault here.
    if (text == nullptr || *text == '\0')
        return -1;
    // strtoll would accept leading spaces and a sign, so "+5" and "-1" are turned away by this
    // digit check.
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return -1;
    }
    // strtoll reports overflow through errno and does not clear it on success, so an old error
    // would otherwise spoil a good number. 9223372036854775808 is one too large and gives -1.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    return errno == 0 ? static_cast<int64_t>(value) : -1;
}

// The first fault is the one reported.
void Fail(HostOptions& options, const std::string& error)
{
    if (options.valid)
        options.error = error;
    options.valid = false;
}

// The value of an option given as the next argument, or null when there is none: another
// "--" option is not taken as the value (a forgotten folder would otherwise swallow the option
// after it, "--frames" among them), and is read as the option it is.
const char* TakeValue(int argc, char** argv, int& i)
{
    if (i + 1 >= argc || argv[i + 1] == nullptr || std::strncmp(argv[i + 1], "--", 2) == 0)
        return nullptr;
    // Moves the caller's index onto the value so that the loop does not read it again: with
    // "--frames" at 1 and "5" at 2, i becomes 2 and the loop goes on at 3.
    return argv[++i];
}

void SetFrames(HostOptions& options, const char* text)
{
    const int64_t count = ParseCount(text);
    if (count < 0)
        Fail(options, "--frames takes a whole number of frames");
    else
        options.frameLimit = count;
}

void SetMetal(HostOptions& options, const char* name)
{
    if (std::strcmp(name, "vulkan") == 0)
        options.metal = HostMetalChoice::Vulkan;
    else if (std::strcmp(name, "recording") == 0)
        options.metal = HostMetalChoice::Recording;
    else if (std::strcmp(name, "none") == 0)
        options.metal = HostMetalChoice::None;
    else
    {
        Fail(options, "--metal takes vulkan, recording or none");
        return;
    }
    // Set on each accepted name, so the last option wins: "--no-metal --metal=vulkan" makes Metal
    // available again. A refused name returns above and leaves both fields as they were.
    options.metalAvailable = options.metal != HostMetalChoice::None;
}

void SetScreenPng(HostOptions& options, const char* directory)
{
    if (directory == nullptr || *directory == '\0')
        Fail(options, "--screen-png takes a folder");
    else
        options.screenPngDirectory = directory;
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
        // The exact names and the "=" prefixes come before the general "--" test, which would
        // refuse them as unknown. The number added to argument is the length of the prefix:
        // "--frames=60" leaves "60". "--metal" without "=" matches no prefix and is refused.
        if (std::strcmp(argument, "--frames") == 0)
            SetFrames(options, TakeValue(argc, argv, i));
        else if (std::strncmp(argument, "--frames=", 9) == 0)
            SetFrames(options, argument + 9);
        else if (std::strcmp(argument, "--no-pacing") == 0)
            options.paced = false;
        else if (std::strcmp(argument, "--no-metal") == 0)
            SetMetal(options, "none");
        else if (std::strncmp(argument, "--metal=", 8) == 0)
            SetMetal(options, argument + 8);
        else if (std::strcmp(argument, "--screen-png") == 0)
            SetScreenPng(options, TakeValue(argc, argv, i));
        else if (std::strncmp(argument, "--screen-png=", 13) == 0)
            SetScreenPng(options, argument + 13);
        else if (std::strcmp(argument, "--help") == 0)
            options.help = true;
        else if (std::strncmp(argument, "--", 2) == 0)
            Fail(options, std::string("unknown option ") + argument + " (--help lists the options)");
        else
            options.programArguments.push_back(argument);
    }
    return options;
}

bool PrepareScreenPngDirectory(const std::string& directory, std::string& error)
{
    std::error_code failure;
    // The error code overload does not throw on a file system error. The outcome is judged by the
    // folder test below, because the call also returns false for a folder that already exists;
    // failure only supplies the reason.
    std::filesystem::create_directories(directory, failure);
    std::error_code ignored;
    if (!std::filesystem::is_directory(directory, ignored))
    {
        error = "--screen-png: " + directory + " is not a folder and cannot be made one" +
                (failure ? " (" + failure.message() + ")" : std::string());
        return false;
    }
    // Creating files in a folder needs both the write and the search permission.
    if (access(directory.c_str(), W_OK | X_OK) != 0)
    {
        error = "--screen-png: cannot write in " + directory + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

std::string HostUsage(const char* program)
{
    std::string name = program != nullptr && *program != '\0' ? program : "skurls";
    const size_t slash = name.find_last_of('/');
    // Keeps the last part of the path: "/opt/bin/game" gives "game". A name ending in a slash
    // stays whole, since cutting it would leave nothing.
    if (slash != std::string::npos && slash + 1 < name.size())
        name.erase(0, slash + 1);
    return "usage: " + name +
           " [--frames N] [--no-pacing] [--metal=vulkan|recording|none] [--no-metal]\n"
           "       [--screen-png DIR] [--help] [/SWITCH[:VALUE]...]\n"
           "  --frames N          stop after N display frames (default: run until stopped)\n"
           "  --no-pacing         run frames back to back instead of at 60 a second\n"
           "  --metal=BACK-END    the Metal layer's back end: vulkan, recording (log the calls)\n"
           "                      or none (default: vulkan when there is a device, else recording)\n"
           "  --no-metal          the same as --metal=none\n"
           "  --screen-png DIR    write every presented frame to DIR as a PNG\n"
           "  --help              print this and exit\n"
           "Arguments starting with \"/\" are the game's switches and are passed to it.\n";
}
} // namespace host

namespace host
{
namespace
{
// Relaxed order is enough for this single value, as no other data is published through it.
std::atomic<HostMetalChoice> s_metalChoice{HostMetalChoice::Automatic};
std::mutex s_screenMutex;
// Built on first use, so a call during static initialisation finds a constructed string. Callers
// must hold s_screenMutex while they use the reference.
std::string& ScreenDirectory()
{
    static std::string directory;
    return directory;
}
} // namespace

void SetMetalChoice(HostMetalChoice choice)
{
    s_metalChoice.store(choice, std::memory_order_relaxed);
}

HostMetalChoice GetMetalChoice()
{
    return s_metalChoice.load(std::memory_order_relaxed);
}

void SetMetalAvailable(bool available)
{
    // Passing true also forgets an earlier Vulkan or Recording choice.
    SetMetalChoice(available ? HostMetalChoice::Automatic : HostMetalChoice::None);
}

bool IsMetalAvailable()
{
    return GetMetalChoice() != HostMetalChoice::None;
}

void SetScreenPngDirectory(const std::string& directory)
{
    std::lock_guard<std::mutex> lock(s_screenMutex);
    ScreenDirectory() = directory;
}

std::string GetScreenPngDirectory()
{
    std::lock_guard<std::mutex> lock(s_screenMutex);
    // The copy is made before the lock is released, so a later SetScreenPngDirectory cannot change
    // what the caller holds.
    return ScreenDirectory();
}
} // namespace host
