// A Gui user's input step frame by frame: the values handed in become presses, releases,
// completed presses and value changes on the user's focus, the innermost routing node that lets
// the user through; a focus change or a suspension lets every held input go; the user's state
// travels in its snapshot record and the replay block.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Main/Code/Game/Src/Skurls/Input/LogicalGuiInputNodes.h"
#include "Skurls/Replay/ReplaySeg.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace
{
constexpr int32_t kUser = 5;
// Indices past the input action table, so no real action's marks meet these.
constexpr int32_t kButton = 128;
constexpr int32_t kAxis = 129;
// Marked sticky only by the test of sticky inputs.
constexpr int32_t kSticky = 127;

struct Listener
{
    const char* label;
    int32_t answer = 0;
    std::vector<std::string>* heard;
};

int32_t Hear(void* context, int32_t kind, int32_t action, float)
{
    const Listener& l = *static_cast<Listener*>(context);
    if (kind >= 13 && kind <= 18 && (action == kButton || action == kAxis || action == kSticky))
        l.heard->push_back(std::string(l.label) + std::to_string(kind));
    return l.answer;
}

// The round's nodes, a listener on the vehicle node (the innermost) and one on the crate node,
// and Gui user 5 let in, its inputs at rest.
struct Step
{
    Step()
    {
        Gui::SetAxisInput(kAxis);
        EXPECT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
        LogicalGuiInput::Initialise();
        LogicalGuiInput::RegisterHandler("GuiStepTest", 0, Hear, &vehicle);
        LogicalGuiInput::RegisterHandler("GuiStepTest", 1, Hear, &crates);
        LogicalGuiInput::AddHandlerToNode(kNode_Vehicle, "GuiStepTest", 0);
        LogicalGuiInput::AddHandlerToNode(kNode_CrateMan, "GuiStepTest", 1);
        Gui::LockUser(kUser, true);
        Frame(0.0f);
        heard.clear();
    }
    ~Step()
    {
        Gui::LockUser(kUser, false);
        Frame(0.0f);
        LogicalGuiInput::UnregisterHandler("GuiStepTest", 0, &vehicle);
        LogicalGuiInput::UnregisterHandler("GuiStepTest", 1, &crates);
        Gui::Shutdown();
        LogicalGuiInput::Initialise();
    }
    // One frame: the values handed in, then the Gui step; what was heard in it.
    std::string Frame(float value, int32_t input = kButton)
    {
        const size_t before = heard.size();
        Gui::SetInputValue(kUser, input, value);
        Gui::Update();
        std::string seen;
        for (size_t i = before; i < heard.size(); ++i)
            seen += (seen.empty() ? "" : " ") + heard[i];
        return seen;
    }
    std::vector<std::string> heard;
    Listener vehicle{"V", 0, &heard};
    Listener crates{"C", 0, &heard};
};

Gui::BaseItemImpl* Focus()
{
    return static_cast<Gui::BaseItemImpl*>(Gui::GetUserState(kUser)->focused.Get());
}

std::vector<uint8_t> SaveRecord()
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream.Get(), 0);
    EXPECT_EQ(Gui::SaveUserState(kUser, &writer), S_OK);
    writer.Detach();
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

HRESULT LoadRecord(const std::vector<uint8_t>& bytes)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::CreateCopy(bytes.data(), uint32_t(bytes.size()));
    StreamReader reader;
    reader.Attach(stream.Get());
    const HRESULT hr = Gui::LoadUserState(kUser, &reader);
    reader.Detach();
    return hr;
}
} // namespace

// Each row: the values of successive frames and what the focus (the vehicle node, then every
// node above it, the crate node's listener among them) hears in each.
TEST(GuiUserInputTest, ValuesBecomePressesReleasesAndChangesWithHysteresis)
{
    struct Case
    {
        const char* what;
        int32_t input;
        std::vector<float> values;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"1.0 held: one press, changes past 1e-4 only",
         kButton,
         {1.0f, 1.0f, 1.00005f, 1.0002f},
         {"V14 C14", "", "", "V13 C13"}},
        {"1.0, 0.5, 0.05: the press holds above 0.1, then a release and a completed press",
         kButton,
         {1.0f, 0.5f, 0.05f},
         {"V14 C14", "V13 C13", "V15 C15 V17 C17"}},
        {"+1 to -1: a negative press with no release between",
         kButton,
         {1.0f, -1.0f, 0.0f},
         {"V14 C14", "V16 C16", "V15 C15 V18 C18"}},
        {"0.85 is no press", kButton, {0.85f, 0.0f}, {"V13 C13", "V13 C13"}},
        {"an axis gives value changes only", kAxis, {1.0f, 0.5f, -1.0f, -1.0f, 0.0f},
         {"V13 C13", "V13 C13", "V13 C13", "", "V13 C13"}},
    };
    for (const Case& c : cases)
    {
        Step step;
        for (size_t f = 0; f < c.values.size(); ++f)
            EXPECT_EQ(step.Frame(c.values[f], c.input), c.heard[f]) << c.what << ", frame " << f;
    }
}

TEST(GuiUserInputTest, AHandlerThatTakesTheEventStopsItsClimb)
{
    Step step;
    step.vehicle.answer = 1;
    EXPECT_EQ(step.Frame(1.0f), "V14");
}

// Damage disables the turn node: the focus falls back to the crate node above it. The old focus
// hears the held button let go, and the button counts again only after it came back to rest.
TEST(GuiUserInputTest, DisablingTheTurnNodeWhileAButtonIsHeldReleasesItToTheOldFocus)
{
    Step step;
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    EXPECT_EQ(Focus(), NodeItem(kNode_Vehicle));
    LogicalGuiInput::DisableNode(kNode_Turn);
    EXPECT_EQ(step.Frame(1.0f), "V15 C15") << "the release climbs from the old focus; no completed press";
    EXPECT_EQ(Focus(), NodeItem(kNode_CrateMan));
    EXPECT_EQ(step.Frame(1.0f), "") << "held until rest";
    EXPECT_EQ(step.Frame(0.0f), "");
    EXPECT_EQ(step.Frame(1.0f), "C14") << "the vehicle node is out of the focus now";
    LogicalGuiInput::EnableNode(kNode_Turn);
}

TEST(GuiUserInputTest, AUserTheTurnMaskLacksStopsAtTheCrateNode)
{
    Step step;
    LogicalGuiInput::SetNodeUserMask(kNode_Turn, 1u << (kUser + 1));
    EXPECT_EQ(step.Frame(0.0f), "");
    EXPECT_EQ(Focus(), NodeItem(kNode_CrateMan));
    EXPECT_EQ(step.Frame(1.0f), "C14");
}

TEST(GuiUserInputTest, ASuspendedUserLetsGoOfWhatItHoldsAndHasNoFocus)
{
    Step step;
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    Gui::LockUser(kUser, false);
    EXPECT_EQ(step.heard.back(), "C15") << "the suspension's release, at once";
    const std::string locked = step.Frame(1.0f);
    EXPECT_EQ(locked.find("14"), std::string::npos) << locked;
    EXPECT_EQ(locked.find("17"), std::string::npos) << locked;
    EXPECT_EQ(Focus(), nullptr);
    Gui::LockUser(kUser, true);
    EXPECT_EQ(step.Frame(1.0f), "") << "held until rest";
    EXPECT_EQ(step.Frame(0.0f), "");
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
}

// A suspended user's values give nothing, and once let in again a value from before its
// suspension is no press until it came back to rest.
TEST(GuiUserInputTest, ASuspendedUserReadsNoPressFromBeforeItsSuspension)
{
    Step step;
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    Gui::LockUser(kUser, false);
    Gui::Update();
    Gui::LockUser(kUser, true);
    EXPECT_EQ(step.Frame(1.0f), "") << "a resumed user holds no stale press";
    EXPECT_EQ(step.Frame(0.0f), "");
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
}

// A game started after another in the same process: the framework's start gives every user as
// new, so a user that held a button when the last game ended neither keeps its focus nor hears
// that button's release once its new local user lets it in.
TEST(GuiUserInputTest, TheFrameworksStartGivesEveryUserAsNew)
{
    Step step;
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    ASSERT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
    EXPECT_EQ(Gui::GetUserState(kUser)->lockCount, 1) << "suspended until its local user lets it in";
    EXPECT_EQ(Focus(), nullptr);
    EXPECT_TRUE(Gui::IsAxisInput(kAxis)) << "the boot's marks stay";
    Gui::LockUser(kUser, true);
    EXPECT_EQ(step.Frame(0.0f), "") << "nothing held from the game before";
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    Gui::Shutdown();
}

// Saved with the button held, then released, then loaded: the user holds it again (no second
// press) and its focus is the saved one.
TEST(GuiUserInputTest, TheUsersRecordBringsBackItsHeldInputsAndFocus)
{
    Step step;
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    const std::vector<uint8_t> saved = SaveRecord();
    EXPECT_EQ(step.Frame(0.0f), "V15 C15 V17 C17");
    LogicalGuiInput::DisableNode(kNode_Turn);
    EXPECT_EQ(step.Frame(0.0f), "");
    LogicalGuiInput::EnableNode(kNode_Turn);
    ASSERT_EQ(LoadRecord(saved), S_OK);
    EXPECT_EQ(Focus(), NodeItem(kNode_Vehicle));
    EXPECT_EQ(step.Frame(1.0f), "") << "still held from before the save";
    EXPECT_EQ(step.Frame(0.0f), "V15 C15 V17 C17");
    EXPECT_EQ(SaveRecord().size(), saved.size());

    // A record whose focus path names an item this tree lacks fails and changes nothing.
    // The focus path closes the record: the vehicle node, the seven nodes above it, "GuiMain"
    // and the root (ten items), five bytes each; the vehicle node's name is made one no child
    // has.
    std::vector<uint8_t> lying = saved;
    lying[lying.size() - 49] ^= 0x55;
    const std::vector<uint8_t> before = SaveRecord();
    EXPECT_EQ(LoadRecord(lying), E_FAIL);
    EXPECT_EQ(SaveRecord(), before);
}

TEST(GuiUserInputTest, TheReplayBlockCarriesEveryUsersBuffers)
{
    Step step;
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    std::vector<uint8_t> block(ReplayGuiState::kBlockSize);
    ReplayGuiState::Capture(block.data());
    EXPECT_EQ(step.Frame(0.0f), "V15 C15 V17 C17");
    ReplayGuiState::Restore(block.data());
    std::vector<uint8_t> again(ReplayGuiState::kBlockSize);
    ReplayGuiState::Capture(again.data());
    EXPECT_EQ(again, block);
    EXPECT_EQ(step.Frame(1.0f), "") << "the press is held as captured";
}

// A record's digital states are -1, 0 or 1; the most negative int is no exception.
TEST(GuiUserInputTest, ARecordWithADigitalStateOutOfRangeFailsAndChangesNothing)
{
    Step step;
    EXPECT_EQ(step.Frame(1.0f), "V14 C14");
    const std::vector<uint8_t> saved = SaveRecord();
    // After the stream's two-byte mark, the two locks, the pointer lock and the cursor byte, each
    // input's two values, digital states and held byte: the held button's state of the frame
    // just stepped.
    const size_t at = 2 + 4 + 4 + 4 + 1 + size_t(kButton) * 17 + 12;
    int32_t held = 0;
    std::memcpy(&held, saved.data() + at, sizeof(held));
    ASSERT_EQ(held, 1);
    for (const int32_t state : {2, -2, INT32_MIN, INT32_MAX})
    {
        SCOPED_TRACE(state);
        std::vector<uint8_t> lying = saved;
        std::memcpy(lying.data() + at, &state, sizeof(state));
        const std::vector<uint8_t> before = SaveRecord();
        EXPECT_EQ(LoadRecord(lying), E_FAIL);
        EXPECT_EQ(SaveRecord(), before);
    }
}

// A sticky input keeps its state over a focus change while its user is free: the old focus
// hears no release, the new one no second press, and the let-go reaches the new focus as a
// release and a completed press. A lock lets it go as it does any input, but silently: once free
// again it presses anew.
TEST(GuiUserInputTest, AStickyInputKeepsItsStateOverAFocusChangeButNotOverALock)
{
    Gui::SetStickyInput(kSticky);
    {
        Step step;
        EXPECT_EQ(step.Frame(1.0f, kSticky), "V14 C14");
        LogicalGuiInput::DisableNode(kNode_Turn);
        EXPECT_EQ(step.Frame(1.0f, kSticky), "") << "no release for the old focus, no press for the new";
        EXPECT_EQ(Focus(), NodeItem(kNode_CrateMan));
        EXPECT_EQ(Gui::GetUserState(kUser)->held[kSticky], 0) << "not held afterwards";
        EXPECT_EQ(step.Frame(1.0f, kSticky), "");
        EXPECT_EQ(step.Frame(0.0f, kSticky), "C15 C17") << "the let-go reaches the new focus";
        LogicalGuiInput::EnableNode(kNode_Turn);

        EXPECT_EQ(step.Frame(1.0f, kSticky), "V14 C14");
        const size_t heard = step.heard.size();
        Gui::LockUser(kUser, false);
        EXPECT_EQ(step.heard.size(), heard) << "no release on the lock";
        EXPECT_EQ(step.Frame(1.0f, kSticky), "");
        Gui::LockUser(kUser, true);
        EXPECT_EQ(step.Frame(1.0f, kSticky), "V14 C14") << "its state went with the lock; it is not held";
        EXPECT_EQ(step.Frame(0.0f, kSticky), "V15 C15 V17 C17");
    }
    // The marks are the process's: this test's goes with it.
    Gui::ClearActionMarks();
}
