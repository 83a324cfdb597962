/*
 * Walks a replay file with one cursor per chunk type and acts on the records whose frame equals
 * the one being run. The base class holds the position (file, index, data pointer, size) and
 * drives the loop in Advance through the overridable HasRecord, GetFrame, Apply and Next; a null
 * data pointer means there is no current chunk. Input packs many records into a chunk, so its
 * cursor keeps a second index. Snapshots are checked in two steps: a live save queued one frame
 * ahead, then a comparison on the frame itself.
 */
#include "Skurls/Replay/ReplayPlayback.h"

#include <cstring>

#include "Skurls/App/GameApp.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "XBase/HuxByteOrder.h"

// ---- the base cursor ----------------------------------------------------------------------

PlaybackChunk::PlaybackChunk(const ReplayFile* file, uint32_t type) : m_pFile(file), m_type(type)
{
    // Virtual calls do not reach a derived class while the base is being constructed, so this asks
    // the file directly; the input and snapshot cursors adjust the position in their own
    // constructors.
    m_pData = m_pFile != nullptr ? m_pFile->FindChunk(m_type, 0, &m_size) : nullptr;
}

uint32_t PlaybackChunk::Read32(uint32_t offset) const
{
    return m_pData != nullptr && m_size >= offset + 4 ? HuxLoadLE32(m_pData + offset) : 0;
}

const uint8_t* PlaybackChunk::Find(uint32_t n, uint32_t* outSize)
{
    return m_pFile != nullptr ? m_pFile->FindChunk(m_type, n, outSize) : nullptr;
}

void PlaybackChunk::Next()
{
    // The index moves even when no chunk follows, so a single Prev from just past the end lands on
    // the last chunk.
    m_index += 1;
    m_pData = Find(m_index, &m_size);
}

void PlaybackChunk::Prev()
{
    if (m_index == 0)
    {
        // The index stays 0 while the cursor is empty; Rewind brings the first chunk back.
        m_pData = nullptr;
        m_size = 0;
        return;
    }
    m_index -= 1;
    m_pData = Find(m_index, &m_size);
}

void PlaybackChunk::Rewind()
{
    m_index = 0;
    m_pData = Find(0, &m_size);
}

void PlaybackChunk::Advance(uint32_t frame)
{
    if (!HasRecord() || frame < GetFrame())
        return;
    // Several records may share a frame, and one call applies them all. Only Next ends the loop,
    // so an override has to move on or empty the cursor.
    while (HasRecord() && GetFrame() == frame)
    {
        Apply();
        Next();
    }
}

// ---- input --------------------------------------------------------------------------------

PlaybackInput::PlaybackInput(const ReplayFile* file) : PlaybackChunk(file, ReplayFile::kChunk_Input)
{
    SkipEmptyForward();
}

uint32_t PlaybackInput::RecordCount() const
{
    if (m_pData == nullptr || m_size < 4)
        return 0;
    // The load checked the count against the size; a chunk made in memory is held to it too.
    const uint32_t count = HuxLoadLE32(m_pData);
    // A 4-byte count, then 8 bytes per record: a chunk of 30 bytes fits (30 - 4) / 8 = 3 records,
    // so a stated count of 5 is cut to 3.
    const uint32_t fits = (m_size - 4) / 8;
    return count < fits ? count : fits;
}

bool PlaybackInput::HasRecord() const
{
    return m_pData != nullptr && m_record < RecordCount();
}

void PlaybackInput::SkipEmptyForward()
{
    // The base Next is named explicitly because the override steps by record and itself ends up
    // here.
    while (m_pData != nullptr && RecordCount() == 0)
        PlaybackChunk::Next();
}

void PlaybackInput::Next()
{
    // Without this return the index would run on past the end, and Prev could no longer step
    // straight back onto the last chunk.
    if (m_pData == nullptr)
        return;
    m_record += 1;
    if (m_record < RecordCount())
        return;
    m_record = 0;
    PlaybackChunk::Next();
    SkipEmptyForward();
}

void PlaybackInput::Prev()
{
    if (m_pData != nullptr && m_record > 0)
    {
        m_record -= 1;
        return;
    }
    // The previous chunk's last record.
    do
    {
        PlaybackChunk::Prev();
    } while (m_pData != nullptr && RecordCount() == 0 && m_index > 0);
    m_record = m_pData != nullptr && RecordCount() > 0 ? RecordCount() - 1 : 0;
}

void PlaybackInput::Rewind()
{
    m_record = 0;
    PlaybackChunk::Rewind();
    SkipEmptyForward();
}

uint32_t PlaybackInput::GetStamp() const
{
    // Record 2 has its stamp at 4 + 8 * 2 = 20 and its value at 24.
    return HasRecord() ? HuxLoadLE32(m_pData + 4 + 8 * m_record) : 0;
}

float PlaybackInput::GetValue() const
{
    if (!HasRecord())
        return 0.0f;
    const uint32_t bits = HuxLoadLE32(m_pData + 8 + 8 * m_record);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

uint32_t PlaybackInput::GetFrame()
{
    // The top byte is the input, the rest the frame: 0x05000010 is input 5 at frame 16.
    return GetStamp() & 0xFFFFFF;
}

void PlaybackInput::Apply()
{
    if (ReplayFileMan* service = ReplayFileMan::GetInstance())
        service->ApplyInput(ReplayFile::InputRecord{GetStamp(), GetValue()});
}

// ---- snapshots ----------------------------------------------------------------------------

PlaybackSnapshot::PlaybackSnapshot(const ReplayFile* file, GameSnapshot* live)
    : PlaybackChunk(file, ReplayFile::kChunk_Snapshot), m_pLive(live)
{
    // The base searched for one snapshot type only; this searches again over both and sets m_type
    // to match.
    Select(0);
}

void PlaybackSnapshot::Select(uint32_t n)
{
    m_index = n;
    m_pData = Find(n, &m_size);
}

// Also writes m_type, which Apply reads to leave skipped chunks alone. Looking up another index
// without selecting it leaves the type describing that chunk, not the current one.
const uint8_t* PlaybackSnapshot::Find(uint32_t n, uint32_t* outSize)
{
    const ReplayFile::Chunk* chunk =
        m_pFile != nullptr
            ? m_pFile->FindChunkOfTypes(ReplayFile::kChunk_Snapshot, ReplayFile::kChunk_SkippedSnapshot, n)
            : nullptr;
    if (chunk == nullptr)
    {
        m_type = 10;
        if (outSize != nullptr)
            *outSize = 0;
        return nullptr;
    }
    m_type = chunk->type;
    if (outSize != nullptr)
        *outSize = chunk->GetSize();
    return chunk->data.data();
}

void PlaybackSnapshot::Next()
{
    Select(m_index + 1);
}

void PlaybackSnapshot::Prev()
{
    if (m_index == 0)
    {
        m_pData = nullptr;
        m_size = 0;
        return;
    }
    Select(m_index - 1);
}

void PlaybackSnapshot::Rewind()
{
    Select(0);
}

void PlaybackSnapshot::Advance(uint32_t frame)
{
    // The walk comes first: until it has passed this frame's chunk the cursor is not on the
    // following one, and the test below would miss it. For a chunk of frame 500, Advance(499)
    // queues the save and Advance(500) compares.
    PlaybackChunk::Advance(frame);
    if (HasRecord() && m_pLive != nullptr && GetFrame() == frame + 1)
    {
        m_pLive->SetFrameCount(0);
        GameSnapshot::RequestSave(m_pLive, kSnapshot_ReplayFileCheck);
    }
}

void PlaybackSnapshot::Apply()
{
    if (m_pLive == nullptr || GameSnapshot::IsPending(m_pLive) ||
        m_type == ReplayFile::kChunk_SkippedSnapshot)
        return;
    const uint32_t bytes = Read32(4);
    // The chunk starts with 12 bytes: frame, data size and a value handed on to the snapshot. The
    // size is tested first because m_size - 12 is unsigned and would wrap.
    if (m_size < 12 || bytes > m_size - 12)
        return;
    GameSnapshot recorded(GetFrame(), bytes, Read32(8), m_pData + 12, m_pLive->GetGameTime());
    m_lastDifference = GameSnapshot::Compare(&recorded, m_pLive, 0);
    if (m_lastDifference != 0)
        GameLog("replay file: the live state differs from the one recorded at frame %u (%u)", GetFrame(),
                m_lastDifference);
}

// ---- quit and leave turn ------------------------------------------------------------------

void PlaybackQuit::Apply()
{
    if (GameApp* application = GameApp::GetGameInstance())
    {
        application->SetHalted();
        application->Quit();
    }
}

void PlaybackSurrender::Apply()
{
    const uint32_t team = Read32(4);
    TeamLogic* teams = TeamLogic::Get();
    // The team number comes from the file, so it is held to the match's count and to the fixed
    // limit before it is used.
    if (teams == nullptr || Read32(8) != BaseTurnStats::GetTurnNumber() || !MatchSpec::IsAvailable() ||
        team >= MatchSpec::GetNumTeams() || team >= TeamLogic::kMaxTeams)
        return;
    teams->SurrenderTeam(team, "Surrender");
}

void PlaybackLeaveTurn::Apply()
{
    if (Read32(4) == BaseTurnStats::GetTurnNumber())
        return;
    if (GameApp* application = GameApp::GetGameInstance())
        application->SetUserValue(100);
}
