// ViewController: the application's one view controller, made by the interface loader with a
// Metal view as its view. Its first load starts the engine and the game (language, Metal, the
// class chain, the log streams, class registration, modules, the game application); the Metal
// view's draw callback then runs one frame of the game each display refresh. Touches, the on-screen
// keyboard and audio interruptions are handled in ViewControllerInput.cpp.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/IXStream.h"
#include "ios/InputApplicationLink.h"
#include "host/NSNotificationCenter.h"
#include "host/UIViewController.h"
#include "metal/MTKView.h"
// Input, on-screen keyboard and audio interruptions (ViewControllerInput.cpp).
#include <string>

#include "host/NSCharacterSet.h"
#include "host/UITextField.h"
#include "host/UITouch.h"
#include "ios/OskBridge.h"
#include "ios/OskImpl.h"
// End of input includes.

class ViewController : public host::UIViewController, public host::MTKViewDelegate
{
public:
    ViewController() = default;
    // Only the superclass's.
    ~ViewController() override;

    // The start-up sequence.
    void viewDidLoad() override;
    // Sets the view up for Metal; false when the device has no Metal.
    bool initMetal();
    // The drawable size is fixed at start-up: nothing to do.
    void mtkViewDrawableSizeWillChange(host::MTKView* view, host::CGSize size) override;
    // One frame: the game's tick, then its keyboard requests and the on-screen keyboard; once
    // the application has quit, the program's end.
    void drawInMTKView(host::MTKView* view) override;
    // Every edge: system gestures at a screen edge need a second swipe.
    host::UIRectEdge preferredScreenEdgesDeferringSystemGestures() const override;

    // The view controller published by viewDidLoad (GameKit presents on it); null before.
    static ViewController* GetPublished();
    // The drawable size published by initMetal, in pixels; 0 before.
    static uint32_t GetDrawableWidth();
    static uint32_t GetDrawableHeight();

    host::MTKView* GetMetalView() const { return m_pMetalView.get(); }

    // Where the log streams' debug output goes: the process's standard output (ConsoleStream)
    // unless a host tool or test gives another before the first load. A reference is taken.
    static void SetDebugOutput(IXSequentialStream* stream);

    // ---- Input, on-screen keyboard and audio interruptions (ViewControllerInput.cpp) ----
    // Called by initMetal: makes the hidden text field and observes its changes.
    void initKeyboard();
    // Called after every tick: shows or hides the keyboard to match the platform's request.
    void updateKeyboard();
    // Observed by initMetal for the audio session's interruptions.
    void HandleAudioSessionInterruption(const host::NSNotification& notification);

    // Touches: up to four fingers in slots 0 to 3, queued in drawable pixels from the bottom left.
    void touchesBegan(const host::UITouchSet& touches, host::UIEvent* event);
    void touchesMoved(const host::UITouchSet& touches, host::UIEvent* event);
    void touchesEnded(const host::UITouchSet& touches, host::UIEvent* event);
    void touchesCancelled(const host::UITouchSet& touches, host::UIEvent* event);
    // The keyboard cycle: show with the request's text, hide (submitted or not).
    void showKeyboard();
    void onKeyboardShown();
    void hideKeyboard();
    void onKeyboardHidden(bool submitted);
    void activateTextField(host::UIKeyboardType keyboardType);
    void deactivateTextField();
    void setTextFieldString(const char* text);
    void clearTextFieldString();
    // The field's text, first cut to the request's maximum length in characters.
    std::string getTextFieldString();
    // Copies the typed text into the request while the field has the keyboard.
    void onTextFieldStringChanged(const host::NSNotification& notification);
    // The text field's delegate: return submits; only letters and white space may be typed.
    bool textFieldShouldReturn(host::UITextField* textField);
    bool textFieldShouldChangeCharactersInRange(host::UITextField* textField, host::NSRange range,
                                                const std::string& replacement);

    host::UITextField* GetTextField() const { return pTextField.get(); }
    HuxPlatform::OskImpl* GetOsk() const { return pOsk; }
    // The touch slots are process-wide: how many are held, and (host tools, tests) all freed.
    static uint32_t GetOccupiedTouchSlots();
    static void ResetTouchSlots();
    // ---- end of input, on-screen keyboard and audio interruptions ----

private:
    // The Metal view: the controller's own view, kept typed.
    std::shared_ptr<host::MTKView> m_pMetalView;
    // The input service's way to the application; installed by viewDidLoad, taken off by the
    // destructor.
    InputApplicationLink m_inputApplication;

    // ---- Input state (ViewControllerInput.cpp) ----
    // Hands the text field's delegate calls to the controller.
    class TextFieldDelegate : public host::UITextFieldDelegate
    {
    public:
        explicit TextFieldDelegate(ViewController* owner) : m_pOwner(owner) {}
        bool textFieldShouldReturn(host::UITextField* field) override
        {
            return m_pOwner->textFieldShouldReturn(field);
        }
        bool textFieldShouldChangeCharactersInRange(host::UITextField* field, host::NSRange range,
                                                    const std::string& replacement) override
        {
            return m_pOwner->textFieldShouldChangeCharactersInRange(field, range, replacement);
        }

    private:
        ViewController* m_pOwner;
    };

    // The hidden field that brings up the system keyboard (made once, never removed).
    std::shared_ptr<host::UITextField> pTextField;
    // The characters that may be typed, held while the keyboard is active.
    std::shared_ptr<host::NSMutableCharacterSet> pWhitelistCharacterSet;
    // The platform's current keyboard request, read once per frame.
    HuxPlatform::OskImpl* pOsk = nullptr;
    TextFieldDelegate m_textFieldDelegate{this};
    // The game's keyboard requests brought to the text field, each frame before the update.
    OskBridge m_oskBridge;
    // ---- end of input state ----
};
