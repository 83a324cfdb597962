// Test helper for the start-up run: once the UI is ready, the folders the UI roots give are
// resolved through the default storage as the program's readers open them, the old folder forms
// beside them, and the random landscapes' template world is opened through its mount.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StartupTest
{
class UiFrameProbe
{
public:
    static constexpr const char* kTemplate = "RLGTemplates:/china_hills.wld";

    UiFrameProbe() = default;
    ~UiFrameProbe();
    UiFrameProbe(const UiFrameProbe&) = delete;
    UiFrameProbe& operator=(const UiFrameProbe&) = delete;

    // Called at the start of every display frame (frame counts from 1).
    void OnDisplayFrame(uint32_t frame);

    bool uiSeenReady = false;
    std::string flowPath;        // as the flow system is given it
    std::string flowResolved;    // its storage path
    std::string oldFlowResolved; // the storage path of "uidata:/system/ui_system_mobile.flw"
    std::string listResolved;    // the resource list's storage path, from the "[SYSTEM]" root
    std::string oldListResolved;
    bool templateOpened = false; // in some frame
    // The legal screen's callback, registered by the probe once the UI is ready, and the
    // messages it is sent from then on.
    bool legalRegistered = false;
    std::vector<uint32_t> legalMessages;
    // The flow's shown scene when the UI is first seen ready.
    std::string firstScene;
    bool firstSceneLoaded = false;
    // The legal scene's backdrop alpha in each frame it is on show, and the frames in which the
    // boot was first seen waiting for the loading screen and first seen past it (0: never).
    std::vector<float> legalAlphas;
    uint32_t legalFirstFrame = 0;
    uint32_t waitingSeenAt = 0;
    uint32_t loadingLeftAt = 0;

private:
    void ObserveLegal(uint32_t frame);
};
} // namespace StartupTest
