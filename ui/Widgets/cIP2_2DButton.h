// cIP2_2DButton: the push button of the menu screens: a textured panel styled per state
// (NotFocused, Focused, Pressed) with an optional title in a font, which shrinks while held
// and, released, sends its data, tells its dialog its action and follows its flow exit. A
// state of the style may have it open the on-screen keyboard instead; the typed text becomes
// its data. Its icon is the item's image. Scenes own it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Widgets/IP2_ButtonTitle.h"
#include "ui/Widgets/IP2_StateLook.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

class FM_Font;

class cIP2_2DButton : public cIP2_PCListFrame
{
public:
    static constexpr uint16_t kType = 7014;
    enum State
    {
        kState_NotFocused,
        kState_Focused,
        kState_Pressed,
    };
    // The scale a press shrinks to when the style has no Pressed state.
    static constexpr float kPressedScale = 0.85f;
    static constexpr int32_t kClickEvent = 30;

    cIP2_2DButton();
    ~cIP2_2DButton() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void ResolveResources() override;
    using cIP2_2DP::Update;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    void Render() override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    bool OnClick(uint32_t flags) override;
    // A button cannot be clicked by simulation.
    bool Click(uint32_t flags) override { return (void)flags, false; }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    int32_t* GetDataValuePtr() override { return &m_DataValue; }
    void SetDataValue(int32_t value) override { m_DataValue = value; }
    // The text the keyboard opens with.
    void SetDataString(const char* text) override { m_KeyboardDefaultText = text != nullptr ? text : ""; }
    // The title's token; the next draw localises it.
    void SetDataText(const char* text) override;
    // A text beginning with "-" is ignored.
    void SetText(const char* text, uint8_t flags) override;
    // The title's colour, which the style's colour no longer replaces (alpha in the low byte).
    void SetDataColour(uint32_t packed) override;
    void SetFont(uint32_t fontId) override { SetFontID(fontId); }
    const char* GetDataText() const override { return m_KeyboardText.c_str(); }
    bool IsDataDirty() const override { return m_bDataDirty != 0; }
    void ClearDataDirty() override { m_bDataDirty = 0; }
    void SetDataDirty() override { m_bDataDirty = 1; }

    // Takes the text (a backslash-n a line break) unless it is the title already; a title is
    // measured with its font and keeps the flag.
    void SetTitle(const char* text, bool translated);
    void SetTitle(const std::string& text, bool translated) { SetTitle(text.c_str(), translated); }
    std::string GetTitle() const { return m_title.m_Title.GetBuffer(); }
    bool IsTitleTranslated() const { return HasFlagBits(kFlag_Localised); }
    const char* GetLocaliseTitleToken() const { return m_title.m_LocaliseTitleToken.GetBuffer(); }
    void SetFontID(uint32_t fontId);
    uint32_t GetFontID() const { return m_title.m_FontID; }
    FM_Font* GetFont() const { return m_title.m_pFont; }
    void SetFont(FM_Font* font) { m_title.m_pFont = font; }
    // The font of that name and size (the default one when there is none).
    void SetTitleFont(const char* name, uint32_t size);
    float GetTitleWidth() const { return m_title.m_TitleWidth; }
    void SetTitleColour(uint32_t packed) { SetDataColour(packed); }
    uint32_t GetTitleColour() const;
    const float* GetTextColour() const { return m_TextColour; }
    // The icon's image; 0 (no such image) is logged with the name asked for.
    void SetIconImage(uint32_t id, const char* name);
    uint32_t GetIconImage() const { return GetResID(); }

    int32_t GetState() const { return m_State; }
    float GetTargetScale() const { return m_look.m_TargetScale; }
    float GetCurrentScale() const { return m_look.m_CurrentScale; }
    int32_t GetDataValue() const { return m_DataValue; }
    int32_t GetKeyboardResult() const { return m_KeyboardResult; }
    // The last keyboard brought no text back (closed, canceled, or never opened).
    bool WasTextEntryCanceled() const { return m_KeyboardResult == 0; }
    const std::string& GetKeyboardText() const { return m_KeyboardText; }
    // The text the keyboard returned, as a replayed input hands it back; as from the keyboard,
    // no text is a canceled entry.
    void SetKeyboardText(const std::string& text)
    {
        m_KeyboardText = text;
        m_KeyboardResult = text.empty() ? 0 : 1;
    }
    bool HasKeyboardRequest() const { return m_KeyboardRequest != 0; }
    bool IsKeyboardAllowed() const { return m_bKeyboardAllowed; }
    void SetKeyboardAllowed(bool on) { m_bKeyboardAllowed = on; }
    const cIPB_String& GetFocusSound() const { return m_FocusSound; }
    // Fetches the style's states and textures while the style is dirty; whether it can draw.
    bool ApplyStyle();
    void OpenKeyboard();
    void PollKeyboard();

private:
    void ResetFields();
    void CloseKeyboard();
    void DrawTitle();
    // Whether the button is still there afterwards.
    bool SendData();

    IP2_ButtonTitle m_title;
    IP2_StateLook m_look;
    float m_TextColour[4] = {};
    bool m_bTextColourFromData = false;
    int32_t m_DataValue = 1;
    int32_t m_State = kState_NotFocused;
    bool m_bKeyboardAllowed = true;
    uint32_t m_KeyboardRequest = 0;
    std::string m_KeyboardText;
    std::string m_KeyboardDefaultText;
    int32_t m_KeyboardResult = 0;
    bool m_bKeepLoadedSize = false;
    cIPB_String m_FocusSound;
};
