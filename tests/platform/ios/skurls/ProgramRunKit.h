// What the program's tests share: the program started as the shell starts it, on the arguments
// given, and its log taken apart into lines.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "HUX/src/XBase/TextSink.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "host/NSLog.h"
#include "host/SupportFolder.h"
#include "host/UIApplication.h"
#include "ios/ViewController.h"

namespace ProgramRunKit
{
// A support folder of the test process's own, so that runs never save into the user's folder;
// removed with what the runs saved when the process ends.
inline const std::string& ProcessSupportFolder()
{
    struct Folder
    {
        Folder()
        {
            char pattern[] = "/tmp/skurls_support_XXXXXX";
            if (mkdtemp(pattern) == nullptr)
                std::abort();
            path = pattern;
        }
        ~Folder()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const Folder folder;
    return folder.path;
}

// The program's main with these arguments (the program's name first), saving into the support
// folder given (the process's own when empty); its exit code.
inline int RunProgram(std::vector<std::string> arguments, const std::string& supportFolder = "")
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    host::SetSupportFolder(supportFolder.empty() ? ProcessSupportFolder() : supportFolder);
    const int result = host::UIApplicationMain(static_cast<int>(argv.size()), argv.data(), nullptr, "AppDelegate");
    host::SetSupportFolder("");
    return result;
}

// What a run on a staged bundle left: its exit code, the game's debug output and the NSLog lines.
struct StagedRun
{
    int result = -1;
    std::string log;
    std::string nslog;
};

// The program run headless for at most frames on the bundle staged in the folder, with the probe
// on the display link for the run; the bundle path and the log sinks are put back after it.
inline void RunOnStagedBundle(const std::filesystem::path& bundle, host::FrameSource* probe, int frames,
                              StagedRun* run)
{
    // Held by the log streams to the process's end: they are made once, at the process's first
    // run, on the debug output set then, so every run writes to this one and reads what it
    // wrote since its start.
    static HuxTest::HeapTextSink* capture = []
    {
        auto* made = new HuxTest::HeapTextSink;
        made->AddRef();
        return made;
    }();
    capture->text.clear();
    ViewController::SetDebugOutput(capture);
    host::SetNSLogSink([run](const std::string& text) { run->nslog += text + "\n"; });
    host::DisplayLink::Main().Add(probe);
    host::NSBundle::mainBundle().SetBundlePath(bundle.string());
    run->result = RunProgram({"skurls", "--frames", std::to_string(frames), "--no-pacing"});
    host::NSBundle::mainBundle().SetBundlePath("");
    host::DisplayLink::Main().Remove(probe);
    host::SetNSLogSink(nullptr);
    run->log = capture->text;
}

// A UI log line of a callback the start could not register: a missing database record, an empty
// or repeated index, or a registry that would not start.
inline bool IsRegistrationRefusal(const std::string& line)
{
    for (const char* refusal :
         {"Problem Registering", "Problem Registrying", "Problem Initialising the Callback Registry"})
        if (line.find(refusal) != std::string::npos)
            return true;
    return false;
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
