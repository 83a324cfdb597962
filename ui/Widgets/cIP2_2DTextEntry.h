// cIP2_2DTextEntry: the editable text field of the menus (scheme and team names, player search,
// chat input). It draws its text on a styled background with a blinking caret while the user
// types, and takes its text from the on-screen keyboard: a click opens a keyboard request, and
// every text the keyboard reports is cut to the character limit, stored and pushed to the item's
// data binding. Scenes own it; the keyboard request is the item's own while it is open.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/IP2_StateLook.h"

class FM_Font;
class cIP2_KeyboardLink;

class cIP2_2DTextEntry : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7022;
    static constexpr uint32_t kDefaultCharacterLimit = 50;
    static constexpr float kBlinkSeconds = 0.75f;
    // How many characters one scroll step uncovers when the caret passes the right edge.
    static constexpr uint32_t kScrollStepCharacters = 10;
    enum VisualState
    {
        kVisual_NotFocused,
        kVisual_Focused,
    };

    // True while some text entry is being edited: the directional and next/previous inputs
    // then do nothing. Cleared with the editing (and by whoever changes the scenes).
    static bool s_bTyping;
    // The limit the screen callbacks give before they show a text-input dialog. 0 means no
    // screen has given one: every entry then keeps its own (its file's, or the default).
    static uint32_t s_uCharacterLimit;

    cIP2_2DTextEntry();
    ~cIP2_2DTextEntry() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    // The defaults (an open keyboard is closed without its text committed), the base's, 200 x 30.
    void Reset() override;
    void ResolveResources() override;
    using cIP2_2DP::Update;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    void Render() override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    bool OnClick(uint32_t flags) override;
    bool OnBack(bool pressed) override;
    bool Click(uint32_t flags) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    const char* GetDataText() const override { return m_Text; }
    // The bound text: the caret after its last character, no scroll.
    void SetText(const char* text, uint8_t flags) override;
    using cIP2_2DP::SetFont;
    void SetFont(FM_Font* font) { m_pFont = font; }
    bool IsDataDirty() const override { return m_bSetGet; }
    void ClearDataDirty() override { m_bSetGet = false; }
    void SetDataDirty() override { m_bSetGet = true; }

    // Opens a keyboard request for the primary user with the text and the limit (none when
    // one is open already, or no keyboard can be had).
    void OpenKeyboard();
    // Closes and lets go of an open request, committing the text. The commit reaches the bound
    // field, whose callback may delete the entry: false when it did (nothing of it is touched).
    bool CloseKeyboard();
    // The keyboard's text, cut to the limit, becomes the item's text and is committed; false
    // when the commit deleted the entry.
    bool TakeKeyboardText();
    // The caret one character right, scrolling the text left once it passes the right edge.
    void AdvanceCaret();
    void BeginEditing();
    // Commits the text, tells the dialog its action and plays the click sound (when editing).
    void EndEditing();
    // Only the editing flags go (the text is neither committed nor the keyboard closed): what
    // the input system does when another item takes the accept.
    void StopEditing();
    // Fetches the style's states and textures while the style is dirty; whether it can draw.
    bool ResolveStyle();

    bool IsEditing() const { return m_bEditing; }
    bool HasKeyboardRequest() const { return m_KeyboardRequest != 0; }
    const XString& GetText() const { return m_Text; }
    FM_Font* GetFont() const { return m_pFont; }
    uint32_t GetFontID() const { return m_FontID; }
    void SetFontID(uint32_t fontId);
    uint32_t GetCaretIndex() const { return m_nCaretIndex; }
    uint32_t GetCharacterLimit() const { return m_uCharacterLimit; }
    void SetCharacterLimit(uint32_t limit) { m_uCharacterLimit = limit; }
    int32_t GetVisualState() const { return m_nVisualState; }
    float GetScrollOffset() const { return m_fScrollOffset; }
    bool IsCaretVisible() const { return m_bCaretVisible; }
    const cIPB_String& GetFocusSound() const { return m_FocusSound; }

    bool m_bSetGet = false;
    bool m_bChatBoxStyle = false;
    bool m_bCustomisationDialogStyle = false;
    float m_fTextOffset = 0.0f;

private:
    void ResetFields();
    // Drops the request without committing anything (the keyboard is asked to close first).
    void DropKeyboard();
    // Moves the keyboard's text into the entry, cut to the limit, the caret after it; not committed.
    void ReadKeyboardText(cIP2_KeyboardLink& link);
    void SetEditing(bool on);
    // Whether the entry outlived its bound field's callback.
    bool Commit();
    // The caret's x: the item's left edge plus the width of the text before it.
    float CaretX() const;
    float Measure(const XString& text) const;
    void DrawCaret();
    void DrawText();

    bool m_bEditing = false;
    bool m_bCaretVisible = false;
    XString m_Text;
    FM_Font* m_pFont = nullptr;
    uint32_t m_FontID = 0;
    uint32_t m_nCaretIndex = 0;
    uint32_t m_uCharacterLimit = kDefaultCharacterLimit;
    int32_t m_nVisualState = kVisual_NotFocused;
    // The "NotFocused" and "Focused" entries of the style with their textures.
    IP2_StateLook m_look;
    float m_fNextBlinkTime = 0.0f;
    float m_fScrollOffset = 0.0f;
    uint32_t m_KeyboardRequest = 0;
    cIPB_String m_FocusSound;
};
