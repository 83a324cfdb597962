// The shared steps of program runs that name something on the host's keyboard and then read it
// back in a fresh start: the typing over the shown text, the main file's bytes, and the two
// starts run in order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Skurls/Online/Platform.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"

namespace NamingRunKit
{
inline std::filesystem::path MainFilePath()
{
    return std::filesystem::path(ProgramRunKit::ProcessSupportFolder()) /
           std::to_string(static_cast<long>(Platform::kDevicePlayerCode)) / "MainData.dat";
}

inline std::vector<uint8_t> ReadDisk()
{
    std::ifstream in(MainFilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a player at the host keyboard did: whether it was up, the text it showed, whether the
// new text took.
struct Typing
{
    bool keyboardUp = false;
    std::string shownText;
    bool typed = false;
};

// As a player at the keyboard: the shown text deleted, the new one typed, return pressed.
// False while the keyboard is not up.
inline bool TypeOver(const char* text, Typing* out)
{
    ViewController* controller = ViewController::GetPublished();
    host::UITextField* field = controller != nullptr ? controller->GetTextField() : nullptr;
    if (field == nullptr || !field->isFirstResponder())
        return false;
    out->keyboardUp = true;
    out->shownText = field->text();
    while (!field->text().empty() && field->DeleteBackward())
    {
    }
    out->typed = field->TypeText(text) && field->PressReturn();
    return true;
}

// The fresh start's run: its probe, the main file's bytes it started on and its UI log.
template <class Probe> struct ReloadRunOf : ProgramRunKit::StagedRun
{
    Probe probe;
    std::vector<uint8_t> diskBefore;
    std::vector<std::string> uiLog;
};

// The naming start, then a fresh start after it, each with its UI log; the reload holds the
// main file's bytes as the naming start left them. Runs has `save` and `reload` staged runs.
template <class Runs> void RunSaveThenReload(Runs* runs, int saveFrames, int reloadFrames)
{
    SteppedClockKit::DisplayFrames() = 0;
    {
        UiLogCapture log;
        SteppedClockKit::RunOnShippedBundle(&runs->save.probe, saveFrames, &runs->save);
        runs->save.uiLog = log.Lines();
    }
    runs->reload.diskBefore = ReadDisk();
    SteppedClockKit::DisplayFrames() = 0;
    {
        UiLogCapture log;
        SteppedClockKit::RunOnShippedBundle(&runs->reload.probe, reloadFrames, &runs->reload);
        runs->reload.uiLog = log.Lines();
    }
}
} // namespace NamingRunKit
