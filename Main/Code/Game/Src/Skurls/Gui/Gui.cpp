#include "Skurls/Gui/Gui.h"

namespace Gui
{
XString Translate(const char* id)
{
    XString text;
    return FindText(id, &text) ? text : XString(id);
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

namespace
{
const LanguageTables* s_pLanguageTables = nullptr;
}

void SetLanguageTables(const LanguageTables* tables)
{
    s_pLanguageTables = tables;
}

bool FindText(const char* key, XString* out)
{
    if (s_pLanguageTables == nullptr || key == nullptr)
        return false;
    XString text;
    if (!s_pLanguageTables->Find(key, &text))
        return false;
    if (out != nullptr)
        *out = text;
    return true;
}

void Shutdown() {}
} // namespace Gui
