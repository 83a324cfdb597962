// Options of the host run, read from the program's arguments by UIApplicationMain: the phone
// passes none, so the host's own start with "--" and the program never sees a difference.
// "--frames N" stops the run loop after N display frames; "--no-pacing" runs frames back to
// back; "--no-metal" makes the system default Metal device absent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host
{
struct HostOptions
{
    int64_t frameLimit = -1; // -1: until stopped
    bool paced = true;
    bool metalAvailable = true;
    bool valid = true; // false when an option was malformed
    // The arguments that are not the host's, in order (the program name excluded).
    std::vector<std::string> programArguments;
};

// Unknown arguments are left alone; a malformed "--frames" value makes the result invalid.
HostOptions ParseHostOptions(int argc, char** argv);
} // namespace host

namespace host
{
// Whether the host machine has a Metal device: true unless "--no-metal" or a test said not.
void SetMetalAvailable(bool available);
bool IsMetalAvailable();
} // namespace host
