// The world header: its defaults, the "WS_WorldInfo" block as a table of documents, theme names
// that would leave the bundle folder, the theme switch by run mode, the baked level's header
// section cut at every length, and the fort locations.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"
#include "WorldSystem/SceneGraph/WS_WorldInfo.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"

using namespace NodeTest;

namespace
{
// Feeds a WS_WorldInfo through JSON, through a length-prefixed stream section and through its
// setters, and compares the state it ends up in. The values here are those of a new header, so a
// table row states only what its document changes, and ExpectHeader compares them all. Tests of
// reading first load kFullHeader, which makes a proper reset to defaults and a refusal that
// changes nothing distinguishable. The theme tests need a ListedThemes alive, and the fort tests
// use only the header itself.
struct Expected
{
    std::string name = "";
    std::string description = "";
    // Stands both for a missing key and for a name refused for its characters; a value that is no
    // text gives an empty theme instead.
    std::string theme = "china";
    std::string ambient = "AmbientMapDefault";
    uint32_t seed = 0;
    uint32_t context = 0;
    bool cavern = false;
    bool cavernOverridden = false;
    bool custom = false;
    bool fort = false;
};

void ExpectHeader(const WS_WorldInfo& info, const Expected& e)
{
    EXPECT_STREQ(info.GetWorldName(), e.name.c_str());
    EXPECT_STREQ(info.GetWorldUserDesc(), e.description.c_str());
    EXPECT_STREQ(info.GetThemeName(), e.theme.c_str());
    EXPECT_STREQ(info.GetAmbientImageName(), e.ambient.c_str());
    EXPECT_EQ(info.GetWorldSeed(), e.seed);
    EXPECT_EQ(info.GetCurrentWorldContext(), e.context);
    EXPECT_EQ(info.IsCavern(), e.cavern);
    EXPECT_EQ(info.IsCavernOverridden(), e.cavernOverridden);
    EXPECT_EQ(info.IsUserCustomLandscape(), e.custom);
    EXPECT_EQ(info.IsFortMode(), e.fort);
    // Holds for a new header and after each read, so the next update sets the environment up for
    // the header just read.
    EXPECT_FALSE(info.IsEnvironmentSetUp());
}

// Starts from the defaults and applies one change. The parameter is a plain function pointer, so
// the lambdas passed in cannot capture anything.
Expected With(void (*change)(Expected&))
{
    Expected e;
    change(e);
    return e;
}

struct HeaderCase
{
    const char* what;
    const char* world;
    Expected expected;
};

// Each value differs from its default, so a key that a later read fails to reset shows up in the
// comparison.
const char* kFullHeader = R"({"WS_WorldInfo": {"m_WorldName": "Isle", "m_WorldUserDesc": "a rock",
    "m_ThemeName": "desert", "m_uCurrentWorldContext": 1, "m_uSeed": 4242, "m_bIsCavern": true,
    "m_bIsCavernOverridden": true, "m_bIsUserCustomLandscape": true, "m_bIsFortMode": true,
    "m_AmbientImageName": "Dusk"}})";

// Pairs a world document with the header it must give. Wrong input falls into three groups for the
// theme: no key or a path-like name such as "../boot" gives "china", while null or the number 7
// gives an empty name. Seeds are cut to whole numbers and to 32 bits: 1.5 reads as 1, and -1 as
// 2^32 - 1 = 4294967295. Flags accept only the JSON literal true, so 1 and "true" leave them
// false.
std::vector<HeaderCase> HeaderCases()
{
    return {
        {"no block: the defaults", R"({"system": {}})", Expected()},
        {"a world value that is no object", "[3]", Expected()},
        {"a block that is no object", R"({"WS_WorldInfo": 12})", Expected()},
        {"every key", kFullHeader, With([](Expected& e) {
             e.name = "Isle";
             e.description = "a rock";
             e.theme = "desert";
             e.ambient = "Dusk";
             e.seed = 4242;
             e.context = 1;
             e.cavern = e.cavernOverridden = e.custom = e.fort = true;
         })},
        {"flags are only the literal true", R"({"WS_WorldInfo": {"m_bIsCavern": 1, "m_bIsFortMode": "true"}})",
         Expected()},
        {"a seed as text reads 0", R"({"WS_WorldInfo": {"m_uSeed": "42"}})", Expected()},
        {"a seed with a fraction is cut", R"({"WS_WorldInfo": {"m_uSeed": 1.5}})",
         With([](Expected& e) { e.seed = 1; })},
        {"the largest seed", R"({"WS_WorldInfo": {"m_uSeed": 4294967295}})",
         With([](Expected& e) { e.seed = 4294967295u; })},
        {"a negative seed keeps its low 32 bits", R"({"WS_WorldInfo": {"m_uSeed": -1}})",
         With([](Expected& e) { e.seed = 4294967295u; })},
        {"a null theme is no theme, not the default", R"({"WS_WorldInfo": {"m_ThemeName": null}})",
         With([](Expected& e) { e.theme = ""; })},
        {"a theme that is no text is no theme", R"({"WS_WorldInfo": {"m_ThemeName": 7}})",
         With([](Expected& e) { e.theme = ""; })},
        {"a theme climbing out of the bundles reads as none", R"({"WS_WorldInfo": {"m_ThemeName": "../boot"}})",
         Expected()},
        {"a theme with a slash", R"({"WS_WorldInfo": {"m_ThemeName": "a/b"}})", Expected()},
        {"a theme with a backslash", R"({"WS_WorldInfo": {"m_ThemeName": "a\\b"}})", Expected()},
        {"a theme with a mount", R"({"WS_WorldInfo": {"m_ThemeName": "root:china"}})", Expected()},
        {"a theme of two dots", R"({"WS_WorldInfo": {"m_ThemeName": ".."}})", Expected()},
        {"a dot alone is a name", R"({"WS_WorldInfo": {"m_ThemeName": "new.york"}})",
         With([](Expected& e) { e.theme = "new.york"; })},
        {"an ambient image that is no text is empty", R"({"WS_WorldInfo": {"m_AmbientImageName": 3}})",
         With([](Expected& e) { e.ambient = ""; })},
    };
}

class WorldInfo : public WorldNodes
{
};

// The theme list holds "china" and "desert" while it lives, and a resource manager runs.
class ListedThemes
{
public:
    ListedThemes()
    {
        XGraphicalResourceManager::GetInstance();
        WSRM_ThemeManager& themes = WSRM_System::GetInstance()->GetThemeManager();
        EXPECT_TRUE(themes.Initialise());
        // The loopCount of 2 matches the two entries, Theme_[0] and Theme_[1].
        const std::string text =
            R"({"system": {"loopCount": 2}, "list": {"Theme_[0]": {"WSIDBase": {"m_ID": 131530753}, "WSRM_Theme": {"m_Name": "china"}},)"
            R"( "Theme_[1]": {"WSIDBase": {"m_ID": 131530754}, "WSRM_Theme": {"m_Name": "desert"}}}})";
        EXPECT_TRUE(themes.SerialiseInText(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "themes.thm"));
        // Proves the list was really read, as otherwise the tests that expect no bundle or no path
        // would pass for the wrong reason.
        EXPECT_NE(themes.FindByName("china"), nullptr);
    }
    // The theme manager belongs to a singleton that outlives the test, so it is initialised again
    // to keep these entries out of later tests.
    ~ListedThemes() { WSRM_System::GetInstance()->GetThemeManager().Initialise(); }
};
} // namespace

TEST_F(WorldInfo, TheDefaultsOfANewHeader)
{
    const WS_WorldInfo info;
    ExpectHeader(info, Expected());
    EXPECT_STREQ(info.GetDefaultThemeName(), "china");
    const XRect_T<float>& rect = info.GetWorldRect();
    EXPECT_EQ(Bits(rect.left), Bits(-4096.0f));
    // Top is greater than bottom: y grows upwards in world coordinates.
    EXPECT_EQ(Bits(rect.top), Bits(2048.0f));
    EXPECT_EQ(Bits(rect.right), Bits(4096.0f));
    EXPECT_EQ(Bits(rect.bottom), Bits(-2048.0f));
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(info.GetWorldContexts().size(), 2u);
    EXPECT_EQ(info.GetWorldContexts()[0].index, 0);
    EXPECT_STREQ(info.GetWorldContexts()[0].name, "Generic");
    EXPECT_EQ(info.GetWorldContexts()[1].index, 1);
    EXPECT_STREQ(info.GetWorldContexts()[1].name, "Urban");
    EXPECT_EQ(info.GetDamagedLandTexture(), nullptr);
}

TEST_F(WorldInfo, EachHeaderBlockReadsAsTabled)
{
    for (const HeaderCase& c : HeaderCases())
    {
        SCOPED_TRACE(c.what);
        WS_WorldInfo info;
        // Whatever was read before is replaced.
        ASSERT_TRUE(info.SerialiseIn(Parse(kFullHeader)));
        // A missing or malformed block is not a failure: the read answers true and every field
        // goes back to its default, even where the root is an array.
        EXPECT_TRUE(info.SerialiseIn(Parse(c.world)));
        ExpectHeader(info, c.expected);
    }
}

TEST_F(WorldInfo, ANewThemeNameSwapsBundlesOnlyInTheEditor)
{
    ListedThemes themes;
    WS_WorldInfo info;
    // The second argument asks for the bundle to be swapped, but outside the editor run mode that
    // request has no effect.
    info.SetThemeName("desert", true);
    EXPECT_STREQ(info.GetThemeName(), "desert");
    EXPECT_FALSE(info.IsThemeBundleLoaded()) << "the game only stores the name";
    {
        // The editor mode is confined to this block, so the null name after it is set in the game
        // mode again.
        RunMode editor(1);
        // The name equals the stored one, so the call ends without loading, although "desert" is
        // listed and has no bundle loaded yet.
        info.SetThemeName("desert", true);
        EXPECT_FALSE(info.IsThemeBundleLoaded()) << "the current name changes nothing";
        // With the flag false the name is stored but no bundle is loaded, even in the editor.
        info.SetThemeName("snow", false);
        EXPECT_FALSE(info.IsThemeBundleLoaded());
        // The name is stored although no bundle can follow, so GetThemeName alone does not tell
        // whether a theme is loaded.
        info.SetThemeName("nowhere", true);
        EXPECT_FALSE(info.IsThemeBundleLoaded()) << "a theme the list lacks has no bundle";
        EXPECT_STREQ(info.GetThemeName(), "nowhere");
        info.SetThemeName("china", true);
        EXPECT_TRUE(info.IsThemeBundleLoaded());
        EXPECT_STREQ(info.GetThemeName(), "china");
        info.SetThemeName("desert", true);
        EXPECT_TRUE(info.IsThemeBundleLoaded()) << "china unloaded, desert loaded";
    }
    // A null name is stored as an empty string, so GetThemeName still answers readable text.
    info.SetThemeName(nullptr, true);
    EXPECT_STREQ(info.GetThemeName(), "");
}

TEST_F(WorldInfo, TheThemeBundlePathIsOnlyMadeForListedThemes)
{
    ListedThemes themes;
    // The file name is the theme name with its first letter raised: "china" becomes China.bdl.
    EXPECT_STREQ(WS_WorldInfo::ThemeBundlePath("china"), "bootBundles:/China.bdl");
    EXPECT_STREQ(WS_WorldInfo::ThemeBundlePath("desert"), "bootBundles:/Desert.bdl");
    // The path depends on the name being in the theme list, so "../china" fails just like the
    // harmless-looking "shared". Failure is an empty string, not null.
    for (const char* name : {"nowhere", "", "../china", "shared"})
    {
        SCOPED_TRACE(name);
        EXPECT_STREQ(WS_WorldInfo::ThemeBundlePath(name), "");
    }
    EXPECT_STREQ(WS_WorldInfo::ThemeBundlePath(nullptr), "");
}

TEST_F(WorldInfo, SettingUpTheEnvironmentWithoutAmbientBitmapsInstallsNothing)
{
    WS_WorldInfo info;
    // No DrawRig and no bitmap exist here, so the ambient step cannot complete; the checks below
    // cover what must hold regardless.
    info.SetUpEnvironment();
    EXPECT_FALSE(info.IsEnvironmentSetUp()) << "tried again at the next update";
    EXPECT_STREQ(info.GetInstalledAmbientImage(), "");
    EXPECT_FALSE(info.IsThemeBundleLoaded()) << "the game run mode loads no bundle";
    float rect[4];
    info.GetAmbientMapRect(rect);
    // Origin and size taken from the world's edges: x starts at left -4096, y at bottom -2048, the
    // width is 4096 + 4096 = 8192 and the height 2048 + 2048 = 4096.
    EXPECT_EQ(Bits(rect[0]), Bits(-4096.0f));
    EXPECT_EQ(Bits(rect[1]), Bits(-2048.0f));
    EXPECT_EQ(Bits(rect[2]), Bits(8192.0f));
    EXPECT_EQ(Bits(rect[3]), Bits(4096.0f));
    info.LoadDamagedLandTexture();
    EXPECT_EQ(info.GetDamagedLandTexture(), nullptr) << "no DamagedLand bitmap: nothing held";
    // Room set aside in the fort lists, tested with GE because a vector may hold more capacity
    // than was asked for.
    EXPECT_GE(info.GetFortSpawnRects(1)->capacity(), 10u);
    EXPECT_GE(info.GetFortLandObjects(1)->capacity(), 20u);
}

TEST_F(WorldInfo, FortSidesSplitTheWorldAtZeroBoundsIncluded)
{
    WS_WorldInfo info;
    // The shared edge x = 0 and the top y = 2048 both count as inside side 0; the next line tests
    // its opposite corner.
    EXPECT_TRUE(info.IsInFortSide(0, 0.0f, 2048.0f));
    EXPECT_TRUE(info.IsInFortSide(0, -4096.0f, -2048.0f));
    EXPECT_FALSE(info.IsInFortSide(0, 0.5f, 0.0f));
    EXPECT_TRUE(info.IsInFortSide(1, 0.5f, 0.0f));
    // 2048.5 lies above the top edge 2048, so the height is tested as well as the half.
    EXPECT_FALSE(info.IsInFortSide(1, 0.0f, 2048.5f));
    // A side other than 0 and 1 contains no point, whereas GetFortSideRect below still answers a
    // rectangle for such a side.
    EXPECT_FALSE(info.IsInFortSide(2, 0.5f, 0.0f));

    const WS_WorldInfo::FortSpawnRect side1 = info.GetFortSideRect(1);
    EXPECT_EQ(side1.left, 0);
    EXPECT_EQ(side1.right, 4096);
    // Side 5 does not exist and gets side 0's rectangle, so the result cannot be used to tell
    // whether a side is valid.
    for (uint32_t side : {0u, 5u})
    {
        const WS_WorldInfo::FortSpawnRect r = info.GetFortSideRect(side);
        EXPECT_EQ(r.left, -4096);
        EXPECT_EQ(r.top, 2048);
        EXPECT_EQ(r.right, 0);
        EXPECT_EQ(r.bottom, -2048);
    }

    // Bounds are cut towards zero, not rounded down: -10.7 becomes -10 and -0.5 becomes 0, where
    // rounding down would give -11 and -1.
    info.AddFortSpawnRect(1, -10.7f, 20.9f, 30.2f, -0.5f);
    // Dropped without a word, since there is no list for side 2; the getter answers null for it
    // and callers must check.
    info.AddFortSpawnRect(2, 1.0f, 1.0f, 1.0f, 1.0f);
    // ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(info.GetFortSpawnRects(1)->size(), 1u);
    const WS_WorldInfo::FortSpawnRect stored = info.GetFortSpawnRects(1)->front();
    EXPECT_EQ(stored.left, -10);
    EXPECT_EQ(stored.top, 20);
    EXPECT_EQ(stored.right, 30);
    EXPECT_EQ(stored.bottom, 0);
    EXPECT_EQ(info.GetFortSpawnRects(2), nullptr);

    LandObjectData record;
    record.m_eType = 3;
    info.AddFortLandObject(0, record);
    // Changed after the record was added, to show that the list holds its own value and the caller
    // may reuse the record.
    record.m_eType = 5;
    EXPECT_EQ(info.GetFortLandObjects(0)->front().m_eType, 3) << "a copy";
    info.SetFortLocation(0, 1, 1);
    info.SetFortModeDataReady(true);

    // Empties the spawn rectangles and land objects and drops the ready flag. The lists themselves
    // stay, so the getters still answer pointers for sides 0 and 1.
    info.ClearFortData();
    EXPECT_FALSE(info.IsFortModeDataReady());
    EXPECT_TRUE(info.GetFortSpawnRects(1)->empty());
    EXPECT_TRUE(info.GetFortLandObjects(0)->empty());
    EXPECT_TRUE(info.IsFortLocationBuilt(0)) << "locations are kept";
    EXPECT_EQ(info.GetFortLocationSide(0), 1);
    EXPECT_EQ(info.GetFortSideRect(1).right, 4096) << "rectangles are kept";
}

// Spawn bounds come from world documents: NaN and values past the int range saturate instead of
// being undefined conversions.
TEST_F(WorldInfo, FortSpawnBoundsOutsideTheIntRangeSaturate)
{
    WS_WorldInfo info;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a clamp by comparison would not catch it; it becomes
    // 0. The two values above the range become INT32_MAX and the one below it INT32_MIN. The
    // bounds are stored as given, without being put in order: here right ends up less than left.
    info.AddFortSpawnRect(0, nan, 1e30f, -1e30f, std::numeric_limits<float>::infinity());
    ASSERT_EQ(info.GetFortSpawnRects(0)->size(), 1u);
    const WS_WorldInfo::FortSpawnRect stored = info.GetFortSpawnRects(0)->front();
    EXPECT_EQ(stored.left, 0);
    EXPECT_EQ(stored.top, INT32_MAX);
    EXPECT_EQ(stored.right, INT32_MIN);
    EXPECT_EQ(stored.bottom, INT32_MAX);
}

TEST_F(WorldInfo, AHeaderSectionCutShortIsRefusedAndChangesNothing)
{
    const std::string text = R"({"WS_WorldInfo": {"m_WorldName": "Cave", "m_uSeed": 7}})";
    const std::string whole = Section(text, static_cast<uint32_t>(text.size()));
    // Runs over each proper prefix, from the empty stream to one byte short, so the cut falls
    // inside the length as well as inside the text.
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        WS_WorldInfo info;
        // Gives the header values to lose: a read that cleared or filled fields before finding the
        // section short would no longer answer "Isle" and 4242.
        ASSERT_TRUE(info.SerialiseIn(Parse(kFullHeader)));
        HuxPtr<XMemoryStream> stream = StreamOf(whole.substr(0, cut));
        EXPECT_FALSE(info.SerialiseInStream(stream.Get()));
        EXPECT_STREQ(info.GetWorldName(), "Isle");
        EXPECT_EQ(info.GetWorldSeed(), 4242u);
    }
    WS_WorldInfo info;
    // The reader must stop where the length says and not at the end of the stream, so that
    // whatever follows can be read from there.
    HuxPtr<XMemoryStream> stream = StreamOf(whole + "trailing bytes");
    ASSERT_TRUE(info.SerialiseInStream(stream.Get()));
    EXPECT_STREQ(info.GetWorldName(), "Cave");
    EXPECT_EQ(info.GetWorldSeed(), 7u);
    EXPECT_EQ(stream->GetPosition(), whole.size()) << "exactly the section is read";
}

TEST_F(WorldInfo, ALengthPastTheStreamOrTextThatDoesNotParse)
{
    struct Row
    {
        const char* what;
        std::string bytes;
        bool answer;
        const char* name;
    };
    // Two kinds of bad input part here. A length the stream cannot satisfy is refused and the old
    // header stays: "{}" has 2 bytes, so 3 is already too many. A length that fits, over text that
    // is no usable JSON object, is accepted and read as a block with every key missing, which
    // resets the name to empty. The unfinished text is exactly 17 characters, so its length is
    // honest and only the parsing fails.
    const Row rows[] = {
        {"length 2^32 - 1 over a few bytes", Section("{}", 0xFFFFFFFFu), false, "Isle"},
        {"length one past the text", Section("{}", 3), false, "Isle"},
        {"length 0: an empty text, every key missing", Section("", 0), true, ""},
        {"text that does not parse: every key missing", Section("{\"WS_WorldInfo\": ", 17), true, ""},
        {"a root that is no object", Section("[1]", 3), true, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        WS_WorldInfo info;
        ASSERT_TRUE(info.SerialiseIn(Parse(kFullHeader)));
        HuxPtr<XMemoryStream> stream = StreamOf(row.bytes);
        EXPECT_EQ(info.SerialiseInStream(stream.Get()), row.answer);
        EXPECT_STREQ(info.GetWorldName(), row.name);
    }
    WS_WorldInfo info;
    // A null stream is refused with false, like a section cut short.
    EXPECT_FALSE(info.SerialiseInStream(nullptr));
}

TEST_F(WorldInfo, FortLocationsHoldASideAndABuiltFlag)
{
    WS_WorldInfo info;
    // -1 means no side has been given, since 0 is a valid side.
    EXPECT_EQ(info.GetFortLocationSide(0), -1);
    EXPECT_EQ(info.GetFortLocationSide(1), -1);
    EXPECT_EQ(info.GetBuiltFortLocationCount(), 0u);
    info.SetFortLocation(0, 1, 1);
    EXPECT_EQ(info.GetBuiltFortLocationCount(), 1u);
    // The arguments are location, built flag and side: location 1 is built and belongs to side 0.
    info.SetFortLocation(1, 1, 0);
    EXPECT_EQ(info.GetBuiltFortLocationCount(), 2u);
    EXPECT_EQ(info.GetFortLocationSide(0), 1);
    EXPECT_EQ(info.GetFortLocationSide(1), 0);
    EXPECT_TRUE(info.IsFortLocationBuilt(1));
    // Location 2 is outside the two slots, so the call is ignored, the getters answer -1 and
    // false, and the built count stays at 2.
    info.SetFortLocation(2, 1, 5);
    EXPECT_EQ(info.GetFortLocationSide(2), -1) << "only locations 0 and 1";
    EXPECT_FALSE(info.IsFortLocationBuilt(2));
    EXPECT_EQ(info.GetBuiltFortLocationCount(), 2u);
    info.SetFortModeDataReady(true);
    EXPECT_TRUE(info.IsFortModeDataReady());
}
