// Options of the host run, read from the program's arguments by UIApplicationMain: the phone
// passes none, so the host's own start with "--" and the program never sees a difference.
// "--frames N" stops the run loop after N display frames; "--no-pacing" runs frames back to
// back; "--metal=vulkan|recording|none" picks the Metal layer's back end (by default Vulkan
// when the machine has a Vulkan device, else recording; "--no-metal" is "--metal=none", with
// which the system default Metal device is absent); "--screen-png DIR" writes every presented
// frame to DIR as a PNG; "--help" asks for the usage. Every other argument starting with "--" is
// refused, so a mistyped option stops the run instead of reaching the game as a switch; the
// game's own switches start with "/".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host
{
enum class HostMetalChoice
{
    Automatic,
    Vulkan,
    Recording,
    None,
};

struct HostOptions
{
    int64_t frameLimit = -1; // -1: until stopped
    bool paced = true;
    bool metalAvailable = true;
    HostMetalChoice metal = HostMetalChoice::Automatic;
    std::string screenPngDirectory;
    bool help = false; // "--help": print the usage and run nothing
    bool valid = true; // false when an option was malformed or unknown
    std::string error; // what was malformed or unknown
    // The arguments that are not the host's, in order (the program name excluded).
    std::vector<std::string> programArguments;
};

// Arguments not starting with "--" are left to the program; a malformed "--frames", "--metal"
// or "--screen-png", or an unknown "--" option, makes the result invalid.
HostOptions ParseHostOptions(int argc, char** argv);
// Makes the folder "--screen-png" names when it is missing. False, with the reason, when it
// cannot be made or is not a folder the program may write in: a run asked for its frames that
// could write none of them must not end as if it had.
bool PrepareScreenPngDirectory(const std::string& directory, std::string& error);
// The usage "--help" prints, naming the program as it was started (argv[0]).
std::string HostUsage(const char* program);
} // namespace host

namespace host
{
// The Metal back end the host was asked for: Automatic unless "--metal", "--no-metal" or a
// test said otherwise.
void SetMetalChoice(HostMetalChoice choice);
HostMetalChoice GetMetalChoice();
// Whether the host machine has a Metal device: true unless the choice is None.
// SetMetalAvailable(false) chooses None, SetMetalAvailable(true) Automatic.
void SetMetalAvailable(bool available);
bool IsMetalAvailable();
// The folder presented frames are written to; "" for none.
void SetScreenPngDirectory(const std::string& directory);
std::string GetScreenPngDirectory();
} // namespace host
