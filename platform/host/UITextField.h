// The host's text field: a view holding UTF-8 text, its keyboard options, an undo manager and
// a delegate (unowned) that may refuse edits or the return key. Becoming first responder stands
// for the on-screen keyboard coming up. Nothing draws or types by itself: a test or a window
// types, deletes and presses return, and each accepted edit posts the text-did-change
// notification with the field as sender. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "host/NSString.h"
#include "host/UIView.h"

namespace host
{
class UITextField;

constexpr const char* UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

enum UITextAutocorrectionType
{
    UITextAutocorrectionTypeDefault = 0,
    UITextAutocorrectionTypeNo = 1,
    UITextAutocorrectionTypeYes = 2,
};

enum UITextAutocapitalizationType
{
    UITextAutocapitalizationTypeNone = 0,
    UITextAutocapitalizationTypeWords = 1,
    UITextAutocapitalizationTypeSentences = 2,
    UITextAutocapitalizationTypeAllCharacters = 3,
};

enum UIReturnKeyType
{
    UIReturnKeyDefault = 0,
    UIReturnKeyDone = 9,
};

enum UIKeyboardAppearance
{
    UIKeyboardAppearanceDefault = 0,
    UIKeyboardAppearanceDark = 1,
    UIKeyboardAppearanceLight = 2,
};

enum UIKeyboardType
{
    UIKeyboardTypeDefault = 0,
    UIKeyboardTypeASCIICapable = 1,
    UIKeyboardTypeNumberPad = 4,
};

class UITextFieldDelegate
{
public:
    virtual ~UITextFieldDelegate() = default;
    // The return key; the answer is the phone's and changes nothing here.
    virtual bool textFieldShouldReturn(UITextField*) { return true; }
    // An edit replacing range (UTF-16 units) with the replacement; false refuses it.
    virtual bool textFieldShouldChangeCharactersInRange(UITextField*, NSRange, const std::string&)
    {
        return true;
    }
};

// Counts the edits that could be undone.
class NSUndoManager
{
public:
    void removeAllActions() { m_actions = 0; }
    uint32_t GetActionCount() const { return m_actions; }
    void RegisterAction() { ++m_actions; }

private:
    uint32_t m_actions = 0;
};

class UITextField : public UIView
{
public:
    using UIView::UIView;
    ~UITextField() override;

    const std::string& text() const { return m_text; }
    // Programmatic: no notification, as on the phone.
    void setText(const std::string& text) { m_text = text; }
    UITextFieldDelegate* delegate() const { return m_pDelegate; }
    void setDelegate(UITextFieldDelegate* delegate) { m_pDelegate = delegate; }
    NSUndoManager* undoManager() { return &m_undo; }

    UITextAutocorrectionType autocorrectionType() const { return m_autocorrection; }
    void setAutocorrectionType(UITextAutocorrectionType type) { m_autocorrection = type; }
    UITextAutocapitalizationType autocapitalizationType() const { return m_autocapitalization; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) { m_autocapitalization = type; }
    UIReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKey = type; }
    UIKeyboardAppearance keyboardAppearance() const { return m_appearance; }
    void setKeyboardAppearance(UIKeyboardAppearance appearance) { m_appearance = appearance; }
    UIKeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(UIKeyboardType type) { m_keyboardType = type; }

    // One field at a time holds the keyboard: becoming first responder takes it from another.
    bool isFirstResponder() const override;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // ---- host only: the user at the keyboard ----
    // Types or pastes text at the end; false when the field has no keyboard or the delegate
    // refused. An accepted edit posts the notification.
    bool TypeText(const std::string& text);
    // Deletes the last character (both units of a pair).
    bool DeleteBackward();
    // The return key: asks the delegate.
    bool PressReturn();

private:
    bool Edit(NSRange range, const std::string& replacement);

    std::string m_text;
    UITextFieldDelegate* m_pDelegate = nullptr;
    NSUndoManager m_undo;
    UITextAutocorrectionType m_autocorrection = UITextAutocorrectionTypeDefault;
    UITextAutocapitalizationType m_autocapitalization = UITextAutocapitalizationTypeSentences;
    UIReturnKeyType m_returnKey = UIReturnKeyDefault;
    UIKeyboardAppearance m_appearance = UIKeyboardAppearanceDefault;
    UIKeyboardType m_keyboardType = UIKeyboardTypeDefault;
};
} // namespace host
