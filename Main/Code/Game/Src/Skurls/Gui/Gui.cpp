#include "Skurls/Gui/Gui.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cstring>
#include <memory>

namespace Gui
{
namespace
{
// Action indices stay below 127 (the replay stream's byte rule).
constexpr int32_t kMarkedActions = 128;
enum ActionMark : uint8_t
{
    kMark_Analogue = 1,
    kMark_KeepOnSuspend = 2,
};

struct Framework
{
    uint8_t actionMarks[kMarkedActions] = {};
    std::unique_ptr<GuiConfig> config;
    int32_t inputDisables = 0;
    int32_t userDisables[GuiConfig::kUserCount];
    float actionValues[GuiConfig::kUserCount][kMarkedActions] = {};
    Framework() { std::fill(std::begin(userDisables), std::end(userDisables), 1); }
    uint32_t cameraPreset = 0;
    int32_t navigation[6] = {-1, -1, -1, -1, -1, -1};
    uint8_t scratch[kScratchTableSize] = {};
    uint32_t scratchCounters[2] = {};
    XString statusText;
    uint32_t statusFlags = 0;
};

Framework& GetFramework()
{
    // Never destroyed: the exit may still mark the framework after the statics are gone.
    static Framework* framework = new Framework;
    return *framework;
}

constinit std::atomic<bool> s_exiting{false};
} // namespace

void ResetLanguageTable() {}

HRESULT LoadLanguageTable(uint32_t, const char* path)
{
    return path != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT Initialise(const GuiConfig& config)
{
    GetFramework().config = std::make_unique<GuiConfig>(config);
    // A game started after another in the same process is not exiting.
    s_exiting.store(false, std::memory_order_release);
    return S_OK;
}

const GuiConfig* GetConfig()
{
    return GetFramework().config.get();
}

void EnableUserInput()
{
    Framework& framework = GetFramework();
    if (framework.inputDisables > 0)
        --framework.inputDisables;
}

void DisableUserInput()
{
    ++GetFramework().inputDisables;
}

bool IsUserInputEnabled(uint32_t user)
{
    const Framework& framework = GetFramework();
    return user < GuiConfig::kUserCount && framework.inputDisables == 0 && framework.userDisables[user] == 0;
}

void SetUserInputEnabled(int32_t user, bool enabled)
{
    if (user < 0 || user >= static_cast<int32_t>(GuiConfig::kUserCount))
        return;
    int32_t& disables = GetFramework().userDisables[user];
    if (!enabled)
        ++disables;
    else if (disables > 0)
        --disables;
}

void SetActionValue(int32_t user, int32_t action, float value)
{
    if (user >= 0 && user < static_cast<int32_t>(GuiConfig::kUserCount) && action >= 0 && action < kMarkedActions)
        GetFramework().actionValues[user][action] = value;
}

void SetStatusText(const char* text)
{
    GetFramework().statusText = text != nullptr ? text : "";
}

XString GetStatusText()
{
    return GetFramework().statusText;
}

void SetStatusFlags(uint32_t set, uint32_t clear)
{
    uint32_t& flags = GetFramework().statusFlags;
    flags = (flags & ~clear) | set;
}

uint32_t GetStatusFlags()
{
    return GetFramework().statusFlags;
}

float GetActionValue(int32_t user, int32_t action)
{
    if (user >= 0 && user < static_cast<int32_t>(GuiConfig::kUserCount) && action >= 0 && action < kMarkedActions)
        return GetFramework().actionValues[user][action];
    return 0.0f;
}

namespace
{
void Mark(int32_t action, uint8_t mark)
{
    if (action >= 0 && action < kMarkedActions)
        GetFramework().actionMarks[action] |= mark;
}

bool IsMarked(int32_t action, uint8_t mark)
{
    return action >= 0 && action < kMarkedActions && (GetFramework().actionMarks[action] & mark) != 0;
}
} // namespace

void MarkAnalogueAction(int32_t action)
{
    Mark(action, kMark_Analogue);
}

void MarkKeepOnSuspend(int32_t action)
{
    Mark(action, kMark_KeepOnSuspend);
}

bool IsAnalogueAction(int32_t action)
{
    return IsMarked(action, kMark_Analogue);
}

bool IsKeptOnSuspend(int32_t action)
{
    return IsMarked(action, kMark_KeepOnSuspend);
}

void SetFrontEndNavigation(int32_t up, int32_t down, int32_t left, int32_t right, int32_t select,
                           int32_t cancel)
{
    const int32_t actions[6] = {up, down, left, right, select, cancel};
    std::memcpy(GetFramework().navigation, actions, sizeof(actions));
}

void SetFrontEndCameraPreset(uint32_t preset)
{
    GetFramework().cameraPreset = preset;
}

uint32_t GetFrontEndCameraPreset()
{
    return GetFramework().cameraPreset;
}

HRESULT LoadGuiFile(const char* path)
{
    return path != nullptr ? S_OK : E_INVALIDARG;
}

void ResetFrontEndItems() {}

void ClearScratchTable()
{
    Framework& framework = GetFramework();
    std::memset(framework.scratch, 0, sizeof(framework.scratch));
    framework.scratchCounters[0] = 0;
    framework.scratchCounters[1] = 0;
}

void LoadHowToPlayPages() {}

void SetExiting(bool exiting)
{
    s_exiting.store(exiting, std::memory_order_release);
}

bool IsExiting()
{
    return s_exiting.load(std::memory_order_acquire);
}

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

void Shutdown()
{
    Framework& framework = GetFramework();
    framework.config.reset();
    framework.inputDisables = 0;
    framework.cameraPreset = 0;
}
} // namespace Gui
