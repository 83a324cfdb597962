/*
 * Maps content names to equipment and vehicles, and draws a crate's content and quantity from a
 * weighted list. A content's number is its index in the name table, and the same number indexes
 * the weights and ranges. Load clears the weights, then fills both from a definition section; Draw
 * walks the weights in table order. The total is cached behind a dirty flag, so any code that
 * changes the weights must set that flag before the next draw.
 */
#include "Skurls/Equip/CrateContents.h"

#include <cstring>
#include <limits>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "XApp/LogicalRandom.h"

namespace
{
struct ContentRow
{
    const char* name;
    uint32_t equipment;
};

constexpr uint32_t kNothing = 50;

// Row order is meaningful: lists store weights and ranges by index, and the vehicle contents must
// stay together from 45 to 49. Moving a row would change what a saved list means.
constexpr ContentRow kContents[kCrateContentCount] = {
    {"Bazooka", 0},           {"HomingMissile", 22},       {"Grenade", 1},
    {"ClusterBomb", 2},       {"BananaBomb", 3},           {"Shotgun", 5},
    {"Uzi", 6},               {"Firepunch", 10},           {"Prod", 12},
    {"Dynamite", 15},         {"Mine", 16},                {"Sheep", 17},
    {"SuperSheep", 18},       {"PLACEHOLDER", kNothing},   {"SheepOnARope", 30},
    {"AirStrike", 20},        {"BaseballBat", 11},         {"HolyHandGrenade", 4},
    {"CarpetBomb", 31},       {"OldLady", 19},             {"ConcreteDonkey", 23},
    {"Devezoruva", 24},       {"SentryGun", 9},            {"BunkerBuster", 21},
    {"UnwantedPresent", 33},  {"OMGStrike", 34},           {"DodgyPhoneBattery", 32},
    {"Blowtorch", 26},        {"Girder", 14},              {"NinjaRope", 25},
    {"Parachute", 8},         {"Teleport", 27},            {"SkipGo", 29},
    {"SkurlSelect", 28},      {"Jetpack", 7},              {"ElectroMagnet", 13},
    {"SkurlHealth", kNothing}, {"DezeziRorovarEvero", kNothing}, {"StickyDonkeyPaste", kNothing},
    {"BananaBombSeeds", kNothing}, {"TearsOfASkurl", kNothing}, {"Drone", kNothing},
    {"W1Rocket", 35},         {"TastySkurlLick", kNothing}, {"SkurlStinger", kNothing},
    {"Tank", kNothing},       {"Helicopter", kNothing},    {"Mech", kNothing},
    {"RocketLeagueCar", kNothing}, {"DrillBoat", kNothing}, {"Minigun", 36},
    {"BazookaPie", 37},       {"GasGrenade", 38},          {"JetPackDropTank", 39},
    {"FullBlowTorch", 40},    {"HomingClustile", 41},      {"SuperBananaBomb", 42},
    {"NinjaRopeEasy", 43},    {"LaserSightedShotgun", 44}, {"MegaBunkerBuster", 45},
    {"TunnelKit", 46},        {"MingVase", 47},            {"SheepLauncher", 48},
    {"Kamikaze", 49},
};

// Tank, Helicopter, Mech, RocketLeagueCar (no vehicle of its own), DrillBoat.
constexpr uint32_t kFirstVehicleContent = 45;
// Indexed by the content less 45: the Mech is content 47, so it takes entry 2, type 3. Content 48
// gives 0, the same answer as a content with no vehicle.
constexpr uint32_t kVehicleTypes[5] = {1, 2, 3, 0, 8};

constexpr const char* kFrequencyLevels[3] = {"Few", "Some", "Lots"};
} // namespace

int32_t FindCrateContent(const char* name)
{
    // The null test sits in the loop condition, so a null name falls through to -1 without being
    // compared.
    for (uint32_t i = 0; name != nullptr && i < kCrateContentCount; ++i)
        if (std::strcmp(kContents[i].name, name) == 0)
            return int32_t(i);
    return -1;
}

const char* GetCrateContentName(uint32_t content)
{
    return content < kCrateContentCount ? kContents[content].name : "";
}

uint32_t GetContentEquipment(uint32_t content)
{
    return content < kCrateContentCount ? kContents[content].equipment : kNothing;
}

uint32_t GetContentVehicleType(uint32_t content)
{
    return content >= kFirstVehicleContent && content < kFirstVehicleContent + 5
               ? kVehicleTypes[content - kFirstVehicleContent]
               : 0;
}

CrateContentList::CrateContentList()
{
    std::memset(&m_data, 0, sizeof(m_data));
    // A content that is given no range yields exactly one, without a second random draw.
    for (auto& range : m_data.ranges)
        range[0] = range[1] = 1;
}

// The copy is marked dirty because the source's total may itself be out of date; it is summed
// afresh when next needed.
CrateContentList::CrateContentList(const CrateContentList& other) : m_data(other.m_data), m_dirty(true) {}

CrateContentList& CrateContentList::operator=(const CrateContentList& other)
{
    m_data = other.m_data;
    m_dirty = true;
    return *this;
}

void CrateContentList::SetData(const Data& data)
{
    m_data = data;
    // The total that came with the data is not relied on but worked out again from its weights.
    m_dirty = true;
}

void CrateContentList::Reset()
{
    std::memset(m_data.weights, 0, sizeof(m_data.weights));
    m_data.total = 0;
    m_dirty = true;
}

void CrateContentList::SetWeight(uint32_t content, uint32_t weight)
{
    if (content >= kCrateContentCount)
        return;
    m_data.weights[content] = weight;
    m_dirty = true;
}

void CrateContentList::SetQuantityRange(uint32_t content, uint32_t min, uint32_t max)
{
    if (content >= kCrateContentCount)
        return;
    // The dirty flag stays as it is, since the total depends on the weights alone. The order of
    // min and max is not checked here; Draw copes with a reversed pair.
    m_data.ranges[content][0] = min;
    m_data.ranges[content][1] = max;
}

uint32_t CrateContentList::GetWeight(uint32_t content) const
{
    return content < kCrateContentCount ? m_data.weights[content] : 0;
}

uint32_t CrateContentList::GetMinQuantity(uint32_t content) const
{
    return content < kCrateContentCount ? m_data.ranges[content][0] : 0;
}

uint32_t CrateContentList::GetMaxQuantity(uint32_t content) const
{
    return content < kCrateContentCount ? m_data.ranges[content][1] : 0;
}

uint32_t CrateContentList::GetTotalWeight()
{
    if (m_dirty)
    {
        // A wrapped sum would make a few huge weights look like a small list and the draw would
        // never reach the later contents.
        uint64_t sum = 0;
        for (const uint32_t w : m_data.weights)
            sum += w;
        constexpr uint64_t kMost = std::numeric_limits<uint32_t>::max();
        m_data.total = uint32_t(sum > kMost ? kMost : sum);
        m_dirty = false;
    }
    return m_data.total;
}

CrateContentList::Drawn CrateContentList::Draw()
{
    // The content is drawn before the quantity. Both use the shared logical random numbers, so
    // swapping them or adding a draw changes every later result.
    const uint32_t r = LogicalRandom::GetInt(GetTotalWeight());
    uint32_t chosen = 0;
    uint64_t start = 0;
    for (uint32_t i = 0; i < kCrateContentCount; ++i)
    {
        const uint32_t w = m_data.weights[i];
        // Zero weights are passed over. With 2 on content 0 and 3 on content 4, an r of 2 falls to
        // content 0 and an r of 3 to content 4. The running start is 64 bits wide, so start + w
        // cannot wrap. If nothing matches, content 0 stands.
        if (w > 0 && start <= r && r <= start + w)
        {
            chosen = i;
            break;
        }
        start += w;
    }
    const uint32_t min = m_data.ranges[chosen][0];
    const uint32_t max = m_data.ranges[chosen][1];
    // A range written backwards reads as its minimum rather than a wrapped, huge spread.
    const uint32_t quantity = max <= min ? min : min + LogicalRandom::GetInt(max - min);
    return {chosen, quantity};
}

void CrateContentList::Load(const HuxScript::Datum* section, uint32_t craftValue)
{
    // Clears old weights even when the section is missing. Ranges from an earlier load survive
    // unless the new level names them.
    Reset();
    if (section == nullptr)
        return;
    const HuxScript::Datum* type = section;
    if (const HuxScript::Datum* weightings = type->Find("Weightings"))
        for (uint32_t i = 0; i < weightings->GetChildCount(); ++i)
        {
            const HuxScript::Datum* child = weightings->GetChild(i);
            const int32_t content = FindCrateContent(child->GetNameText());
            uint32_t weight = 0;
            // Unknown names and unreadable numbers are skipped, and a name listed twice keeps its
            // last readable weight.
            if (content >= 0 && SUCCEEDED(HuxScript::ToNumber(child, &weight)))
                SetWeight(uint32_t(content), weight);
        }
    const HuxScript::Datum* frequency = type->Find("Frequency");
    // The craft value indexes the three level names, so 3 or more has to stop here; the weights
    // read above still hold.
    if (frequency == nullptr || craftValue >= 3)
        return;
    const HuxScript::Datum* level = frequency->Find(kFrequencyLevels[craftValue]);
    for (uint32_t i = 0; level != nullptr && i < level->GetChildCount(); ++i)
    {
        const HuxScript::Datum* child = level->GetChild(i);
        const int32_t content = FindCrateContent(child->GetNameText());
        if (content < 0)
            continue;
        // A key that is absent leaves its 0: a lone minimum of 5 becomes the pair 5 and 0, which
        // Draw reads as 5, while a lone maximum of 5 gives a range from 0 to 5.
        uint32_t min = 0, max = 0;
        (void)HuxScript::ToNumber(child, "?Min", &min);
        (void)HuxScript::ToNumber(child, "?Max", &max);
        SetQuantityRange(uint32_t(content), min, max);
    }
}
