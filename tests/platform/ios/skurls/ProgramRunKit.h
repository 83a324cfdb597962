// What the program's tests share: the program started as the shell starts it, on the arguments
// given, and its log taken apart into lines.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "host/UIApplication.h"

namespace ProgramRunKit
{
// The program's main with these arguments (the program's name first); its exit code.
inline int RunProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    return host::UIApplicationMain(static_cast<int>(argv.size()), argv.data(), nullptr, "AppDelegate");
}

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace ProgramRunKit
