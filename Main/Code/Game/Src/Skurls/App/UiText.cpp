// The launch record's callbacks for the UI system: the text lookup, the busy switch and the
// flow file's path.
#include <algorithm>
#include <cstring>
#include <string>

#include "Skurls/App/GameShell.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/ControlPrompts.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
constexpr const char* kFlowFileName = "/ui_system_mobile.flw";

// The id with the suffix when the language tables hold that key.
bool FindVariant(const char* id, const char* suffix, XString* key)
{
    XString variant;
    variant.Format("%s%s", id, suffix);
    if (!Gui::HasTranslation(variant))
        return false;
    *key = variant;
    return true;
}

// The key of the text the player's input method shows.
XString ChooseKey(const char* id)
{
    XString key;
    switch (RawInputTranslator::GetLastInputMethod())
    {
    case RawInputTranslator::kInputMethod_TouchControls:
        if (FindVariant(id, "_TOUCH", &key) || FindVariant(id, "_MOBILE", &key))
            return key;
        break;
    case RawInputTranslator::kInputMethod_VirtualPad:
        if (FindVariant(id, "_MOBILE", &key))
            return key;
        break;
    default:
        break;
    }
    return XString(id);
}
} // namespace

const char* GetUiText(const char* id)
{
    if (id == nullptr || id[0] == '\0')
        return nullptr;
    const XString shown = ReplaceControlPrompts(Gui::Translate(ChooseKey(id)));
    static char buffer[kUiTextLength + 1];
    const size_t length = std::min<size_t>(shown.GetLength(), kUiTextLength);
    std::memcpy(buffer, static_cast<const char*>(shown), length);
    buffer[length] = '\0';
    return buffer;
}

bool SetUiBusy(bool busy)
{
    return GetEngineIdleHooks()->busy.exchange(busy ? 1 : 0) != 0;
}

HRESULT GetUiSystemFlowPath(XString* out)
{
    cIPB_String path;
    if (out == nullptr || !cIPB_PathSystem::GetInstance()->GetPath("[SYSTEM]", "<SYSTEM>", &path))
        return E_FAIL;
    path.Append(kFlowFileName);
    path.NormalisePath();
    *out = path.GetString();
    return S_OK;
}
