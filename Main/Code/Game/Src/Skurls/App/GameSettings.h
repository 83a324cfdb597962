// GameSettings: the display and effect settings the application holds for the options screens.
// The switches set them at start-up (the command line and its configuration files) and
// GameApp::SaveSettingsSwitches writes them back into the switch table.
#pragma once

#include <cstdint>

// The locale region "/LOCALE" chooses; it picks the English language table.
enum GameLocaleRegion : uint32_t
{
    kLocaleRegion_Europe = 0,
    kLocaleRegion_US = 1,
    kLocaleRegion_Korea = 2,
    kLocaleRegion_Japan = 3,
};

struct GameSettings
{
    uint32_t AntiAliasing = 1; // 1 FXAA, 0 none
    bool AmbientOcclusion = true;
    uint32_t WaterQuality = 1; // 1 high, 0 low
    float ParticleDensity = 1.0f;
    bool SkyBox = true;
    bool WindParticles = true;
    bool BackgroundDetail = true;
    uint32_t GraphicsQuality = 1; // 1 the highest setting
    bool Bloom = true;
    bool BackgroundBlur = true;
    uint32_t LocaleRegion = kLocaleRegion_Europe;
};
