/*
 * Checks the replay file format byte by byte and the cursors that play its chunks. A ReplayFile is
 * built in memory, written to a stream and read back, either as written or with bytes changed so
 * that the reader must refuse it. The layout under test is a 24-byte header ending in the chunk
 * count, a table of 12-byte entries, then the chunks, each with an 8-byte header of its own. The
 * cursor tests then walk the chunks of one kind as a single sequence and compare what gets
 * applied.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Replay/ReplayFile.h"
#include "Skurls/Replay/ReplayPlayback.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

namespace
{
std::vector<uint8_t> Written(const ReplayFile& file)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    EXPECT_EQ(file.Write(stream), S_OK);
    XStreamBuffer buffer = {};
    stream->GetBuffer(&buffer);
    XStreamStat stat;
    stream->Stat(&stat);
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer.data);
    return std::vector<uint8_t>(bytes, bytes + stat.size);
}

// Reads from a copy of the bytes and passes on the reader's result unchanged, so tests can tell a
// refusal from success. The length given is that of the whole file.
HRESULT ReadBack(const std::vector<uint8_t>& bytes, ReplayFile* file)
{
    HuxPtr<XMemoryStream> stream =
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return file->Read(stream, static_cast<uint32_t>(bytes.size()));
}

// Makes the sample for the format tests: eleven chunks, namely four texts, rules, description, two
// input chunks, random state, leave and quit. Tests below count on this order; the first input
// chunk, for example, is the seventh.
ReplayFile FullFile()
{
    ReplayFile file;
    file.AddTestText("ThisIsATestChunkString1");
    file.AddTestText("ThisIsATestChunkString2");
    file.AddTestText("AndAnotherTestChunkString3");
    file.AddTestText("AndAnotherTestChunkString4");
    file.AddLandscapeRules("Rules = { Hills = 3; }");
    // The size leaves out the array's closing zero: 23 characters are stored.
    const char spec[] = "Match = { Rounds = 3; }";
    file.AddMatchDescription(spec, sizeof(spec) - 1);
    const ReplayFile::InputRecord first[] = {{ReplayFile::MakeStamp(3, 9), 1.0f},
                                             {ReplayFile::MakeStamp(4, 9), 0.5f}};
    file.AddInput(first, 2);
    // A second chunk with a later frame, so that reading and playing must carry on across a chunk
    // border.
    const ReplayFile::InputRecord second[] = {{ReplayFile::MakeStamp(3, 12), 0.0f}};
    file.AddInput(second, 1);
    file.AddRandomState();
    file.AddLeaveTurn(2);
    file.AddQuit();
    return file;
}

TEST(ReplayFileTest, AFileIsReadBackChunkForChunk)
{
    const ReplayFile file = FullFile();
    const std::vector<uint8_t> bytes = Written(file);
    EXPECT_EQ(HuxLoadLE32(bytes.data()), 0x51595652u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RVYQ") << "the constant stored little-endian";
    // Version and sub-version are two separate 16-bit numbers, at bytes 4 and 6.
    EXPECT_EQ(HuxLoadLE16(bytes.data() + 4), 1);
    EXPECT_EQ(HuxLoadLE16(bytes.data() + 6), 1);
    EXPECT_EQ(HuxLoadLE64(bytes.data() + 16), 11u);
    // Offsets count from the end of the table, and a table size leaves out the chunk's own 8-byte
    // header. The first text has size 24, so the second chunk starts at 24 + 8 = 32.
    uint32_t offset = 0;
    for (uint32_t i = 0; i < 11; ++i)
    {
        const uint8_t* entry = bytes.data() + 24 + 12 * i;
        EXPECT_EQ(HuxLoadLE32(entry + 8), offset) << i;
        offset += HuxLoadLE32(entry + 4) + 8;
    }
    // Header, eleven entries and the running sum make up the whole length, so the writer leaves no
    // gap and adds nothing at the end.
    EXPECT_EQ(bytes.size(), 24u + 12 * 11 + offset);

    ReplayFile back;
    ASSERT_EQ(ReadBack(bytes, &back), S_OK);
    ASSERT_EQ(back.GetChunkCount(), file.GetChunkCount());
    for (uint32_t i = 0; i < file.GetChunkCount(); ++i)
    {
        EXPECT_EQ(back.GetChunk(i).type, file.GetChunk(i).type) << i;
        EXPECT_EQ(back.GetChunk(i).data, file.GetChunk(i).data) << i;
    }
    // Texts are stored with their closing zero: 23 characters give 24 bytes, and 26 give 27.
    const uint32_t sizes[] = {24, 24, 27, 27};
    for (uint32_t n = 0; n < 4; ++n)
    {
        uint32_t size = 0;
        ASSERT_NE(back.FindChunk(ReplayFile::kChunk_TestText, n, &size), nullptr);
        EXPECT_EQ(size, sizes[n]);
    }
    uint32_t size = 0;
    back.FindChunk(ReplayFile::kChunk_MatchSpec, 0, &size);
    EXPECT_EQ(size, 23u) << "no terminating zero";
    // The second argument counts chunks of that type from 0. There is one quit chunk, so asking
    // for number 1 gives null, and the size is set to 0 where it held 23 before.
    EXPECT_EQ(back.FindChunk(ReplayFile::kChunk_Quit, 1, &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ReplayFileTest, AnEmptyFileIsTheHeaderAndAZeroCount)
{
    // The count takes the last 8 of the 24 bytes, and with a count of zero no table follows.
    const std::vector<uint8_t> bytes = Written(ReplayFile());
    EXPECT_EQ(bytes.size(), 24u);
    ReplayFile back;
    EXPECT_EQ(ReadBack(bytes, &back), S_OK);
    EXPECT_EQ(back.GetChunkCount(), 0u);
}

TEST(ReplayFileTest, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = Written(FullFile());
    struct Damage
    {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // The size of the first chunk as the table gives it; one more than this disagrees with the
    // size in the chunk's own header.
    const uint32_t firstSize = HuxLoadLE32(good.data() + 24 + 4);
    // Each value is stored as 32 little-endian bits at its offset. The huge count is chosen so
    // that count times 12 is about 25.8 billion, which does not fit in 32 bits. The last row's
    // offset and value are placeholders, as the loop works out that position itself.
    const Damage damages[] = {
        {"magic", 0, 0x52565951u},
        {"version", 4, 0x00010002u},
        {"sub-version", 4, 0x00020001u},
        {"a huge count", 16, 0x7FFFFFFFu},
        {"a table size the chunk header does not match", 24 + 4, firstSize + 1},
        {"a chunk past the end", 24 + 8, 0x00FFFFF0u},
        {"an input count its chunk cannot hold", 0, 0},
    };
    for (const Damage& damage : damages)
    {
        std::vector<uint8_t> bytes = good;
        if (std::strcmp(damage.what, "an input count its chunk cannot hold") == 0)
        {
            // The seventh chunk is the first input chunk: its count says 3, it holds 2.
            const uint32_t at = 24 + 12 * 11 + HuxLoadLE32(good.data() + 24 + 12 * 6 + 8) + 8;
            // The position is header, table, the chunk's offset and its 8-byte header, which leads
            // to the record count. Three records of 8 bytes would need 4 + 24 = 28 bytes, and the
            // chunk has 4 + 16 = 20.
            HuxStoreLE32(bytes.data() + at, 3);
        }
        else if (damage.offset == 4)
        {
            // One 32-bit store covers both version fields: 0x00010002 gives version 2 with
            // sub-version 1, and 0x00020001 the reverse.
            HuxStoreLE32(bytes.data() + 4, damage.value);
        }
        else
        {
            HuxStoreLE32(bytes.data() + damage.offset, damage.value);
        }
        ReplayFile back;
        EXPECT_EQ(ReadBack(bytes, &back), E_FAIL) << damage.what;
    }
}

TEST(ReplayFileTest, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> good = Written(FullFile());
    // Runs from no bytes at all to one byte short, so cuts fall inside the header, the table, the
    // chunk headers and the data.
    for (size_t length = 0; length < good.size(); ++length)
    {
        ReplayFile back;
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<ptrdiff_t>(length));
        // Failing HRESULT values are negative, so any failure counts here, not just E_FAIL.
        EXPECT_LT(ReadBack(cut, &back), 0) << length << " of " << good.size() << " bytes";
    }
}

// A table whose entries all name one chunk would have the reader allocate that chunk once per
// entry: a small file could ask for many times its own size.
TEST(ReplayFileTest, TableEntriesThatShareAChunkAreRefused)
{
    // 64 entries of 4,096 bytes would ask for 262,144 bytes from a file of 4,896.
    const uint32_t entries = 64;
    const uint32_t size = 4096;
    std::vector<uint8_t> bytes(24 + 12 * entries + 8 + size, 0);
    HuxStoreLE32(bytes.data(), ReplayFile::kMagic);
    HuxStoreLE16(bytes.data() + 4, 1);
    HuxStoreLE16(bytes.data() + 6, 1);
    HuxStoreLE64(bytes.data() + 16, entries);
    // Every entry matches the one chunk in type and size, so each is valid taken alone; only
    // together are they wrong.
    for (uint32_t i = 0; i < entries; ++i)
    {
        HuxStoreLE32(bytes.data() + 24 + 12 * i, 7);
        HuxStoreLE32(bytes.data() + 24 + 12 * i + 4, size);
        HuxStoreLE32(bytes.data() + 24 + 12 * i + 8, 0);
    }
    uint8_t* chunk = bytes.data() + 24 + 12 * entries;
    HuxStoreLE32(chunk, 7);
    HuxStoreLE32(chunk + 4, size);
    ReplayFile back;
    EXPECT_EQ(ReadBack(bytes, &back), E_FAIL);
    EXPECT_EQ(back.GetChunkCount(), 0u) << "refused before any chunk is made";

    // The same chunk named once is a good file.
    HuxStoreLE64(bytes.data() + 16, 1);
    // The table must shrink with the count: chunk data starts right behind the table, so the chunk
    // is moved up to follow the single entry left.
    std::vector<uint8_t> one(bytes.begin(), bytes.begin() + 24 + 12);
    one.insert(one.end(), chunk, chunk + 8 + size);
    // The same object that refused the file before can load a good one.
    ASSERT_EQ(ReadBack(one, &back), S_OK);
    EXPECT_EQ(back.GetChunkCount(), 1u);
}

// Chunks follow one another in table order. With spare bytes at the end of the file for the
// extra reads to land in, entries that name one chunk twice, point inside another chunk or skip
// bytes must still be refused: only the running sum of the chunks before is a chunk's place.
TEST(ReplayFileTest, EntriesOffTheRunningSumAreRefusedWhateverRoomTheFileHas)
{
    // Chunk 0 is a 24-byte type-7 chunk whose data holds what reads as the header of an 8-byte
    // type-7 chunk; chunk 1 is an 8-byte type-7 chunk; spare bytes follow.
    ReplayFile file;
    // The inner header sits 4 bytes into the data, which is 8 + 4 = 12 bytes from the start of
    // chunk 0. That is the offset the cases below use to point inside it.
    std::vector<uint8_t> outer(24, 0);
    HuxStoreLE32(outer.data() + 4, 7);
    HuxStoreLE32(outer.data() + 8, 8);
    file.AddChunk(7, outer);
    file.AddChunk(7, std::vector<uint8_t>(8, 0x11));
    std::vector<uint8_t> good = Written(file);
    const uint32_t table = 24;
    // Offsets in the table count from here, byte 48. Chunk 0 takes 8 + 24 = 32 bytes and chunk 1
    // takes 16, so the spare bytes start at offset 48.
    const uint32_t data = table + 12 * 2;
    // A copy of chunk 1 in the spare bytes, where a skipping entry would find it.
    const uint32_t spareAt = static_cast<uint32_t>(good.size()) - data;
    good.insert(good.end(), good.end() - 16, good.end());
    good.insert(good.end(), 64, 0);
    ASSERT_EQ(HuxLoadLE32(good.data() + table + 12 + 8), 32u) << "chunk 1 follows chunk 0";

    ReplayFile back;
    // The unchanged file must load first; otherwise the refusals below could have another cause.
    ASSERT_EQ(ReadBack(good, &back), S_OK) << "spare bytes after the last chunk are let be";
    ASSERT_EQ(back.GetChunkCount(), 2u);

    // Each row replaces the size and offset of one entry. The place it points to holds a chunk
    // header with the same type and size, so comparing headers would not catch it; only the offset
    // differs from the running sum, which is 0 for entry 0 and 32 for entry 1.
    const struct
    {
        const char* what;
        uint32_t entry;
        uint32_t size;
        uint32_t offset;
    } cases[] = {
        {"two entries naming chunk 0", 1, 24, 0},
        {"an entry inside chunk 0", 1, 8, 12},
        {"an entry past a gap", 1, 8, spareAt},
        {"a first entry that does not start at 0", 0, 8, 12},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        // Size and offset are the second and third number of an entry; its type stays 7.
        HuxStoreLE32(bytes.data() + table + 12 * c.entry + 4, c.size);
        HuxStoreLE32(bytes.data() + table + 12 * c.entry + 8, c.offset);
        ReplayFile damaged;
        EXPECT_EQ(ReadBack(bytes, &damaged), E_FAIL) << c.what;
        EXPECT_EQ(damaged.GetChunkCount(), 0u) << c.what << ": refused before any chunk is made";
    }
}

TEST(ReplayFileTest, ChunksOfOtherTypesLoadButNoCursorWalksThem)
{
    ReplayFile file;
    // Types the reader has no rule for are kept with their bytes as they are, up to the highest
    // 32-bit number.
    for (uint32_t type : {7u, 10u, 42u, 0xFFFFFFFFu})
        file.AddChunk(type, std::vector<uint8_t>(5, static_cast<uint8_t>(type)));
    ReplayFile back;
    ASSERT_EQ(ReadBack(Written(file), &back), S_OK);
    ASSERT_EQ(back.GetChunkCount(), 4u);
    EXPECT_EQ(back.GetChunk(3).type, 0xFFFFFFFFu);
    EXPECT_EQ(back.GetChunk(2).data, std::vector<uint8_t>(5, 42));
    // A cursor looks for its own chunk types only, so with none of them in the file it has no
    // record from the start.
    PlaybackInput input(&back);
    PlaybackRandomState random(&back);
    PlaybackSnapshot snapshots(&back, nullptr);
    PlaybackQuit quit(&back);
    PlaybackLeaveTurn leave(&back);
    EXPECT_FALSE(input.HasRecord());
    EXPECT_FALSE(random.HasRecord());
    EXPECT_FALSE(snapshots.HasRecord());
    EXPECT_FALSE(quit.HasRecord());
    EXPECT_FALSE(leave.HasRecord());
}

TEST(ReplayFileTest, AStampIsTheIndexOverTheLowTwentyFourBitsOfTheFrame)
{
    // The last row has a frame above 24 bits: 0x01000005 keeps only 0x000005, so frames in stamps
    // start over after 16,777,216. Index 255 fills the top byte.
    const struct
    {
        uint32_t index, frame, stamp;
    } stamps[] = {
        {0, 0, 0x00000000u},
        {3, 9, 0x03000009u},
        {126, 0x00FFFFFFu, 0x7EFFFFFFu},
        {255, 0x01000005u, 0xFF000005u},
    };
    for (const auto& s : stamps)
        EXPECT_EQ(ReplayFile::MakeStamp(s.index, s.frame), s.stamp) << std::hex << s.stamp;
}

// Notes frame and index of each record in place of applying it, so the test needs no service and
// no input source.
class RecordingInput : public PlaybackInput
{
public:
    using PlaybackInput::PlaybackInput;
    void Apply() override { applied.push_back({GetFrame(), GetStamp() >> 24}); }
    std::vector<std::pair<uint32_t, uint32_t>> applied;
};

TEST(ReplayPlaybackTest, TwoInputChunksAreOneSequenceAndPassedFramesAreNeverApplied)
{
    const ReplayFile file = FullFile();
    RecordingInput cursor(&file);
    // A new cursor already stands on the first record, and its frame is the stamp without the
    // index byte.
    EXPECT_EQ(cursor.GetFrame(), 9u);
    // The next record is for frame 9, still ahead, so nothing is applied and the cursor does not
    // move.
    cursor.Advance(8);
    EXPECT_TRUE(cursor.applied.empty());
    // One call applies all the records of its frame, here indices 3 and 4, and stops at the first
    // of another frame.
    cursor.Advance(9);
    EXPECT_EQ(cursor.applied, (std::vector<std::pair<uint32_t, uint32_t>>{{9, 3}, {9, 4}}));
    EXPECT_EQ(cursor.GetFrame(), 12u) << "on into the second chunk";
    cursor.Prev();
    EXPECT_EQ(cursor.GetStamp() >> 24, 4u) << "back to the previous chunk's last record";
    // Undoes the Prev, so that the cursor is back on the record of frame 12 before the skip is
    // tried.
    cursor.Next();
    cursor.Advance(13);
    EXPECT_EQ(cursor.applied.size(), 2u) << "frame 12 has passed: nothing applied, the cursor stays";
    EXPECT_EQ(cursor.GetFrame(), 12u);
    // Rewinding lets the records be applied again while the notes are kept: two from before, two
    // for frame 9 and one for frame 12 make five.
    cursor.Rewind();
    cursor.Advance(9);
    cursor.Advance(12);
    EXPECT_EQ(cursor.applied.size(), 5u);
    EXPECT_FALSE(cursor.HasRecord());
}

TEST(ReplayPlaybackTest, SnapshotCursorsWalkBothSnapshotTypesTogether)
{
    ReplayFile file;
    for (uint32_t type : {4u, 5u, 4u})
    {
        std::vector<uint8_t> data(12, 0);
        // The first number of the data is the frame, so types 4 and 5 give frames 40 and 50 and
        // each chunk can be told by it.
        HuxStoreLE32(data.data(), 10 * type);
        file.AddChunk(type, data);
    }
    PlaybackSnapshot cursor(&file, nullptr);
    EXPECT_EQ(cursor.GetType(), 4u);
    cursor.Next();
    EXPECT_EQ(cursor.GetType(), 5u);
    EXPECT_EQ(cursor.GetFrame(), 50u);
    cursor.Next();
    cursor.Next();
    EXPECT_EQ(cursor.GetType(), 10u) << "none left";
    EXPECT_FALSE(cursor.HasRecord());
}
} // namespace

namespace
{
// A team logic that only notes who gave up.
class SurrenderNotes final : public TeamLogic
{
public:
    // Replaces the real surrender, so the test sees which teams were passed on and no match has to
    // react.
    void SurrenderTeam(uint32_t team, const char*) override { given.push_back(team); }
    std::vector<uint32_t> given;
};
} // namespace

// The menu's surrender is kept beside the inputs and played back in its own turn, for a team of
// the match only: a file naming another turn or a team past the match's changes nothing.
TEST(ReplayPlaybackTest, ARecordedSurrenderIsGivenUpInItsTurn)
{
    // Classes are registered first because the turn stats are created by class id further down.
    HuxRegisterClasses();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    // Two teams make 0 and 1 the valid team numbers for this match.
    MatchSpec::SetNumTeams(2);
    MatchSpec::EndEdit();
    HuxPtr<SurrenderNotes> teams(new SurrenderNotes);
    TeamLogic::Install(teams.Get());
    HuxPtr<BaseTurnStats> turn(
        static_cast<BaseTurnStats*>(static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_BaseTurnStats))));
    ASSERT_TRUE(turn);
    // The turn number is taken from the running state and not assumed, as the records must name
    // the current turn or miss it on purpose.
    const uint32_t now = BaseTurnStats::GetTurnNumber();

    ReplayFile file;
    // Only the first can take effect. The second has a valid team but the next turn, and the third
    // has the right turn but a team past the two of the match.
    file.AddSurrender(1, now);
    file.AddSurrender(0, now + 1);
    file.AddSurrender(5, now);
    ReplayFile back;
    ASSERT_EQ(ReadBack(Written(file), &back), S_OK);
    uint32_t size = 0;
    const uint8_t* first = back.FindChunk(ReplayFile::kChunk_Surrender, 0, &size);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(HuxLoadLE32(first + 4), 1u);
    EXPECT_EQ(HuxLoadLE32(first + 8), now);

    PlaybackSurrender surrender(&back);
    // Apply decides for itself whether a record counts, so the loop goes over all three and a
    // skipped one does not stop it.
    for (; surrender.HasRecord(); surrender.Next())
        surrender.Apply();
    EXPECT_EQ(teams->given, std::vector<uint32_t>{1});

    // A chunk too short for its team and turn is refused with the file.
    ReplayFile shortFile;
    // Eight bytes have room for the frame and team but not for the turn, which needs the chunk to
    // be 12 bytes long.
    shortFile.AddChunk(ReplayFile::kChunk_Surrender, std::vector<uint8_t>(8, 0));
    ReplayFile refused;
    EXPECT_EQ(ReadBack(Written(shortFile), &refused), E_FAIL);

    // The installed team logic is a local object, so it is taken out before the test ends and
    // releases it.
    TeamLogic::Install(nullptr);
    turn.Reset();
    MatchSpec::Reset();
}
