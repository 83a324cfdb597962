/*
 * Simulates typing into text fields, with one shared pointer naming the field that has the
 * keyboard. Typing and deleting both go through Edit, which asks the delegate, changes the text,
 * counts the undo action and then posts the change.
 */
#include "host/UITextField.h"

#include "host/NSNotificationCenter.h"

namespace host
{
namespace
{
// The field that holds the keyboard, if any.
UITextField* g_pFirstResponder = nullptr;

// Byte offset of UTF-16 index units into text.
size_t ByteOffsetOfUnit(const std::string& text, uint32_t units)
{
    // Exact when units falls on a character boundary, as both callers of Edit ensure. In "a"
    // followed by U+1F600, unit 3 is byte 5.
    return NSStringSubstringToIndex(text, units).size();
}
} // namespace

UITextField::~UITextField()
{
    // The pointer is unowned and must not outlive the field.
    if (g_pFirstResponder == this)
        g_pFirstResponder = nullptr;
}

bool UITextField::isFirstResponder() const
{
    return g_pFirstResponder == this;
}

bool UITextField::becomeFirstResponder()
{
    g_pFirstResponder = this;
    return true;
}

bool UITextField::resignFirstResponder()
{
    if (g_pFirstResponder == this)
        g_pFirstResponder = nullptr;
    return true;
}

bool UITextField::Edit(NSRange range, const std::string& replacement)
{
    if (!isFirstResponder())
        return false;
    if (m_pDelegate != nullptr &&
        !m_pDelegate->textFieldShouldChangeCharactersInRange(this, range, replacement))
        return false;
    const size_t start = ByteOffsetOfUnit(m_text, range.location);
    const size_t end = ByteOffsetOfUnit(m_text, range.location + range.length);
    m_text.replace(start, end - start, replacement);
    m_undo.RegisterAction();
    // Posted last, so observers already see the new text and undo count.
    NSNotificationCenter::defaultCenter().postNotificationName(UITextFieldTextDidChangeNotification, this);
    return true;
}

bool UITextField::TypeText(const std::string& text)
{
    return Edit(NSRange{NSStringLength(m_text), 0}, text);
}

bool UITextField::DeleteBackward()
{
    const uint32_t length = NSStringLength(m_text);
    if (length == 0)
        return false;
    return Edit(NSStringRangeOfComposedCharacterSequenceAtIndex(m_text, length - 1), "");
}

bool UITextField::PressReturn()
{
    if (!isFirstResponder() || m_pDelegate == nullptr)
        return false;
    return m_pDelegate->textFieldShouldReturn(this);
}
} // namespace host
