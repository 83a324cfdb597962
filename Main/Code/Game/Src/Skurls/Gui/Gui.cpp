#include "Skurls/Gui/Gui.h"

namespace Gui
{
XString Translate(const char* id)
{
    return XString(id);
}

void Update() {}
void Render() {}

HRESULT WriteStateRecord(uint32_t, StreamWriter*)
{
    return S_OK;
}

HRESULT ReadStateRecord(uint32_t, StreamReader*)
{
    return S_OK;
}

void CaptureUserState(uint8_t*) {}

void RestoreUserState(const uint8_t*) {}
} // namespace Gui
