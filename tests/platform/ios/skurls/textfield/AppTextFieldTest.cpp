// A text field in the program on its shipped data, headless, with a host hardware keyboard
// connected at launch: once start was pressed on the title and the primary user has signed in,
// a field made by the Gui's factory joins "GuiMain" and takes that user's focus, and the keys
// "a", "b" and Return are pressed and let go in turn. The keys go the whole way (the platform's
// keyboard, the engine's keyboard device and input service, the raw "Keyboard" source, the
// field's keyboard reader on its ticks), and the field reports its editing to its callback. The
// front end keeps every Gui user locked, which takes any focus away at the next Gui step; the
// field holds it by the keeps-focus flag a blob's flag word gives it, until the submit lets go
// and the lock takes the focus. The engine clock moves one display frame each frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiTextEditItem.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "host/DisplayLink.h"
#include "host/GCKeyboard.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"

namespace
{
using SteppedClockKit::DisplayFrames;

// What the field told its callback, and its text at each submit.
std::vector<int32_t> g_heard;
std::vector<std::string> g_submitted;

bool Listen(Gui::BaseItemImpl* item, Gui::BaseEventImpl* event)
{
    const int32_t kind = event->GetKind();
    if (kind < Gui::kEvent_TextEditFirst || kind > Gui::kEvent_TextEditLast)
        return false;
    g_heard.push_back(kind);
    if (kind == Gui::kEvent_TextEditFirst + 1)
        g_submitted.push_back(static_cast<Gui::TextEditItemImpl*>(item)->GetEditText());
    return false;
}

struct KeyStep
{
    uint32_t at;
    host::GCKeyCode key;
    bool pressed;
};
constexpr KeyStep kKeys[] = {
    {4, host::GCKeyCodeKeyA, true},
    {8, host::GCKeyCodeKeyA, false},
    {12, host::GCKeyCode(host::GCKeyCodeKeyA + 1), true},
    {16, host::GCKeyCode(host::GCKeyCodeKeyA + 1), false},
    {20, host::GCKeyCodeReturnOrEnter, true},
    {24, host::GCKeyCodeReturnOrEnter, false},
};
constexpr uint32_t kEndAt = 32;

class FieldProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++DisplayFrames();
        ++frames;
        if (done)
            return;
        press.Frame();
        if (!field.IsValid())
        {
            MakeField();
            return;
        }
        const uint32_t since = frames - madeFrame;
        for (const KeyStep& k : kKeys)
            if (k.at == since)
                host::GCKeyboard::coalescedKeyboard()->Press(k.key, k.pressed);
        if (since == kEndAt)
            Finish();
    }
    void Finish()
    {
        if (field.IsValid())
        {
            finalText = field->GetEditText();
            Gui::TypedHandle<Gui::ListItemImpl> main = Gui::GetMain();
            if (main.IsValid() && main->IndexOf(field.Get()) >= 0)
                main->RemoveItem(main->IndexOf(field.Get()));
            field = {};
        }
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
        done = true;
    }

    uint32_t frames = 0;
    uint32_t madeFrame = 0;
    bool focused = false;
    bool hadKeyboardSource = false;
    bool done = false;
    std::string finalText;
    Gui::TypedHandle<Gui::TextEditItemImpl> field;
    // The player's press of start on the title, which signs the player in.
    TitlePressKit::StartPress press;

private:
    void MakeField()
    {
        const uint32_t primary = UserMan::GetPrimaryUser();
        Gui::TypedHandle<Gui::ListItemImpl> main = Gui::GetMain();
        if (!UserMan::IsUserActive(primary) || !main.IsValid())
            return;
        Gui::ItemFactory factory = Gui::FindFactory(Gui::Hash("TextEditItemImpl"));
        if (factory == nullptr)
            return;
        field =
            Gui::TypedHandle<Gui::TextEditItemImpl>(static_cast<Gui::TextEditItemImpl*>(factory(nullptr)));
        field->SetSize({400.0f, 40.0f});
        field->SetFlags(Gui::BaseItemImpl::kFlag_Visible | Gui::BaseItemImpl::kFlag_Enabled |
                            Gui::BaseItemImpl::kFlag_Focusable | Gui::BaseItemImpl::kFlag_KeepsFocus,
                        0);
        field->SetCallback(&Listen);
        main->AddItem(field.Get());
        const int32_t guiUser = UserMan::MapUserToGui(primary);
        Gui::SetFocus(uint32_t(guiUser), field.Get());
        focused = field->IsFocused();
        hadKeyboardSource = FindInputSource("Keyboard") != nullptr;
        madeFrame = frames;
    }
};

struct FieldRun : ProgramRunKit::StagedRun
{
    FieldProbe probe;
};

FieldRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleWith<FieldRun>(&host::GCKeyboard::Connect,
                                                                 &host::GCKeyboard::Disconnect, 1800);
}
} // namespace

TEST(AppTextFieldTest, HostKeysTypeIntoAFocusedFieldAndReturnSubmitsIt)
{
    FieldRun& run = RunOnce();
    ASSERT_TRUE(run.probe.field.IsValid() || run.probe.done) << "no field was made";
    ASSERT_TRUE(run.probe.hadKeyboardSource) << "the program made no keyboard source";
    ASSERT_TRUE(run.probe.focused) << "the primary user's focus did not reach the field";
    // Begun, "a" and "b" each offered and accepted, submitted, then the lock's focus loss.
    EXPECT_EQ(g_heard, (std::vector<int32_t>{26, 29, 30, 29, 30, 27, 28}));
    EXPECT_EQ(g_submitted, std::vector<std::string>{"ab"});
    EXPECT_EQ(run.probe.finalText, "ab");
}
