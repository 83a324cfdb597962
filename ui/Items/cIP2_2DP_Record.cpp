// The item's record in a scene file: its keys under "general", "flags", "nds", "focus",
// "m_pEventSystem" and "sound". Reading never fails: a key that is missing or of the wrong type
// reads as 0, false or the empty text, so a short or damaged record still gives a whole item.
#include <cstdio>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonConvert.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Base/cIPB_JsonRead.h"

namespace
{
// Ties a key of the record to a bit of m_Flags, so that writing and reading share one table and
// cannot drift apart.
struct FlagKey
{
    const char* name;
    // A bit position, not a mask: 16 stands for 1u << 16, which is 0x10000.
    uint32_t bit;
};

// The "flags" keys; "m_bFocused" and "m_bInvisible" are written but never read back.
const FlagKey kFlagKeys[] = {
    {"m_bClickable", 0},     {"m_bFocusable", 1},        {"m_bAlwaysFocusable", 2}, {"m_bFocused", 3},
    {"m_bActive", 4},        {"m_bParentActive", 5},     {"m_bClicked", 6},         {"m_bOriginCentre", 7},
    {"m_bInvisible", 8},     {"m_bEditable", 10},        {"m_bIsRoot", 11},         {"m_bInheritPos", 16},
    {"m_bInheritScale", 17}, {"m_bInheritRotation", 18}, {"m_bInheritColour", 19},  {"m_bInheritScissor", 20},
    {"m_bAnimatable", 21},   {"m_bAnimTouchStart", 22},  {"m_bBlendable", 23},      {"m_bNormalBlend", 24},
};

// Left, right, up, down: the position in this table is the index into m_FocusLinkID, and the table
// of blocked keys below has the same order. Reordering one alone would attach links to the wrong
// direction.
const char* const kLinkIDKeys[4] = {"m_FocusLinkLeftID", "m_FocusLinkRightID", "m_FocusLinkUpID",
                                    "m_FocusLinkDownID"};
const char* const kLinkBlockedKeys[4] = {"m_bFocusLinkLeftBlocked", "m_bFocusLinkRightBlocked",
                                         "m_bFocusLinkUpBlocked", "m_bFocusLinkDownBlocked"};
const char* const kChannels[4] = {"r", "g", "b", "a"};

// Reads the 32 bits as unsigned and takes them as signed, so 0xFFFFFFFF comes back as -1.
int32_t ReadI32(const rapidjson::Value* object, const char* key)
{
    return static_cast<int32_t>(IP2_JsonU32(object, key));
}

// Never gives null. A text that is found still belongs to the JSON document, so it must be copied
// before the document goes.
const char* ReadText(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    return value != nullptr && value->IsString() ? value->GetString() : "";
}

// Corners are members named "0" to "3" of an object, not elements of an array, each with its
// channels r, g, b and a. All sixteen values are overwritten, so no colour from before the read
// survives a missing corner.
void ReadCorners(const rapidjson::Value* general, const char* key, cIP2_ColourQuad& quad)
{
    const rapidjson::Value* corners = cIPB_JsonMember(general, key);
    for (int corner = 0; corner < 4; ++corner)
    {
        // Twelve characters hold any 32-bit int, its sign and the closing zero.
        char name[12];
        std::snprintf(name, sizeof(name), "%d", corner);
        const rapidjson::Value* colour = cIPB_JsonMember(corners, name);
        for (int k = 0; k < 4; ++k)
            quad.c[corner][k] = cIPB_JsonFloat(colour, kChannels[k]);
        quad.flags |= cIP2_ColourQuad::kChanged;
    }
}

// The counterpart of ReadCorners, using the same corner names and channel keys. Indexing a jsoncpp
// object creates the member when it is absent, so nothing has to be prepared first.
void WriteCorners(Json::Value& general, const char* key, const cIP2_ColourQuad& quad)
{
    for (int corner = 0; corner < 4; ++corner)
    {
        char name[12];
        std::snprintf(name, sizeof(name), "%d", corner);
        Json::Value& colour = general[key][name];
        for (int k = 0; k < 4; ++k)
            colour[kChannels[k]] = static_cast<double>(quad.c[corner][k]);
    }
}

} // namespace

// Adds the item's keys to a record that is null or already an object; any other value is refused
// before anything is written. Children are not written here: a record covers one item, which names
// its parent by ID.
bool cIP2_2DP::SerialiseOut(Json::Value& record) const
{
    // jsoncpp throws when members are asked of a value that cannot hold them.
    if (!record.isNull() && !record.isObject())
        return false;
    Json::Value& general = record["general"];
    general["m_id"] = static_cast<Json::UInt>(GetFullID());
    general["m_Name"] = GetName();
    general["m_Rect"]["x"] = static_cast<double>(m_Rect.x);
    general["m_Rect"]["y"] = static_cast<double>(m_Rect.y);
    general["m_Rect"]["w"] = static_cast<double>(m_Rect.w);
    general["m_Rect"]["h"] = static_cast<double>(m_Rect.h);
    general["m_ParentID"] = static_cast<Json::UInt>(m_ParentID);
    general["m_FinalPos"]["x"] = static_cast<double>(m_FinalPos[0]);
    general["m_FinalPos"]["y"] = static_cast<double>(m_FinalPos[1]);
    general["m_Scale"]["x"] = static_cast<double>(m_Scale[0]);
    general["m_Scale"]["y"] = static_cast<double>(m_Scale[1]);
    general["m_Scale"]["z"] = static_cast<double>(m_Scale[2]);
    general["m_Angle"] = static_cast<double>(m_Angle);
    general["m_ResID"] = static_cast<Json::UInt>(m_ResID);
    general["m_Layer"] = static_cast<Json::Int>(m_Layer);
    general["m_AnimLerp"] = static_cast<double>(m_AnimLerp);
    general["m_AnimDir"] = static_cast<double>(m_AnimDir);
    general["m_SideLockX"] = static_cast<Json::Int>(m_SideLockX);
    general["m_SideLockY"] = static_cast<Json::Int>(m_SideLockY);
    general["m_bScissorable"] = HasFlagBits(kFlag_Scissorable);
    general["m_bNeedsOverlay"] = HasFlagBits(kFlag_NeedsOverlay);
    if (!m_Style.IsEmpty())
        general["m_Style"] = m_Style.GetString();
    WriteCorners(general, "m_Colours", m_Colours);
    WriteCorners(general, "m_FinalColours", m_FinalColours);
    general["m_DialogAction"] = static_cast<Json::UInt>(m_DialogAction);

    Json::Value& flags = record["flags"];
    for (const FlagKey& key : kFlagKeys)
        flags[key.name] = HasFlagBits(1u << key.bit);
    // These three are members of their own rather than bits of m_Flags, so the key table does not
    // cover them.
    flags["m_bAnchorX"] = m_bAnchorX != 0;
    flags["m_bAnchorY"] = m_bAnchorY != 0;
    flags["m_bIgnoreAspectRatio"] = m_bIgnoreAspectRatio != 0;

    Json::Value& nds = record["nds"];
    nds["m_NDSGlobalContext"] = static_cast<Json::UInt>(m_NDSGlobalContext);
    nds["m_NDSDataMaxElements"] = static_cast<Json::Int>(m_NDSDataMaxElements);
    nds["m_NDSDataIndex"] = static_cast<Json::Int>(m_NDSDataIndex);
    nds["m_bNDSMustPrime"] = m_bNDSMustPrime != 0;
    // The binding writes itself with rapidjson, while the rest of the record is jsoncpp. It is
    // built in a local document, whose allocator owns its values, and converted while that
    // document is still alive.
    rapidjson::Document binding;
    m_NDSID.SerialiseOut(binding, binding.GetAllocator());
    nds["m_NDSID"] = cIPB_ToJsonCpp(binding);

    Json::Value& focus = record["focus"];
    focus["m_FocusGroup"] = static_cast<Json::Int>(m_FocusGroup);
    focus["m_FocusOrder"] = static_cast<Json::Int>(m_FocusOrder);
    focus["m_bDirtyOnFocus"] = m_bDirtyOnFocus != 0;
    focus["m_bClickOffOnly"] = m_bClickOffOnly != 0;
    for (int i = 0; i < 4; ++i)
    {
        focus[kLinkIDKeys[i]] = static_cast<Json::UInt>(m_FocusLinkID[i]);
        focus[kLinkBlockedKeys[i]] = m_bFocusLinkBlocked[i] != 0;
    }
    focus["m_bFocusCasting"] = m_bFocusCasting != 0;
    focus["m_ModifiedLockGroup"] = static_cast<Json::UInt>(m_ModifiedLockGroup);

    // An item without an event system gets no key at all, and reading such a record creates none.
    if (m_pEventSystem != nullptr)
        m_pEventSystem->SerialiseOut(record["m_pEventSystem"]);

    if (!m_SoundName_Clicked.IsEmpty())
        record["sound"]["m_SoundName_Clicked"] = m_SoundName_Clicked.GetString();
    return true;
}

// Overwrites the item from a record. Most keys that are missing reset their member, but the parent
// without a scene, the event system and the click sound can keep what they had. Since it always
// returns true, the result does not tell a full record from an empty one.
bool cIP2_2DP::SerialiseIn(const rapidjson::Value& record)
{
    const rapidjson::Value* general = cIPB_JsonMember(&record, "general");
    SetName(ReadText(general, "m_Name"));
    const uint32_t id = IP2_JsonU32(general, "m_id");
    SetID(id);
    // Update copies the item's ID here each frame; setting it now keeps the two alike before the
    // first update.
    m_LinkID.SetFull(id);
    // The parent is set by ID through the scene, so an item that is in no scene keeps the parent
    // ID it had.
    if (m_pScene != nullptr)
        SetParentID(IP2_JsonU32(general, "m_ParentID"), false);
    SetResID(IP2_JsonU32(general, "m_ResID"));

    const rapidjson::Value* rect = cIPB_JsonMember(general, "m_Rect");
    m_Rect = cIP2_Rect{cIPB_JsonFloat(rect, "x"), cIPB_JsonFloat(rect, "y"), cIPB_JsonFloat(rect, "w"),
                       cIPB_JsonFloat(rect, "h")};
    const rapidjson::Value* finalPos = cIPB_JsonMember(general, "m_FinalPos");
    m_FinalPos[0] = cIPB_JsonFloat(finalPos, "x");
    m_FinalPos[1] = cIPB_JsonFloat(finalPos, "y");
    // A missing scale reads as 0 on all three axes, not 1, so a record written by hand has to give
    // it.
    const rapidjson::Value* scale = cIPB_JsonMember(general, "m_Scale");
    m_Scale[0] = cIPB_JsonFloat(scale, "x");
    m_Scale[1] = cIPB_JsonFloat(scale, "y");
    m_Scale[2] = cIPB_JsonFloat(scale, "z");
    m_Angle = cIPB_JsonFloat(general, "m_Angle");
    // Relinked in its scene's lists even when unchanged; clamped to the lists there are.
    SetLayer(ReadI32(general, "m_Layer"));
    m_AnimLerp = cIPB_JsonFloat(general, "m_AnimLerp");
    m_AnimDir = cIPB_JsonFloat(general, "m_AnimDir");
    m_AnimSpeed = cIPB_JsonFloat(general, "m_AnimSpeed");
    m_SideLockX = ReadI32(general, "m_SideLockX");
    m_SideLockY = ReadI32(general, "m_SideLockY");

    // Set before the key is looked for, so that a record without a style gives "Normal" rather
    // than the style the item had. The writer leaves out an empty style, which therefore comes
    // back as "Normal".
    m_Style.Set("Normal");
    IP2_JsonTextIfPresent(general, "m_Style", m_Style);

    // These two are kept under "general" and have no entry in the key table. They are set before
    // the flags are rebuilt below, which carries them over.
    SetFlagBits(kFlag_Scissorable, IP2_JsonTrue(general, "m_bScissorable"));
    SetFlagBits(kFlag_NeedsOverlay, IP2_JsonTrue(general, "m_bNeedsOverlay"));
    ReadCorners(general, "m_Colours", m_Colours);
    ReadCorners(general, "m_FinalColours", m_FinalColours);

    // Focused, invisible and selected never come from a file; the run-time bits stay.
    const rapidjson::Value* flagsObject = cIPB_JsonMember(&record, "flags");
    // Starts from the bits to be kept, bits 25 to 31 among them, and the loop adds those the file
    // sets. The scissor and overlay bits must stay in this mask, or the values just read from
    // "general" would be lost. A table bit outside the mask ends up cleared when its key is
    // missing or false.
    uint32_t flags =
        m_Flags & (kFlag_Scissorable | kFlag_Clipping | kFlag_Generated | kFlag_NeedsOverlay | 0xFE000000u);
    for (const FlagKey& key : kFlagKeys)
        if (key.bit != 3 && key.bit != 8 && IP2_JsonTrue(flagsObject, key.name))
            flags |= 1u << key.bit;
    m_Flags = flags;
    m_bAnchorX = IP2_JsonTrue(flagsObject, "m_bAnchorX") ? 1 : 0;
    m_bAnchorY = IP2_JsonTrue(flagsObject, "m_bAnchorY") ? 1 : 0;
    m_bIgnoreAspectRatio = IP2_JsonTrue(flagsObject, "m_bIgnoreAspectRatio") ? 1 : 0;

    const rapidjson::Value* nds = cIPB_JsonMember(&record, "nds");
    m_NDSGlobalContext = IP2_JsonU32(nds, "m_NDSGlobalContext");
    m_NDSDataMaxElements = ReadI32(nds, "m_NDSDataMaxElements");
    m_NDSDataIndex = ReadI32(nds, "m_NDSDataIndex");
    m_bNDSMustPrime = IP2_JsonTrue(nds, "m_bNDSMustPrime") ? 1 : 0;
    // A default rapidjson value is null. It stands in for a missing binding, so the binding's own
    // reader runs for every record and is never handed a null pointer.
    static const rapidjson::Value kNull;
    const rapidjson::Value* binding = cIPB_JsonMember(nds, "m_NDSID");
    m_NDSID.SerialiseIn(binding != nullptr ? *binding : kNull);

    const rapidjson::Value* focus = cIPB_JsonMember(&record, "focus");
    // Focus group and order are held in 16 bits, so values outside -32768 to 32767 do not survive:
    // 65537 would become 1.
    m_FocusGroup = static_cast<int16_t>(ReadI32(focus, "m_FocusGroup"));
    m_FocusOrder = static_cast<int16_t>(ReadI32(focus, "m_FocusOrder"));
    m_bDirtyOnFocus = IP2_JsonTrue(focus, "m_bDirtyOnFocus") ? 1 : 0;
    m_bClickOffOnly = IP2_JsonTrue(focus, "m_bClickOffOnly") ? 1 : 0;
    for (int i = 0; i < 4; ++i)
    {
        m_FocusLinkID[i] = IP2_JsonU32(focus, kLinkIDKeys[i]);
        m_bFocusLinkBlocked[i] = IP2_JsonTrue(focus, kLinkBlockedKeys[i]) ? 1 : 0;
    }
    m_bFocusCasting = IP2_JsonTrue(focus, "m_bFocusCasting") ? 1 : 0;
    m_ModifiedLockGroup = IP2_JsonU32(focus, "m_ModifiedLockGroup");

    const rapidjson::Value* events = cIPB_JsonMember(&record, "m_pEventSystem");
    // Null, {} and [] count as no events, so no event system is created for them. Each type test
    // has to come before its emptiness test, because rapidjson asserts when ObjectEmpty or Empty
    // is called on a value of another type.
    if (events != nullptr && !events->IsNull() && !(events->IsObject() && events->ObjectEmpty()) &&
        !(events->IsArray() && events->Empty()))
        GetOrCreateEventSystem()->SerialiseIn(*events);

    const rapidjson::Value* sound = cIPB_JsonMember(cIPB_JsonMember(&record, "sound"), "m_SoundName_Clicked");
    // A missing, null or empty sound leaves the present name alone, while a value that is not a
    // text, such as a number, clears it. The length is asked only of a string, as rapidjson
    // requires.
    if (sound != nullptr && !sound->IsNull() && !(sound->IsString() && sound->GetStringLength() == 0))
        m_SoundName_Clicked.Set(sound->IsString() ? sound->GetString() : "");

    m_DialogAction = IP2_JsonU32(general, "m_DialogAction");
    // Marks the low six dirty bits. They include the four that Update tests before it rebuilds the
    // matrices, so the final position read above lasts only until the next update works it out
    // again from the rectangle, scale and angle.
    SetFlag(0x3F);
    return true;
}
