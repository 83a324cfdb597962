// The view controller's touch, on-screen keyboard and audio-interruption selectors.
#include <cstring>

#include "HuxInput/IHuxInputDeviceManager.h"
#include "HuxInput/InputService.h"
#include "XSound/XAudioManager.h"
#include "host/AVAudioSession.h"
#include "host/NSLog.h"
#include "host/UIScreen.h"
#include "ios/IOSOpSysImpl.h"
#include "ios/ViewController.h"

namespace
{
// ---- touch slots: process-wide, main thread only -------------------------------------------

constexpr uint32_t kTouchSlots = 4;
// Null marks a free slot. The index is the finger number sent to the game and stays the same from
// a touch's start to its end; touches are matched by address alone.
const host::UITouch* g_touchSlots[kTouchSlots] = {};
// The number of non-null slots. It must change together with the table, since touchesBegan relies
// on it to tell that no slot is free.
uint32_t g_occupiedSlots = 0;

// Passing null finds a free slot, so code looking for a finger must rule out null first.
int32_t SlotOf(const host::UITouch* touch)
{
    for (uint32_t slot = 0; slot < kTouchSlots; ++slot)
        if (g_touchSlots[slot] == touch)
            return static_cast<int32_t>(slot);
    return -1;
}

// With slots 0 and 2 held this answers 1; with all four held, -1.
int32_t LowestFreeSlot()
{
    return SlotOf(nullptr);
}

// The slot must be a held one: freeing a free slot twice over would take the unsigned count below
// zero and wrap it.
void FreeSlot(int32_t slot)
{
    g_touchSlots[slot] = nullptr;
    --g_occupiedSlots;
}

// Nothing is queued before the input service and its device manager exist.
void QueueTouch(uint32_t phase, int32_t slot, float x, float y)
{
    InputService* service = InputService::GetInstance();
    IHuxInputDeviceManager* devices = service != nullptr ? service->GetDeviceManager() : nullptr;
    if (devices != nullptr)
        devices->QueueTouchEvent(phase, static_cast<uint32_t>(slot), x, y);
}

// A zero denominator gives 0 instead of a division by zero. 100 points along a 400-point side of
// 800 pixels give 100 * 800 / 400 = 200.
float Scale(float value, float numerator, float denominator)
{
    return denominator != 0.0f ? value * numerator / denominator : 0.0f;
}

// ---- text cuts ---------------------------------------------------------------------------

// The longest prefix of at most maxUnits UTF-16 units that ends between characters: a cut that
// would fall inside a surrogate pair leaves the whole pair out.
uint32_t CharacterBoundaryAtOrBefore(const std::string& text, uint32_t maxUnits)
{
    // The caller has checked that the text is longer than maxUnits, so a character exists at that
    // index. With maxUnits 5 and a pair in units 4 and 5, the range starts at 4 and 4 is returned;
    // a range starting at 5 leaves the cut at 5.
    const host::NSRange around = host::NSStringRangeOfComposedCharacterSequenceAtIndex(text, maxUnits);
    if (around.location != host::NSNotFound && around.location < maxUnits)
        return around.location;
    return maxUnits;
}

// The most bytes of text, at most maxBytes, that end on a whole UTF-8 sequence.
size_t Utf8BoundaryAtOrBefore(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text.size();
    // text[cut] is the first byte left out. With maxBytes 255 and a two-byte sequence at 254 and
    // 255, text[255] is a continuation byte, so the cut moves back to 254 and drops both bytes.
    size_t cut = maxBytes;
    // Back over continuation bytes to the lead byte of the sequence the cut would split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
} // namespace

// ---- touches -------------------------------------------------------------------------------

uint32_t ViewController::GetOccupiedTouchSlots()
{
    return g_occupiedSlots;
}

void ViewController::ResetTouchSlots()
{
    // No event is queued for the fingers dropped; their later moves and ends find no slot and are
    // ignored.
    for (const host::UITouch*& slot : g_touchSlots)
        slot = nullptr;
    g_occupiedSlots = 0;
}

namespace
{
// The touch in drawable pixels, origin at the bottom left, computed in 32-bit floats.
void DrawablePosition(const host::UITouch* touch, host::UIView* view, float* x, float* y)
{
    const host::CGPoint location = touch->locationInView(view);
    const host::CGRect screen = host::UIScreen::mainScreen().bounds();
    // UIKit measures y downwards from the top, so it is subtracted from the height: with view and
    // screen 400 high and a drawable of 800 pixels, y 100 becomes (400 - 100) * 800 / 400 = 600.
    const float viewHeight = view != nullptr ? static_cast<float>(view->bounds().size.height) : 0.0f;
    *x = Scale(static_cast<float>(location.x), static_cast<float>(ViewController::GetDrawableWidth()),
               static_cast<float>(screen.size.width));
    *y = Scale(viewHeight - static_cast<float>(location.y),
               static_cast<float>(ViewController::GetDrawableHeight()),
               static_cast<float>(screen.size.height));
}
} // namespace

void ViewController::touchesBegan(const host::UITouchSet& touches, host::UIEvent*)
{
    if (g_occupiedSlots == kTouchSlots)
        return;
    for (const host::UITouch* touch : touches)
    {
        // A finger already held keeps its one slot; a second would stay taken, as the end of a
        // touch releases only the first match.
        if (touch == nullptr || SlotOf(touch) >= 0)
            continue;
        const int32_t slot = LowestFreeSlot();
        if (slot < 0)
            continue; // more new fingers than free slots: this one is never tracked
        // The slot is taken even if QueueTouch finds no input service yet, so the finger's later
        // moves are queued once there is one.
        g_touchSlots[slot] = touch;
        ++g_occupiedSlots;
        float x = 0.0f;
        float y = 0.0f;
        DrawablePosition(touch, view(), &x, &y);
        QueueTouch(kTouchPhase_Began, slot, x, y);
    }
}

void ViewController::touchesMoved(const host::UITouchSet& touches, host::UIEvent*)
{
    for (const host::UITouch* touch : touches)
    {
        // The null check comes first because SlotOf(nullptr) would answer a free slot and report a
        // finger that is not there.
        const int32_t slot = touch != nullptr ? SlotOf(touch) : -1;
        if (slot < 0)
            continue;
        float x = 0.0f;
        float y = 0.0f;
        DrawablePosition(touch, view(), &x, &y);
        QueueTouch(kTouchPhase_Moved, slot, x, y);
    }
}

void ViewController::touchesEnded(const host::UITouchSet& touches, host::UIEvent*)
{
    for (const host::UITouch* touch : touches)
    {
        const int32_t slot = touch != nullptr ? SlotOf(touch) : -1;
        if (slot < 0)
            continue;
        // The local variable keeps the number, so the event can still carry it after the slot is
        // free for another finger.
        FreeSlot(slot);
        float x = 0.0f;
        float y = 0.0f;
        DrawablePosition(touch, view(), &x, &y);
        QueueTouch(kTouchPhase_Ended, slot, x, y);
    }
}

void ViewController::touchesCancelled(const host::UITouchSet& touches, host::UIEvent*)
{
    for (const host::UITouch* touch : touches)
    {
        const int32_t slot = touch != nullptr ? SlotOf(touch) : -1;
        if (slot < 0)
            continue;
        FreeSlot(slot);
        // The 0, 0 stands in for a position and says nothing about where the finger was.
        QueueTouch(kTouchPhase_Cancelled, slot, 0.0f, 0.0f);
    }
}

// ---- the on-screen keyboard ----------------------------------------------------------------

void ViewController::initKeyboard()
{
    if (!pTextField)
    {
        pTextField = std::make_shared<host::UITextField>(host::CGRectMake(0.0, 0.0, 20.0, 20.0));
        // UIKit gives the keyboard only to a field in a window's view tree, so the field is added
        // although it stays hidden.
        view()->addSubview(pTextField);
        pTextField->setHidden(true);
        pTextField->setDelegate(&m_textFieldDelegate);
        pTextField->setAutocorrectionType(host::UITextAutocorrectionTypeNo);
        pTextField->setReturnKeyType(host::UIReturnKeyDone);
        pTextField->setKeyboardAppearance(host::UIKeyboardAppearanceDark);
    }
    // A null object asks for the changes of any text field, so the handler checks that its own
    // field has the keyboard. The lambda holds this; the destructor's removeObserver ends the
    // registration.
    host::NSNotificationCenter::defaultCenter().addObserver(
        this, host::UITextFieldTextDidChangeNotification, nullptr,
        [this](const host::NSNotification& notification) { onTextFieldStringChanged(notification); });
}

void ViewController::updateKeyboard()
{
    HuxPlatform::IOSOpSysImpl* system = HuxPlatform::IOSOpSysImpl::GetInstance();
    // Text field callbacks between frames work on the pointer read here, so it is replaced every
    // frame, with null too when there is no state.
    pOsk = system != nullptr ? system->GetKeyboardState() : nullptr;
    if (pOsk == nullptr)
        return;
    // Requested 1 with Shown 0 opens the keyboard, 0 with 1 closes it, and matching flags do
    // nothing, so a standing request opens it once.
    if (pOsk->Requested != 0 && pOsk->Shown == 0)
        showKeyboard();
    else if (pOsk->Requested == 0 && pOsk->Shown != 0)
        hideKeyboard();
}

void ViewController::showKeyboard()
{
    activateTextField(host::UIKeyboardTypeDefault);
    if (pOsk != nullptr)
    {
        // The platform fills the buffer: read no further than it, terminated or not.
        const std::string initial(pOsk->Text, strnlen(pOsk->Text, HuxPlatform::OskImpl::kTextBytes));
        setTextFieldString(initial.c_str());
    }
    onKeyboardShown();
}

void ViewController::onKeyboardShown()
{
    if (pOsk != nullptr)
        pOsk->Shown = 1;
}

// Serves a request that was withdrawn: Requested is already 0, so the keyboard goes without
// Finished or Submit.
void ViewController::hideKeyboard()
{
    deactivateTextField();
    onKeyboardHidden(false);
}

void ViewController::onKeyboardHidden(bool submitted)
{
    if (pOsk == nullptr)
        return;
    if (submitted)
    {
        // Left at 1, this would make the next updateKeyboard find Shown 0 and open the keyboard
        // again. Both flags are in place before Submit runs.
        pOsk->Requested = 0;
        pOsk->Finished = 1;
        pOsk->Submit();
    }
    pOsk->Shown = 0;
}

void ViewController::activateTextField(host::UIKeyboardType keyboardType)
{
    if (!pTextField)
        return;
    pTextField->setAutocapitalizationType(host::UITextAutocapitalizationTypeWords);
    pTextField->setKeyboardType(keyboardType);
    // Built before the field takes the keyboard, because textFieldShouldChangeCharactersInRange
    // refuses all typing without it.
    pWhitelistCharacterSet = host::NSMutableCharacterSet::letterCharacterSet();
    pWhitelistCharacterSet->formUnionWithCharacterSet(*host::NSCharacterSet::whitespaceCharacterSet());
    if (!pTextField->isFirstResponder())
        pTextField->becomeFirstResponder();
}

void ViewController::deactivateTextField()
{
    if (!pTextField)
        return;
    // The keyboard is given up before the text is cleared: onTextFieldStringChanged ignores a
    // field without it, so the clearing cannot wipe the request's text.
    if (pTextField->isFirstResponder())
        pTextField->resignFirstResponder();
    clearTextFieldString();
    pWhitelistCharacterSet.reset();
}

void ViewController::setTextFieldString(const char* text)
{
    if (!pTextField)
        return;
    // Undo steps recorded for the old text could refer to ranges the new text does not have.
    pTextField->undoManager()->removeAllActions();
    pTextField->setText(text != nullptr ? text : "");
}

void ViewController::clearTextFieldString()
{
    setTextFieldString("");
}

std::string ViewController::getTextFieldString()
{
    if (!pTextField)
        return std::string();
    const std::string& text = pTextField->text();
    if (pOsk != nullptr && host::NSStringLength(text) > pOsk->MaxLength)
    {
        // Cut between characters, never inside a surrogate pair.
        const uint32_t keep = CharacterBoundaryAtOrBefore(text, pOsk->MaxLength);
        pTextField->setText(host::NSStringSubstringToIndex(text, keep));
    }
    // Read again, so that a cut made above is in the result.
    return pTextField->text();
}

void ViewController::onTextFieldStringChanged(const host::NSNotification&)
{
    if (!pTextField || !pTextField->isFirstResponder() || pOsk == nullptr)
        return;
    const std::string text = getTextFieldString();
    // At most 255 bytes, so the buffer stays terminated, and never half a UTF-8 sequence.
    const size_t bytes = Utf8BoundaryAtOrBefore(text, HuxPlatform::OskImpl::kTextBytes - 1);
    // Clearing the whole buffer first ends the text and leaves no tail of a longer one: "Al" after
    // "Anna" must not read "Alna".
    std::memset(pOsk->Text, 0, sizeof(pOsk->Text));
    std::memcpy(pOsk->Text, text.data(), bytes);
    pOsk->TextChanged = 1;
}

bool ViewController::textFieldShouldReturn(host::UITextField*)
{
    // Emptying the field before submitting loses nothing, as each change was already copied into
    // the request.
    deactivateTextField();
    onKeyboardHidden(true);
    return true;
}

bool ViewController::textFieldShouldChangeCharactersInRange(host::UITextField*, host::NSRange,
                                                            const std::string& replacement)
{
    // An empty replacement is a deletion, which is allowed even when no set is held.
    if (replacement.empty())
        return true;
    // No set means no keyboard is active: nothing may be typed.
    if (!pWhitelistCharacterSet)
        return false;
    // One character outside the set refuses the whole replacement: "Ann B" passes, a pasted "Ann2"
    // does not.
    return host::NSStringRangeOfCharacterFromSet(replacement, *pWhitelistCharacterSet->invertedSet())
               .location == host::NSNotFound;
}

// ---- audio interruptions -------------------------------------------------------------------

void ViewController::HandleAudioSessionInterruption(const host::NSNotification& notification)
{
    // A notification without a type is neither a start nor an end.
    const int64_t type = notification.IntegerFor(host::AVAudioSessionInterruptionTypeKey, -1);
    // Null until the task manager has made the audio manager, so both branches check it.
    XAudioManager* audio = XAudioManager::GetAudioManager();
    if (type == host::AVAudioSessionInterruptionTypeBegan)
    {
        host::NSLog("%s", "AVAudioSessionInterruptionTypeBegan\n");
        if (audio != nullptr)
            audio->Suspend();
    }
    else if (type == host::AVAudioSessionInterruptionTypeEnded)
    {
        host::NSLog("%s", "AVAudioSessionInterruptionTypeEnded\n");
        // iOS deactivates the session when an interruption begins; it has to be active again
        // before the manager resumes playing.
        host::AVAudioSession::sharedInstance().setActive(true, nullptr);
        if (audio != nullptr)
            audio->Resume();
    }
}
