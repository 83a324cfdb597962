// GameApp's switches: the configuration files "/CONFIG" names, the game's own switches (game
// variables and the display and effect settings), and the settings written back into the
// switch table for the options screens.
#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/App/SkurlsModule.h"

namespace
{
bool Is(const char* text, const char* name)
{
    // Case is ignored, so "/fs_borderless" matches "/FS_BORDERLESS". Neither text may be null;
    // HandleSwitch sees to that before any of the handlers below compare a value.
    return strcasecmp(text, name) == 0;
}

struct NamedValue
{
    const char* name;
    uint32_t value;
};

constexpr NamedValue kDemoEvents[] = {{"PCGAMER", 1}, {"GDC", 2}, {"PRESS", 3}};
constexpr NamedValue kLocaleRegions[] = {
    {"US", kLocaleRegion_US},
    {"EUROPE", kLocaleRegion_Europe},
    {"KOREA", kLocaleRegion_Korea},
    {"JAPAN", kLocaleRegion_Japan},
};

// The answer points into the table itself, so it stays valid. Null means the text is not listed,
// and both callers then leave what was set before as it is.
template <size_t N> const NamedValue* FindNamed(const NamedValue (&table)[N], const char* text)
{
    for (const NamedValue& entry : table)
    {
        if (Is(text, entry.name))
            return &entry;
    }
    return nullptr;
}

// Switches that set one game variable to a flag and end the handling.
struct FlagSwitch
{
    const char* name;
    const char* variable;
    bool value;
};

// The switch's own value is not looked at: "/NOSOUND" sets its variable to true even with the
// value "0". "/DISABLEACHIEVEMENTS" is the one that writes false, because its variable says what
// is enabled.
constexpr FlagSwitch kFlagSwitches[] = {
    {"/NOTITLESCREEN", "NoTitleScreen", true},
    {"/USEDEVANALYTICS", "UseDevAnalytics", true},
    {"/NETSTATS", "NetStats", true},
    {"/NETSTATSMINI", "NetStatsMini", true},
    {"/DISABLEACHIEVEMENTS", "AchvsEnabled", false},
    {"/FORCESAVEONBOOT", "ForceSaveOnBoot", true},
    {"/RESETREWARDS", "ResetRewards", true},
    {"/NOSOUND", "NoSound", true},
    {"/NOCURSOR", "HideCursor", true},
    {"/NOMUSIC", "NoMusic", true},
};

// The on/off settings, in the order they are written back.
struct BoolSetting
{
    const char* name;
    // A pointer to member lets one table serve both ways: ApplySettingSwitch writes through it and
    // SaveSettingsSwitches reads through it.
    bool GameSettings::*field;
};

constexpr BoolSetting kBoolSettings[] = {
    {"/SkyBox", &GameSettings::SkyBox},
    {"/WindParticles", &GameSettings::WindParticles},
    {"/PostProcessingBloom", &GameSettings::Bloom},
    {"/BackgroundBlur", &GameSettings::BackgroundBlur},
};

// By the engine's window mode: 0 windowed, 1 full screen borderless, 2 full screen exclusive.
constexpr const char* kWindowModeSwitches[] = {"/WIN", "/FS_BORDERLESS", "/FS_EXCLUSIVE"};

// Text that does not begin with a number gives 0, which is why "/AmbientOcclusion" tests the words
// "TRUE" and "ON" besides calling this.
int32_t AsInteger(const char* text)
{
    return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}
} // namespace

HRESULT GameApp::HandleSwitch(const char* name, const char* value)
{
    if (name == nullptr)
        return S_OK;
    // The handlers compare and parse the value without a null test, so a missing one becomes empty
    // text. The base class still gets the pointer as it came.
    const char* text = value != nullptr ? value : "";
    if (Is(name, "/CONFIG"))
        return ReadConfigFile(text);
    if (HandleEarlySwitch(name, text))
        return S_OK;
    // Any switch from here on is a developer's run: straight past the title.
    GameVars::SetBool("NoTitleScreen", true);
    if (HandleGameSwitch(name, text))
        return S_OK;
    // This answers nothing, so a setting switch goes on to the base class as well, unlike those
    // the two handlers above report as done.
    ApplySettingSwitch(name, text);
    return HuxTaskAppBase::HandleSwitch(name, value);
}

HRESULT GameApp::ReadConfigFile(const char* path)
{
    // A file that names itself, or one that names it back, would be read for ever.
    for (uint32_t i = 0; i < m_configDepth; ++i)
    {
        // Only files still being read are compared. A file that has finished has left the list, so
        // two files may each name the same third one. The answer is S_OK, so a skipped file does
        // not count as a failure.
        if (m_configFiles[i] == path)
        {
            GameLogError(
                "configuration file %s is already being read (a file names itself or is named back); "
                "not read again",
                path);
            return S_OK;
        }
    }
    // Tested before the entry is added, so the index used below stays under kMaxConfigNesting.
    if (m_configDepth >= kMaxConfigNesting)
    {
        GameLogError("configuration file %s is nested more than %u files deep; not read", path,
                     kMaxConfigNesting);
        return S_OK;
    }
    m_configFiles[m_configDepth++] = path;
    // The result is held until the entry is taken off again, so a file that fails to load does not
    // stay listed as being read.
    const HRESULT hr = LoadConfigFile(path);
    m_configFiles[--m_configDepth] = "";
    return hr;
}

// True ends the handling and leaves the title screen alone. "/DEMOEVENT" and "/UI_MODE" answer
// false although they act here, so HandleSwitch goes on to skip the title and passes them to the
// base class.
bool GameApp::HandleEarlySwitch(const char* name, const char* value)
{
    if (Is(name, "/DEMOEVENT"))
    {
        // "gdc" stores 2; an event that is not listed stores nothing.
        if (const NamedValue* event = FindNamed(kDemoEvents, value))
            GameVars::SetUint("DemoEvent", event->value);
        return false;
    }
    if (Is(name, "/UI_MODE"))
    {
        if (Is(value, "DEMO"))
            GameVars::SetBool("DemoMode", true);
        return false;
    }
    if (Is(name, "/NOMOVIES") || Is(name, "/SHOWMOVIES"))
    {
        // Both switches write the same variable, so the later of the two wins.
        GameVars::SetUint("ShowMovies", Is(name, "/SHOWMOVIES") ? 1u : 0u);
        return true;
    }
    if (Is(name, "/DEVSERVER"))
    {
        NetServer::UseDevelopmentServer();
        return true;
    }
    return false;
}

bool GameApp::HandleGameSwitch(const char* name, const char* value)
{
    for (const FlagSwitch& entry : kFlagSwitches)
    {
        if (Is(name, entry.name))
        {
            GameVars::SetBool(entry.variable, entry.value);
            return true;
        }
    }
    if (Is(name, "/NETSTATS_SNAP_PERIOD"))
    {
        uint32_t period = 0;
        // "30" stores 30. Text without a number leaves the variable as it was, but the switch
        // still counts as handled.
        if (std::sscanf(value, "%u", &period) == 1)
            GameVars::SetUint("NetStatsCRCFrameSnapPeriod", period);
        return true;
    }
    if (Is(name, "/NORENDER"))
    {
        m_renderEnabled = 0;
        return true;
    }
    if (Is(name, "/LOCALE"))
    {
        if (const NamedValue* region = FindNamed(kLocaleRegions, value))
            m_settings.LocaleRegion = region->value;
        return true;
    }
    return false;
}

// For "/AA" and "/WaterQuality" one word chooses 1 and any other text gives 0, so "Fxaa" turns
// antialiasing on and "None" turns it off. Particle density is taken as read, with no range
// applied.
void GameApp::ApplySettingSwitch(const char* name, const char* value)
{
    if (Is(name, "/AA"))
        m_settings.AntiAliasing = Is(value, "Fxaa") ? 1u : 0u;
    else if (Is(name, "/WaterQuality"))
        m_settings.WaterQuality = Is(value, "High") ? 1u : 0u;
    else if (Is(name, "/Particles"))
        m_settings.ParticleDensity = std::strtof(value, nullptr);
    else if (Is(name, "/AmbientOcclusion"))
        m_settings.AmbientOcclusion = AsInteger(value) != 0 || Is(value, "TRUE") || Is(value, "ON");
    for (const BoolSetting& setting : kBoolSettings)
    {
        if (Is(name, setting.name))
            m_settings.*setting.field = AsInteger(value) != 0;
    }
}

void GameApp::SaveSettingsSwitches()
{
    SetSwitchInt("/W", static_cast<int32_t>(GetWidth()));
    SetSwitchInt("/H", static_cast<int32_t>(GetHeight()));
    SetSwitchInt("/VSYNC", static_cast<int32_t>(GetVSync()));
    // The words must be ones ApplySettingSwitch understands: "Fxaa" reads back as 1, "None" as 0.
    SetSwitch("/AA", m_settings.AntiAliasing != 0 ? "Fxaa" : "None");
    // One window-mode switch stands: the one of the current mode.
    DisableSwitch("/WIN");
    DisableSwitch("/FS_EXCLUSIVE");
    DisableSwitch("/FS_BORDERLESS");
    // The mode indexes a table of three names, so a mode above 2 is written as windowed: 3 becomes
    // 0, "/WIN".
    const uint32_t mode = GetWindowMode() <= 2 ? GetWindowMode() : 0;
    EnableSwitch(kWindowModeSwitches[mode]);
    SetSwitchFloat("/Particles", m_settings.ParticleDensity);
    // Written as 1 or 0 because ApplySettingSwitch reads these settings as integers.
    for (const BoolSetting& setting : kBoolSettings)
        SetSwitchInt(setting.name, m_settings.*setting.field ? 1 : 0);
    SetSwitch("/WaterQuality", m_settings.WaterQuality != 0 ? "High" : "Low");
}
