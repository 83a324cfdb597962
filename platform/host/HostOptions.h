// Options of the host run, read from the program's arguments by UIApplicationMain: the phone
// passes none, so the host's own start with "--" and the program never sees a difference.
// "--frames N" stops the run loop after N display frames; "--no-pacing" runs frames back to
// back; "--metal=vulkan|recording|none" picks the Metal layer's back end (by default Vulkan
// when the machine has a Vulkan device, else recording; "--no-metal" is "--metal=none", with
// which the system default Metal device is absent); "--screen-png DIR" writes every presented
// frame to DIR as a PNG.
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
    bool valid = true; // false when an option was malformed
    std::string error; // what was malformed
    // The arguments that are not the host's, in order (the program name excluded).
    std::vector<std::string> programArguments;
};

// Unknown arguments are left alone; a malformed "--frames", "--metal" or "--screen-png" makes
// the result invalid.
HostOptions ParseHostOptions(int argc, char** argv);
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
