// The node's JSON form: the "WS_SGNodeBase" member of each node object of a world, prefab or
// scene-graph document. Read leniently through the world's accessors, written with jsoncpp.
#include <json/value.h>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Utility/WS_JsonRead.h"

using WS_JsonRead::GetFloat;
using WS_JsonRead::GetVector3;

namespace
{
Json::Value Vector3(const XVector3f& v)
{
    Json::Value out(Json::objectValue);
    out["x"] = v.x;
    out["y"] = v.y;
    out["z"] = v.z;
    return out;
}
} // namespace

// The id is read by the base before the block is looked up, so a false return for a missing block
// leaves the node with its new id and its other members as they were.
bool WS_SGNodeBase::SerialiseIn(const rapidjson::Value& object)
{
    if (!XIDBase::SerialiseIn(object))
        return false;
    // The fallback for the lookup; block may refer to it, so it has to live as long as block does.
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(object, "WS_SGNodeBase", none);
    if (WSJson::isNull(block))
        return false;

    m_ResID.SetFull(WSJson::getUInt(block, "m_ResID", 0));
    // Only the id is stored here; m_pParent stays untouched. SetParent makes the actual link and
    // overwrites this id with the parent's own, or clears it for a root.
    m_ParentID.SetFull(WSJson::getUInt(block, "ParentID", 0));
    SetName(WSJson::getCString(block, "m_Name", "NoName"));
    // Goes through the setter because the node also has to move to the matching list of its scene
    // graph. A stored 25 ends up as 20.
    SetRenderPriority(WSJson::getUInt(block, "m_RenderPriority", 10), false);

    // A missing flag takes its default; anything but the literal true (1 too) reads as false.
    m_bActive = WSJson::getBool(block, "m_bActive", true);
    // Holds only until the next update pass, which overwrites it with what the parent hands down.
    m_bParentActive = WSJson::getBool(block, "m_bParentActive", true);
    m_bInvisible = WSJson::getBool(block, "m_bInvisible", true);
    // SerialiseOut writes the flag, but a selection is not restored on load.
    m_bSelected = false;
    m_bEditable = WSJson::getBool(block, "m_bEditable", true);
    m_bClickable = WSJson::getBool(block, "m_bClickable", true);
    m_bBakeable = WSJson::getBool(block, "m_bBakeable", true);
    m_bAllowVehicleSpawns = WSJson::getBool(block, "m_bAllowVehicleSpawns", false);

    m_ZPos = GetFloat(block, "m_ZPos", 0.0);
    m_Angle = GetFloat(block, "m_Angle", 0.0);
    ReadTransform(block);
    m_Tier = WSJson::getUInt(block, "m_Tier", 0);
    return true;
}

// Bounds, final position, scale and colour keep their current values when their member is missing
// or null.
void WS_SGNodeBase::ReadTransform(const rapidjson::Value& block)
{
    const rapidjson::Value none;
    if (const rapidjson::Value& bounds = WSJson::get(block, "m_Bounds", none); !WSJson::isNull(bounds))
    {
        m_Bounds.top = GetFloat(bounds, "Top", 0.0);
        m_Bounds.bottom = GetFloat(bounds, "Bottom", 0.0);
        m_Bounds.left = GetFloat(bounds, "Left", 0.0);
        m_Bounds.right = GetFloat(bounds, "Right", 0.0);
    }

    // Called without a null test, and needed for its side effect too: it marks the position dirty.
    // The angle and translation are assigned directly and mark nothing, so this bit is what makes
    // the next update pass rebuild the global matrix from them.
    SetOrigin(GetVector3(WSJson::get(block, "m_Origin", none), 0.0));

    // Files older than "m_Translation" place the node by a rectangle.
    if (const rapidjson::Value& translation = WSJson::get(block, "m_Translation", none);
        !WSJson::isNull(translation))
    {
        m_Translation = GetVector3(translation, 0.0);
    }
    else if (const rapidjson::Value& rect = WSJson::get(block, "m_Rect", none); !WSJson::isNull(rect))
    {
        SetRect(XRect_T<float>{GetFloat(rect, "x", 0.0), GetFloat(rect, "y", 0.0), GetFloat(rect, "w", 1.0),
                               GetFloat(rect, "h", 1.0)});
    }

    // A provisional value: the update pass derives it again from the matrix once it rebuilds the
    // node.
    if (const rapidjson::Value& finalPos = WSJson::get(block, "m_FinalPos", none); !WSJson::isNull(finalPos))
        m_FinalPos = GetVector3(finalPos, 0.0);
    // Missing components default to 1 because scales are multiplied down the tree and SetParent
    // divides by them: a scale holding only x = 2 reads as (2, 1, 1).
    if (const rapidjson::Value& scale = WSJson::get(block, "m_Scale", none); !WSJson::isNull(scale))
        m_Scale = GetVector3(scale, 1.0);
    if (const rapidjson::Value& colour = WSJson::get(block, "m_Colour", none); !WSJson::isNull(colour))
        m_Colour = {GetFloat(colour, "r", 0.0), GetFloat(colour, "g", 0.0), GetFloat(colour, "b", 0.0),
                    GetFloat(colour, "a", 0.0)};
}

void WS_SGNodeBase::ReportSaveProblem() const
{
    // GetName would be null for a nameless node, which %s must not be given.
    WSRM_PrintError("Problem Saving out [%s][%d]", m_Name.GetText(), static_cast<int>(m_ID.GetIndex()));
}

bool WS_SGNodeBase::SerialiseOut(Json::Value& object) const
{
    // Must come first: it fails when object cannot hold members, and indexing such a value by key
    // below would be an error in jsoncpp.
    if (!XIDBase::SerialiseOut(object))
    {
        ReportSaveProblem();
        return false;
    }

    Json::Value& block = object["WS_SGNodeBase"];
    // Ids are written unsigned to match getUInt in SerialiseIn; as a signed number, an id with bit
    // 31 set would come out negative.
    block["m_ResID"] = Json::Value(static_cast<Json::UInt>(m_ResID.GetFull()));
    block["m_RenderPriority"] = Json::Value(static_cast<Json::Int>(m_RenderPriority));
    block["ParentID"] = Json::Value(static_cast<Json::UInt>(m_ParentID.GetFull()));
    // A nameless node is therefore named "NONE" after being saved and loaded again.
    block["m_Name"] = Json::Value(m_Name.IsEmpty() ? "NONE" : m_Name.GetText());
    block["m_bActive"] = m_bActive;
    block["m_bParentActive"] = m_bParentActive;
    block["m_bInvisible"] = m_bInvisible;
    block["m_bSelected"] = m_bSelected;
    block["m_bEditable"] = m_bEditable;
    block["m_bClickable"] = m_bClickable;
    block["m_bBakeable"] = m_bBakeable;
    block["m_bAllowVehicleSpawns"] = m_bAllowVehicleSpawns;

    Json::Value& bounds = block["m_Bounds"];
    bounds["Top"] = m_Bounds.top;
    bounds["Bottom"] = m_Bounds.bottom;
    bounds["Left"] = m_Bounds.left;
    bounds["Right"] = m_Bounds.right;
    // Written for every node, so loading this output takes the m_Translation branch of
    // ReadTransform and not the m_Rect one.
    block["m_Translation"] = Vector3(m_Translation);
    block["m_Origin"] = Vector3(m_Origin);
    block["m_ZPos"] = m_ZPos;
    block["m_Angle"] = m_Angle;
    block["m_FinalPos"] = Vector3(m_FinalPos);
    block["m_Scale"] = Vector3(m_Scale);
    Json::Value& colour = block["m_Colour"];
    colour["r"] = m_Colour.x;
    colour["g"] = m_Colour.y;
    colour["b"] = m_Colour.z;
    colour["a"] = m_Colour.w;
    block["m_Tier"] = Json::Value(static_cast<Json::Int>(m_Tier));
    return true;
}
