// The match description's counts of placed objects and their accessors: vehicles, crates,
// sentry guns, electromagnets, and the star scores.
#include "Skurls/Match/MatchFields.h"
#include "Skurls/Match/MatchSpec.h"

namespace
{
// The vehicle types from the tank to the drill boat; 0 is no vehicle.
constexpr uint32_t kFirstVehicleType = 1;
constexpr uint32_t kLastVehicleType = 8;

// Supplies the descriptor that SetCount takes beside the array itself. The two arguments must name
// the same field, so a new setter needs the index that belongs to its array.
const MatchFieldDesc& ArrayDesc(MatchFieldIndex index)
{
    return kMatchRecord.fields[index];
}
} // namespace

// Like the other count setters below, this passes n to SetCount unchanged and writes no element
// itself; the elements are filled by their own setters.
void MatchSpec::SetNumAlliances(uint32_t n)
{
    SetCount(ArrayDesc(kMatchIndex_Alliances), &g_Ms.m_Match.Alliances, n);
}

void MatchSpec::SetNumVehicles(uint32_t n)
{
    SetCount(ArrayDesc(kMatchIndex_Vehicles), &g_Ms.m_Match.Vehicles, n);
}

void MatchSpec::SetNumMines(uint32_t n)
{
    SetCount(ArrayDesc(kMatchIndex_Mines), &g_Ms.m_Match.Mines, n);
}

void MatchSpec::SetNumOilBarrels(uint32_t n)
{
    SetCount(ArrayDesc(kMatchIndex_OilBarrels), &g_Ms.m_Match.OilBarrels, n);
}

void MatchSpec::SetNumCrates(uint32_t n)
{
    SetCount(ArrayDesc(kMatchIndex_Crates), &g_Ms.m_Match.Crates, n);
}

void MatchSpec::SetNumSentryGuns(uint32_t n)
{
    SetCount(ArrayDesc(kMatchIndex_SentryGuns), &g_Ms.m_Match.SentryGuns, n);
}

void MatchSpec::SetNumElectromagnets(uint32_t n)
{
    SetCount(ArrayDesc(kMatchIndex_Electromagnets), &g_Ms.m_Match.Electromagnets, n);
}

void MatchSpec::SetStarScore(uint32_t i, uint32_t score)
{
    auto& scores = g_Ms.m_Match.StarScores;
    // Each call sets the list to its full capacity before writing, so the scores can be given in
    // any order and no separate count call is needed.
    SetCount(ArrayDesc(kMatchIndex_StarScores), &scores, kMatchStarScoreCapacity);
    Write(Slot(scores, i).RequiredScore, score);
}

void MatchSpec::SetVehicleType(uint32_t i, uint32_t type)
{
    // Both bounds are inclusive: 1 and 8 are stored, while 0 and 9 are ignored and leave the
    // vehicle's earlier type in place. This means the setter cannot turn a vehicle back into none.
    if (type >= kFirstVehicleType && type <= kLastVehicleType)
        Write(Vehicle(i).VehicleID, type);
}

// Fills the crate's position, flags and first content. Contents 2 to 4 are not touched here, so a
// crate that is reused for something else also needs a call to SetCrateContents.
void MatchSpec::SetCrate(uint32_t i, const XVector2f& at, bool placeOnGround, uint32_t typeIndex,
                         uint32_t contentIndex, uint32_t customAmmo, bool isVital, bool isIndestructible)
{
    // The record is taken by reference, so the writes below land in the match description and not
    // in a local copy.
    MatchCrate& crate = Crate(i);
    Write(crate.Position, at);
    Write(crate.PlaceOnGround, placeOnGround);
    Write(crate.TypeIndex, typeIndex);
    Write(crate.ContentIndex, contentIndex);
    Write(crate.CustomAmmo, customAmmo);
    Write(crate.IsVital, isVital);
    Write(crate.IsIndestructible, isIndestructible);
}

// Writes the second to fourth contents, each with its own ammo. All six values are replaced on
// every call, so a caller changing one pair has to pass the others again, for instance from
// GetCrateContents.
void MatchSpec::SetCrateContents(uint32_t i, uint32_t content2, uint32_t ammo2, uint32_t content3,
                                 uint32_t ammo3, uint32_t content4, uint32_t ammo4)
{
    MatchCrate& crate = Crate(i);
    Write(crate.ContentIndex_2, content2);
    Write(crate.CustomAmmo_2, ammo2);
    Write(crate.ContentIndex_3, content3);
    Write(crate.CustomAmmo_3, ammo3);
    Write(crate.ContentIndex_4, content4);
    Write(crate.CustomAmmo_4, ammo4);
}

// The counterpart of SetCrateContents, with its arguments in the same order. The first content and
// its ammo are not among the results.
void MatchSpec::GetCrateContents(uint32_t i, uint32_t* content2, uint32_t* ammo2, uint32_t* content3,
                                 uint32_t* ammo3, uint32_t* content4, uint32_t* ammo4)
{
    const MatchCrate& crate = Crate(i);
    Fill(content2, crate.ContentIndex_2);
    Fill(ammo2, crate.CustomAmmo_2);
    Fill(content3, crate.ContentIndex_3);
    Fill(ammo3, crate.CustomAmmo_3);
    Fill(content4, crate.ContentIndex_4);
    Fill(ammo4, crate.CustomAmmo_4);
}

// The owning team is signed, unlike the team indices elsewhere in this class, and is stored
// without a range check, so a negative value is kept as given.
void MatchSpec::SetSentryGun(uint32_t i, int32_t owningTeam, const XVector2f& at, bool placeOnGround)
{
    MatchSentryGun& gun = Slot(g_Ms.m_Match.SentryGuns, i);
    Write(gun.OwningTeam, owningTeam);
    Write(gun.Position, at);
    Write(gun.PlaceOnGround, placeOnGround);
}

// Hands back the three values in the order SetSentryGun takes them; a field added to one has to be
// added to the other.
void MatchSpec::GetSentryGun(uint32_t i, int32_t* owningTeam, XVector2f* at, bool* placeOnGround)
{
    const MatchSentryGun& gun = Slot(g_Ms.m_Match.SentryGuns, i);
    Fill(owningTeam, gun.OwningTeam);
    Fill(at, gun.Position);
    Fill(placeOnGround, gun.PlaceOnGround);
}

// attract and everlasting are adjacent arguments of the same type, so swapping them at a call
// would compile unnoticed. The order is the same in GetElectromagnet.
void MatchSpec::SetElectromagnet(uint32_t i, bool attract, bool everlasting, const XVector2f& at,
                                 bool placeOnGround)
{
    MatchElectromagnet& magnet = Slot(g_Ms.m_Match.Electromagnets, i);
    Write(magnet.Attract, attract);
    Write(magnet.Everlasting, everlasting);
    Write(magnet.Position, at);
    Write(magnet.PlaceOnGround, placeOnGround);
}

void MatchSpec::GetElectromagnet(uint32_t i, bool* attract, bool* everlasting, XVector2f* at,
                                 bool* placeOnGround)
{
    const MatchElectromagnet& magnet = Slot(g_Ms.m_Match.Electromagnets, i);
    Fill(attract, magnet.Attract);
    Fill(everlasting, magnet.Everlasting);
    Fill(at, magnet.Position);
    Fill(placeOnGround, magnet.PlaceOnGround);
}
