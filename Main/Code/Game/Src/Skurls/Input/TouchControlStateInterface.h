// TouchControlStateInterface: one touch-control button set, the buttons that fit one situation
// of the current creature (on foot, on a movement gadget, in a vehicle). The touch-control widget
// owns one of each, builds the set that fits, and each frame asks it which buttons show and
// where the following ones go; Release gives the buttons back to the pool. Also here: the
// layout tweakables all sets read, loaded once per process from the game variables.
#pragma once

#include <cstdint>
#include <vector>

#include "XMath/XVector.h"

class TouchButton;
class cRM_Resource;
struct TouchControlInfo;
typedef void (*TouchButtonCallback)(TouchButton*, int32_t, uint8_t, void*, float);

// The layout keys: positions in the 1920 x 1080 centred frame, sizes as the keys say.
struct TouchLayoutSettings
{
    float defaultButtonAlpha = 0.5f;
    float pressedButtonAlpha = 1.0f;
    float skurlJumpBtnSize = 75.0f;
    float vehicleJumpBtnSize = 125.0f;
    XVector2f fireBtnPos = {0.0f, 0.0f};
    XVector2f altBtnPos = {0.0f, 0.0f};
    XVector2f vehicleBtnPos = {0.0f, 0.0f};
    float jetPackMovementBtnScale = 1.0f;
    float jetPackMovementBtnXOffset = 100.0f;
    XVector2f ropeUpBtnPos = {0.0f, 0.0f};
    XVector2f ropeDownBtnPos = {0.0f, 0.0f};
    XVector2f ropeRightBtnPos = {0.0f, 0.0f};
    XVector2f ropeLeftBtnPos = {0.0f, 0.0f};
    float ropeHorizontalBtnWidth = 200.0f;
    float ropeHorizontalBtnHeight = 400.0f;
    float ropeVerticalBtnWidth = 400.0f;
    float ropeVerticalBtnHeight = 200.0f;
    float reticuleBtnSize = 100.0f;
    // Applied once after reading: -960 + offset and 960 - offset.
    float leftJetPackX = -860.0f;
    float rightJetPackX = 860.0f;

    // The settings, read the first time only (a later call answers the same values).
    static const TouchLayoutSettings& Load();
    // Forgets the read values so the next Load reads again (tests).
    static void Forget();
    // "DefaultButtonWidth" and "DefaultButtonHeight" (1 each when missing), read at every build.
    static XVector2f ReadDefaultButtonSize();
};

class TouchControlStateInterface
{
public:
    // Walk areas: centred at x = -720 and 720, 480 x 1080 before scaling.
    static constexpr float kWalkAreaX = 720.0f;
    static constexpr float kWalkAreaWidth = 480.0f;
    static constexpr float kWalkAreaHeight = 1080.0f;
    // The alpha of an invisible touch area while pressed.
    static constexpr float kAreaPressedAlpha = 0.6f;
    static constexpr int32_t kAimPriority = 4;

    explicit TouchControlStateInterface(TouchControlInfo* info);
    virtual ~TouchControlStateInterface();
    TouchControlStateInterface(const TouchControlStateInterface&) = delete;
    TouchControlStateInterface& operator=(const TouchControlStateInterface&) = delete;

    // Takes and initialises the buttons.
    virtual void Build() = 0;
    // Per frame: which buttons are enabled, their textures and callbacks.
    virtual void UpdateVisibility() = 0;
    // Per frame: the buttons that follow something.
    virtual void UpdatePlacement() = 0;
    // Ends every touch (phase 2, released normally 0), resets the buttons and returns them.
    virtual void Release();
    // The buttons in hit-test order.
    virtual TouchButton* const* GetButtons(uint32_t* count) const;

    TouchControlInfo* GetInfo() const { return m_info; }

protected:
    // A pooled button placed with the shared defaults: textured buttons white with the idle and
    // pressed alphas, untextured ones invisible areas with pressed alpha 0.6; depth = priority.
    TouchButton* AddButton(const XVector2f& centre, const XVector2f& size, cRM_Resource* texture, float drawScale,
                           int32_t priority, TouchButtonCallback callback, void* userData = nullptr);
    // The untextured direction areas, walk areas and aim button every set shares.
    TouchButton* AddArea(const XVector2f& centre, const XVector2f& size, int32_t priority,
                         TouchButtonCallback callback);
    TouchButton* AddWalkArea(bool right);
    TouchButton* AddAimButton();
    // The aim button at its touch while touched, else at the info's aim-button position.
    void PlaceAimButton(TouchButton* aim) const;
    // A jump area at the screen position, its draw scale by the camera zoom.
    static void PlaceJumpArea(TouchButton* jump, const XVector3f& screen);

    TouchControlInfo* m_info;
    // The aim button's user data: a cell holding m_info.
    TouchControlInfo** m_infoCell;
    std::vector<TouchButton*> m_buttons;
};
