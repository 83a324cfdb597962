// A clip library in object streams: the culled body's value order, the culled body and the
// older full body read through binary archives, the marker that tells them apart, and damaged
// or cut-short bodies refused with the library left empty and nothing leaked.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XBase/HuxReadObject.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStorage.h"
#include "ios/XDefaultIOSStorage.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"

namespace
{
using AnimTest::Key;
using AnimTest::LegacyChannel;
using AnimTest::LegacyClip;
using AnimTest::LegacyLibrary;

XAnimBindingRecord Binding(const char* path, uint8_t field, uint8_t subEntry, uint16_t flags)
{
    XAnimBindingRecord binding;
    binding.NodePath = path;
    binding.Field = field;
    binding.SubEntry = subEntry;
    binding.Flags = flags;
    return binding;
}

// Pre and post get different modes, so a body that swapped them would not match the expected
// bytes.
constexpr uint16_t kStaticCycling = kAnimChannel_MustContribute | kAnimChannel_IsStatic |
                                    (kInfinityCycle << kAnimChannel_PreShift) |
                                    (kInfinityCycleRelative << kAnimChannel_PostShift);

// One binding, one clip, one channel with one key: every value kind the body has, once.
HuxPtr<IXAnimClipLibrary> Tiny()
{
    HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
    library->SetName("Lib");
    library->SetBindingCount(1);
    *library->GetBinding(0) = Binding("Body", 4, 2, 0x21);
    XAnimClipRecord clip;
    clip.Name = "Walk";
    clip.Duration = 1.5f;
    XAnimChannelList* channels = nullptr;
    library->AddClip(clip, &channels);
    (*channels)[0].Bits = kStaticCycling;
    (*channels)[0].Keys = {Key(0.5f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f)};
    // Write refuses a library that is not culled, so it must be finalised before a test can store
    // it.
    library->Finalise();
    return library;
}

// Two clips over three bindings, several keys, weighted and stepped curves.
HuxPtr<IXAnimClipLibrary> Creature()
{
    HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
    library->SetName("Creature");
    library->SetBindingCount(3);
    *library->GetBinding(0) = Binding("Root", 1, 0, 0);
    *library->GetBinding(1) = Binding("Root|Arm", 2, 1, kAnimBinding_Normalise);
    *library->GetBinding(2) = Binding("Tail", 3, 0, kAnimBinding_MaxBlend);
    const char* names[] = {"Walk", "Idle"};
    for (int j = 0; j < 2; ++j)
    {
        XAnimClipRecord clip;
        clip.Name = names[j];
        clip.Duration = 2.0f - static_cast<float>(j);
        XAnimChannelList* channels = nullptr;
        library->AddClip(clip, &channels);
        for (int i = 0; i < 3; ++i)
        {
            // A skipped channel stays blank and without keys, and Finalise culls it: Walk keeps
            // bindings 1 and 2, Idle keeps 0 and 2. Binding indices therefore differ from list
            // positions, which a round trip has to preserve.
            if (i == j)
                continue; // not animated in this clip
            (*channels)[i].Bits =
                static_cast<uint16_t>(kAnimChannel_MustContribute | (i == 2 ? kAnimChannel_IsWeighted : 0) |
                                      (kInfinityOscillate << kAnimChannel_PostShift));
            (*channels)[i].Keys = {Key(0, 1.0f + i), Key(0.5f, -2.0f, 1, 3, 0, 0),
                                   Key(1, 4.0f * i, 2, 1, 2, 1)};
        }
    }
    library->Finalise();
    return library;
}

// A failing ASSERT leaves this function only, and the calling test goes on. The counts are
// asserted first because the loops run to the counts of a and index b with them.
void ExpectSame(IXAnimClipLibrary* a, IXAnimClipLibrary* b)
{
    ASSERT_STREQ(a->GetHeader()->Name, b->GetHeader()->Name);
    ASSERT_EQ(a->GetHeader()->BindingCount, b->GetHeader()->BindingCount);
    ASSERT_EQ(a->GetHeader()->ClipCount, b->GetHeader()->ClipCount);
    EXPECT_EQ(a->IsCulled(), b->IsCulled());
    for (uint32_t i = 0; i < a->GetHeader()->BindingCount; ++i)
    {
        EXPECT_STREQ(a->GetBinding(i)->NodePath, b->GetBinding(i)->NodePath);
        EXPECT_EQ(a->GetBinding(i)->Field, b->GetBinding(i)->Field);
        EXPECT_EQ(a->GetBinding(i)->SubEntry, b->GetBinding(i)->SubEntry);
        EXPECT_EQ(a->GetBinding(i)->Flags, b->GetBinding(i)->Flags);
    }
    for (uint32_t j = 0; j < a->GetHeader()->ClipCount; ++j)
    {
        EXPECT_STREQ(a->GetClip(j)->Name, b->GetClip(j)->Name);
        EXPECT_EQ(a->GetClip(j)->Duration, b->GetClip(j)->Duration);
        const XAnimChannelList& ca = *a->GetChannels(j);
        const XAnimChannelList& cb = *b->GetChannels(j);
        ASSERT_EQ(ca.size(), cb.size());
        for (size_t k = 0; k < ca.size(); ++k)
        {
            EXPECT_EQ(ca[k].Bits, cb[k].Bits);
            EXPECT_EQ(ca[k].BindingIndex, cb[k].BindingIndex);
            ASSERT_EQ(ca[k].Keys.size(), cb[k].Keys.size());
            ASSERT_FALSE(ca[k].Keys.empty());
            // Compares the keys bit for bit, which is stricter than comparing floats: 0 and -0
            // would count as different.
            EXPECT_EQ(std::memcmp(ca[k].Keys.data(), cb[k].Keys.data(), ca[k].Keys.size() * sizeof(XAnimKey)),
                      0);
        }
    }
}

void ExpectEmpty(IXAnimClipLibrary* library)
{
    EXPECT_TRUE(library->GetHeader()->Name.IsEmpty());
    EXPECT_EQ(library->GetHeader()->BindingCount, 0);
    EXPECT_EQ(library->GetHeader()->ClipCount, 0);
    EXPECT_EQ(library->GetClip(0), nullptr);
    EXPECT_EQ(library->GetBinding(0), nullptr);
    EXPECT_EQ(library->GetChannels(0), nullptr);
}

// Appends the value's own bytes in the machine's order. The argument's type sets the width, so
// callers spell it out: uint16_t{0x21} adds two bytes, where a plain 0x21 would add a whole int.
template <class T> void Pack(std::vector<uint8_t>& bytes, T value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

TEST(XAnimClipLibraryStream, WriteIssuesTheCulledBodyInItsOrder)
{
    HuxPtr<IXAnimClipLibrary> library = Tiny();
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(library->Write(&out), S_OK);

    const std::vector<std::string> calls = {
        "WriteString(Name)",         "WriteUint32(BindingCount)", "WriteUint8(Field)",
        "WriteUint16(Flags)",        "WriteUint8(SubEntry)",      "WriteString(NodePath)",
        "WriteUint32(ClipCount)",    "WriteFloat32(Duration)",    "WriteString(Name)",
        "WriteUint32(ChannelCount)", "WriteBool(MustContribute)", "WriteBool(IsLinear)",
        "WriteBool(IsStatic)",       "WriteBool(IsWeighted)",     "WriteUint16(BindingIndex)",
        "WriteInt32(PostInfinity)",  "WriteInt32(PreInfinity)",   "WriteUint32(KeyCount)",
        "WriteFloat32(InTangentX)",  "WriteFloat32(InTangentY)",  "WriteFloat32(OutTangentX)",
        "WriteFloat32(OutTangentY)", "WriteFloat32(Time)",        "WriteFloat32(Value)",
    };
    EXPECT_EQ(out.calls, calls);
    ASSERT_EQ(out.strings.size(), 3u);
    // The marker is joined to the front of the name rather than stored as a value of its own, so
    // both body forms begin with one string and a reader can tell them apart by it.
    EXPECT_STREQ(out.strings[0], "XCULLEDLib");
    EXPECT_STREQ(out.strings[1], "Body");
    EXPECT_STREQ(out.strings[2], "Walk");

    // The recording stream keeps strings apart from the other values, so these bytes skip the
    // three strings. What remains is 62 bytes: 8 for the binding count and the binding, 12 for
    // clip count, duration and channel count, 18 for the channel's head and 24 for the key.
    std::vector<uint8_t> expected;
    Pack(expected, uint32_t{1});
    Pack(expected, uint8_t{4});
    Pack(expected, uint16_t{0x21});
    Pack(expected, uint8_t{2});
    Pack(expected, uint32_t{1});
    Pack(expected, 1.5f);
    Pack(expected, uint32_t{1});
    for (bool flag : {true, false, true, false}) // bits 0, 3, 2, 1
        Pack(expected, flag);
    Pack(expected, uint16_t{0});
    Pack(expected, int32_t{kInfinityCycleRelative}); // post before pre
    Pack(expected, int32_t{kInfinityCycle});
    Pack(expected, uint32_t{1});
    for (float value : {3.0f, 4.0f, 5.0f, 6.0f, 0.5f, 2.0f}) // tangents, then time and value
        Pack(expected, value);
    EXPECT_EQ(out.bytes, expected);
}

TEST(XAnimClipLibraryStream, AFailingStreamFailsTheWrite)
{
    HuxPtr<IXAnimClipLibrary> library = Tiny();
    HuxTest::RecordingObjectOutputStream out;
    out.failWith = E_FAIL;
    EXPECT_EQ(library->Write(&out), E_FAIL);
}

TEST(XAnimClipLibraryStream, ACulledLibraryReadsBackAndWritesTheSameBytes)
{
    HuxPtr<IXAnimClipLibrary> library = Creature();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(AnimTest::WriteArchive(library, bytes), S_OK);
    HuxPtr<IXAnimClipLibrary> read = AnimTest::ReadLibrary(bytes);
    ASSERT_TRUE(read);
    ExpectSame(library, read);
    std::vector<uint8_t> again;
    ASSERT_EQ(AnimTest::WriteArchive(read, again), S_OK);
    // Equal bytes also cover anything ExpectSame does not look at, and show that reading changes
    // nothing that a second write would store differently.
    EXPECT_EQ(again, bytes);
}

// The XML archive carries the same body: each value by its name, the infinities written
// signed and read unsigned.
TEST(XAnimClipLibraryStream, ACulledLibraryTravelsThroughAnXmlArchive)
{
    HuxPtr<IXAnimClipLibrary> library = Creature();
    HuxPtr<XMemoryStream> document(XMemoryStream::Create());
    HuxPtr<XXmlObjectOut> writer(XXmlObjectOut::Create());
    ASSERT_EQ(writer->SetStream(document), S_OK);
    ASSERT_EQ(writer->WriteObject(library, nullptr), S_OK);
    writer.Reset();

    HuxPtr<XMemoryStream> text(XMemoryStream::CreateCopy(document->GetData(), document->GetSize()));
    HuxPtr<XXmlObjectIn> reader(XXmlObjectIn::Create());
    ASSERT_EQ(reader->SetStream(text), S_OK);
    IXSerializable* root = nullptr;
    ASSERT_EQ(reader->ReadObject(&root, nullptr), S_OK);
    HuxPtr<IXSerializable> held;
    // ReadObject hands the caller a reference; Attach takes it over without adding another, so
    // held releases it at the end of the test.
    held.Attach(root);
    HuxPtr<IXAnimClipLibrary> read;
    ASSERT_EQ(held.QueryInterface(IID_IXAnimClipLibrary, read), S_OK);
    ExpectSame(library, read);

    std::vector<uint8_t> bytes;
    std::vector<uint8_t> again;
    ASSERT_EQ(AnimTest::WriteArchive(library, bytes), S_OK);
    ASSERT_EQ(AnimTest::WriteArchive(read, again), S_OK);
    EXPECT_EQ(again, bytes);
}

// A legacy channel carries no binding index, so its place in the clip's list is its binding: in
// Walk, skipped drives "Root", weighted "Root|Arm" and keyless "Tail". Each clip must therefore
// list exactly three channels. Walk stands before Idle, out of name order, which shows whether
// reading keeps the stored order.
LegacyLibrary LegacyCreature()
{
    LegacyChannel skipped; // animated-off channel with keys: its keys must be consumed
    skipped.mustContribute = false;
    skipped.keys = {Key(0, 9), Key(1, 9)};
    LegacyChannel weighted;
    weighted.isLinear = true;
    weighted.isWeighted = true;
    weighted.postInfinity = 0x0D; // the low three bits: 5
    weighted.preInfinity = kInfinityOscillate;
    weighted.keys = {Key(0, 1, 2, 3, 4, 5), Key(2, 6, 7, 8, 9, 10)};
    LegacyChannel keyless; // animated but without keys
    LegacyChannel stepped;
    stepped.isStatic = true;
    stepped.keys = {Key(0.25f, -1, 0, 0, 0, 0)};
    LegacyChannel off;
    off.mustContribute = false;
    LegacyChannel three;
    three.postInfinity = kInfinityCycle;
    three.keys = {Key(0, 1), Key(1, 2), Key(2, 3)};
    return {"Creature",
            {Binding("Root", 1, 0, 0), Binding("Root|Arm", 2, 1, 0x08), Binding("Tail", 3, 0, 0x10)},
            {{"Walk", 2.0f, {skipped, weighted, keyless}}, {"Idle", 1.0f, {stepped, off, three}}}};
}

TEST(XAnimClipLibraryStream, TheOlderFullBodyKeepsOnlyAnimatedChannelsWithKeys)
{
    const LegacyLibrary legacy = LegacyCreature();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(AnimTest::WriteArchive(AnimTest::RawBody::Make([&](IXObjectOutputStream* out)
                                                             { AnimTest::WriteLegacyBody(out, legacy); }),
                                     bytes),
              S_OK);
    HuxPtr<IXAnimClipLibrary> library = AnimTest::ReadLibrary(bytes);
    ASSERT_TRUE(library);
    // The reader culls a full body while reading it, so no Finalise is needed before the library
    // can be written again below.
    EXPECT_TRUE(library->IsCulled());
    EXPECT_STREQ(library->GetHeader()->Name, "Creature");
    ASSERT_EQ(library->GetHeader()->BindingCount, 3);
    EXPECT_STREQ(library->GetBinding(1)->NodePath, "Root|Arm");
    EXPECT_EQ(library->GetBinding(1)->Field, 2);
    EXPECT_EQ(library->GetBinding(1)->SubEntry, 1);
    EXPECT_EQ(library->GetBinding(1)->Flags, 0x08);
    ASSERT_EQ(library->GetHeader()->ClipCount, 2);
    // Reading does not sort: Walk stays in front of Idle, where Finalise would have swapped them.
    EXPECT_STREQ(library->GetClip(0)->Name, "Walk");
    EXPECT_EQ(library->GetClip(0)->Duration, 2.0f);
    EXPECT_STREQ(library->GetClip(1)->Name, "Idle");

    const XAnimChannelList& walk = *library->GetChannels(0);
    // Of three stored channels only the middle one is left: the first has keys but does not
    // contribute, the third contributes but has no keys. The survivor gets its stored position, 1,
    // as its binding index.
    ASSERT_EQ(walk.size(), 1u);
    EXPECT_EQ(walk[0].BindingIndex, 1);
    // The pre infinity comes before the post infinity in this call. The stored post value 0x0D is
    // cut to its low three bits, 5, so it cannot spill into neighbouring bits of the packed word.
    EXPECT_EQ(walk[0].Bits, XAnimChannelBits(true, true, false, true, kInfinityOscillate, kInfinityInvalid));
    ASSERT_EQ(walk[0].Keys.size(), 2u);
    const XAnimKey& key = walk[0].Keys[1];
    EXPECT_EQ(key.Time, 2.0f);
    EXPECT_EQ(key.Value, 6.0f);
    EXPECT_EQ(key.InTangentX, 7.0f);
    EXPECT_EQ(key.InTangentY, 8.0f);
    EXPECT_EQ(key.OutTangentX, 9.0f);
    EXPECT_EQ(key.OutTangentY, 10.0f);

    const XAnimChannelList& idle = *library->GetChannels(1);
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_EQ(idle[0].BindingIndex, 0);
    // No infinity term appears, though the channel was stored with kInfinityConstant on both
    // sides: constant infinity packs to zero bits.
    EXPECT_EQ(idle[0].Bits, kAnimChannel_MustContribute | kAnimChannel_IsStatic);
    EXPECT_EQ(idle[1].BindingIndex, 2);
    EXPECT_EQ(idle[1].Keys.size(), 3u);
    // The last key of the last channel has the right value only if each dropped channel before it
    // was read to its exact end.
    EXPECT_EQ(idle[1].Keys[2].Value, 3.0f);

    // Written again it is a culled body, read back the same.
    std::vector<uint8_t> culled;
    ASSERT_EQ(AnimTest::WriteArchive(library, culled), S_OK);
    HuxPtr<IXAnimClipLibrary> again = AnimTest::ReadLibrary(culled);
    ASSERT_TRUE(again);
    ExpectSame(library, again);
}

TEST(XAnimClipLibraryStream, OnlyTheSevenMarkerCharactersMakeACulledBody)
{
    const struct
    {
        const char* stored;
        const char* name;
    } cases[] = {
        {"XCULLEDWalker", "Walker"}, {"XCULLED", ""},          {"XCULL", "XCULL"},
        {"xculledA", "xculledA"},    {"AXCULLED", "AXCULLED"}, {"", ""},
    };
    for (const auto& c : cases)
    {
        HuxTest::RecordingObjectOutputStream out;
        out.WriteString(c.stored, "Name", 0);
        // With no bindings and no clips both body forms look alike from here on, so the name alone
        // decides what each case shows.
        out.WriteUint32(0, "BindingCount", 0);
        out.WriteUint32(0, "ClipCount", 0);
        HuxTest::RecordingObjectInputStream in(out);
        HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
        ASSERT_EQ(library->Read(&in), S_OK) << c.stored;
        EXPECT_STREQ(library->GetHeader()->Name, c.name) << c.stored;
        EXPECT_TRUE(library->IsCulled());
    }
}

// ---- damaged bodies ----

typedef void (*BodyWriter)(IXObjectOutputStream*);

// The bindings argument is the count the body claims; at most four are really written. A claim of
// 60000 thus gives a small body that the reader has to refuse by its count.
void CulledHead(IXObjectOutputStream* out, uint32_t bindings)
{
    out->WriteString("XCULLEDBad", "Name", 0);
    out->WriteUint32(bindings, "BindingCount", 0);
    for (uint32_t i = 0; i < bindings && i < 4; ++i)
        AnimTest::WriteBinding(out, Binding("Node", 0, 0, 0));
}

// Ends right after the channel count, so the caller decides how many channels really follow. The
// single binding makes 0 the only valid binding index.
void OneClipHead(IXObjectOutputStream* out, uint32_t channels)
{
    CulledHead(out, 1);
    out->WriteUint32(1, "ClipCount", 0);
    out->WriteFloat32(1.0f, "Duration", 0);
    out->WriteString("Clip", "Name", 0);
    out->WriteUint32(channels, "ChannelCount", 0);
}

// Writes a channel up to its key count but no keys; the caller adds as many as the case needs. The
// one flag that is set makes the channel contribute.
void ChannelHead(IXObjectOutputStream* out, uint16_t binding, uint32_t keys)
{
    for (bool flag : {true, false, false, false})
        out->WriteBool(flag, "Flag", 0);
    out->WriteUint16(binding, "BindingIndex", 0);
    out->WriteInt32(0, "PostInfinity", 0);
    out->WriteInt32(0, "PreInfinity", 0);
    out->WriteUint32(keys, "KeyCount", 0);
}

// The name lacks the marker, so the reader takes the older form, in which a clip stores no channel
// count: it has as many channels as there are bindings.
void LegacyHead(IXObjectOutputStream* out, uint32_t bindings, uint32_t clips)
{
    out->WriteString("Old", "Name", 0);
    out->WriteUint32(bindings, "BindingCount", 0);
    for (uint32_t i = 0; i < bindings && i < 4; ++i)
        AnimTest::WriteBinding(out, Binding("Node", 0, 0, 0));
    out->WriteUint32(clips, "ClipCount", 0);
}

struct Damage
{
    const char* what;
    BodyWriter write;
    const char* reason; // in the logged refusal
};

// Each reason is a piece of the expected log line, which ties a case to the check that has to
// catch it; without it, a body refused for some other damage would pass as well. Counts of
// 0x10000, or 65536, are one past the largest 16-bit count.
const Damage kDamage[] = {
    {"more bindings than 16 bits count", [](IXObjectOutputStream* out) { CulledHead(out, 0x10000); },
     "65536 bindings, at most 65535"},
    {"more clips than 16 bits count",
     [](IXObjectOutputStream* out)
     {
         CulledHead(out, 0);
         out->WriteUint32(0x10000, "ClipCount", 0);
     },
     "65536 clips, at most 65535"},
    {"more channels than 16 bits count", [](IXObjectOutputStream* out) { OneClipHead(out, 0x10000); },
     "65536 channels, at most 65535"},
    {"a channel of a binding past the last",
     [](IXObjectOutputStream* out)
     {
         OneClipHead(out, 1);
         // Binding 1 in a library whose one binding has index 0: the smallest index out of range.
         // The key that follows is complete, so the index is the only damage.
         ChannelHead(out, 1, 1);
         AnimTest::WriteKey(out, Key(0, 1));
     },
     "a channel of binding 1, the library has 1"},
    {"keys cut short",
     [](IXObjectOutputStream* out)
     {
         OneClipHead(out, 1);
         // Three keys claimed and one written: the first is read, the second finds the stream at
         // its end.
         ChannelHead(out, 0, 3);
         AnimTest::WriteKey(out, Key(0, 1));
     },
     "reading a key failed"},
    {"a key count no stream holds",
     [](IXObjectOutputStream* out)
     {
         OneClipHead(out, 1);
         // The largest 32-bit count. Through the recording stream it is the failing read of the
         // first key that ends it, where a binary archive refuses an impossible count by the bytes
         // left.
         ChannelHead(out, 0, 0xFFFFFFFF);
     },
     "reading a key failed"},
    {"channels cut short",
     [](IXObjectOutputStream* out)
     {
         OneClipHead(out, 2);
         ChannelHead(out, 0, 0);
     },
     "reading a channel's flags failed"},
    {"older body: more bindings than 16 bits count",
     [](IXObjectOutputStream* out) { LegacyHead(out, 70000, 0); }, "70000 bindings, at most 65535"},
    {"older body: more clips than 16 bits count",
     [](IXObjectOutputStream* out) { LegacyHead(out, 0, 0x10000); }, "65536 clips, at most 65535"},
    {"older body: channels cut short",
     [](IXObjectOutputStream* out)
     {
         // Two bindings oblige the clip to hold two channels, and only one is written below, so
         // reading fails where the second should start.
         LegacyHead(out, 2, 1);
         out->WriteFloat32(1.0f, "Duration", 0);
         out->WriteString("Clip", "Name", 0);
         for (bool flag : {true, false, false, false})
             out->WriteBool(flag, "Flag", 0);
         out->WriteUint32(0, "PostInfinity", 0);
         out->WriteUint32(0, "PreInfinity", 0);
         out->WriteUint32(1, "KeyCount", 0);
         AnimTest::WriteKey(out, Key(0, 1));
     },
     "reading a channel's flags failed"},
    {"ends after the name", [](IXObjectOutputStream* out) { out->WriteString("XCULLEDBad", "Name", 0); },
     "reading the binding count failed"},
    {"nothing at all", [](IXObjectOutputStream*) {}, "reading its name failed"},
};

TEST(XAnimClipLibraryStream, ADamagedBodyFailsAndLeavesTheLibraryEmpty)
{
    for (const Damage& damage : kDamage)
    {
        HuxTest::RecordingObjectOutputStream out;
        damage.write(&out);
        HuxTest::RecordingObjectInputStream in(out);
        // A library holding a previous read: a refused body must not leave half of it.
        HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
        HuxTest::RecordingObjectOutputStream good;
        // Creature first fills the library with a name, bindings, clips and keys, so ExpectEmpty
        // below proves that a refused read clears them.
        Creature()->Write(&good);
        HuxTest::RecordingObjectInputStream goodIn(good);
        ASSERT_EQ(library->Read(&goodIn), S_OK);

        // Capture starts after the sound read, so only the refused read can supply the reason.
        AnimTest::LogCapture log;
        EXPECT_TRUE(FAILED(library->Read(&in))) << damage.what;
        ExpectEmpty(library);
        EXPECT_NE(log.Errors().find(damage.reason), std::string::npos) << damage.what << ": " << log.Errors();
    }
}

TEST(XAnimClipLibraryStream, CountsTheArchiveCannotHoldAreRefusedBeforeAnythingIsSized)
{
    // Each count but the key count stays below 65535, so the limit check passes and the size check
    // has to refuse it. The size is the count times the least bytes one item takes: a binding
    // needs 5 (field 1, flags 2, component 1 and 1 for the path), so 60000 x 5 = 300000.
    const Damage cases[] = {
        {"bindings", [](IXObjectOutputStream* out) { CulledHead(out, 60000); },
         "60000 bindings need at least 300000"},
        {"clips",
         [](IXObjectOutputStream* out)
         {
             CulledHead(out, 0);
             // A clip takes at least 9 bytes: 4 for the duration, 1 for the name and 4 for the
             // channel count, so 60000 x 9 = 540000.
             out->WriteUint32(60000, "ClipCount", 0);
         },
         "60000 clips need at least 540000"},
        {"channels", [](IXObjectOutputStream* out) { OneClipHead(out, 60000); },
         "60000 channels need at least 1080000"},
        {"keys",
         [](IXObjectOutputStream* out)
         {
             // For the channels above, four flags, a two-byte index and three four-byte values
             // make 18, so 60000 x 18 = 1080000. A key is six floats, 24 bytes; 0x10000000 of them
             // need 6442450944, which is more than 32 bits hold, so the product must be formed in
             // a wider type.
             OneClipHead(out, 1);
             ChannelHead(out, 0, 0x10000000);
         },
         "268435456 keys need at least 6442450944"},
        {"older body: clips", [](IXObjectOutputStream* out) { LegacyHead(out, 1, 60000); },
         "60000 clips need at least 1260000"},
    };
    // In the last case a clip has no channel count but carries one channel per binding. With one
    // binding that is 4 + 1 + 16 = 21 bytes, so 60000 clips need 1260000.
    for (const Damage& c : cases)
    {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(AnimTest::WriteArchive(AnimTest::RawBody::Make(c.write), bytes), S_OK) << c.what;
        HuxPtr<IXSerializable> root;
        AnimTest::LogCapture log;
        EXPECT_TRUE(FAILED(AnimTest::ReadArchive(bytes, root))) << c.what;
        EXPECT_FALSE(root) << c.what;
        EXPECT_NE(log.Errors().find(c.reason), std::string::npos) << c.what << ": " << log.Errors();
        // The reader had already made a library when the body was refused; a count of zero shows
        // that it was released.
        EXPECT_EQ(AnimTest::LiveLibraries(), 0u) << c.what;
    }
}

// As a mesh's bundle is loaded: archives in files on disk, read through the platform storage,
// the file and the buffered stream. A sound library reads back whole; one claiming more keys
// than its file holds is refused by what the file has left, before room is made for them.
TEST(XAnimClipLibraryStream, LibrariesInFilesOnDiskAreReadOrRefusedByWhatTheFileHolds)
{
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a literal.
    char pattern[] = "/tmp/hux_clips_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    std::vector<uint8_t> sound;
    std::vector<uint8_t> damaged;
    ASSERT_EQ(AnimTest::WriteArchive(Creature(), sound), S_OK);
    ASSERT_EQ(AnimTest::WriteArchive(AnimTest::RawBody::Make(
                                         [](IXObjectOutputStream* out)
                                         {
                                             OneClipHead(out, 1);
                                             ChannelHead(out, 0, 0x10000000);
                                         }),
                                     damaged),
              S_OK);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete before they are opened for reading.
    for (const auto& [name, bytes] : {std::pair{"Sound.hux", &sound}, std::pair{"Damaged.hux", &damaged}})
        std::ofstream(dir + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));

    XDefaultIOSStorage::Install();
    // Clearing the default drops whatever storage an earlier test has set, so the next call
    // returns the platform storage installed above.
    SetDefaultStorage(nullptr);
    HuxPtr<IXStorage> platform = GetDefaultStorage();
    HuxPtr<XMultiStorage> files = XMultiStorage::Create();
    ASSERT_EQ(files->AddStorage(platform), S_OK);
    files->SetMount("meshes", (dir + "/").c_str(), nullptr);
    SetDefaultStorage(files);

    IXSerializable* root = nullptr;
    ASSERT_EQ(HuxReadObjectFromFile("meshes:/Sound.hux", &root, nullptr), S_OK);
    HuxPtr<IXSerializable> held;
    held.Attach(root);
    HuxPtr<IXAnimClipLibrary> read;
    ASSERT_EQ(held.QueryInterface(IID_IXAnimClipLibrary, read), S_OK);
    ExpectSame(Creature(), read);
    // Both references must go before the live libraries are counted below, or the sound one would
    // still be alive.
    read.Reset();
    held.Reset();

    {
        AnimTest::LogCapture log;
        IXSerializable* refused = nullptr;
        EXPECT_TRUE(FAILED(HuxReadObjectFromFile("meshes:/Damaged.hux", &refused, nullptr)));
        EXPECT_EQ(refused, nullptr);
        EXPECT_NE(log.Errors().find("268435456 keys need at least 6442450944"), std::string::npos)
            << log.Errors();
    }
    EXPECT_EQ(AnimTest::LiveLibraries(), 0u);

    // The default storage is shared by the whole process; a later test must not find the mount of
    // a directory that is about to be removed.
    SetDefaultStorage(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

TEST(XAnimClipLibraryStream, EveryCutShortArchiveIsRefusedWithoutLeaks)
{
    std::vector<std::vector<uint8_t>> archives(2);
    ASSERT_EQ(AnimTest::WriteArchive(Creature(), archives[0]), S_OK);
    const LegacyLibrary legacy = LegacyCreature();
    ASSERT_EQ(AnimTest::WriteArchive(AnimTest::RawBody::Make([&](IXObjectOutputStream* out)
                                                             { AnimTest::WriteLegacyBody(out, legacy); }),
                                     archives[1]),
              S_OK);
    for (const std::vector<uint8_t>& archive : archives)
    {
        // Cuts at each length from 0 to one byte short of the whole, so the end falls both between
        // values and in the middle of them.
        for (size_t length = 0; length < archive.size(); ++length)
        {
            const std::vector<uint8_t> cut(archive.begin(),
                                           archive.begin() + static_cast<std::ptrdiff_t>(length));
            HuxPtr<IXSerializable> root;
            EXPECT_TRUE(FAILED(AnimTest::ReadArchive(cut, root))) << length;
            EXPECT_EQ(AnimTest::LiveLibraries(), 0u) << length;
        }
        // The uncut archive reads well, so the refusals above come from the cut and not from the
        // archive.
        EXPECT_TRUE(AnimTest::ReadLibrary(archive));
    }
}
} // namespace
