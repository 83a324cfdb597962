// The destruction history in a snapshot: the bytes of each kind of request, a round trip that
// keeps the queue and redraws it over the next two updates, and streams the reader must refuse
// with the manager left cleared.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Destruction/DestructionTestKit.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

using namespace DestructionTest;

namespace
{
// Most of these tests drive the fixture's shared manager through the same path: Start, queue
// requests, optionally run a frame so that some of them count as drawn, then Saved and Load. Saved
// strips the two-byte order mark and Load puts one back, so the byte vectors in between hold the
// body alone and can be compared, cut short or built by hand with Bytes. The swapping test works
// on whole streams instead, because there the mark written is part of what the reader needs.
// Sequence numbers are taken relative to the manager's counter after Start.
constexpr size_t kMark = 2;

// Little-endian bytes as the writer stores single values and raw blocks on this machine.
class Bytes
{
public:
    // The width written follows the argument's type, hence the explicit int32_t and uint8_t casts
    // at the calls: a plain 0 and uint8_t(0) differ by three bytes and would shift all that
    // follows. Values are packed with no padding between them.
    template <class T> Bytes& Add(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        data.insert(data.end(), raw, raw + sizeof(T));
        return *this;
    }
    Bytes& Floats(std::initializer_list<float> values)
    {
        for (float v : values)
            Add(v);
        return *this;
    }
    std::vector<uint8_t> data;
};

class DestructionState : public Destruction
{
protected:
    // Attaching with 0 keeps single values in this machine's order, so the result compares
    // directly with Bytes. The checks are EXPECT because gtest's ASSERT macros return without a
    // value and cannot be used in a function that returns one.
    static std::vector<uint8_t> Saved()
    {
        HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
        StreamWriter writer;
        EXPECT_EQ(writer.Attach(stream.Get(), 0), S_OK);
        EXPECT_TRUE(manager().WriteState(&writer));
        return std::vector<uint8_t>(stream->GetData() + kMark, stream->GetData() + stream->GetSize());
    }
    // The bytes after a byte-order mark, read back.
    static bool Load(const std::vector<uint8_t>& body)
    {
        std::vector<uint8_t> all = {0xFF, 0x00};
        all.insert(all.end(), body.begin(), body.end());
        HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(all.data(), uint32_t(all.size())));
        StreamReader reader;
        EXPECT_EQ(reader.Attach(stream.Get()), S_OK);
        return manager().ReadState(&reader);
    }
    // Occluders stand one unit apart from x = 110, so the second lies at 111. The count must fit
    // the shape's fixed occluder array, as nothing here checks it.
    static WS_DamageShape Beam(uint32_t count)
    {
        WS_DamageShape shape;
        shape.header = {100.0f, 200.0f, 0.0f, 40.0f, 8.0f, 0.5f};
        shape.occluderCount = count;
        for (uint32_t i = 0; i < count; ++i)
            shape.occluders[i] = {float(110 + i), 205.0f, 0.0f, 6.0f, 4.0f, 0.25f};
        return shape;
    }
    // The state starts as a preview; it is the later UpdateGirder call with the same data that
    // places it. The 30 degree turn matters to the tile test at the end.
    static WS_GirderData Girder(float x, float y, int32_t type = 1)
    {
        WS_GirderData g;
        g.x = x;
        g.y = y;
        g.halfLength = 100.0f;
        g.halfWidth = 10.0f;
        g.tint[3] = 1.0f;
        g.angleDegrees = 30.0f;
        g.type = type;
        g.state = WS_GirderData::kPreview;
        return g;
    }
    // An ASSERT failing in here returns from Place alone, and the calling test carries on.
    static void Place(float x, float y, float time)
    {
        ASSERT_NE(manager().AddGirder(Girder(x, y), time), nullptr);
        ASSERT_TRUE(manager().UpdateGirder(Girder(x, y), time));
    }
    // The record pointer does not carry its type, so the cast must follow the item's kind. Kinds
    // other than blast and OMG are read as girders.
    static int32_t IdOf(const WS_DamageQueueItem& item)
    {
        switch (item.kind)
        {
        case kWSDamage_Blast:
            return static_cast<const WS_ExplosionRecord*>(item.record)->id;
        case kWSDamage_OMG:
            return static_cast<const WS_DamageShapeRecord*>(item.record)->id;
        default:
            return static_cast<const WS_GirderRecord*>(item.record)->id;
        }
    }
    // This holds after a refused stream and equally after loading an empty history, countdown
    // included. The sequence counter is not part of it.
    static void ExpectCleared()
    {
        EXPECT_EQ(manager().GetQueueCount(), 0u);
        EXPECT_EQ(manager().GetQueueHead(), nullptr);
        EXPECT_EQ(manager().GetGirderCount(), 0u);
        EXPECT_EQ(manager().GetCountdown(), 3);
    }
};
} // namespace

TEST_F(DestructionState, AnEmptyHistoryIsTheCounterAndACountOfNothing)
{
    Start();
    const std::vector<uint8_t> bytes = Saved();
    EXPECT_EQ(bytes, Bytes().Add(manager().GetSequence()).Add(int32_t(0)).data);
    EXPECT_TRUE(Load(bytes));
    ExpectCleared();
}

TEST_F(DestructionState, EachKindIsWrittenInItsLayout)
{
    Start();
    const int32_t id = manager().GetSequence();
    ASSERT_NE(manager().AddExplosion(0, 1.5f, 10.0f, 20.0f, 0.0f, 5.0f, 0.5f), nullptr);
    // The frame runs before the other two requests are made, so the explosion is saved with its
    // flag at 1 and the beam and the girder with 0.
    Frame();
    ASSERT_NE(manager().AddDamageShape(Beam(1), 2.5f), nullptr);
    Place(-50.0f, 60.0f, 3.5f);
    const std::vector<uint8_t> bytes = Saved();

    Bytes expected;
    expected.Add(id + 3).Add(int32_t(3));
    // The explosion, drawn: size twice the radius, falloff 1 - strength / 2, rim (x + y) * 10 mod 360.
    expected.Add(int32_t(0)).Add(int32_t(0)).Add(1.5f).Add(id + 1).Add(uint8_t(1));
    // Radius 5 gives size 10, (10 + 20) * 10 gives rim 300, and strength 0.5 gives 1 - 0.25 =
    // 0.75.
    expected.Floats({10.0f, 20.0f, 0.0f, 10.0f, 300.0f, 0.75f});
    // The beam, not yet drawn: angle, size (height doubled), centre, count, then each occluder.
    expected.Add(int32_t(1)).Add(int32_t(1)).Add(2.5f).Add(id + 2).Add(uint8_t(0));
    // The half height of 8 is stored as 16, while the 40 goes out unchanged. The angle, last in
    // the request, comes first in the stream.
    expected.Floats({0.5f, 40.0f, 16.0f, 100.0f, 200.0f, 0.0f}).Add(int32_t(1));
    // The occluder's angle also moves to the front, but its height of 4 is not doubled.
    expected.Floats({0.25f, 110.0f, 205.0f, 0.0f, 6.0f, 4.0f});
    // The girder: two reserved words, then its 52 bytes with the state placed.
    expected.Add(int32_t(2)).Add(int32_t(2)).Add(3.5f).Add(id + 3).Add(int32_t(0)).Add(int32_t(0));
    expected.Add(uint8_t(0));
    expected.Floats({-50.0f, 60.0f, 0.0f, 100.0f, 10.0f, 0.0f, 0.0f, 0.0f, 1.0f, 30.0f});
    expected.Add(int32_t(1)).Add(int32_t(2)).Add(uint32_t(0));
    EXPECT_EQ(bytes, expected.data);
}

TEST_F(DestructionState, AShapeWithoutOccludersEndsAfterItsCount)
{
    Start();
    ASSERT_NE(manager().AddDamageShape(Beam(0), 1.0f), nullptr);
    const std::vector<uint8_t> bytes = Saved();
    // Sequence and count, the kind twice, time, id, the one-byte flag, angle, size, centre and
    // occluder count: 53 bytes, with nothing after the zero count.
    ASSERT_EQ(bytes.size(), 8u + 4u + 4u + 4u + 4u + 1u + 4u + 8u + 12u + 4u);
    EXPECT_TRUE(Load(bytes));
    EXPECT_EQ(manager().GetQueueCount(), 1u);
}

TEST_F(DestructionState, ARoundTripKeepsTheQueueAndRedrawsItOverTwoUpdates)
{
    Start();
    const int32_t id = manager().GetSequence();
    ASSERT_NE(Explode(10.0f, 20.0f, 5.0f), nullptr);
    ASSERT_NE(manager().AddDamageShape(Beam(2), 2.0f), nullptr);
    Frame();
    Place(300.0f, -40.0f, 3.0f);
    ASSERT_NE(Explode(-700.0f, 5.0f, 9.0f), nullptr);
    const std::vector<uint8_t> bytes = Saved();
    const int32_t sequence = manager().GetSequence();

    // This request comes after the save and moves the counter on, so the checks below show that
    // loading replaces the queue and winds the counter back instead of adding to them.
    ASSERT_NE(Explode(1.0f, 1.0f, 1.0f), nullptr);
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(manager().GetSequence(), sequence);
    struct Want
    {
        int32_t kind;
        int32_t id;
        float time;
        uint8_t active;
    };
    // Ids are offsets from the starting counter. The last item has an earlier time than the two
    // before it: the queue keeps the order of the requests, not of their times.
    const Want wants[] = {{kWSDamage_Blast, 1, 1.0f, 1},
                          {kWSDamage_OMG, 2, 2.0f, 1},
                          {kWSDamage_Girder, 3, 3.0f, 0},
                          {kWSDamage_Blast, 4, 1.0f, 0}};
    const WS_DamageQueueItem* item = manager().GetQueueHead();
    for (const Want& want : wants)
    {
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, want.kind);
        EXPECT_EQ(item->time, want.time);
        EXPECT_EQ(item->active, want.active);
        // Even items saved with their flag at 1 come back as not drawn, since the surface has to
        // be built again from the whole history.
        EXPECT_EQ(item->drawn, 0);
        EXPECT_EQ(IdOf(*item), id + want.id);
        item = item->next;
    }
    EXPECT_EQ(item, nullptr);
    ASSERT_EQ(manager().GetGirderCount(), 1u);
    EXPECT_EQ(manager().GetGirderHead()->girder.state, WS_GirderData::kPlaced);
    EXPECT_EQ(manager().GetGirderHead()->id, id + 3);

    // What was drawn when saved goes in the first update, the rest in the next.
    XDamageGeomSet* set = manager().GetGeometrySet();
    Frame(false);
    EXPECT_EQ(set->m_submissionQueueCountBLAST, 1u);
    EXPECT_EQ(set->m_submissionQueueCountOMG, 1u);
    EXPECT_EQ(set->m_submissionQueueCountGIRDER, 0u);
    Drawn();
    Frame(false);
    EXPECT_EQ(set->m_submissionQueueCountBLAST, 1u);
    EXPECT_EQ(set->m_submissionQueueCountGIRDER, 1u);
    // The first entry is the later explosion, so the blast submitted in the first update is no
    // longer in the list.
    EXPECT_EQ(set->m_submissionQueueBLAST.GetData()[0].x, -700.0f);
    EXPECT_FALSE(manager().IsQueuePending());
}

TEST_F(DestructionState, StreamsThePoolsCannotHoldLeaveTheManagerCleared)
{
    Start();
    const auto girderItem = [](Bytes& b, int32_t type)
    {
        b.Add(int32_t(2))
            .Add(int32_t(2))
            .Add(1.0f)
            .Add(int32_t(1))
            .Add(int32_t(0))
            .Add(int32_t(0))
            .Add(uint8_t(1));
        b.Floats({0, 0, 0, 10, 10, 0, 0, 0, 1, 0}).Add(type).Add(int32_t(2)).Add(uint32_t(0));
    };
    Bytes unknown;
    unknown.Add(int32_t(5)).Add(int32_t(2)).Add(int32_t(9)).Add(int32_t(0));
    Bytes tooManyOccluders;
    tooManyOccluders.Add(int32_t(1))
        .Add(int32_t(1))
        .Add(int32_t(1))
        .Add(int32_t(1))
        .Add(1.0f)
        .Add(int32_t(1));
    tooManyOccluders.Add(uint8_t(1)).Floats({0, 10, 10, 0, 0, 0}).Add(int32_t(65));
    Bytes unknownType;
    unknownType.Add(int32_t(1)).Add(int32_t(1));
    girderItem(unknownType, 7);
    Bytes notFinite = unknownType;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The girder's 52 bytes end the stream and begin with x, so this overwrites x alone.
    std::memcpy(notFinite.data.data() + notFinite.data.size() - 52, &nan, 4);
    // The type is 12 bytes from the end, before the state and the last word. Clearing its low byte
    // turns 7 into 0, so the refusal no longer hangs on the type.
    notFinite.data[notFinite.data.size() - 12] = 0;
    Bytes morePlacedThanThePool;
    morePlacedThanThePool.Add(int32_t(61)).Add(int32_t(61));
    for (int i = 0; i < 61; ++i)
        girderItem(morePlacedThanThePool, 0);
    Bytes negative;
    negative.Add(int32_t(0)).Add(int32_t(-1));
    const struct
    {
        const char* what;
        // These are references to the vectors built above, which must outlive the loop.
        const std::vector<uint8_t>& bytes;
    } cases[] = {
        {"an unknown kind", unknown.data},          {"a shape of 65 occluders", tooManyOccluders.data},
        {"a girder of type 7", unknownType.data},   {"a girder at no finite place", notFinite.data},
        {"61 girders", morePlacedThanThePool.data}, {"a negative count", negative.data},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh explosion before each load gives the refusal something to clear, and shows that
        // the manager still takes requests after the previous one.
        ASSERT_NE(Explode(0.0f, 0.0f, 5.0f), nullptr);
        EXPECT_FALSE(Load(c.bytes));
        ExpectCleared();
    }

    // Every cut of a small history of each kind falls short somewhere.
    ASSERT_NE(Explode(10.0f, 20.0f, 5.0f), nullptr);
    ASSERT_NE(manager().AddDamageShape(Beam(1), 2.0f), nullptr);
    Place(0.0f, 0.0f, 3.0f);
    const std::vector<uint8_t> whole = Saved();
    // A cut below 8 bytes breaks the sequence or the count; from 8 on the count still promises
    // three items, so a record must be found short.
    for (size_t n = 0; n < whole.size(); ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Load(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(n))));
        ExpectCleared();
    }
    // The uncut bytes load, so the refusals above came from the cuts.
    EXPECT_TRUE(Load(whole));
    EXPECT_EQ(manager().GetQueueCount(), 3u);
}

TEST_F(DestructionState, ASwappingStreamReversesSingleValuesAndLeavesBlocksAsTheyLie)
{
    Start();
    ASSERT_NE(manager().AddExplosion(0, 1.5f, 10.0f, 20.0f, 0.0f, 5.0f, 0.5f), nullptr);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    StreamWriter writer;
    ASSERT_EQ(writer.Attach(stream.Get(), 1), S_OK);
    ASSERT_TRUE(manager().WriteState(&writer));
    const std::vector<uint8_t> bytes(stream->GetData(), stream->GetData() + stream->GetSize());
    // The item is its kind (4 bytes) and a record of 37: 13 bytes up to and including the flag,
    // then six floats. The position therefore starts at 2 + 8 + 4 + 13 = 27.
    ASSERT_EQ(bytes.size(), kMark + 8u + 4u + 37u);
    // The count follows the mark and the four-byte sequence, at offset 6.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 6, bytes.begin() + 10), (std::vector<uint8_t>{0, 0, 0, 1}))
        << "the item count reversed";
    float x = 0.0f;
    std::memcpy(&x, bytes.data() + kMark + 8 + 4 + 13, 4);
    EXPECT_EQ(x, 10.0f) << "the position block as it lies";

    HuxPtr<XMemoryStream> copy(XMemoryStream::CreateCopy(bytes.data(), uint32_t(bytes.size())));
    StreamReader reader;
    // The stream goes in with its own mark, from which the reader learns to reverse single values
    // such as the time, yet leave the float block alone.
    ASSERT_EQ(reader.Attach(copy.Get()), S_OK);
    ASSERT_TRUE(manager().ReadState(&reader));
    ASSERT_EQ(manager().GetQueueCount(), 1u);
    const auto* explosion = static_cast<const WS_ExplosionRecord*>(manager().GetQueueHead()->record);
    EXPECT_EQ(explosion->time, 1.5f);
    EXPECT_EQ(explosion->gpu.x, 10.0f);
    EXPECT_EQ(explosion->gpu.radius, 10.0f);
    EXPECT_EQ(explosion->gpu.cutOut, 0.75f);
}

// A snapshot is loaded where the land tiles come from the bake alone (another process, a
// rejoin): a girder over sky must mark its tiles again, or no later hole in it is read back
// and the collision map keeps the blown-away part solid.
TEST_F(DestructionState, ALoadedGirderMarksTheTilesUnderItAsLand)
{
    Start();
    Place(0.0f, 1000.0f, 1.0f);
    const std::vector<uint8_t> bytes = Saved();
    // Building from no mask drops the marks that placing the girder made, so those found below
    // come from the load.
    manager().BuildTileMapFromMask(nullptr);
    ASSERT_TRUE(Load(bytes));
    for (uint32_t row = 0; row < WS_DestructionManager::kTileRows; ++row)
        for (uint32_t column = 0; column < WS_DestructionManager::kTileColumns; ++column)
        {
            // The marked block is four tiles square although the girder is long, thin and turned:
            // tiles are marked around it, not along its outline.
            const bool under = column >= 62 && column <= 65 && row >= 46 && row <= 49;
            ASSERT_EQ(manager().IsTileLand(column, row), under) << column << ", " << row;
        }
}
