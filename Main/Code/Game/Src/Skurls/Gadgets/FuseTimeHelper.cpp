/*
 * Keeps a short list of numbers with one selected, and steps the selection when the player's input
 * asks for it. Load fills the list and puts the handler on the gadget node; after that OnInput
 * only records channel bits, and Cycle later turns them into at most one step and clears them. A
 * step the local player may see goes out as a commentary message and into the UI settings. A
 * simulated helper steps in the same way but touches neither the node, the turn, the message nor
 * the settings.
 */
#include "Skurls/Gadgets/FuseTimeHelper.h"

#include <cmath>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_FuseTimeHelper = {0x5E2A08C4, 0x71D3, 0x4B96, {0xA2, 0x6F, 0x19, 0x8B, 0xD4, 0x37, 0xE0, 0x6C}};

HUX_GAME_CLASS_RECORD(FuseTimeHelper, XEntityClass, BaseEntity)

namespace
{
constexpr const char* kHandlerName = "FuseTimeHelper";
constexpr const char* kDefaultFormat = "Gui.Common.FuseSeconds";
// The commentary shows the choice at once, with priority 1, for 2 seconds.
constexpr int32_t kMessagePriority = 1;
constexpr float kMessageSeconds = 2.0f;

// The value as a whole number, cut toward zero ("%i" of the truncated value).
XString WholeNumberText(float value)
{
    const float cut = std::trunc(value);
    int32_t whole = 0;
    // The limits are tested before the cast, because converting an out-of-range float to int32_t
    // is undefined. NaN fails all three tests and stays 0. 2.9 gives 2 and -2.9 gives -2.
    if (cut <= -2147483648.0f)
        whole = INT32_MIN;
    else if (cut >= 2147483647.0f)
        whole = INT32_MAX;
    else if (cut == cut)
        whole = int32_t(cut);
    XString text;
    text.Format("%i", whole);
    return text;
}

// Whether a change shows: not when the filter hides it from the local player's alliance online.
bool IsShownToLocalPlayer(int32_t filter)
{
    if (filter == -1 || !MatchSpec::IsNetworkGame())
        return true;
    const int32_t player = RoundServices::Get().GetLocalPlayer();
    // Without a local player a filtered change stays hidden, and the sign test comes before the
    // unsigned cast.
    return player >= 0 && MatchSpec::GetTeamAlliance(uint32_t(player)) == filter;
}
} // namespace

IXUnknown* FuseTimeHelper::Create()
{
    return static_cast<IXSerializable*>(new FuseTimeHelper);
}

FuseTimeHelper::FuseTimeHelper(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_block, 0, sizeof(m_block));
    // One value of 1 gives Cycle and GetValue something valid to work on before the first Load.
    m_block.count = 1;
    m_block.values[0] = 1.0f;
    m_block.allianceFilter = -1;
    // The input starts as a reset leaves it, the channel enabled.
    ResetInput();
}

FuseTimeHelper::~FuseTimeHelper()
{
    // The registration holds a plain pointer to this object, so it has to go before the object
    // does.
    LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
}

HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(FuseTimeHelper, BaseEntity, &m_block, m_block.handlerId)

void FuseTimeHelper::Initialise()
{
    BaseEntity::Initialise();
    m_block.handlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(kHandlerName, m_block.handlerId, &FuseTimeHelper::OnInput, this);
}

void FuseTimeHelper::Load(HuxScript::Datum* gadget, int32_t index)
{
    const HuxScript::Datum* list = gadget != nullptr ? gadget->Find("FuseTimeHelper") : nullptr;
    const uint32_t entries = list != nullptr ? list->GetChildCount() : 0;
    if (entries > kMaxValues)
        GameLog("FuseTimeHelper: %u fuse values given, the first %u are used", entries, kMaxValues);
    const uint32_t count = entries < kMaxValues ? entries : kMaxValues;
    // Clears every slot, so that none past the new count keeps a time of the previous gadget.
    std::memset(m_block.values, 0, sizeof(m_block.values));
    for (uint32_t i = 0; i < count; ++i)
        HuxScript::ToNumber(list->GetChild(i), &m_block.values[i]);

    ReadDisplayFormat(gadget);

    m_block.count = count;
    m_block.allianceFilter = -1;
    // The strict comparison keeps the first of equal values: 3, 1, 1 gives index 1.
    m_block.smallestIndex = 0;
    for (uint32_t i = 1; i < count; ++i)
        if (m_block.values[i] < m_block.values[m_block.smallestIndex])
            m_block.smallestIndex = int32_t(i);
    // Needs the new count, which SetIndex clamps against: with 3 values, index 5 becomes 2.
    SetIndex(index < 0 ? 0u : uint32_t(index));
    if (IsSimulated() == 0)
    {
        // Taken off first, so that a repeated Load does not add the handler twice.
        LogicalGuiInput::RemoveHandlerFromNode(kNode_Gadget, kHandlerName, m_block.handlerId);
        LogicalGuiInput::AddHandlerToNode(kNode_Gadget, kHandlerName, m_block.handlerId);
    }
}

void FuseTimeHelper::ReadDisplayFormat(const HuxScript::Datum* gadget)
{
    const char* type = nullptr;
    if (FAILED(HuxScript::AsText(gadget, "?FuseType", &type)) || type == nullptr || type[0] == '\0')
        type = kDefaultFormat;
    m_displayFormat = Gui::Translate(type);
}

void FuseTimeHelper::SetListening(bool on)
{
    if (IsSimulated() == 0)
        LogicalGuiInput::SetHandlerOnNode(kNode_Gadget, kHandlerName, m_block.handlerId, on);
}

void FuseTimeHelper::Cycle()
{
    // An empty list would make the remainder below divide by zero.
    if (m_block.count == 0)
        return;
    const uint32_t before = m_block.currentIndex;
    if ((m_block.channelMask & 0x01) != 0 && (m_block.channelBits & InputChannelBits::kClickBits) != 0)
    {
        // Wraps at the end: three values go 0, 1, 2, 0. A single value wraps onto itself, so the
        // turn is still marked busy but no message follows.
        m_block.currentIndex = (m_block.currentIndex + 1) % m_block.count;
        if (IsSimulated() == 0)
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetGadgetBusy(true);
    }
    // Uses up the recorded click, which would otherwise step again on the next call.
    ResetInput();
    if (m_block.currentIndex != before && IsSimulated() == 0 && IsShownToLocalPlayer(m_block.allianceFilter))
        ShowAndRemember();
}

float FuseTimeHelper::GetValue() const
{
    return m_block.values[m_block.currentIndex < kMaxValues ? m_block.currentIndex : 0];
}

void FuseTimeHelper::SetIndex(uint32_t index)
{
    // For an empty list count - 1 would wrap to a huge number, so the index is left alone.
    if (m_block.count > 0)
        m_block.currentIndex = index > m_block.count - 1 ? m_block.count - 1 : index;
}

void FuseTimeHelper::SelectNearest(float value)
{
    if (m_block.count < 2)
    {
        m_block.currentIndex = 0;
        return;
    }
    uint32_t nearest = 0;
    // A tie keeps the earlier entry: for 2.5 among 1, 2, 3 the result is index 1.
    for (uint32_t i = 1; i < m_block.count && i < kMaxValues; ++i)
        if (std::fabs(m_block.values[i] - value) < std::fabs(m_block.values[nearest] - value))
            nearest = i;
    m_block.currentIndex = nearest;
}

void FuseTimeHelper::ResetInput()
{
    m_block.inputValue = m_block.resetValue;
    m_block.channelBits = 0;
    m_block.channelMask = 0xFF;
}

XString FuseTimeHelper::FormatMessage(const XString& format, float value)
{
    // The format is translated text: only its first "%s" takes the number, so any other '%'
    // in it is shown as it stands and never read as a conversion.
    XString text(format);
    text.ReplaceFirst("%s", WholeNumberText(value));
    return text;
}

void FuseTimeHelper::ShowAndRemember()
{
    const float value = GetValue();
    if (CommentaryMan* commentary = CommentaryMan::GetInstance())
        commentary->SetPriorityMessage(FormatMessage(m_displayFormat, value), kMessagePriority, kMessageSeconds);
    if (UISettings* settings = UISettings::GetInstance())
    {
        // The uncut value is remembered: 2.5 is shown as 2 but stored as 2.5.
        settings->SetLastFuseTime(value);
        settings->SetFuseSetting(int32_t(m_block.currentIndex));
    }
}

int32_t FuseTimeHelper::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    FuseTimeHelper* helper = static_cast<FuseTimeHelper*>(context);
    Block& block = helper->m_block;
    // Clear and reset concern the whole channel, so they are handled before the action is looked
    // at.
    if (kind == InputChannelBits::kEvent_Clear)
    {
        block.channelBits &= uint8_t(~InputChannelBits::kFrameBits);
        return 0;
    }
    if (kind == InputChannelBits::kEvent_Reset)
    {
        helper->ResetInput();
        return 0;
    }
    static NamedInputAction s_fuseNext("FuseNext");
    // A negative action is refused first, so it can never match an index that is itself negative.
    if (action < 0 || action != s_fuseNext.Index())
        return 0;
    block.inputValue = value;
    block.channelBits = InputChannelBits::Apply(block.channelBits, kind);
    return 0;
}
