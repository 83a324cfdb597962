// cIP2_2DTickBox: a two-state check box: a styled box that looks unticked or focused, a mark
// over it while ticked, an optional title beside, above or below it, and a value of 1 or 0 that
// a click toggles and the data binding reads and writes. The frame's lock keeps a click from
// toggling it. Scenes own it; main thread.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Widgets/IP2_ButtonTitle.h"
#include "ui/Widgets/IP2_StateLook.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

class cRM_Texture;

class cIP2_2DTickBox : public cIP2_PCListFrame
{
public:
    static constexpr uint16_t kType = 7013;
    enum State
    {
        kState_Unticked,
        kState_Ticked,
        kState_Focused,
    };
    // Where the title goes: right of the box, above it, below it; any other value is left.
    enum TitlePos
    {
        kTitle_Right = 1,
        kTitle_Above = 2,
        kTitle_Below = 3,
    };
    struct TitlePlace
    {
        float x, y;
        int32_t alignment; // the font's: 0 left, 1 centre, 2 right
    };
    // The title's anchor for a box centred at (x, y), w by h, in a font of that line height.
    static TitlePlace PlaceTitle(int32_t titlePos, float x, float y, float w, float h, float lineHeight);

    cIP2_2DTickBox();

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void ResolveResources() override;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    using cIP2_PCListFrame::Update;
    void Render() override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    // The press plays the click sound; the release toggles the value unless the box is locked.
    bool OnClick(uint32_t flags) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    int32_t* GetDataValuePtr() override { return &m_Value; }
    void SetDataValue(int32_t value) override { m_Value = value; }
    void SetDataText(const char* text) override;
    void SetText(const char* text, uint8_t flags) override { SetTitle(text, flags != 0); }
    void SetFont(uint32_t fontId) override;
    bool IsDataDirty() const override { return m_bDataDirty != 0; }
    void ClearDataDirty() override { m_bDataDirty = 0; }
    void SetDataDirty() override { m_bDataDirty = 1; }

    virtual void SetTitle(const char* text, bool translated);
    std::string GetTitle() const { return m_title.m_Title.GetBuffer(); }
    uint32_t GetFontID() const { return m_title.m_FontID; }
    float GetTitleWidth() const { return m_title.m_TitleWidth; }
    const float* GetTextColour() const { return m_TextColour; }
    int32_t GetTitlePos() const { return m_TitlePos; }
    void SetTitlePos(int32_t pos) { m_TitlePos = pos; }
    bool IsTicked() const { return m_Value == 1; }
    bool IsLockedNow() const { return m_bLocked != 0; }
    // How many times the style guide was asked for the box's style.
    uint32_t GetStyleLookups() const { return m_StyleLookups; }

private:
    void ResetFields();
    // The style's states and textures while the style is marked; whether they are in hand.
    bool ApplyStyle();
    void DrawTitle();

    IP2_ButtonTitle m_title;
    IP2_StateLook m_look;
    // The style guide has no state for it, so nothing fills it yet; a locked box without one
    // shows the mark of its value.
    cRM_Texture* m_pLockedTexture = nullptr;
    float m_TextColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_Value = 1;
    int32_t m_TitlePos = kTitle_Right;
    uint8_t m_bLocked = 0;
    uint32_t m_StyleLookups = 0;
    cIPB_String m_FocusSound;
};
