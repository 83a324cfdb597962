// The vehicle types: their names, the name lookup, the display names, the classes the pool makes
// and the movement predicates, row by row over every type and past the table.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Skurls/Vehicle/VehicleTypes.h"

namespace
{
// The expected answers stand in one table, and the first test asks every type function about each
// row of it. The other two tests cover the way back from a name to its type and the text shown to
// the player. Type 0 has a name but is not a valid vehicle, and kVehicleTypeCount, 9, is both the
// end of the real types and the lookup's answer for a name it does not find.
struct TypeRow
{
    uint32_t type;
    const char* name;
    const CLSID* classId;
    bool driveable, ground, tankOrDrill, mech, helicopter, centred;
};

// A null class id means that the pool has no class to make for the type. The last three rows lie
// past the real types: the count itself, which still has a name of its own, the value after it,
// and the largest uint32_t.
const TypeRow kRows[] = {
    {0, "None", nullptr, false, false, false, false, false, false},
    {1, "Tank", &CLSID_TankVehicle, true, true, true, false, false, false},
    {2, "Helicopter", &CLSID_HelicopterVehicle, true, false, false, false, true, true},
    {3, "Mech", &CLSID_MechVehicle, true, true, false, true, false, true},
    {4, "StaticMachineGun", &CLSID_StaticMachineGun, false, false, false, false, false, false},
    {5, "StaticMortar", &CLSID_StaticMortar, false, false, false, false, false, false},
    {6, "StaticFlameThrower", &CLSID_StaticFlameThrower, false, false, false, false, false, false},
    {7, "StaticSniper", &CLSID_StaticSniper, false, false, false, false, false, false},
    {8, "DrillBoat", &CLSID_DrillBoatVehicle, true, true, true, false, false, false},
    {9, "kVehicleTypeCount", nullptr, false, false, false, false, false, false},
    {10, "[unknown vehicle]", nullptr, false, false, false, false, false, false},
    {0xFFFFFFFFu, "[unknown vehicle]", nullptr, false, false, false, false, false, false},
};
} // namespace

TEST(VehicleTypesTest, EachTypeHasItsNameClassAndPredicates)
{
    for (const TypeRow& row : kRows)
    {
        SCOPED_TRACE(row.type);
        EXPECT_STREQ(GetVehicleTypeName(row.type), row.name);
        EXPECT_EQ(IsValidVehicleType(row.type), row.type >= 1 && row.type <= 8);
        CLSID id = {};
        CLSID untouched = {};
        // A recognisable value put in beforehand, so that a failed lookup that cleared or
        // overwrote the id would show.
        untouched.Data1 = 0x12345678u;
        id = untouched;
        EXPECT_EQ(GetVehicleClassId(row.type, &id), row.classId != nullptr);
        if (row.classId != nullptr)
            EXPECT_TRUE(id == *row.classId);
        else
            EXPECT_TRUE(id == untouched) << "nothing written";
        EXPECT_EQ(IsDriveableVehicleType(row.type), row.driveable);
        EXPECT_EQ(IsGroundVehicleType(row.type), row.ground);
        // The ground column answers for two predicates, here and on the line before, and the
        // centred column does the same for two more below; each pair must agree on every type.
        EXPECT_EQ(IsTankMechOrDrillBoatType(row.type), row.ground);
        EXPECT_EQ(IsTankOrDrillBoatType(row.type), row.tankOrDrill);
        EXPECT_EQ(IsMechVehicleType(row.type), row.mech);
        EXPECT_EQ(IsHelicopterVehicleType(row.type), row.helicopter);
        EXPECT_EQ(IsHelicopterOrMechType(row.type), row.centred);
        EXPECT_EQ(IsCentredVehicleType(row.type), row.centred);
    }
}

TEST(VehicleTypesTest, NamesAreFoundWithoutLetterCaseAndOnlyForTheNineTypes)
{
    for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
    {
        std::string lower = GetVehicleTypeName(type);
        // The cast is needed because tolower is undefined for a negative char.
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(GetVehicleTypeFromName(GetVehicleTypeName(type)), type);
        EXPECT_EQ(GetVehicleTypeFromName(lower.c_str()), type) << lower;
    }
    // "Tan" and "Tank " differ from a real name by one character at the end, so neither a prefix
    // nor a trailing space may match. The two placeholder names that GetVehicleTypeName gives past
    // the real types do not lead back to a type either.
    for (const char* other : {"Boat", "kVehicleTypeCount", "[unknown vehicle]", "", "Tank ", "Tan"})
        EXPECT_EQ(GetVehicleTypeFromName(other), kVehicleTypeCount) << other;
    EXPECT_EQ(GetVehicleTypeFromName(nullptr), kVehicleTypeCount);
}

TEST(VehicleTypesTest, DisplayNamesAreTheTextIdsOfTheNineTypesAndUnknownFromTheCountOn)
{
    // No language tables are loaded: a text id translates to itself.
    EXPECT_EQ(std::string(static_cast<const char*>(GetVehicleTypeDisplayName(0))), "Gui.Vehicle.None");
    EXPECT_EQ(std::string(static_cast<const char*>(GetVehicleTypeDisplayName(8))), "Gui.Vehicle.DrillBoat");
    // Here the display name parts from GetVehicleTypeName, which answers "kVehicleTypeCount" for
    // 9; the player's text is already the unknown one.
    EXPECT_EQ(std::string(static_cast<const char*>(GetVehicleTypeDisplayName(9))), "[unknown vehicle]");
    EXPECT_EQ(std::string(static_cast<const char*>(GetVehicleTypeDisplayName(40))), "[unknown vehicle]");
}
