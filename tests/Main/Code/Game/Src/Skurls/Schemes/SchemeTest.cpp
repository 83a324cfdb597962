// Schemes over a tree of our own and option maps of our own: each case names the scheme, what
// is done to it and what it answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SchemeTestKit.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XTextStream.h"

using SchemeTestKit::Parse;
using SchemeTestKit::Reports;
using SchemeTestKit::ScriptsMount;

namespace
{
// 70000 does not fit in 16 bits, so SkurlHealth shows whether a value keeps its full 32-bit width.
// RoundTimer and RopeSwings have no map here, and the cases below use both names.
const char* const kOptions = R"(SchemeOptions = {
    TurnTime = { type = "uint8";
        Option = { DisplayString = "Thirty"; Value = 30; }
        Option = { DisplayString = "Sixty"; Value = 60; } }
    HotseatTime = { type = "uint8"; Option = { DisplayString = "5"; Value = 5; } }
    SkurlHealth = { type = "uint32";
        Option = { DisplayString = "100"; Value = 100; }
        Option = { DisplayString = "Lots"; Value = 70000; } }
    FallDamage = { type = "bool";
        Option = { DisplayString = "Gui.Common.On"; Value = true; }
        Option = { DisplayString = "Gui.Common.Off"; Value = false; } }
    FortAltCrateDropEnabled = { type = "bool";
        Option = { DisplayString = "Gui.Common.On"; Value = true; }
        Option = { DisplayString = "Gui.Common.Off"; Value = false; } }
    FortVehicleEnabled = { type = "bool";
        Option = { DisplayString = "Gui.Common.On"; Value = true; }
        Option = { DisplayString = "Gui.Common.Off"; Value = false; } }
    FortExtrasEnabled = { type = "bool";
        Option = { DisplayString = "Gui.Common.On"; Value = true; }
        Option = { DisplayString = "Gui.Common.Off"; Value = false; } }
})";

// The texts differ in case from the display strings ("SIXTY" against "Sixty"), so each read has to
// match without regard to case. The three fort keys, RoundTimer and RopeSwings are left out on
// purpose: the cases on absent keys depend on that.
const char* const kTree = R"(Scheme = {
    Name = "Mine";
    Default = 0;
    TurnTime = "SIXTY";
    HotseatTime = "5";
    SkurlHealth = "lots";
    FallDamage = "GUI.common.ON";
    Bazooka = { ammo = 3; delay = 1; candrop = true; }
})";

// Gives each test freshly loaded option maps, read through the "scripts" mount from a scratch
// folder, so no test sees maps another one loaded.
class SchemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file has to be in place before Load. The Unload first drops maps that may still be
        // loaded, and the empty report proves that the text above parses without complaint.
        folder.Write("Scripts/SchemeOptions_NX.txt", kOptions);
        SchemeOptions::Unload();
        SchemeOptions::Load();
        ASSERT_EQ(Reports(), "");
    }
    void TearDown() override
    {
        // This runs before the members are destroyed, so the maps go while the datum system that
        // the mount started is still up.
        SchemeOptions::Unload();
        g_CurrentScheme = g_EmptyScheme;
    }

    // Members are built in declaration order and the mount takes folder.path, so the folder must
    // stay declared above it.
    GameTestKit::ScratchFolder folder;
    ScriptsMount mount{folder.path};
};

// Parses the text anew on every call, so two schemes made here never share a tree. A built-in
// scheme gets the built-in id and any other kind gets 4, which lets a case tell whose id it holds
// after an assignment.
Scheme Make(int32_t kind, const char* text = kTree)
{
    HuxPtr<HuxScript::Datum> tree = Parse(text);
    return Scheme(HuxPlatform::Gamer(), tree, kind, 0,
                  kind == Scheme::kKind_BuiltIn ? Scheme::kId_BuiltIn : 4);
}

// Keeps a missing key ("<absent>") apart from a key with no text (""), since setters can leave
// either behind. The key may be a dotted path such as "Bazooka.ammo".
std::string Value(const Scheme& scheme, const char* key)
{
    const HuxScript::Datum* datum = scheme.HasDatum() ? scheme.GetDatum()->Find(key) : nullptr;
    if (datum == nullptr)
        return "<absent>";
    return datum->GetValueText() != nullptr ? datum->GetValueText() : "";
}

// Saves the whole tree as text, so comparing two results catches a change to any key. The scheme
// must have a tree, because the datum is used without a check.
std::string TreeText(const Scheme& scheme)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    XTextStream text(stream);
    scheme.GetDatum()->Save(text);
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

std::string Flag(bool on)
{
    return on ? "true" : "false";
}
} // namespace

TEST_F(SchemeTest, TheEmptySchemeReadsTheNoTreeValues)
{
    const Scheme& empty = g_EmptyScheme;
    std::string others;
    // The values are joined in mapping order with a space after each, the last included, so adding
    // or reordering a mapping means updating the expected string.
    for (uint32_t m = 0; m < kMappingCount; ++m)
        others += std::to_string(empty.GetOption(static_cast<SchemeOptionMapping>(m))) + " ";
    EXPECT_EQ(others,
              "60 0 0 0 0 0 100 0 0 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 ");
    EXPECT_EQ(empty.GetTurnTime(), 60);
    EXPECT_EQ(empty.GetSkurlHealth(), 100u);
    EXPECT_TRUE(empty.GetFortAltCrateDropEnabled());
    EXPECT_FALSE(empty.GetFortVehicleEnabled());
    EXPECT_TRUE(empty.GetFortExtrasEnabled());
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_EQ(empty.GetDisplayName(), "");
    EXPECT_EQ(empty.GetKind(), Scheme::kKind_None);
    EXPECT_EQ(empty.GetId(), Scheme::kId_None);
    // A default-constructed scheme is not the same as g_EmptyScheme: neither has a tree, but this
    // one is of the working kind.
    const Scheme unset;
    EXPECT_EQ(unset.GetKind(), Scheme::kKind_Working);
    EXPECT_FALSE(unset.HasDatum());
    EXPECT_EQ(unset.GetName(), ""); // "NOTSET" is kept, but without a tree there is no name
}

TEST_F(SchemeTest, OperationsOnSchemesOfEachKind)
{
    // One row of the table: the operation gets a scheme it may change and returns everything worth
    // checking as one string, which is compared with the result.
    struct Case
    {
        const char* label;
        int32_t kind;
        std::function<std::string(Scheme&)> operation;
        std::string result;
    };
    const Case cases[] = {
        {"stored text in another case", Scheme::kKind_User,
         [](Scheme& s) { return std::to_string(s.GetTurnTime()); }, "60"},
        {"a switch in another case", Scheme::kKind_User, [](Scheme& s) { return Flag(s.GetFallDamage()); },
         "true"},
        {"32-bit health", Scheme::kKind_User, [](Scheme& s) { return std::to_string(s.GetSkurlHealth()); },
         "70000"},
        {"absent fort keys read their default texts", Scheme::kKind_User,
         [](Scheme& s)
         {
             return Flag(s.GetFortAltCrateDropEnabled()) + Flag(s.GetFortVehicleEnabled()) +
                    Flag(s.GetFortExtrasEnabled());
         },
         "truefalsetrue"},
        {"writing a fort key adds it", Scheme::kKind_User,
         [](Scheme& s)
         {
             // The tree has no such key beforehand, and the setter creates it. Value 1 picks the
             // "Gui.Common.On" option, whose text is stored in lower case.
             s.SetFortVehicleEnabled(1);
             return Value(s, "FortVehicleEnabled") + " " + Flag(s.GetFortVehicleEnabled());
         },
         "gui.common.on true"},
        {"a value the map lacks leaves the key empty", Scheme::kKind_User,
         [](Scheme& s)
         {
             // 45 is neither 30 nor 60, so no display text fits: the old "SIXTY" is replaced by an
             // empty text, which then reads as 0.
             s.SetTurnTime(45);
             return "[" + Value(s, "TurnTime") + "] " + std::to_string(s.GetTurnTime()) + " " +
                    Flag(s.IsModified());
         },
         "[] 0 true"},
        {"a value above a byte never matches", Scheme::kKind_User,
         [](Scheme& s)
         {
             // 30 + 256 is 286, which cut down to a byte would be 30 and match "Thirty". The empty
             // text shows that the value is not narrowed before the lookup.
             s.SetTurnTime(30 + 256);
             return "[" + Value(s, "TurnTime") + "]";
         },
         "[]"},
        {"setters write lower-cased display texts", Scheme::kKind_Working,
         [](Scheme& s)
         {
             s.SetTurnTime(30);
             s.SetSkurlHealth(100);
             s.SetFallDamage(0);
             return Value(s, "TurnTime") + " " + Value(s, "SkurlHealth") + " " + Value(s, "FallDamage");
         },
         "thirty 100 gui.common.off"},
        {"the hot-seat time is written as a number", Scheme::kKind_User,
         [](Scheme& s)
         {
             // 5 is in the map and 7 is not, yet 7 is still written as "7", where the turn time
             // would be left empty. Reading goes through the map, so it gives 0.
             s.SetHotseatTime(5);
             const std::string five = Value(s, "HotseatTime") + "->" + std::to_string(s.GetHotseatTime());
             s.SetHotseatTime(7);
             return five + " " + Value(s, "HotseatTime") + "->" + std::to_string(s.GetHotseatTime());
         },
         "5->5 7->0"},
        {"a setter on a missing key changes no tree but sets modified", Scheme::kKind_User,
         [](Scheme& s)
         {
             // Unlike the fort keys, a missing RopeSwings is not added. The modified flag
             // therefore does not prove that the tree differs.
             const std::string before = TreeText(s);
             s.SetRopeSwings(1);
             return Flag(TreeText(s) == before) + " " + Flag(s.IsModified()) + " " + Value(s, "RopeSwings");
         },
         "true true <absent>"},
        {"a built-in scheme refuses every setter", Scheme::kKind_BuiltIn,
         [](Scheme& s)
         {
             const std::string before = TreeText(s);
             // 30 is a valid turn time and the tree holds "SIXTY", so at least that setter would
             // change the text if it were let through.
             for (uint32_t m = 0; m < kMappingCount; ++m)
                 s.SetOption(static_cast<SchemeOptionMapping>(m), 30);
             s.SetName("Other");
             s.SetCustomName("Shown");
             return Flag(TreeText(s) == before) + " " + Flag(s.IsModified()) + " " +
                    std::string(s.GetDisplayName());
         },
         "true false Mine"},
        {"a custom name shows instead of the name", Scheme::kKind_User,
         [](Scheme& s)
         {
             // The custom name only overlays the display name: GetName still gives "Mine", an
             // empty custom name brings it back, and the scheme does not count as modified.
             s.SetCustomName("Shown");
             const std::string shown = std::string(s.GetDisplayName()) + "/" + std::string(s.GetName());
             s.SetCustomName("");
             return shown + " " + std::string(s.GetDisplayName()) + " " + Flag(s.IsModified());
         },
         "Shown/Mine Mine false"},
        {"the default scheme takes no custom name", Scheme::kKind_User,
         [](Scheme& s)
         {
             // The order matters: the scheme must already be the default when the custom name is
             // set, for that name to be ignored. The tree starts with Default = 0.
             s.SetDefault(true);
             s.SetCustomName("Shown");
             return Value(s, "Default") + " " + std::string(s.GetDisplayName());
         },
         "1 Mine"},
        {"renaming writes the tree", Scheme::kKind_User,
         [](Scheme& s)
         {
             s.SetName("Ours");
             return Value(s, "Name") + " " + std::string(s.GetName()) + " " + Flag(s.IsModified());
         },
         "Ours Ours true"},
        {"adding an existing entry leaves it", Scheme::kKind_BuiltIn,
         [](Scheme& s)
         {
             // Equipment can be added even to a built-in scheme, and without marking it modified.
             // "BAZOOKA" finds the existing Bazooka regardless of case, so its 3, 1 and true
             // outlive the 9, 9 and false passed here.
             s.AddEquipment("BAZOOKA", 9, 9, false);
             s.AddEquipment("Sheep", 2, 4, true);
             return Value(s, "Bazooka.ammo") + Value(s, "Bazooka.delay") + Value(s, "Bazooka.candrop") + " " +
                    Value(s, "Sheep.ammo") + Value(s, "Sheep.delay") + Value(s, "Sheep.candrop") + " " +
                    Flag(s.IsModified());
         },
         "31true 24true false"},
        {"no entry for an empty name", Scheme::kKind_User,
         [](Scheme& s)
         { return Flag(s.FindEquipment("") == nullptr) + Flag(s.FindEquipment("bazooka") != nullptr); },
         "truetrue"},
        {"a scheme without a tree assigned to the working copy", Scheme::kKind_Working,
         [](Scheme& s)
         {
             // The flag is raised first to show that the assignment leaves it alone. The id
             // becomes -1 from the empty scheme, while the kind stays 3, the working kind.
             // TearDown's assignment to g_CurrentScheme follows the same rule.
             s.SetModified(true);
             s = g_EmptyScheme;
             return Flag(s.HasDatum()) + " " + std::to_string(s.GetResourceHash()) + " " +
                    std::to_string(s.GetId()) + " " + std::to_string(s.GetKind()) + " " +
                    Flag(s.IsModified());
         },
         "false 0 -1 3 true"},
        {"a scheme assigned to itself keeps its tree and names", Scheme::kKind_User,
         [](Scheme& s)
         {
             const HuxScript::Datum* tree = s.GetDatum();
             // An assignment that let go of its own tree before taking the source's would lose it
             // here, as both are the same object.
             Scheme& same = s;
             s = same;
             return Flag(s.GetDatum() == tree) + " " + std::string(s.GetName()) + " " +
                    std::to_string(s.GetTurnTime());
         },
         "true Mine 60"},
        {"an assignment keeps the target's kind and modified flag", Scheme::kKind_User,
         [](Scheme& s)
         {
             // The target takes the id -2 and the tree of the built-in scheme but stays a user
             // scheme (2). The equal pointers show that the tree is shared, not cloned.
             Scheme built = Make(Scheme::kKind_BuiltIn);
             s.SetModified(true);
             s = built;
             return std::to_string(s.GetKind()) + " " + std::to_string(s.GetId()) + " " +
                    Flag(s.IsModified()) + " " + Flag(s.GetDatum() == built.GetDatum());
         },
         "2 -2 true true"},
    };
    for (const Case& c : cases)
    {
        // A new scheme per row keeps one operation's changes from reaching the next, so the rows
        // can be reordered freely.
        Scheme scheme = Make(c.kind);
        EXPECT_EQ(c.operation(scheme), c.result) << c.label;
    }
}

TEST_F(SchemeTest, MissingKeysAreReportedByTheDataLanguageAndReadZero)
{
    Scheme scheme = Make(Scheme::kKind_User);
    // RoundTimer is not in the tree: the getter still answers 0, but the failure is reported with
    // the key's name.
    EXPECT_EQ(scheme.GetRoundTimer(), 0);
    EXPECT_NE(Reports().find("RoundTimer"), std::string::npos) << Reports();
    // Reports joins the error record and the log, so both have to be emptied before the silent
    // read below can be checked.
    HuxScript::ClearErrors();
    GameTestKit::Log().text.clear();
    EXPECT_TRUE(scheme.GetFortExtrasEnabled());
    EXPECT_EQ(Reports(), ""); // the optional keys are read silently
}
