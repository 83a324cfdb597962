/*
 * Drives a ViewController through simulated UIKit touches, text-field edits and audio-session
 * interruptions, and checks what comes out at the far end. Touches queue on the input service's
 * touch device and reach RecordTouch when Drain updates the device manager, so a test can make
 * several controller calls and then check the whole sequence. The keyboard tests share one request
 * with the controller: Open fills it, updateKeyboard acts on it, and edits and Return write back
 * to it, while RecordSubmit catches the submitted text. Touch slots, the screen, the published
 * platform layer and the submit handler outlive a fixture, so TearDown has to undo what SetUp did.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HuxInput/HuxInputDeviceManagerIOS.h"
#include "HuxInput/InputService.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XSound/XAudioManager.h"
#include "XTask/TaskBirthMessage.h"
#include "audio/AudioCore.h"
#include "host/AVAudioSession.h"
#include "host/NSLog.h"
#include "host/UIScreen.h"
#include "ios/IOSOpSysImpl.h"
#include "ios/ViewController.h"
#include "metal/MTKView.h"

namespace
{
using host::UITouch;

// The controller without the engine's start-up: only its view, Metal and keyboard set-up.
class BareController : public ViewController
{
public:
    // SetUp's loadViewIfNeeded leads here, as in UIKit; the empty body keeps the base version from
    // running.
    void viewDidLoad() override {}
};

// One touch event as plain values, in drawable pixels with y counted from the bottom edge.
struct Queued
{
    uint32_t phase;
    uint32_t slot;
    float x;
    float y;
};

// The touch callback has no context argument, so its events go to this process-wide list. It
// outlives each test, which is why SetUp and Drain clear it.
std::vector<Queued>& Touches()
{
    static std::vector<Queued> touches;
    return touches;
}

// Maps the general event fields back to a touch: Control is the phase and Value the slot. The
// floats are not in x, y order: x comes from ThirdFloat and y from SecondFloat.
HRESULT RecordTouch(IHuxInputDevice*, const XInputEvent* event)
{
    Touches().push_back({event->Control, event->Value, event->ThirdFloat, event->SecondFloat});
    return S_OK;
}

struct Submitted
{
    std::string form;
    std::string text;
    uint32_t length;
};

// The context is the fixture's submitted vector, as handed to SetSubmitHandler. Both strings are
// copied into the record. The length is kept as reported, since it counts the terminator and so is
// one more than text.size().
void RecordSubmit(void* context, const char* form, const char* text, uint32_t length)
{
    static_cast<std::vector<Submitted>*>(context)->push_back({form, text, length});
}

// A landscape screen of 844 x 390 points and 2532 x 1170 pixels, a full-screen Metal view, the
// input service with its devices, and the platform's keyboard request.
class ViewControllerInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Classes are registered before StartInput, which creates the service by its class id.
        HuxRegisterClasses();
        // The screen has its size before the view and Metal are set up, and the drawable is then
        // checked against it: 3 pixels per point, so 844 * 3 = 2532 and 390 * 3 = 1170.
        host::UIScreen::mainScreen().SetSize(host::CGSize{844.0, 390.0}, host::CGSize{2532.0, 1170.0});
        controller = std::make_shared<BareController>();
        controller->setView(std::make_shared<host::MTKView>(host::CGRectMake(0.0, 0.0, 844.0, 390.0)));
        controller->loadViewIfNeeded();
        controller->initMetal();
        ASSERT_EQ(ViewController::GetDrawableWidth(), 2532u);
        ASSERT_EQ(ViewController::GetDrawableHeight(), 1170u);
        ASSERT_NE(controller->GetTextField(), nullptr);
        // Slots are static state of ViewController, so fingers left over from an earlier test
        // would take slots away from this one.
        ViewController::ResetTouchSlots();
        Touches().clear();
        StartInput();
        // The layer, the request and the submitted vector are fixture members passed on by
        // address. TearDown withdraws the handler and the layer while these members still exist.
        system.SetKeyboardState(&request);
        HuxPlatform::IOSOpSysImpl::Publish(&system);
        HuxPlatform::OskImpl::SetSubmitHandler(&RecordSubmit, &submitted);
    }

    void TearDown() override
    {
        HuxPlatform::OskImpl::SetSubmitHandler(nullptr, nullptr);
        HuxPlatform::IOSOpSysImpl::Publish(nullptr);
        StopInput();
        controller.reset();
        ViewController::ResetTouchSlots();
        // Back to a portrait screen, since mainScreen() is one shared object that later tests see
        // too.
        host::UIScreen::mainScreen().SetSize(host::CGSize{390.0, 844.0}, host::CGSize{1170.0, 2532.0});
    }

    // An ASSERT that fails in here returns from StartInput but not from SetUp, so service can stay
    // null; StopInput and Drain check for that.
    void StartInput()
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_InputService);
        ASSERT_NE(made, nullptr);
        // This reference belongs to the fixture and is given back by Release in StopInput.
        made->AddRef();
        service = static_cast<InputService*>(static_cast<IXSerializable*>(made));
        TaskBirthMessage birth(0x0BABE001);
        // The device manager is asked for only after the birth message has been handled, and the
        // touch callback is registered on that manager.
        service->HandleMessage(&birth);
        ASSERT_NE(service->GetDeviceManager(), nullptr);
        service->GetDeviceManager()->RegisterCallback(&RecordTouch, kInputDevice_Touch);
    }

    void StopInput()
    {
        // Runs twice when a test stops the input itself; clearing the pointer afterwards keeps
        // TearDown from releasing the service again.
        if (service != nullptr)
            service->Release();
        service = nullptr;
    }

    // What reached the touch device since the last drain.
    std::vector<Queued> Drain()
    {
        // Clearing first means that only events delivered by this Update are returned. The result
        // is a copy, so a later Drain does not change an earlier one. Without a service it is
        // empty.
        Touches().clear();
        if (service != nullptr)
            service->GetDeviceManager()->Update();
        return Touches();
    }

    std::unique_ptr<UITouch> Finger(double x, double y)
    {
        // The touch sets hold raw pointers, and a finger is the same finger only as the same
        // UITouch object, so the caller keeps that object alive from its begin to its last call.
        return std::make_unique<UITouch>(controller->view(), host::CGPoint{x, y});
    }

    // The request as the platform opens it.
    void Open(const char* text, uint32_t maxLength)
    {
        // Cuts an overlong text to the buffer and still terminates it, so a request without a
        // terminator cannot be made through Open.
        std::snprintf(request.Text, sizeof(request.Text), "%s", text);
        request.MaxLength = maxLength;
        request.Requested = 1;
        controller->updateKeyboard();
    }

    host::UITextField* Field() { return controller->GetTextField(); }

    std::shared_ptr<BareController> controller;
    InputService* service = nullptr;
    HuxPlatform::IOSOpSysImpl system;
    HuxPlatform::OskImpl request;
    std::vector<Submitted> submitted;
};

// ---- touches ------------------------------------------------------------------------------

TEST_F(ViewControllerInputTest, FiveFingersQueueFourAndTheFifthNeverAppears)
{
    // Each UITouch keeps its address while this vector grows, so the raw pointers collected in the
    // set stay valid.
    std::vector<std::unique_ptr<UITouch>> fingers;
    host::UITouchSet all;
    for (int i = 0; i < 5; ++i)
    {
        fingers.push_back(Finger(10.0 * (i + 1), 100.0));
        all.push_back(fingers.back().get());
    }
    controller->touchesBegan(all, nullptr);
    EXPECT_EQ(ViewController::GetOccupiedTouchSlots(), 4u);
    // The fifth finger got no slot, so its move and its lift must leave no event either. One drain
    // at the end also checks the order across the three calls.
    controller->touchesMoved(all, nullptr);
    controller->touchesEnded(all, nullptr);
    const std::vector<Queued> queued = Drain();

    struct Expected
    {
        uint32_t phase;
        uint32_t slot;
    };
    // Grouped by phase and then by slot: 3 phases * 4 slots = 12 events.
    std::vector<Expected> expected;
    for (uint32_t phase : {kTouchPhase_Began, kTouchPhase_Moved, kTouchPhase_Ended})
        for (uint32_t slot = 0; slot < 4; ++slot)
            expected.push_back({phase, slot});
    ASSERT_EQ(queued.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(queued[i].phase, expected[i].phase) << i;
        EXPECT_EQ(queued[i].slot, expected[i].slot) << i;
    }
    EXPECT_EQ(ViewController::GetOccupiedTouchSlots(), 0u);
}

TEST_F(ViewControllerInputTest, ANewFingerTakesTheLowestFreeSlot)
{
    auto a = Finger(1, 1);
    auto b = Finger(2, 2);
    auto c = Finger(3, 3);
    auto d = Finger(4, 4);
    controller->touchesBegan({a.get(), b.get(), c.get()}, nullptr);
    // Frees slot 0 while b and c keep 1 and 2, so d must get 0 and not the untouched slot 3.
    controller->touchesEnded({a.get()}, nullptr);
    controller->touchesBegan({b.get(), d.get()}, nullptr); // b already has its slot
    const std::vector<Queued> queued = Drain();
    // Three begins, one end and one begin; the repeated begin of b adds nothing.
    ASSERT_EQ(queued.size(), 5u);
    EXPECT_EQ(queued[3].phase, kTouchPhase_Ended);
    EXPECT_EQ(queued[3].slot, 0u);
    EXPECT_EQ(queued[4].phase, kTouchPhase_Began);
    EXPECT_EQ(queued[4].slot, 0u);
    // The finger d lies at 4 points and the screen has 3 pixels per point, so x is 12.
    EXPECT_EQ(queued[4].x, 3.0f * 4.0f);
}

struct PositionCase
{
    double x;
    double y;
    float pixelX;
    float pixelY;
};

class TouchPositionTest : public ViewControllerInputTest, public ::testing::WithParamInterface<PositionCase>
{
};

// Both axes are scaled by 3 and y is turned over: the point (100, 300) gives x = 100 * 3 = 300 and
// y = (390 - 300) * 3 = 270.
TEST_P(TouchPositionTest, PointsFromTheTopLeftBecomePixelsFromTheBottomLeft)
{
    auto finger = Finger(GetParam().x, GetParam().y);
    controller->touchesBegan({finger.get()}, nullptr);
    const std::vector<Queued> queued = Drain();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_FLOAT_EQ(queued[0].x, GetParam().pixelX);
    EXPECT_FLOAT_EQ(queued[0].y, GetParam().pixelY);
    controller->touchesEnded({finger.get()}, nullptr);
}

// The far edges map to the full 2532 and 1170, not to one pixel less, so a position can equal the
// drawable's width or height.
INSTANTIATE_TEST_SUITE_P(Corners, TouchPositionTest,
                         ::testing::Values(PositionCase{0.0, 0.0, 0.0f, 1170.0f},
                                           PositionCase{844.0, 390.0, 2532.0f, 0.0f},
                                           PositionCase{422.0, 195.0, 1266.0f, 585.0f},
                                           PositionCase{100.0, 300.0, 300.0f, 270.0f}));

// By the usual mapping the point (200, 100) would be pixel (600, 870). A cancel carries 0, 0
// instead, so its position says nothing about where the finger was.
TEST_F(ViewControllerInputTest, ACancelledTouchIsQueuedAtTheOrigin)
{
    auto finger = Finger(200.0, 100.0);
    controller->touchesBegan({finger.get()}, nullptr);
    controller->touchesCancelled({finger.get()}, nullptr);
    controller->touchesMoved({finger.get()}, nullptr); // no slot any more
    const std::vector<Queued> queued = Drain();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[1].phase, kTouchPhase_Cancelled);
    EXPECT_EQ(queued[1].x, 0.0f);
    EXPECT_EQ(queued[1].y, 0.0f);
    EXPECT_EQ(ViewController::GetOccupiedTouchSlots(), 0u);
}

TEST_F(ViewControllerInputTest, AFullSetOfSlotsIgnoresTheWholeCall)
{
    std::vector<std::unique_ptr<UITouch>> fingers;
    for (int i = 0; i < 5; ++i)
        fingers.push_back(Finger(i, i));
    controller->touchesBegan({fingers[0].get(), fingers[1].get(), fingers[2].get(), fingers[3].get()},
                             nullptr);
    controller->touchesBegan({fingers[4].get()}, nullptr);
    controller->touchesEnded({fingers[4].get()}, nullptr);
    // Just the four begins: the fifth finger's begin finds no slot, and its end has none to give
    // back.
    EXPECT_EQ(Drain().size(), 4u);
}

TEST_F(ViewControllerInputTest, WithoutAnInputServiceSlotsAreStillTracked)
{
    StopInput();
    // A null instance also shows that the fixture held the last reference to the service.
    EXPECT_EQ(InputService::GetInstance(), nullptr);
    auto finger = Finger(1, 1);
    controller->touchesBegan({finger.get()}, nullptr);
    EXPECT_EQ(ViewController::GetOccupiedTouchSlots(), 1u);
    controller->touchesEnded({finger.get()}, nullptr);
    EXPECT_EQ(ViewController::GetOccupiedTouchSlots(), 0u);
}

// ---- the on-screen keyboard ---------------------------------------------------------------

TEST_F(ViewControllerInputTest, TheTextFieldIsMadeHiddenWithItsKeyboardOptions)
{
    host::UITextField* field = Field();
    EXPECT_TRUE(field->isHidden());
    EXPECT_EQ(field->superview(), controller->view());
    EXPECT_EQ(field->frame().size.width, 20.0);
    EXPECT_EQ(field->autocorrectionType(), host::UITextAutocorrectionTypeNo);
    EXPECT_EQ(field->returnKeyType(), host::UIReturnKeyDone);
    EXPECT_EQ(field->keyboardAppearance(), host::UIKeyboardAppearanceDark);
    // Becoming first responder is what brings up the keyboard on iOS, so the field must not start
    // out as one.
    EXPECT_FALSE(field->isFirstResponder());
}

// Follows one request from opening to submission. Requested is the platform's wish and Shown the
// controller's answer; Return clears both, sets Finished and empties the field.
TEST_F(ViewControllerInputTest, ShowTypeAndSubmit)
{
    Open("Bob", 10);
    EXPECT_TRUE(Field()->isFirstResponder());
    EXPECT_EQ(Field()->text(), "Bob");
    EXPECT_EQ(Field()->autocapitalizationType(), host::UITextAutocapitalizationTypeWords);
    EXPECT_EQ(request.Shown, 1);
    controller->updateKeyboard(); // requested and shown: nothing more
    EXPECT_EQ(request.Shown, 1);

    EXPECT_TRUE(Field()->TypeText("by"));
    // An accepted edit reaches request.Text at once, without waiting for Return.
    EXPECT_STREQ(request.Text, "Bobby");
    EXPECT_EQ(request.TextChanged, 1);

    EXPECT_TRUE(Field()->PressReturn());
    EXPECT_EQ(request.Requested, 0);
    EXPECT_EQ(request.Finished, 1);
    EXPECT_EQ(request.Shown, 0);
    EXPECT_FALSE(Field()->isFirstResponder());
    EXPECT_EQ(Field()->text(), "");
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].form, "OskDataSyn");
    EXPECT_EQ(submitted[0].text, "Bobby");
    // Five letters and the terminator.
    EXPECT_EQ(submitted[0].length, 6u);
}

TEST_F(ViewControllerInputTest, APlatformThatWithdrawsTheRequestHidesWithoutSubmitting)
{
    Open("", 10);
    Field()->TypeText("Ann");
    // The platform takes its request back by clearing Requested, and the next updateKeyboard
    // notices. Finished stays 0, which tells this apart from a Return.
    request.Requested = 0;
    controller->updateKeyboard();
    EXPECT_EQ(request.Shown, 0);
    EXPECT_EQ(request.Finished, 0);
    EXPECT_FALSE(Field()->isFirstResponder());
    EXPECT_TRUE(submitted.empty());
    // Edits after the keyboard went are not the request's.
    request.TextChanged = 0;
    EXPECT_FALSE(Field()->TypeText("x"));
    EXPECT_EQ(request.TextChanged, 0);
}

// There are two ways to have no keyboard: no layer is published, or the published layer holds no
// request. In both, updateKeyboard must leave the field alone although Requested is 1.
TEST_F(ViewControllerInputTest, NoPlatformLayerNoKeyboard)
{
    HuxPlatform::IOSOpSysImpl::Publish(nullptr);
    request.Requested = 1;
    controller->updateKeyboard();
    EXPECT_EQ(controller->GetOsk(), nullptr);
    EXPECT_FALSE(Field()->isFirstResponder());
    HuxPlatform::IOSOpSysImpl::Publish(&system);
    system.SetKeyboardState(nullptr);
    controller->updateKeyboard();
    EXPECT_FALSE(Field()->isFirstResponder());
}

struct FilterCase
{
    const char* typed;
    bool accepted;
};

class FilterTest : public ViewControllerInputTest, public ::testing::WithParamInterface<FilterCase>
{
};

// An edit is taken or refused as a whole: "ab1" leaves the field empty rather than holding "ab".
// The limit of 200 is too large to cut any of the cases.
TEST_P(FilterTest, OnlyLettersAndWhiteSpaceMayBeTyped)
{
    Open("", 200);
    EXPECT_EQ(Field()->TypeText(GetParam().typed), GetParam().accepted);
    EXPECT_EQ(Field()->text(), GetParam().accepted ? GetParam().typed : "");
}

// The line feed makes "line\n" fail although the space in "Mary Ann" passes, and letters outside
// ASCII count as letters.
INSTANTIATE_TEST_SUITE_P(Characters, FilterTest,
                         ::testing::Values(FilterCase{"a", true}, FilterCase{"7", false},
                                           FilterCase{"!", false}, FilterCase{"Mary Ann", true},
                                           FilterCase{"ab1", false}, FilterCase{"\xC3\xA9t\xC3\xA9", true},
                                           FilterCase{"\xF0\xA0\x80\x80", true},  // a CJK letter, two units
                                           FilterCase{"\xF0\x9F\x98\x80", false}, // an emoji
                                           FilterCase{"line\n", false}));

TEST_F(ViewControllerInputTest, DeletionIsAlwaysAllowed)
{
    Open("ab", 10);
    EXPECT_TRUE(Field()->DeleteBackward());
    EXPECT_STREQ(request.Text, "a");
}

TEST_F(ViewControllerInputTest, TheMaximumLengthCutsTheFieldAtTheNextChange)
{
    Open("abcdefghij", 10);
    // The eleventh character is not refused: TypeText succeeds and the field is then cut back to
    // 10, so field and request still agree.
    EXPECT_TRUE(Field()->TypeText("k"));
    EXPECT_EQ(Field()->text(), "abcdefghij");
    EXPECT_STREQ(request.Text, "abcdefghij");
}

TEST_F(ViewControllerInputTest, TheMaximumLengthNeverSplitsASurrogatePair)
{
    // Three units allowed; the CJK letter takes units 2 and 3 of four.
    Open("ab", 3);
    // With "ab" the pair makes four UTF-16 units. A cut at 3 would leave half of the pair, so the
    // text goes back to 2 units.
    EXPECT_TRUE(Field()->TypeText("\xF0\xA0\x80\x80"));
    EXPECT_EQ(Field()->text(), "ab");
    EXPECT_STREQ(request.Text, "ab");
    // Exactly at the limit the pair stays whole.
    Open("", 4);
    // The keyboard is still shown from the first Open, so the start text is put into the field
    // directly and not through the request.
    controller->setTextFieldString("ab");
    EXPECT_TRUE(Field()->TypeText("\xF0\xA0\x80\x80"));
    EXPECT_STREQ(request.Text, "ab\xF0\xA0\x80\x80");
}

struct ByteCutCase
{
    std::string typed;
    size_t storedBytes;
};

// GoogleTest finds this by argument-dependent lookup; printing sizes keeps up to 300 bytes of text
// out of the test output.
void PrintTo(const ByteCutCase& c, std::ostream* os)
{
    *os << c.typed.size() << " bytes typed, " << c.storedBytes << " stored";
}

class ByteCutTest : public ViewControllerInputTest, public ::testing::WithParamInterface<ByteCutCase>
{
};

TEST_P(ByteCutTest, TheRequestKeepsAtMost255BytesOfWholeCharacters)
{
    // A limit of 1000 units cuts none of the cases, so what cuts them is the 256-byte buffer,
    // whose last byte is left for the terminator.
    Open("", 1000);
    ASSERT_TRUE(Field()->TypeText(GetParam().typed));
    const size_t stored = std::strlen(request.Text);
    EXPECT_EQ(stored, GetParam().storedBytes);
    EXPECT_EQ(std::string(request.Text), GetParam().typed.substr(0, stored));
    EXPECT_EQ(request.Text[255], '\0');
}

std::string Repeat(const std::string& piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The cut goes back to the last whole character within 255 bytes. Of 128 two-byte letters 127 fit,
// which is 254 bytes. A leading "a" shifts the three-byte case: 1 + 84 * 3 = 253, as one more
// letter would need 256. Of 64 four-byte letters 63 fit, which is 252 bytes.
INSTANTIATE_TEST_SUITE_P(Texts, ByteCutTest,
                         ::testing::Values(ByteCutCase{Repeat("a", 300), 255},
                                           ByteCutCase{Repeat("\xC3\xA9", 128), 254},       // 256 bytes
                                           ByteCutCase{"a" + Repeat("\xC3\xA9", 127), 255}, // ends whole
                                           ByteCutCase{Repeat("\xE3\x81\x82", 90), 255},    // 270 bytes
                                           ByteCutCase{"a" + Repeat("\xE3\x81\x82", 90), 253},
                                           ByteCutCase{Repeat("\xF0\xA0\x80\x80", 64), 252}));

TEST_F(ViewControllerInputTest, AnUnterminatedRequestTextIsReadWithinItsBuffer)
{
    // Filled by hand, with 'z' in all 256 bytes and no terminator. The limit of 300 is above that,
    // so it is the buffer's size that has to end the read.
    std::memset(request.Text, 'z', sizeof(request.Text));
    request.MaxLength = 300;
    request.Requested = 1;
    controller->updateKeyboard();
    EXPECT_EQ(Field()->text(), std::string(256, 'z'));
    Field()->PressReturn();
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].length, 256u); // 255 bytes and the terminator
}

// ---- audio interruptions ------------------------------------------------------------------

class InterruptionTest : public ViewControllerInputTest
{
protected:
    void SetUp() override
    {
        ViewControllerInputTest::SetUp();
        // The sink captures this fixture and writes to its vector, so TearDown must put the
        // previous sink back before the fixture is destroyed.
        previous = host::SetNSLogSink([this](const std::string& text) { logged.push_back(text); });
    }
    void TearDown() override
    {
        host::SetNSLogSink(previous);
        ViewControllerInputTest::TearDown();
    }

    std::vector<std::string> logged;
    host::NSLogSink previous;
};

TEST_F(InterruptionTest, WithoutAnAudioManagerInterruptionsAreOnlyLogged)
{
    ASSERT_EQ(XAudioManager::GetAudioManager(), nullptr);
    host::AVAudioSession::sharedInstance().PostInterruption(host::AVAudioSessionInterruptionTypeBegan);
    EXPECT_FALSE(host::AVAudioSession::sharedInstance().isActive());
    host::AVAudioSession::sharedInstance().PostInterruption(host::AVAudioSessionInterruptionTypeEnded);
    EXPECT_TRUE(host::AVAudioSession::sharedInstance().isActive());
    // 5 is neither of the two types above, so it adds no third line to the log.
    host::AVAudioSession::sharedInstance().PostInterruption(5);
    EXPECT_EQ(logged, (std::vector<std::string>{"AVAudioSessionInterruptionTypeBegan\n",
                                                "AVAudioSessionInterruptionTypeEnded\n"}));
    EXPECT_EQ(XAudioManager::GetAudioManager(), nullptr); // none was made for it
}

TEST_F(InterruptionTest, AnInterruptionSuspendsAndItsEndResumesTheMixer)
{
    // GetInstance makes the manager when there is none, whereas GetAudioManager only reports it,
    // as the test above relies on.
    XAudioManager* audio = XAudioManager::GetInstance();
    ASSERT_EQ(audio->Initialise(), S_OK);
    ASSERT_EQ(audio->CreateSystem(), S_OK);
    AudioCore core;
    ASSERT_EQ(audio->GetStudioSystem().GetCoreSystem(&core), kAudio_Ok);
    bool suspended = false;

    host::AVAudioSession::sharedInstance().PostInterruption(host::AVAudioSessionInterruptionTypeBegan);
    ASSERT_EQ(core.IsMixerSuspended(&suspended), kAudio_Ok);
    EXPECT_TRUE(suspended);
    host::AVAudioSession::sharedInstance().PostInterruption(host::AVAudioSessionInterruptionTypeEnded);
    ASSERT_EQ(core.IsMixerSuspended(&suspended), kAudio_Ok);
    EXPECT_FALSE(suspended);

    // The singleton must be gone when this test ends, because the test without an audio manager
    // asserts that none exists.
    audio->Shutdown();
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XAudioManager);
    EXPECT_EQ(XAudioManager::GetAudioManager(), nullptr);
}

TEST_F(InterruptionTest, ANotificationWithoutATypeDoesNothing)
{
    // Posted directly and without an interruption type, so the handler has nothing to act on and
    // must not even log.
    host::NSNotificationCenter::defaultCenter().postNotificationName(
        host::AVAudioSessionInterruptionNotification, &host::AVAudioSession::sharedInstance());
    EXPECT_TRUE(logged.empty());
}
} // namespace
