/*
 * Four process-wide values sit here in constant-initialised globals, so a read before the first
 * set gives null or 0; setters overwrite without locking, and both pointers are kept as given,
 * with no copy made and no ownership taken.
 */
#include "XApp/HuxAppShell.h"

namespace
{
constinit host::MTKView* s_pMetalView = nullptr;
constinit uint32_t s_drawableWidth = 0;
constinit uint32_t s_drawableHeight = 0;
constinit XStringVector* s_pCommandLine = nullptr;
} // namespace

namespace HuxAppShell
{
void SetMetalView(host::MTKView* view)
{
    s_pMetalView = view;
}

host::MTKView* GetMetalView()
{
    return s_pMetalView;
}

void SetDrawableSize(uint32_t width, uint32_t height)
{
    s_drawableWidth = width;
    s_drawableHeight = height;
}

uint32_t GetDrawableWidth()
{
    return s_drawableWidth;
}

uint32_t GetDrawableHeight()
{
    return s_drawableHeight;
}

void SetCommandLine(XStringVector* commandLine)
{
    s_pCommandLine = commandLine;
}

XStringVector* GetCommandLine()
{
    return s_pCommandLine;
}
} // namespace HuxAppShell
