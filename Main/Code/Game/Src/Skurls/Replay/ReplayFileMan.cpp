/*
 * Drives recording and playback of a replay file from one mode value: a recording gathers input
 * changes in a fixed buffer and writes them out as chunks, while a playback hands frame numbers to
 * cursors over the loaded file. OnRoundStart and OnTurnStart tie the input to the right user,
 * RecordInput fills the buffer and FlushRecords moves it into the file object. Random state and
 * leave-turn chunks are only requested by the match's calls and added by a later Update. The input
 * source also remembers each action's last value, so OnTurnStart clears it before the target is
 * attached.
 */
#include "Skurls/Replay/ReplayFileMan.h"

#include <atomic>
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ReplayFileMan = {
    0xC42A9E61, 0x0F3B, 0x47D8, {0x9D, 0x26, 0x3E, 0x81, 0x5B, 0xA0, 0x74, 0xC9}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "ReplayFileMan", 0, sizeof(ReplayFileMan), &CLSID_ReplayFileMan, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(ReplayFileMan::GetStaticClass());

constinit std::atomic<ReplayFileMan*> g_pInstance{nullptr};

constexpr const char* kTestTexts[] = {"ThisIsATestChunkString1", "ThisIsATestChunkString2",
                                      "AndAnotherTestChunkString3", "AndAnotherTestChunkString4"};

// Catches the bound user's value changes.
class LocalTarget final : public InputTarget
{
public:
    explicit LocalTarget(ReplayFileMan* owner) : m_pOwner(owner) {}
    void SetActionValue(uint32_t action, float value) override { m_pOwner->RecordInput(action, value); }

private:
    ReplayFileMan* m_pOwner;
};

// A game variable as text, or null when it is missing.
const char* VariableText(const char* key)
{
    const char* text = nullptr;
    if (HuxScript::Datum* variables = GameVars::Get())
    {
        if (SUCCEEDED(HuxScript::AsText(variables, key, &text)))
            return text;
    }
    return nullptr;
}

// A chunk's zero-ended text, or null when the chunk holds none.
const char* ChunkText(const uint8_t* data, uint32_t size)
{
    // The last byte is tested before the cast because the result is read as a C string. A one-byte
    // chunk holding just 0 gives an empty text, not null.
    return data != nullptr && size != 0 && data[size - 1] == 0 ? reinterpret_cast<const char*>(data)
                                                               : nullptr;
}
} // namespace

HuxClass* ReplayFileMan::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &ReplayFileMan::Create);
    return &record;
}

IXUnknown* ReplayFileMan::Create()
{
    return static_cast<IXSerializable*>(new ReplayFileMan);
}

ReplayFileMan* ReplayFileMan::GetInstance()
{
    return g_pInstance.load(std::memory_order_acquire);
}

ReplayFileMan::ReplayFileMan() : Service(GetStaticClass()), m_turnUser(UserMan::kNoUser)
{
    m_pDevice = MakeActionDevice("ReplayFile");
    m_pSource = new InputSource("ReplayFile", m_pDevice);
    m_pTarget = new LocalTarget(this);
    AddInputDevice(m_pDevice);
    AddInputSource(m_pSource);
    RewindCursors();
    g_pInstance.store(this, std::memory_order_release);
    if (const char* name = VariableText("?ReplayPlayback"))
        StartFile(kMode_Playing, name);
}

ReplayFileMan::~ReplayFileMan()
{
    RemoveInputSource(m_pSource);
    RemoveInputDevice(m_pDevice);
    ReplayFileMan* self = this;
    // Clears the published pointer only if it is still this object, so an older manager going away
    // cannot hide a newer one.
    g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

uint32_t ReplayFileMan::CurrentFrame() const
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetFrameCount() : 0;
}

void ReplayFileMan::RewindCursors()
{
    // New cursor objects are the rewind: each starts over on m_file, whose address stays the same
    // when Load replaces its contents.
    m_pInputCursor = std::make_unique<PlaybackInput>(&m_file);
    m_pSnapshotCursor = std::make_unique<PlaybackSnapshot>(&m_file, &m_liveSnapshot);
    m_pRandomStateCursor = std::make_unique<PlaybackRandomState>(&m_file);
    m_pQuitCursor = std::make_unique<PlaybackQuit>(&m_file);
    m_pLeaveTurnCursor = std::make_unique<PlaybackLeaveTurn>(&m_file);
    m_pSurrenderCursor = std::make_unique<PlaybackSurrender>(&m_file);
}

bool ReplayFileMan::IsValidName(const char* name)
{
    if (name == nullptr || name[0] == 0)
        return false;
    // The name lands under "root:/": a separator, a mount colon or ".." would take it elsewhere.
    return std::strpbrk(name, "/\\:") == nullptr && std::strstr(name, "..") == nullptr;
}

// ---- starting -----------------------------------------------------------------------------

HRESULT ReplayFileMan::StartFile(uint32_t mode, const char* name)
{
    // Checked before the mode and path are touched. Going off here also stops Update from trying
    // again, since it starts a recording only from idle.
    if (!IsValidName(name))
    {
        GameLogError("replay file: the name \"%s\" is not a plain file name; no replay is %s",
                     name != nullptr ? name : "", mode == kMode_Playing ? "played" : "recorded");
        m_mode = kMode_Off;
        return E_INVALIDARG;
    }
    m_mode = mode;
    m_path.Format("root:/%s%s", name, ".qyvr");
    if (mode == kMode_Playing)
        return Load();
    if (mode != kMode_Recording)
        return S_OK;
    // A recording starts from an empty file object and is saved at once, so writing the rules and
    // the match description does not wait for the first turn.
    m_file.Clear();
    for (const char* text : kTestTexts)
        m_file.AddTestText(text);
    m_file.AddLandscapeRules(RandomLandscapeGenerator::GetRulesText());
    const XString description = MatchSpec::SaveToText();
    // The length travels with the text, and loading parses exactly that range, so this chunk needs
    // no closing zero, unlike the rules text read through ChunkText.
    m_file.AddMatchDescription(description, description.GetLength());
    return FlushAndSave();
}

HRESULT ReplayFileMan::Load()
{
    const HRESULT hr = m_file.Load(m_path);
    // Done before the result is looked at: the cursors must not go on from a place in contents
    // that Load may have replaced.
    RewindCursors();
    if (FAILED(hr))
    {
        GameLogError("replay file: %s could not be loaded (0x%08X); the match is set up as usual",
                     (const char*)m_path, static_cast<unsigned>(hr));
        m_mode = kMode_Off;
        return hr;
    }
    uint32_t size = 0;
    const uint8_t* description = m_file.FindChunk(ReplayFile::kChunk_MatchSpec, 0, &size);
    // A file without this chunk is still played, on the match as it is set up; only a chunk that
    // fails to load refuses the replay.
    if (description != nullptr)
    {
        const HRESULT loaded = LoadMatchDescription(reinterpret_cast<const char*>(description), size);
        if (FAILED(loaded))
        {
            GameLogError("replay file: %s holds no match description that loads; the replay is refused",
                         (const char*)m_path);
            m_mode = kMode_Off;
            return loaded;
        }
    }
    NetSetup::SetMatchKind(5);
    const uint8_t* rulesChunk = m_file.FindChunk(ReplayFile::kChunk_LandscapeRules, 0, &size);
    if (const char* rules = ChunkText(rulesChunk, size))
        RandomLandscapeGenerator::SetRulesText(rules);
    return S_OK;
}

// The description is rebuilt in the editing bracket; a replay plays offline whatever it recorded.
HRESULT ReplayFileMan::LoadMatchDescription(const char* text, uint32_t size)
{
    HuxPtr<HuxScript::Datum> tree = HuxScript::Datum::Load("ReplayFile MatchSpec", text, text + size);
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    const HRESULT hr = tree ? MatchSpec::LoadFromDatum(tree) : E_FAIL;
    if (FAILED(hr))
    {
        MatchSpec::Invalidate();
        return hr;
    }
    MatchSpec::Validate();
    // Comes after the load, which could bring back a recorded network setting, and before EndEdit
    // closes the bracket.
    MatchSpec::SetNetworkGame(false);
    MatchSpec::EndEdit();
    return S_OK;
}

// ---- the match's moments ------------------------------------------------------------------

void ReplayFileMan::OnRoundStart()
{
    if (m_mode == kMode_Playing)
    {
        // Each team gets a guest of its own, with the team number as its player index; OnTurnStart
        // later looks users up by team.
        for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        {
            const uint32_t guest = UserMan::AddGuestUser(UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()));
            UserMan::SetUserPlayerIndex(guest, team);
        }
    }
    else if (m_mode == kMode_Recording)
    {
        m_randomStateRequested = true;
    }
}

// The end of one turn's binding and the start of the next meet here, so the old user is released
// first, while m_turnUser still names it.
void ReplayFileMan::OnTurnStart(int32_t team)
{
    if (UserMan::IsUserActive(m_turnUser))
    {
        if (m_mode == kMode_Playing)
            UserMan::PopBinderSegment(m_turnUser, false);
        else if (m_mode == kMode_Recording)
            UserMan::DetachInputTarget(m_turnUser, m_pTarget);
    }
    if (m_mode == kMode_Idle || m_mode == kMode_Off)
        return;
    m_pSource->Clear();
    // A negative team has no player and is treated like a computer team; the test comes first, as
    // the cast would turn -1 into 4294967295.
    const bool computer = team < 0 || MatchSpec::IsTeamComputer(static_cast<uint32_t>(team));
    m_turnUser = computer ? UserMan::kNoUser : UserMan::GetPlayerUser(static_cast<uint32_t>(team));
    if (m_mode == kMode_Playing && !computer)
    {
        UserMan::PushBinderSegment(m_turnUser, false);
        // Each action is mapped to the source value of the same name, so a recorded value acts as
        // if the user had given it. The mappings go with the segment when the next turn pops it.
        for (uint32_t action = 0; action < GetInputActionCount(); ++action)
        {
            if (IsMappableAction(action))
                UserMan::AddUserMapping(m_turnUser, GetInputActionName(action), "ReplayFile",
                                        GetInputActionName(action));
        }
    }
    if (m_mode == kMode_Recording)
    {
        // The save below takes in the previous turn's input now; the random state is added by the
        // next Update and so comes after it.
        m_randomStateRequested = true;
        FlushAndSave();
        if (!computer)
            UserMan::AttachInputTarget(m_turnUser, m_pTarget);
    }
}

void ReplayFileMan::RecordSurrender(uint32_t team)
{
    if (m_mode != kMode_Recording)
        return;
    m_file.AddSurrender(team, BaseTurnStats::GetTurnNumber());
    // The match ends with it and no turn starts again to write the file: the surrender and the
    // turn's input that led to it would be lost.
    FlushRecords(true);
    FlushAndSave();
}

void ReplayFileMan::RecordQuit()
{
    if (m_mode != kMode_Recording)
        return;
    m_file.AddQuit();
    // The match ends here: the last frame's changes go into the file too.
    FlushRecords(true);
    FlushAndSave();
}

// ---- records ------------------------------------------------------------------------------

void ReplayFileMan::FlushRecords(bool all)
{
    if (m_recordCount == 0)
        return;
    // A stamp holds the action in its top 8 bits and the frame in the low 24: action 5 at frame
    // 100 is 0x05000064. The current frame is cut to 24 bits to compare, so 0x1000005 becomes 5.
    const uint32_t frame = CurrentFrame() & 0xFFFFFF;
    uint32_t keep = 0;
    if (!all)
    {
        // Counts back from the newest record, which is enough because records are appended in
        // frame order.
        while (keep < m_recordCount && (m_records[m_recordCount - 1 - keep].stamp & 0xFFFFFF) == frame)
            ++keep;
        // A buffer that holds only this frame's changes goes whole.
        if (keep == m_recordCount)
            keep = 0;
    }
    // With 1024 records, the last 3 from this frame, 1021 are written and 3 stay. At least one
    // record always leaves, which is what gives RecordInput its free place.
    const uint32_t written = m_recordCount - keep;
    m_file.AddInput(m_records, written);
    // The two ranges can overlap when more is kept than was written, hence memmove.
    std::memmove(m_records, m_records + written, sizeof(ReplayFile::InputRecord) * keep);
    m_recordCount = keep;
}

HRESULT ReplayFileMan::FlushAndSave()
{
    if (m_mode != kMode_Recording)
        return S_OK;
    FlushRecords(false);
    const HRESULT hr = m_file.Save(m_path);
    if (FAILED(hr))
        GameLogError("replay file: %s could not be written (0x%08X); recording goes on", (const char*)m_path,
                     static_cast<unsigned>(hr));
    return hr;
}

void ReplayFileMan::RecordInput(uint32_t index, float value)
{
    if (index >= m_pSource->GetValueCount() || m_pSource->GetValue(index) == value)
        return;
    m_pSource->SetValue(index, value);
    // Room is made before the append, as the index below has no other bound.
    if (m_recordCount == kMaxRecords)
        FlushRecords(false);
    m_records[m_recordCount++] = ReplayFile::InputRecord{ReplayFile::MakeStamp(index, CurrentFrame()), value};
}

void ReplayFileMan::ApplyInput(const ReplayFile::InputRecord& record)
{
    // The index comes from a file: one past the source's values is refused, not written.
    m_pSource->SetValue(record.stamp >> 24, record.value);
}

// ---- the service --------------------------------------------------------------------------

float ReplayFileMan::Update(float)
{
    const bool localMatch = MatchSpec::IsAvailable() && MatchSpec::GetMatchType() == 0 && m_matchStarted;
    if (m_mode == kMode_Idle && localMatch)
    {
        // Idle ends on this pass: either a recording starts, or the mode goes off and later
        // updates do not read the variable again.
        if (const char* name = VariableText("?ReplayRecord"))
            StartFile(kMode_Recording, name);
        else
            m_mode = kMode_Off;
    }
    else if (m_mode == kMode_Recording)
    {
        if (m_randomStateRequested)
        {
            m_file.AddRandomState();
            m_randomStateRequested = false;
        }
        if (m_leaveTurnRequested)
        {
            m_file.AddLeaveTurn(BaseTurnStats::GetTurnNumber());
            m_leaveTurnRequested = false;
        }
    }
    else if (m_mode == kMode_Playing && localMatch)
    {
        const uint32_t frame = CurrentFrame();
        m_pInputCursor->Advance(frame);
        m_pSnapshotCursor->Advance(frame);
        m_pRandomStateCursor->Advance(frame);
        m_pQuitCursor->Advance(frame);
        m_pLeaveTurnCursor->Advance(frame);
        m_pSurrenderCursor->Advance(frame);
    }
    return kTaskLogicStep;
}
