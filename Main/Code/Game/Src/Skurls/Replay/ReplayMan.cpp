/*
 * Keeps the current turn in memory and plays it again: a segment holds a snapshot of the game, a
 * byte stream of input changes and a list of events. A reported weapon or tool use starts a new
 * recording, RecordInput and EndFrame write the stream, and StartSegment with play set asks for
 * the snapshot back so that FeedFrame can read the stream one game time at a time. No input is
 * written or fed while the snapshot is still pending. EndSegment undoes what StartSegment attached
 * to the user, and ShouldAutoReplay judges a turn from its events and the game variables.
 */
#include "Skurls/Replay/ReplayMan.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <limits>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/ES_System.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"
#include "XTask/Message.h"

const CLSID CLSID_ReplayMan = {0x3D7F0B28, 0xA96C, 0x4E51, {0x8F, 0x72, 0x14, 0xC9, 0x5A, 0x3E, 0xD0, 0x86}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "ReplayMan", 0, sizeof(ReplayMan), &CLSID_ReplayMan, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(ReplayMan::GetStaticClass());

constinit std::atomic<ReplayMan*> g_pInstance{nullptr};

class LocalTarget final : public InputTarget
{
public:
    explicit LocalTarget(ReplayMan* owner) : m_pOwner(owner) {}
    void SetActionValue(uint32_t action, float value) override { m_pOwner->RecordInput(action, value); }

private:
    ReplayMan* m_pOwner;
};

// Game variables read at each use; a missing one keeps the default given.
template <class T> T Variable(const char* key, T fallback)
{
    T value = fallback;
    if (HuxScript::Datum* variables = GameVars::Get())
    {
        if (FAILED(HuxScript::ToNumber(variables, key, &value)))
            value = fallback;
    }
    return value;
}

bool BoolVariable(const char* key)
{
    bool value = false;
    HuxScript::Datum* variables = GameVars::Get();
    return variables != nullptr && SUCCEEDED(HuxScript::ToBool(variables, key, &value)) && value;
}

XString TextVariable(const char* key)
{
    XString text;
    if (HuxScript::Datum* variables = GameVars::Get())
        HuxScript::ToString(variables, key, &text);
    return text;
}

uint32_t CurrentTeamUser()
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    return team >= 0 ? UserMan::GetPlayerUser(static_cast<uint32_t>(team)) : UserMan::kNoUser;
}

// The blasted and travel events count whole seconds, their thresholds are seconds in the
// options: both meet in milliseconds, the thresholds truncated there.
uint64_t Milliseconds(uint32_t seconds)
{
    // Widened before the multiplication: 4294968 seconds times 1000 no longer fits 32 bits.
    return uint64_t(seconds) * 1000u;
}

uint64_t ThresholdMilliseconds(float seconds)
{
    // 2.5 seconds become 2500. A float of 2^64 or more cannot be converted, so it is held at the
    // largest value; callers keep negative thresholds away.
    const float milliseconds = seconds * 1000.0f;
    return milliseconds >= 0x1p64f ? std::numeric_limits<uint64_t>::max()
                                   : static_cast<uint64_t>(milliseconds);
}

bool CurrentTeamIsComputer()
{
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    return team >= 0 && MatchSpec::IsTeamComputer(static_cast<uint32_t>(team));
}
} // namespace

HuxClass* ReplayMan::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &ReplayMan::Create);
    return &record;
}

IXUnknown* ReplayMan::Create()
{
    return static_cast<IXSerializable*>(new ReplayMan);
}

ReplayMan* ReplayMan::GetInstance()
{
    return g_pInstance.load(std::memory_order_acquire);
}

ReplayMan::ReplayMan() : Service(GetStaticClass()), m_user(UserMan::kNoUser)
{
    m_pEarlyTurns = new ReplaySet;
    m_pLaterTurns = new ReplaySet;
    m_pDevice = MakeActionDevice("ReplayMan");
    m_pSource = new InputSource("ReplayMan", m_pDevice);
    m_pTarget = new LocalTarget(this);
    // Listed so that the playback's bindings onto "ReplayMan" find the source.
    AddInputDevice(m_pDevice);
    AddInputSource(m_pSource);
    Reset();
    g_pInstance.store(this, std::memory_order_release);
}

ReplayMan::~ReplayMan()
{
    RemoveInputSource(m_pSource);
    RemoveInputDevice(m_pDevice);
    ReplayMan* self = this;
    g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

// The sound names are read here and not at each use, so changed variables count from the next call
// on. EndSegment stops the loop by name, so the name must stay the same from the start of a
// playback to its end.
void ReplayMan::Reset()
{
    m_confirmSound = TextVariable("?Replay_RequestConfirmed");
    m_startSound = TextVariable("?Replay_Start");
    m_loopSound = TextVariable("?Replay_Loop");
    m_skipRequested = false;
}

int32_t ReplayMan::HandleMessage(Message* message)
{
    if (message != nullptr && message->Type == kTaskMsg_Death)
        m_skipRequested = false;
    return Service::HandleMessage(message);
}

float ReplayMan::GameTime() const
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// StartSegment only asks for the snapshot. Until it is taken, changes are part of the state it
// will hold and are not recorded.
bool ReplayMan::IsRecordingLive() const
{
    return m_mode == kMode_Recording && m_pSegment && !GameSnapshot::IsPending(&m_pSegment->snapshot);
}

bool ReplayMan::IsPlayingLive() const
{
    return m_mode == kMode_Playing && m_pSegment && !GameSnapshot::IsPending(&m_pSegment->snapshot);
}

// ---- segments -----------------------------------------------------------------------------

ReplaySeg* ReplayMan::PickSegment(uint32_t turn) const
{
    // Turn 0 stands for the last turn recorded, 1 to 5 are looked up in one set and 6 upwards in
    // the other. The result can be null.
    if (turn == 0)
        return m_pTurnSegment;
    return turn <= 5 ? m_pEarlyTurns->Find(turn) : m_pLaterTurns->Find(turn);
}

HRESULT ReplayMan::StartSegment(uint32_t turn, bool play)
{
    // A network game reports success without doing anything, so the result alone does not tell
    // that a segment runs.
    if (MatchSpec::IsNetworkGame())
        return S_OK;
    // Nothing to play leaves the segment under way (a recording goes on) as it was.
    ReplaySeg* picked = PickSegment(turn);
    if (picked == nullptr && play)
        return E_FAIL;
    // A segment whose save did not complete holds no turn to go back to: playing its input on
    // the live game would change that game for good.
    if (play && !GameSnapshot::IsPending(&picked->snapshot) && !picked->snapshot.HoldsState())
    {
        GameLogError("instant replay: the segment's snapshot is unusable; it is not played");
        return E_FAIL;
    }
    m_pSegment = picked;
    if (!m_pSegment)
    {
        // A recording of turn 0 reuses the segment of the turn before; one is made only when none
        // is there, and it then serves as the turn's segment for later lookups.
        m_pSegment = new ReplaySeg;
        m_pTurnSegment = m_pSegment;
    }
    // Kept because the team may have changed by the time EndSegment has to release this same user.
    m_user = CurrentTeamUser();
    const uint32_t guiIndex =
        UserMan::GetPlayerGuiIndex(static_cast<uint32_t>(BaseTurnStats::GetCurrentTeam()));
    CameraMan* camera = CameraMan::GetInstance();
    if (play)
    {
        if (camera != nullptr)
            camera->EnterReplayState();
        // -1 marks that no frame has been seen yet; FeedFrame knows its first call by it.
        m_lastFrameTime = -1.0f;
        m_pSegment->Rewind();
        // The binder, the mappings and the sounds come after the request, so a failure here has
        // just the camera and the segment to undo.
        const HRESULT hr = GameSnapshot::RequestRestore(&m_pSegment->snapshot);
        if (FAILED(hr))
        {
            if (camera != nullptr)
                camera->LeaveReplayState();
            m_pSegment.Reset();
            return hr;
        }
        UserMan::PushBinderSegment(m_user, true);
        for (uint32_t action = 0; action < GetInputActionCount(); ++action)
        {
            if (IsMappableAction(action))
                UserMan::AddUserMapping(m_user, GetInputActionName(action), "ReplayMan",
                                        GetInputActionName(action));
        }
        SoundMan::PlaySound(m_startSound);
        SoundMan::PlaySound(m_loopSound);
    }
    else
    {
        if (camera != nullptr)
            camera->SaveReplayState();
        m_lastFrameTime = -1.0f;
        m_pSegment->startTime = static_cast<double>(std::time(nullptr));
        m_pSegment->Clear();
        // Index 0 gives 0x0020, index 3 gives 0x0100 and index 10 gives 0x8000, the top bit of the
        // 16-bit flags. A higher index has no bit and adds 0.
        const uint32_t guiBit = guiIndex <= 10 ? (0x0020u << guiIndex) : 0u;
        const HRESULT hr = GameSnapshot::RequestSave(&m_pSegment->snapshot,
                                                     static_cast<uint16_t>(kSnapshot_ReplayLive | guiBit));
        if (FAILED(hr))
        {
            m_pSegment.Reset();
            m_mode = kMode_Idle;
            return hr;
        }
        UserMan::AttachInputTarget(m_user, m_pTarget);
    }
    // Recording and playback both start from a cleared source. The stream holds changes only, and
    // some of them copy another action's value, so a different start would give different values
    // on playback.
    m_pSource->Clear();
    m_mode = play ? kMode_Playing : kMode_Recording;
    return S_OK;
}

void ReplayMan::EndSegment()
{
    if (!m_pSegment)
        return;
    if (m_mode == kMode_Recording)
    {
        m_pSegment->AppendByte(ReplaySeg::kFrameEnd);
        UserMan::DetachInputTarget(m_user, m_pTarget);
    }
    else if (m_mode == kMode_Playing || m_mode == kMode_PlayingToo)
    {
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->LeaveReplayState();
        UserMan::PopBinderSegment(m_user, true);
        SoundMan::StopSoundByName(m_loopSound);
    }
    // Lets go of the segment here only: the turn's own segment stays in m_pTurnSegment and can
    // still be played as turn 0.
    m_pSegment.Reset();
    m_mode = kMode_Idle;
}

// ---- recording ----------------------------------------------------------------------------

uint64_t ReplayMan::PackPosition(const XVector2f& at)
{
    // The raw float bits are packed, x in the low half and y in the high half: (1.0, 2.0) gives
    // 0x400000003F800000.
    uint32_t xBits = 0;
    uint32_t yBits = 0;
    std::memcpy(&xBits, &at.x, sizeof(xBits));
    std::memcpy(&yBits, &at.y, sizeof(yBits));
    return uint64_t(xBits) | (uint64_t(yBits) << 32);
}

void ReplayMan::RecordInput(uint32_t index, float value)
{
    if (!IsRecordingLive())
        return;
    // Below 127: index | 0x80 must never read as the frame end 0xFF.
    if (index >= kMaxRecordedIndex || index >= m_pSource->GetValueCount() ||
        m_pSource->GetValue(index) == value)
        return;
    m_pSource->SetValue(index, value);
    if (!IsMappableAction(index))
        return;
    // A value that another mappable action already holds is written as a reference, 2 bytes in
    // place of 5: action 3 taking the 1.0 held by action 9 becomes 0x83 0x09. Only mappable
    // actions will do, because the stream carries no values for the others.
    for (uint32_t other = 0; other < m_pSource->GetValueCount() && other < kMaxRecordedIndex; ++other)
    {
        if (other != index && IsMappableAction(other) && m_pSource->GetValue(other) == value)
        {
            const uint8_t pair[2] = {static_cast<uint8_t>(index | 0x80), static_cast<uint8_t>(other)};
            m_pSegment->AppendBytes(pair, 2);
            return;
        }
    }
    // The full record is the index and the float's bits in little-endian order: action 3 at 1.0 is
    // 03 00 00 80 3F.
    uint8_t record[5];
    record[0] = static_cast<uint8_t>(index);
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    HuxStoreLE32(record + 1, bits);
    m_pSegment->AppendBytes(record, 5);
}

void ReplayMan::EndFrame()
{
    if (!IsRecordingLive())
        return;
    const float time = GameTime();
    // Calls at an unchanged game time, as in a pause, add no mark. FeedFrame steps by the same
    // rule, so marks and frames stay in line.
    if (time == m_lastFrameTime)
        return;
    // Captured at the first frame end that finds no block; when memory is short the recording goes
    // on without it.
    if (!m_pSegment->guiState)
    {
        m_pSegment->guiState.reset(new (std::nothrow) uint8_t[ReplayGuiState::kBlockSize]());
        if (m_pSegment->guiState)
        {
            ReplayGuiState::Capture(m_pSegment->guiState.get());
            // Set after the capture: RestoreGuiState uses the block only while its first byte is
            // 1.
            m_pSegment->guiState[0] = 1;
        }
    }
    m_lastFrameTime = time;
    m_pSegment->AppendByte(ReplaySeg::kFrameEnd);
}

HRESULT ReplayMan::RecordEvent(uint32_t type, uint64_t data, uint32_t index, uint32_t value)
{
    if (type == kReplayEvent_TeamFirst && m_pSegment)
    {
        const int32_t team = TeamLogic::GetTeamOfSkurl(index);
        for (const ReplayEvent& event : m_pSegment->events)
        {
            if (event.type == kReplayEvent_TeamFirst && TeamLogic::GetTeamOfSkurl(event.index) == team)
                return S_OK;
        }
    }
    if (type == kReplayEvent_GadgetUsed && m_mode != kMode_Playing && !CurrentTeamIsComputer())
    {
        // The turn's segment begins at the last reported use of a weapon or tool.
        if (m_mode == kMode_Recording)
            EndSegment();
        // The segment starts before the event is stored, so the use itself goes into the new
        // segment. If none starts, the event is dropped below with S_OK.
        StartSegment(0, false);
    }
    if (!m_pSegment)
        return S_OK;
    try
    {
        std::vector<ReplayEvent>& events = m_pSegment->events;
        if (events.size() == events.capacity())
            events.reserve(events.size() + ReplaySeg::kEventStep);
        events.push_back(ReplayEvent{type, index, 0, value, GameTime(), data});
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

void ReplayMan::RecordDamage(uint32_t index, uint32_t value, uint64_t data)
{
    // Only a live recording takes damage, so the same damage done again during playback is not
    // counted twice by ShouldAutoReplay.
    if (IsRecordingLive())
        RecordEvent(kReplayEvent_Damage, data, index, value);
}

void ReplayMan::RecordKill(uint32_t index, uint32_t extra, uint32_t value, uint64_t data)
{
    if (!IsRecordingLive())
        return;
    if (SUCCEEDED(RecordEvent(kReplayEvent_Kill, data, index, value)) && !m_pSegment->events.empty())
        m_pSegment->events.back().extra = extra;
}

void ReplayMan::RecordPanelEvent(uint32_t value)
{
    if (IsRecordingLive())
        RecordEvent(kReplayEvent_Panel, 0, 0, value);
}

void ReplayMan::RecordEquipRequest(uint32_t equipment, float time)
{
    if (!IsRecordingLive())
        return;
    std::vector<ReplayEquipRequest>& requests = m_pSegment->equipRequests;
    if (requests.size() == requests.capacity())
        requests.reserve(requests.size() + ReplaySeg::kEquipStep);
    requests.push_back(ReplayEquipRequest{time, equipment});
}

bool ReplayMan::ReadEquipRequest(uint32_t* equipment, float time)
{
    if (!IsPlayingLive() || m_pSegment->equipCursor >= m_pSegment->equipRequests.size())
        return false;
    const ReplayEquipRequest& next = m_pSegment->equipRequests[m_pSegment->equipCursor];
    // The times are compared exactly and the cursor moves only on a match, so requests come back
    // in recorded order and the caller must ask with the very time that was recorded.
    if (next.time != time)
        return false;
    if (equipment != nullptr)
        *equipment = next.equipment;
    m_pSegment->equipCursor += 1;
    return true;
}

// ---- playing ------------------------------------------------------------------------------

void ReplayMan::RestoreGuiState(bool markUsed)
{
    uint8_t* block = m_pSegment->guiState.get();
    if (block == nullptr || block[0] != 1)
        return;
    ReplayGuiState::Restore(block);
    if (markUsed)
        block[0] = 0;
}

void ReplayMan::ReadFrameRecords()
{
    uint8_t c = 0;
    // The first byte decides: 0xFF ends the frame, a set top bit means a 2-byte copy, and anything
    // else is an index with 4 value bytes. A 0xFF inside those 4 bytes does not end the frame, as
    // they are read by count. A stream that ends in mid-record drops that record.
    while (m_pSegment->ReadByte(&c) && c != ReplaySeg::kFrameEnd)
    {
        if ((c & 0x80) != 0)
        {
            uint8_t other = 0;
            if (!m_pSegment->ReadByte(&other))
                return;
            m_pSource->SetValue(c & 0x7F, m_pSource->GetValue(other));
            continue;
        }
        uint8_t bits[4];
        if (!m_pSegment->ReadBytes(bits, 4))
            return;
        const uint32_t word = HuxLoadLE32(bits);
        float value;
        std::memcpy(&value, &word, 4);
        m_pSource->SetValue(c, value);
    }
}

void ReplayMan::FeedFrame()
{
    if (!IsPlayingLive())
        return;
    const float time = GameTime();
    if (m_lastFrameTime == -1.0f)
    {
        RestoreGuiState(false);
        m_lastFrameTime = time;
        ReadFrameRecords();
    }
    else if (time != m_lastFrameTime)
    {
        m_lastFrameTime = time;
        ReadFrameRecords();
    }
    else if (!Game::IsPaused())
    {
        // A repeated call at the same game time, outside a pause, restores the GUI state once more
        // and marks it used, so further calls do nothing.
        RestoreGuiState(true);
    }
}

// ---- requests and the decision ------------------------------------------------------------

void ReplayMan::RequestReplay()
{
    if (!m_replayRequested)
        SoundMan::PlaySound(m_confirmSound);
    m_replayRequested = true;
}

void ReplayMan::RequestSkip()
{
    // Ignored outside playback, so that a skip cannot wait for the next replay.
    if (m_mode == kMode_Playing || m_mode == kMode_PlayingToo)
        m_skipRequested = true;
}

bool ReplayMan::TakeSkipRequest()
{
    const bool requested = m_skipRequested;
    m_skipRequested = false;
    return requested;
}

bool ReplayMan::ShouldAutoReplay(uint32_t turn)
{
    // The order decides: suppression beats even a request, and a request beats the network, replay
    // file and option tests below.
    if (m_autoReplaySuppressed)
        return false;
    if (m_replayRequested)
        return true;
    if (MatchSpec::IsNetworkGame())
        return false;
    if (ReplayFileMan* files = ReplayFileMan::GetInstance(); files != nullptr && files->IsActive())
        return false;
    if (!BoolVariable("?Replay_EnableAutoReplays"))
        return false;

    uint32_t blast[kCreatures] = {};
    int32_t damage[kCreatures] = {};
    bool killed[kCreatures] = {};
    uint32_t kills = 0;
    uint32_t maxTravel = 0;
    uint32_t type5Count = 0;
    bool killFlag = false;
    bool type3 = false;
    bool type4 = false;
    if (ReplaySeg* segment = PickSegment(turn))
    {
        for (const ReplayEvent& event : segment->events)
        {
            const bool creature = event.index < kCreatures;
            switch (event.type)
            {
            case kReplayEvent_Blast:
                if (creature)
                    blast[event.index] += event.value;
                break;
            case kReplayEvent_Travel:
                maxTravel = event.value > maxTravel ? event.value : maxTravel;
                break;
            case kReplayEvent_Notable:
                type3 = true;
                break;
            case kReplayEvent_Other:
                type4 = true;
                break;
            case kReplayEvent_TeamFirst:
                ++type5Count;
                break;
            case kReplayEvent_Damage:
                if (creature)
                    damage[event.index] += static_cast<int32_t>(event.value);
                break;
            case kReplayEvent_Kill:
                ++kills;
                killFlag = killFlag || event.value == 1;
                if (creature)
                    killed[event.index] = true;
                break;
            case kReplayEvent_RandomStrike:
                // One such event rules out the automatic replay, whatever else the turn holds.
                return false;
            default:
                break;
            }
        }
    }

    // A threshold whose variable is missing cannot be reached.
    constexpr uint32_t kNever = std::numeric_limits<uint32_t>::max();
    constexpr int32_t kNeverSigned = std::numeric_limits<int32_t>::max();
    bool worth = kills >= Variable<uint32_t>("?Replay_MinNumKilledSkurls", kNever);
    const int32_t highDamage = Variable<int32_t>("?Replay_HighValueDamage", kNeverSigned);
    const float blasted = Variable<float>("?Replay_SkurlBlastedTheshold", -1.0f);
    for (uint32_t i = 0; i < kCreatures; ++i)
    {
        // Strictly more is needed: with a limit of 50, damage 50 does not count and 51 does.
        worth = worth || damage[i] > highDamage;
        // Looks at killed creatures only. A limit of 2.5 seconds is 2500, so 2 seconds of blast
        // fall short and 3 pass; a missing variable leaves -1 and turns the test off.
        if (killed[i] && blasted >= 0.0f)
            worth = worth || Milliseconds(blast[i]) > ThresholdMilliseconds(blasted);
    }
    const float travel = Variable<float>("?Replay_WeaponTravelTheshold", -1.0f);
    // Zero travel is excluded first, since with a limit of 0 it would pass. Long travel alone is
    // not enough: some creature must also reach the travel damage, where an equal amount counts.
    if (maxTravel != 0 && travel >= 0.0f && Milliseconds(maxTravel) >= ThresholdMilliseconds(travel))
    {
        const int32_t travelDamage = Variable<int32_t>("?Replay_WeaponTravelDamage", kNeverSigned);
        for (uint32_t i = 0; i < kCreatures; ++i)
            worth = worth || damage[i] >= travelDamage;
    }
    return killFlag || worth || type3 || type4 || type5Count > 0;
}

// ---- the service --------------------------------------------------------------------------

float ReplayMan::Update(float)
{
    if (IsPlayingLive())
    {
        const float time = GameTime();
        // Events were appended as the game ran, so their times do not fall and the first later one
        // ends the search.
        for (const ReplayEvent& event : m_pSegment->events)
        {
            if (event.time > time)
                break;
            if (event.type == kReplayEvent_Panel && event.time == time)
            {
                if (event.value != 1)
                    LogicalGuiInput::EnableNode(kNode_Turn);
                else
                    LogicalGuiInput::DisableNode(kNode_Turn);
                break;
            }
        }
    }
    return kTaskLogicStep;
}

float ReplayMan::UpdateEveryFrame(float)
{
    if (m_refreshPending)
    {
        if (ES_System* events = ES_System::GetInstance())
            events->RewindTo(GameTime());
        // Cleared even when there is no ES_System, so the rewind is tried once per request.
        m_refreshPending = false;
    }
    return 0.0f;
}
