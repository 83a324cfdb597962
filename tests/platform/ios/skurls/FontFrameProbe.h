// Test helper for the boot run: what the program's font manager holds once the UI is ready,
// and a range of letters preloaded then (the Russian capitals and small letters unless set),
// seen packed a frame later. The font manager lives for the process, its glyphs with it: a later
// run of the program in the process preloads letters no run has made yet.
#pragma once

#include <cstdint>

namespace StartupTest
{
class FontFrameProbe
{
public:
    // Called at the start of every display frame (frame counts from 1).
    void OnDisplayFrame(uint32_t frame);

    bool seen = false;
    uint32_t fonts = 0;          // FreeType fonts in the table
    bool specialFont = false;    // "Special" under 1099
    uint32_t specialGlyphs = 0;
    uint32_t blitzkrieg24 = 0;   // the id FindFont("Blitzkrieg NF", 24) answers
    bool pagePacked = false;     // the default font's 'a' has a place in the page, in a later frame
    bool mainPage = false;       // and the page is a texture
    bool preloadMade = false;    // the second letter made by the preload
    bool preloadPacked = false;  // and packed by a later frame's update
    uint32_t defaultFontId = 0;
    // The letters preloaded, from the first to the last; the second is the one looked at.
    uint16_t preloadFirst = 0x410;
    uint16_t preloadLast = 0x450;

private:
    uint32_t m_seenAt = 0;
};
} // namespace StartupTest
