// Building a clip library in memory: new libraries are empty, clips come with blank channels,
// the binding and clip orders, string sharing and culling of Finalise, and the limits that
// keep the 16-bit counts and the channel-to-binding pairing true.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/XSAnim/AnimTestSupport.h"

namespace
{
using AnimTest::Key;

// The four values come back from Paths as one string: Binding("A", 1, 0, 7) reads "A/1/0/7".
XAnimBindingRecord Binding(const char* path, uint8_t field, uint8_t subEntry, uint16_t flags = 0)
{
    XAnimBindingRecord binding;
    binding.NodePath = path;
    binding.Field = field;
    binding.SubEntry = subEntry;
    binding.Flags = flags;
    return binding;
}

// A library under construction with the given bindings; every clip added gets one channel per
// binding whose single key's value names the binding's first position (10 x position + clip).
HuxPtr<IXAnimClipLibrary> Building(const std::vector<XAnimBindingRecord>& bindings,
                                   const std::vector<const char*>& clips)
{
    // The bindings must be counted before any clip is added, because AddClip sizes a clip's
    // channel list by the binding count it finds; with three bindings set it hands out three
    // channels.
    HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
    library->SetBindingCount(static_cast<uint16_t>(bindings.size()));
    for (size_t i = 0; i < bindings.size(); ++i)
        *library->GetBinding(static_cast<uint32_t>(i)) = bindings[i];
    for (size_t j = 0; j < clips.size(); ++j)
    {
        XAnimClipRecord clip;
        clip.Name = clips[j];
        // Durations follow the order of adding (1 for the first clip, 2 for the second), so a test
        // that sorts clips can tell whether a duration travelled with its name.
        clip.Duration = 1.0f + static_cast<float>(j);
        XAnimChannelList* channels = nullptr;
        EXPECT_EQ(library->AddClip(clip, &channels), S_OK);
        // With a key and the contribute bit on every channel, Finalise culls none of them unless a
        // test switches one off first. The value tells a curve's origin: position 3 holds 30 in
        // clip 0 and 31 in clip 1.
        for (size_t i = 0; i < channels->size(); ++i)
        {
            (*channels)[i].Bits = kAnimChannel_MustContribute;
            (*channels)[i].Keys = {Key(0, static_cast<float>(10 * i + j))};
        }
    }
    return library;
}

std::vector<std::string> Paths(IXAnimClipLibrary* library)
{
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < library->GetHeader()->BindingCount; ++i)
    {
        const XAnimBindingRecord* b = library->GetBinding(i);
        paths.push_back(std::string(b->NodePath) + "/" + std::to_string(b->Field) + "/" +
                        std::to_string(b->SubEntry) + "/" + std::to_string(b->Flags));
    }
    return paths;
}

TEST(XAnimClipLibraryBuild, ANewLibraryIsEmpty)
{
    HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->GetHeader()->Name.IsEmpty());
    EXPECT_EQ(library->GetHeader()->ClipCount, 0);
    EXPECT_EQ(library->GetHeader()->BindingCount, 0);
    EXPECT_FALSE(library->IsCulled());
    // Index 0 is already past the end here, and a lookup past the end answers null rather than an
    // empty record.
    EXPECT_EQ(library->GetClip(0), nullptr);
    EXPECT_EQ(library->GetBinding(0), nullptr);
    EXPECT_EQ(library->GetChannels(0), nullptr);
}

TEST(XAnimClipLibraryBuild, AddedClipsComeWithBlankChannels)
{
    HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
    library->SetBindingCount(3);
    XAnimClipRecord clip;
    clip.Name = "Walk";
    clip.Duration = 2.0f;
    XAnimChannelList* channels = nullptr;
    ASSERT_EQ(library->AddClip(clip, &channels), S_OK);
    ASSERT_EQ(channels->size(), 3u);
    for (const XAnimChannelRecord& channel : *channels)
    {
        // The low four bits, which hold the flags, are clear, so a blank channel does not
        // contribute: Finalise culls it unless a caller sets the bit and adds keys.
        EXPECT_EQ(channel.Bits, 0x2D0);
        EXPECT_EQ(channel.BindingIndex, 0);
        EXPECT_TRUE(channel.Keys.empty());
    }
    // Here the caller names the channel count, and 5 is accepted against three bindings. Such a
    // mismatch is refused only later, by SortBindings and by Finalise.
    ASSERT_EQ(library->AddClipWithChannels(clip, &channels, 5), S_OK);
    EXPECT_EQ(channels->size(), 5u);
    EXPECT_EQ(library->GetHeader()->ClipCount, 2);
    EXPECT_STREQ(library->GetClip(1)->Name, "Walk");
    EXPECT_EQ(library->GetClip(1)->Duration, 2.0f);
    // The list handed out is the library's own, not a copy, so what a caller writes through the
    // pointer is the clip's content.
    EXPECT_EQ(library->GetChannels(1), channels);
}

TEST(XAnimClipLibraryBuild, SetCountsSizeBindingsAndClipsWithEmptyEntries)
{
    HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
    ASSERT_EQ(library->SetBindingCount(2), S_OK);
    ASSERT_EQ(library->SetClipCount(3), S_OK);
    EXPECT_EQ(library->GetHeader()->BindingCount, 2);
    EXPECT_EQ(library->GetHeader()->ClipCount, 3);
    EXPECT_TRUE(library->GetBinding(1)->NodePath.IsEmpty());
    EXPECT_EQ(library->GetBinding(1)->Flags, 0);
    EXPECT_TRUE(library->GetClip(2)->Name.IsEmpty());
    EXPECT_EQ(library->GetClip(2)->Duration, 0.0f);
    // Clips made by SetClipCount get no channels, not even with two bindings set, while AddClip
    // gives one blank channel per binding.
    EXPECT_TRUE(library->GetChannels(2)->empty());
    ASSERT_EQ(library->SetClipCount(1), S_OK);
    EXPECT_EQ(library->GetClip(1), nullptr);
    EXPECT_EQ(library->GetChannels(1), nullptr);
}

TEST(XAnimClipLibraryBuild, SortBindingsOrdersByPathThenFieldThenComponentAndKeepsEqualOnesInOrder)
{
    // The input is out of order in each of the three sort keys. The two "A" bindings with field 1
    // and component 0 differ only in flags, 7 before 9, to show that flags take no part in the
    // sort and that equal bindings keep their order.
    HuxPtr<IXAnimClipLibrary> library =
        Building({Binding("B", 0, 0), Binding("A|X", 0, 0), Binding("A", 2, 0), Binding("A", 1, 3),
                  Binding("A", 1, 0, 7), Binding("Ab", 0, 0), Binding("A", 1, 0, 9)},
                 {"Only"});
    ASSERT_EQ(library->SortBindings(), S_OK);
    // "A" before "A|X" (a prefix first), and 'b' is below '|'.
    const std::vector<std::string> expected = {"A/1/0/7",  "A/1/0/9",   "A/1/3/0", "A/2/0/0",
                                               "Ab/0/0/0", "A|X/0/0/0", "B/0/0/0"};
    EXPECT_EQ(Paths(library), expected);
    // The channels moved with their bindings; their binding indices did not change.
    const std::vector<float> oldPositions = {4, 6, 3, 2, 5, 1, 0};
    const XAnimChannelList& channels = *library->GetChannels(0);
    // Building gave old position p the key value 10 x p, so the value shows where a channel came
    // from: new position 0 holds 40, the channel of "A/1/0/7", which was binding 4.
    for (size_t i = 0; i < channels.size(); ++i)
    {
        EXPECT_EQ(channels[i].Keys[0].Value, 10.0f * oldPositions[i]) << i;
        EXPECT_EQ(channels[i].BindingIndex, 0) << i;
    }
}

TEST(XAnimClipLibraryBuild, SortBindingsRefusesALibraryWhoseChannelsDoNotFollowItsBindings)
{
    HuxPtr<IXAnimClipLibrary> library = Building({Binding("B", 0, 0), Binding("A", 0, 0)}, {"Walk"});
    XAnimClipRecord clip;
    XAnimChannelList* channels = nullptr;
    // One channel against two bindings: there is no channel to move along with the second binding.
    library->AddClipWithChannels(clip, &channels, 1);
    EXPECT_EQ(library->SortBindings(), E_FAIL);
    EXPECT_EQ(Paths(library), (std::vector<std::string>{"B/0/0/0", "A/0/0/0"}));
}

TEST(XAnimClipLibraryBuild, FinaliseSortsClipsSharesPathsAndKeepsOnlyAnimatedChannels)
{
    HuxPtr<IXAnimClipLibrary> library = Building(
        {Binding("Root", 0, 0), Binding("Root", 0, 1), Binding("Root|Arm", 3, 0), Binding("Root|Arm", 3, 1)},
        {"Walk", "Idle"});
    // In Walk only bindings 1 and 3 are animated; in Idle binding 2 has no keys.
    XAnimChannelList& walk = *library->GetChannels(0);
    // This channel still has its key; losing the contribute bit alone is enough to cull it.
    walk[0].Bits = 0;
    walk[2].Bits = kAnimChannel_Blank;
    XAnimChannelList& idle = *library->GetChannels(1);
    // The opposite case: the contribute bit stays set, and the missing keys alone cull the
    // channel.
    idle[2].Keys.clear();

    ASSERT_EQ(library->Finalise(), S_OK);
    EXPECT_TRUE(library->IsCulled());
    EXPECT_STREQ(library->GetClip(0)->Name, "Idle");
    // Idle was added second, so its duration of 2 shows that the whole record moved with the name.
    EXPECT_EQ(library->GetClip(0)->Duration, 2.0f);
    EXPECT_STREQ(library->GetClip(1)->Name, "Walk");

    const XAnimChannelList& idleAfter = *library->GetChannels(0);
    // After culling, a channel's place in the list no longer says which binding it drives: the
    // third entry belongs to binding 3, and only BindingIndex tells so.
    ASSERT_EQ(idleAfter.size(), 3u);
    EXPECT_EQ(idleAfter[0].BindingIndex, 0);
    EXPECT_EQ(idleAfter[1].BindingIndex, 1);
    EXPECT_EQ(idleAfter[2].BindingIndex, 3);
    const XAnimChannelList& walkAfter = *library->GetChannels(1);
    ASSERT_EQ(walkAfter.size(), 2u);
    EXPECT_EQ(walkAfter[0].BindingIndex, 1);
    EXPECT_EQ(walkAfter[0].Keys[0].Value, 10.0f);
    EXPECT_EQ(walkAfter[1].BindingIndex, 3);
    EXPECT_EQ(walkAfter[1].Keys[0].Value, 30.0f);

    // Equal neighbouring paths are one string object.
    EXPECT_EQ(library->GetBinding(0)->NodePath.GetRep(), library->GetBinding(1)->NodePath.GetRep());
    EXPECT_EQ(library->GetBinding(2)->NodePath.GetRep(), library->GetBinding(3)->NodePath.GetRep());
    EXPECT_NE(library->GetBinding(1)->NodePath.GetRep(), library->GetBinding(2)->NodePath.GetRep());
}

// The channels of a library being built pair with its bindings by position: a clip with more
// (or fewer) channels than bindings cannot be sorted, and Finalise passes the refusal on
// rather than culling curves paired with the wrong bindings.
TEST(XAnimClipLibraryBuild, FinaliseRefusesChannelsThatDoNotMatchTheBindings)
{
    HuxPtr<IXAnimClipLibrary> library = Building({Binding("B", 0, 0), Binding("A", 0, 0)}, {"Walk"});
    XAnimClipRecord clip;
    clip.Name = "Idle";
    XAnimChannelList* channels = nullptr;
    ASSERT_EQ(library->AddClipWithChannels(clip, &channels, 3), S_OK);
    for (XAnimChannelRecord& channel : *channels)
    {
        channel.Bits = kAnimChannel_MustContribute;
        channel.Keys = {Key(0, 1)};
    }
    EXPECT_EQ(library->Finalise(), E_FAIL);
    EXPECT_FALSE(library->IsCulled());
    EXPECT_EQ(Paths(library), (std::vector<std::string>{"B/0/0/0", "A/0/0/0"})) << "nothing moved";
    // "Idle" sorts before "Walk", so Walk still in front shows that the clips were not sorted
    // either.
    EXPECT_STREQ(library->GetClip(0)->Name, "Walk");
    EXPECT_EQ(library->GetChannels(1)->size(), 3u);
}

// A library without bindings has nothing to sort: its channels drive nothing and are culled.
TEST(XAnimClipLibraryBuild, FinaliseWithoutBindingsDropsEveryChannel)
{
    HuxPtr<IXAnimClipLibrary> library = Building({}, {});
    XAnimClipRecord clip;
    XAnimChannelList* channels = nullptr;
    ASSERT_EQ(library->AddClipWithChannels(clip, &channels, 2), S_OK);
    // Each channel contributes and has a key, so the missing binding is the sole ground for
    // culling it.
    for (XAnimChannelRecord& channel : *channels)
    {
        channel.Bits = kAnimChannel_MustContribute;
        channel.Keys = {Key(0, 1)};
    }
    ASSERT_EQ(library->Finalise(), S_OK);
    EXPECT_TRUE(library->IsCulled());
    EXPECT_TRUE(library->GetChannels(0)->empty());
}

TEST(XAnimClipLibraryBuild, FinaliseOnACulledLibraryKeepsEveryCurveWithItsBinding)
{
    HuxPtr<IXAnimClipLibrary> library = Building({Binding("B", 0, 0), Binding("A", 0, 0)}, {"Walk"});
    // This first pass sorts the bindings to "A", "B" and turns the pairing by position into
    // binding indices, which the channels keep from here on.
    ASSERT_EQ(library->Finalise(), S_OK);
    // Out of order again, but culled now: a second Finalise must not move curves between
    // bindings.
    library->GetBinding(0)->NodePath = "Z";
    ASSERT_EQ(library->Finalise(), S_OK);
    // A sort would have put "B" before "Z".
    EXPECT_EQ(Paths(library), (std::vector<std::string>{"Z/0/0/0", "B/0/0/0"}));
    const XAnimChannelList& channels = *library->GetChannels(0);
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].BindingIndex, 0);
    EXPECT_EQ(channels[0].Keys[0].Value, 10.0f); // was binding "A" at position 1
    EXPECT_EQ(channels[1].BindingIndex, 1);
    EXPECT_EQ(channels[1].Keys[0].Value, 0.0f);
}

TEST(XAnimClipLibraryBuild, OnlyACulledLibraryIsWritten)
{
    HuxPtr<IXAnimClipLibrary> library = Building({Binding("A", 0, 0)}, {"Walk"});
    HuxTest::RecordingObjectOutputStream out;
    // The refusal comes before the first value is issued, so the stream holds no half body.
    EXPECT_EQ(library->Write(&out), E_NOTIMPL);
    EXPECT_TRUE(out.calls.empty());
    ASSERT_EQ(library->Finalise(), S_OK);
    EXPECT_EQ(library->Write(&out), S_OK);
    EXPECT_FALSE(out.calls.empty());
}

TEST(XAnimClipLibraryBuild, AddClipStopsAtTheLargestClipCount)
{
    HuxPtr<IXAnimClipLibrary> library = AnimTest::MakeLibrary();
    // 0xFFFF is the largest value a 16-bit count can hold; one more clip would wrap it to 0.
    ASSERT_EQ(library->SetClipCount(0xFFFF), S_OK);
    XAnimClipRecord clip;
    // A non-null start value, never dereferenced, so that the null below can only come from
    // AddClip clearing the pointer on failure.
    XAnimChannelList* channels = reinterpret_cast<XAnimChannelList*>(1);
    EXPECT_EQ(library->AddClip(clip, &channels), E_FAIL);
    EXPECT_EQ(channels, nullptr);
    EXPECT_EQ(library->GetHeader()->ClipCount, 0xFFFF);
}
} // namespace
