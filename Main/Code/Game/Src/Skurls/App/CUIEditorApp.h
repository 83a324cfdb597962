// CUIEditorApp: the start-up of the UI system, run once from the application's begin run
// (through the launch record): the identifier registry, the UI file system's roots, the UI
// wads, the display, the UI resource manager, the font manager and the game's fonts, the UI
// resource list, the 2-D UI system with its passes and output layers, the UI flow and the UI's
// asset groups. The world resources the front end draws with follow it (UiWorldResources.h).
#pragma once

#include <cstdint>

class GameShell;

class CUIEditorApp
{
public:
    // The wads "wadsystem:/uidata_<n>.wad" are opened from 0 on until one fails.
    static constexpr const char* kUiWadFormat = "wadsystem:/uidata_%d.wad";
    static constexpr uint32_t kFontPageSize = 2048;
    static constexpr uint32_t kFontCount = 20;
    static constexpr uint32_t kUiPassCount = 14;

    struct FontEntry
    {
        const char* name;
        uint32_t pixelSize;
        uint32_t id;
    };
    // The game's fonts in the order they are registered; the first is the default.
    static const FontEntry kFonts[kFontCount];

    // 1 when the UI system stands (or the launcher is ready already), 0 at the first step that
    // failed.
    static int32_t Initialise(const GameShell& launcher);
    // The UI system's finish, as its game shuts down: the game's fonts leave the font manager,
    // the UI resource system forgets its list and resources and the 2D system its callback
    // database and style guide, so that the UI started again (the next game of the process)
    // reads and registers them as the first start did.
    static void Finish();
};
