/*
 * Keeps one record of the HUD scene for the whole process: the setters overwrite it and the
 * queries read it at each call, with no lock between them. The panel is held by plain pointer, so
 * whoever set it must pass null or call Reset before destroying it.
 */
#include "Skurls/Gui/InGameHUDScene.h"

#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

namespace
{
struct SceneState
{
    cIP2_2DWeaponPanel* panel = nullptr;
    bool pausePresent = false;
    bool pauseActive = false;
    bool pauseVisible = false;
    int32_t state = 0;
};

SceneState& Scene()
{
    static SceneState scene;
    return scene;
}
} // namespace

namespace InGameHUDScene
{
void SetWeaponPanel(cIP2_2DWeaponPanel* panel)
{
    Scene().panel = panel;
}

bool IsWeaponPanelClosed()
{
    const cIP2_2DWeaponPanel* panel = Scene().panel;
    if (panel == nullptr)
        return true;
    const uint8_t state = panel->GetState();
    return state == cIP2_2DWeaponPanel::kState_Closed || state == cIP2_2DWeaponPanel::kState_Closing;
}

bool TakeWeaponPanelOpenRequest()
{
    cIP2_2DWeaponPanel* panel = Scene().panel;
    // The null test runs first, so without a panel the answer is false.
    return panel != nullptr && panel->TakeOpenRequest();
}

void SetPauseMenuItem(bool present, bool active, bool visible)
{
    SceneState& scene = Scene();
    scene.pausePresent = present;
    scene.pauseActive = active;
    scene.pauseVisible = visible;
}

bool IsPauseMenuUp()
{
    const SceneState& scene = Scene();
    return scene.pausePresent && scene.pauseActive && scene.pauseVisible;
}

void SetState(int32_t state)
{
    Scene().state = state;
}

int32_t GetState()
{
    return Scene().state;
}

bool IsInOverlayState()
{
    return Scene().state == kState_Overlay;
}

void Reset()
{
    // Puts the fields back to their initialisers; the panel is forgotten, not deleted.
    Scene() = SceneState();
}
} // namespace InGameHUDScene
