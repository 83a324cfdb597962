// Gui::TextEditItemImpl: the Gui's one-line text field. It shows the edited text, or its
// translated placeholder while the text is empty, with a blinking caret, and edits from the
// focus or a Select press on. Typed characters and the editing keys come from the keyboard
// reader it polls on every tick; each step goes to its callback and its parents as a user
// event (20 to 23 navigation, 26 to 30 editing). Built by the factory from blob records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Gui/GuiDrawables.h"
#include "Skurls/Gui/GuiText.h"
#include "XBase/HuxPtr.h"

class DebugKeyboard;

namespace Gui
{
class TextEditItemImpl : public BaseItemImpl
{
public:
    static constexpr uint32_t kFlag_Shadow = 0x40;
    static constexpr uint32_t kFlag_Rebuild = 0x1000000;
    static constexpr uint8_t kDefaultFontSize = 15;
    static constexpr uint32_t kDefaultMaxLength = 32;
    static constexpr uint32_t kColourCount = 5;
    static constexpr uint32_t kFirstBlinkMs = 1000;
    static constexpr uint32_t kBlinkMs = 500;
    enum EditState : int32_t
    {
        kState_Idle = 0,
        kState_Armed = 1,
        kState_Editing = 2,
    };
    enum Alignment : int32_t
    {
        kAlign_Left = 0,
        kAlign_Centre = 1,
        kAlign_Right = 2,
    };
    // Milliseconds, compared unsigned; the engine's tick count unless a test sets its own.
    typedef int64_t (*Clock)();

    explicit TextEditItemImpl(BlobReader* reader = nullptr);
    ~TextEditItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // Ticks poll the keyboard; focus changes and navigation presses drive the editing.
    bool HandleEvent(BaseEventImpl* event) override;
    void Acquire() override;
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void Release() override;

    // Flush throws away what the keyboard typed before the editing began.
    void BeginEditing(bool flush);
    void Submit();
    void Cancel();
    void ProcessKeyboard();
    // The character whose bytes start at the byte, inserted at the caret; false when refused.
    bool InsertText(const char* character, uint32_t bytes);
    // The whole character at byte index i (a continuation byte names its lead).
    void DeleteChar(uint32_t i);
    void ApplyAlignment();
    void PositionCursor();

    // Read-only: only the item writes its text.
    const std::string& GetEditText() const { return m_editText; }
    const Text& GetPlaceholder() const { return m_placeholder; }
    uint32_t GetCursor() const { return m_cursor; }
    int32_t GetEditState() const { return m_editState; }
    int32_t GetEditUser() const { return m_editUser; }
    bool IsFocused() const { return m_focused != 0; }
    bool IsCursorVisible() const { return m_cursorVisible != 0; }
    bool IsShowingPlaceholder() const { return m_showingPlaceholder != 0; }
    uint8_t GetFontSize() const { return m_fontSize; }
    uint32_t GetMaxLength() const { return m_maxLength; }
    int32_t GetAlignment() const { return m_alignment; }
    const Affine2D& GetTextOffset() const { return m_textOffset; }
    // The colour entry the item is drawn in now.
    uint32_t GetDisplayIndex() const;
    const Colour& GetTextColour(uint32_t index) const { return m_textColours[index % kColourCount]; }
    const Colour& GetShadowColour(uint32_t index) const { return m_shadowColours[index % kColourCount]; }
    DebugKeyboard* GetKeyboard() const { return m_keyboard.Get(); }
    bool HasTextInstance() const { return m_textInstance != nullptr; }
    bool HasCursorInstance() const { return m_cursorInstance != nullptr; }
    // Null goes back to the engine clock; the keyboard reader follows.
    static void SetClock(Clock clock);

    static BaseItemImpl* Create(BlobReader* reader);

private:
    uint32_t Now() const;
    void RestartCaret();
    // A user event of the kind about this item, through its own handling: the answer.
    bool Notify(int32_t kind, int32_t user);
    // Both end the editing the same way but for the state they leave and the kind they send.
    void EndEditing(bool submitted);
    void FillKeyMaps();
    void SetCaretShown(bool shown);

    Text m_placeholder;
    std::string m_editText;
    uint8_t m_fontSize = kDefaultFontSize;
    Colour m_textColours[kColourCount];
    Colour m_shadowColours[kColourCount];
    std::unique_ptr<IText> m_textInstance;
    std::unique_ptr<ISprite> m_cursorInstance;
    int32_t m_alignment = kAlign_Left;
    Affine2D m_textOffset;
    uint32_t m_maxLength = kDefaultMaxLength;
    uint32_t m_cursor = 0;
    int32_t m_editUser = 0;
    uint8_t m_focused = 0;
    int32_t m_editState = kState_Idle;
    uint32_t m_blinkTime = 0;
    uint8_t m_cursorVisible = 0;
    uint8_t m_cursorDirty = 0;
    HuxPtr<DebugKeyboard> m_keyboard;
    uint8_t m_showingPlaceholder = 0;
};
} // namespace Gui
