// Test helper for the start-up run: once the UI is ready, the folders the UI roots give are
// resolved through the default storage as the program's readers open them, the old folder forms
// beside them, and the random landscapes' template world is opened through its mount.
#pragma once

#include <cstdint>
#include <string>

namespace StartupTest
{
class UiFrameProbe
{
public:
    static constexpr const char* kTemplate = "RLGTemplates:/china_hills.wld";

    // Called at the start of every display frame (frame counts from 1).
    void OnDisplayFrame(uint32_t frame);

    bool uiSeenReady = false;
    std::string flowPath;        // as the flow system is given it
    std::string flowResolved;    // its storage path
    std::string oldFlowResolved; // the storage path of "uidata:/system/ui_system_mobile.flw"
    std::string listResolved;    // the resource list's storage path, from the "[SYSTEM]" root
    std::string oldListResolved;
    bool templateOpened = false; // in some frame
};
} // namespace StartupTest
