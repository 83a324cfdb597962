// What the application shell (the view controller) publishes for the engine and the game while
// it starts them: the Metal view, its drawable size in pixels and, during the creation of the
// application only, the command line. Written once each on the main thread.
#pragma once

#include <cstdint>

#include "XApp/SplitCommandLine.h"

namespace host
{
class MTKView;
}

namespace HuxAppShell
{
void SetMetalView(host::MTKView* view);
// Null before the shell set up Metal.
host::MTKView* GetMetalView();

void SetDrawableSize(uint32_t width, uint32_t height);
uint32_t GetDrawableWidth();
uint32_t GetDrawableHeight();

// The vector stays the caller's; null clears it.
void SetCommandLine(XStringVector* commandLine);
XStringVector* GetCommandLine();
} // namespace HuxAppShell
