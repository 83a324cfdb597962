// cIP2_2DLeftRightSelector: the drawn, touchable value selector of the menus: a bar with a
// left arrow, a right arrow and the current element's text between them. A tap on an arrow, the
// accept input on the lit arrow or a step input changes the element, always continuing at the
// other end, and writes the choice back through the data binding. Its data behaviour is the
// selector's. Its picture is recorded once into a captured primitive and drawn from there until
// it changes. Scenes own it; main thread.
#pragma once

#include <cstdint>

#include "ui/Widgets/IP2_StateLook.h"
#include "ui/Widgets/cIP2_PCSelector.h"

struct XPrimitiveAtlasNode;

class cIP2_2DLeftRightSelector : public cIP2_PCSelector
{
public:
    static constexpr uint16_t kType = 7026;
    enum Arrow
    {
        kArrow_Left,
        kArrow_Right,
    };
    enum State
    {
        kState_Unfocused,
        kState_Focused,
    };

    cIP2_2DLeftRightSelector();
    ~cIP2_2DLeftRightSelector() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void Render() override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    void GetFocusAnchor(float out[3]) const override;
    void OnPress() override;
    void OnRelease() override;
    bool OnInputLeft(bool pressed, float x) override;
    bool OnInputRight(bool pressed, float x) override;
    bool OnInputUp(bool pressed, float x) override;
    bool OnInputDown(bool pressed, float x) override;
    bool OnClick(uint32_t flags) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool UpdateData() override;
    void SetDataText(const char* text) override;
    void SetDataColour(uint32_t packed) override;
    bool IsDataDirty() const override { return m_bDataDirty != 0; }
    void ClearDataDirty() override { m_bDataDirty = 0; }
    void SetDataDirty() override { m_bDataDirty = 1; }
    bool NavigateLeft(bool pressed, bool notify) override;
    bool NavigateRight(bool pressed, bool notify) override;

    bool StepLeft() { return NavigateLeft(true, true); }
    bool StepRight() { return NavigateRight(true, true); }
    // The press at a centred position: the arrow under it is lit.
    void PressAt(float x, float y);
    // The style's states and the touch rectangles, worked out while they are marked; whether
    // the selector has what it draws with.
    bool Prepare();

    int32_t GetLitArrow() const { return m_LitArrow; }
    bool HasFocusJustArrived() const { return m_bFocusJustArrived != 0; }
    // x, y, w, h about the item's centre.
    const float* GetTouchRect(int arrow) const { return arrow == kArrow_Left ? m_LeftTouch : m_RightTouch; }
    float GetOriginalTexWidth() const { return m_OriginalTexWidth; }
    void SetOriginalTexWidth(float width) { m_OriginalTexWidth = width; }
    float GetTouchWidth() const { return m_TouchDimensionsWidth; }
    void SetTouchWidth(float width) { m_TouchDimensionsWidth = width; }
    const float* GetTint() const { return m_Tint; }
    // The picture the frames draw from (null until recorded, or where nothing captures).
    const XPrimitiveAtlasNode* GetCaptured() const { return m_pCaptured; }

private:
    void ResetFields();
    void Light(int32_t arrow);
    // The release after the focus came from above or below lights the arrow on the side it
    // came from; anything else moves the focus on.
    bool ArriveVertically(bool pressed);
    // A step to the element left or right, its data applied; false once the field it told
    // deleted the selector.
    bool Step(bool left, bool notify);
    // The element at the data index applied: the field takes a user's choice. False once that
    // field deleted the selector.
    bool ApplyData();
    void Record();
    void DrawArrow(int32_t arrow);
    void DrawText();
    void DropCapture();

    IP2_StateLook m_look;
    float m_Tint[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_OriginalTexWidth = 0.0f;
    int32_t m_LitArrow = kArrow_Left;
    float m_LeftTouch[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float m_RightTouch[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    uint8_t m_bFocusJustArrived = 0;
    float m_TouchDimensionsWidth = 0.0f;
    float m_TouchDimensionsHeight = 0.0f;
    XPrimitiveAtlasNode* m_pCaptured = nullptr;
    // The item's world position when the capture was recorded.
    float m_CapturedAt[2] = {0.0f, 0.0f};
    cIPB_String m_FocusSound;
};
