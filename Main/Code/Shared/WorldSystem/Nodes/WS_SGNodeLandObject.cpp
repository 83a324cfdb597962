/*
 * Describes an object placed in the landscape and, in the editor, shows a graphical model for it.
 * JSON fills the file name, scale and object data; the model is then queried for the layer of the
 * node's tier, and each update pass moves it to the node's final position. When the object's type
 * differs from the last one loaded, the update picks a new model. The node holds one reference to
 * its model, given back through ReleaseModel, and a failed load is remembered in m_bModelLoaded so
 * that Render can cross the marker out.
 */
#include "WorldSystem/Nodes/WS_SGNodeLandObject.h"

#include <cstdio>

#include <json/value.h>

#include "WorldSystem/ES_GenericArg.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_JsonRead.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/Driver/WS_System.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/IXResourceInstance.h"

ES_GenericArg::ES_GenericArg() : m_pValue(nullptr), m_bIsEnum(false), m_Size(0) {}

namespace
{
// A flag member: a number other than 0, or the literal true (what the writer puts there).
bool ReadFlag(const rapidjson::Value& block, const char* key)
{
    const rapidjson::Value none;
    const rapidjson::Value& value = WSJson::get(block, key, none);
    // rapidjson does not count a boolean as a number, so it needs its own test.
    if (value.IsBool())
        return value.GetBool();
    // Strings, null and absent members all end up false.
    return value.IsNumber() && WSJson::asReal(value) != 0.0;
}

// Signed values pass through the unsigned reader. A fallback of -1 goes in as 4294967295 and is
// cast back to -1, so the default survives the trip.
int32_t ReadInt(const rapidjson::Value& block, const char* key, int32_t fallback)
{
    return static_cast<int32_t>(WSJson::getUInt(block, key, static_cast<uint32_t>(fallback)));
}

// Builds a member name counted from 1: stem "nCustomAmmo" with n = 0 gives "nCustomAmmo_1". The
// text lives inside the temporary, so it may be used within the same full expression but not kept
// as a pointer.
struct IndexedKey
{
    IndexedKey(const char* stem, uint32_t n) { std::snprintf(text, sizeof(text), "%s_%u", stem, n + 1); }
    char text[32];
};
} // namespace

WS_SGNodeLandObject::WS_SGNodeLandObject() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeLandObject::~WS_SGNodeLandObject()
{
    ReleaseModel();
}

WS_SGNodeLandObject* WS_SGNodeLandObject::Clone() const
{
    return MakeCopy(*this);
}

// Clearing the pointer makes a second call harmless, which matters because Reset, CopyFrom,
// LoadModel and the destructor all come through here.
void WS_SGNodeLandObject::ReleaseModel()
{
    if (m_pEngineObject != nullptr)
        m_pEngineObject->Release();
    m_pEngineObject = nullptr;
}

void WS_SGNodeLandObject::CopyFrom(const WS_SGNodeLandObject& source)
{
    if (&source == this)
        return;
    CopyMarkerFrom(source);
    m_StringIdentifier = source.m_StringIdentifier;
    m_Filename = source.m_Filename;
    m_HUXObjectScale = source.m_HUXObjectScale;
    // The copy shares the source's model instead of querying another. This extra reference is the
    // one that the node's own ReleaseModel gives back later; without it the two nodes would
    // release the same reference twice.
    if (source.m_pEngineObject != nullptr)
        source.m_pEngineObject->AddRef();
    ReleaseModel();
    m_pEngineObject = source.m_pEngineObject;
    m_bModelLoaded = source.m_bModelLoaded;
    m_bModelScaled = source.m_bModelScaled;
    m_LoadedType = source.m_LoadedType;
    m_Data = source.m_Data;
}

void WS_SGNodeLandObject::Reset()
{
    WS_SGNodeMarker::Reset();
    m_Filename = "";
    m_HUXObjectScale = {1.0f, 1.0f, 1.0f};
    ReleaseModel();
    // With kKind_None recorded as loaded, any other type in m_Data makes the next editor update
    // fetch a model.
    m_LoadedType = LandObjectData::kKind_None;
    m_Data.Reset();
    // True although there is no model: it means that no load has failed, and keeps Render from
    // drawing the red cross on a fresh node.
    m_bModelLoaded = true;
    m_bModelScaled = false;
    SetColour(0.0f, 1.0f, 0.0f, 1.0f);
}

bool WS_SGNodeLandObject::SerialiseIn(const rapidjson::Value& object)
{
    WS_SGNodeBase::SerialiseIn(object);
    const rapidjson::Value none;
    const rapidjson::Value* found = WS_NodeJson::FindMember(object, "WS_SGNodeLandObject");
    // An absent block does not fail the load. The reads below then run against the null value with
    // their fallbacks, and the method still returns true. The reference may point at none, so none
    // has to outlive it.
    const rapidjson::Value& block = found != nullptr ? *found : none;
    m_Filename = WSJson::getCString(block, "m_Filename", "");
    m_HUXObjectScale = WS_JsonRead::GetVector3(WSJson::get(block, "m_HUXObjectScale", none), 1.0);
    m_StringIdentifier = WSJson::getCString(block, "m_StringIdentifier", "");
    m_Data.m_eType = ReadInt(block, "eType", 0);
    m_Data.m_nVehicleType = ReadInt(block, "nVehicleType", 0);
    m_Data.m_nCrateType = ReadInt(block, "nCrateType", 0);
    m_Data.m_nFacing = ReadInt(block, "nFacing", 0);
    for (uint32_t i = 0; i < LandObjectData::kContentCount; ++i)
    {
        m_Data.m_nCustomAmmo[i] = ReadInt(block, IndexedKey("nCustomAmmo", i).text, 0);
        m_Data.m_nContentIndex[i] = ReadInt(block, IndexedKey("nContentIndex", i).text, -1);
    }
    m_Data.m_bAttract = ReadFlag(block, "bAttract");
    m_Data.m_bEverlasting = ReadFlag(block, "bEverlasting");
    m_Data.m_bPlaceOnGround = ReadFlag(block, "bPlaceOnGround");
    // Comes last because loading uses the file name and scale read above. m_LoadedType is not
    // touched, so the next update still compares it with the new type and may replace this model.
    if (WS_System::GetInstance()->isEditorMode())
        InitialiseModel();
    return true;
}

bool WS_SGNodeLandObject::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeLandObject");
    if (block == nullptr)
        return false;
    Json::Value& out = *block;
    // The cast selects the string's conversion to const char*, and with it the text constructor of
    // Json::Value.
    out["m_Filename"] = Json::Value(static_cast<const char*>(m_Filename));
    out["m_HUXObjectScale"]["x"] = Json::Value(static_cast<double>(m_HUXObjectScale.x));
    out["m_HUXObjectScale"]["y"] = Json::Value(static_cast<double>(m_HUXObjectScale.y));
    out["m_HUXObjectScale"]["z"] = Json::Value(static_cast<double>(m_HUXObjectScale.z));
    out["m_StringIdentifier"] = Json::Value(static_cast<const char*>(m_StringIdentifier));
    out["eType"] = Json::Value(m_Data.m_eType);
    out["nVehicleType"] = Json::Value(m_Data.m_nVehicleType);
    out["nCrateType"] = Json::Value(m_Data.m_nCrateType);
    out["nFacing"] = Json::Value(m_Data.m_nFacing);
    for (uint32_t i = 0; i < LandObjectData::kContentCount; ++i)
    {
        // These names must be built exactly as in SerialiseIn, starting at _1, or the values fall
        // back to their defaults on loading.
        out[IndexedKey("nContentIndex", i).text] = Json::Value(m_Data.m_nContentIndex[i]);
        out[IndexedKey("nCustomAmmo", i).text] = Json::Value(m_Data.m_nCustomAmmo[i]);
    }
    out["bAttract"] = Json::Value(m_Data.m_bAttract);
    out["bEverlasting"] = Json::Value(m_Data.m_bEverlasting);
    out["bPlaceOnGround"] = Json::Value(m_Data.m_bPlaceOnGround);
    return true;
}

// Kinds without a model give an empty name, which LoadModel refuses; an editor update that
// switches to such a kind therefore leaves m_bModelLoaded false.
const char* WS_SGNodeLandObject::ModelNameOfKind(int32_t kind)
{
    switch (kind)
    {
    case LandObjectData::kKind_Vehicle:
        return "Tank";
    case LandObjectData::kKind_SentryGun:
        return "SentryGun";
    case LandObjectData::kKind_Electromagnet:
        return "Electromagnet";
    case LandObjectData::kKind_Crate:
        return "WeaponCrate";
    default:
        return "";
    }
}

XString WS_SGNodeLandObject::LayerNameOfTier() const
{
    // The editor's tier layers are the game's landscape layers here: the game runs no editor.
    switch (GetTier())
    {
    case 3:
        return XString("FWDP_Transparent:WS_LandscapeFG");
    case 2:
        return XString("FWDP_Transparent:WS_LandscapeMID");
    case 1:
        return XString("FWDP_Transparent:WS_LandscapeBG");
    default:
        return XString("FWDP_Transparent:WS_RenderGeometry_GameFG");
    }
}

// The caller must make sure that a model exists. The node's angle is in degrees and the model's in
// radians, so 90 becomes about 1.5708, applied about the z axis only.
void WS_SGNodeLandObject::PlaceModel()
{
    constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
    m_pEngineObject->SetRotation(XVector3f{0.0f, 0.0f, GetAngle() * kDegreesToRadians}, 1);
    m_pEngineObject->SetPosition(GetFinalPos(), 1);
}

// Queries the model named by m_Filename for the given layer and makes it the node's own. The new
// instance is obtained before the old one is let go, so an empty name or a failed query returns
// false with the previous model still in place.
bool WS_SGNodeLandObject::LoadModel(const XString& layer)
{
    if (m_Filename.IsEmpty())
        return false;
    IXResourceInstance* instance = nullptr;
    if (QueryGraphicalResource(m_Filename, &instance, layer, 0) < 0)
        return false;
    ReleaseModel();
    // The reference that came with the query is kept as it is, without another AddRef, and
    // ReleaseModel returns it.
    m_pEngineObject = instance;
    // A query can succeed and still deliver no instance; that counts as a failed load, and the old
    // model is already released.
    if (m_pEngineObject == nullptr)
        return false;
    PlaceModel();
    m_pEngineObject->SetScale(m_HUXObjectScale, 1);
    return true;
}

// Leaving early keeps m_bModelLoaded as it was, so a node outside the world's scene graph is not
// marked as failed just because it was never loaded.
void WS_SGNodeLandObject::InitialiseModel()
{
    // Prefab and candidate content loads no model: only what the world itself places shows one.
    if (GetSceneGraph() != &WS_System::GetInstance()->GetWorldSceneGraph())
        return;
    m_bModelLoaded = LoadModel(LayerNameOfTier());
    if (m_bModelLoaded && m_pEngineObject != nullptr)
    {
        m_pEngineObject->SetScale(m_HUXObjectScale, 1);
        m_bModelScaled = true;
    }
}

void WS_SGNodeLandObject::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                      float parentAngle)
{
    // The base pass goes first so that the model is placed with this update's position and angle,
    // not the previous ones.
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    AfterTransform();
}

void WS_SGNodeLandObject::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                      float parentAngle)
{
    WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    AfterTransform();
}

// Shared end of both update passes: moves the model, sets the render priority and, in the editor,
// reacts to a changed type.
void WS_SGNodeLandObject::AfterTransform()
{
    if (m_pEngineObject != nullptr)
        PlaceModel();
    SetRenderPriority(kMaxRenderPriority, false);
    if (m_Data.m_eType == m_LoadedType || !WS_System::GetInstance()->isEditorMode())
        return;
    // The type decides the model from here on, so a file name read from JSON is overwritten once
    // the types differ.
    m_Filename = ModelNameOfKind(m_Data.m_eType);
    m_bModelLoaded = LoadModel(LayerNameOfTier());
    if (m_bModelLoaded && m_pEngineObject != nullptr)
        m_pEngineObject->SetScale(m_HUXObjectScale, 1);
    // Recorded even when the load failed, so a missing model is tried once per type change and not
    // on every update. Changing a crate to a sentry gun loads "SentryGun" once; the next update
    // finds equal types and returns.
    m_LoadedType = m_Data.m_eType;
}

bool WS_SGNodeLandObject::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    if (!TakeIdAndIcon())
        return false;
    const uint32_t layer = GetTierLayer();
    const int32_t key = static_cast<int32_t>(GetRenderPriority());
    if (!DrawIconAtCorner(layer, key, &GetColour().x, nullptr))
        return false;
    // Marks a failed load with both diagonals of the world bounds. For bounds from (0, 0) to (64,
    // 64) the lines run (0, 0) to (64, 64) and (0, 64) to (64, 0), under the same sort key as the
    // icon.
    if (!m_bModelLoaded)
    {
        static constexpr float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        const XRect_T<float> rect = GetWorldBounds();
        const float topLeft[3] = {rect.left, rect.top, 0.0f};
        const float bottomRight[3] = {rect.right, rect.bottom, 0.0f};
        const float bottomLeft[3] = {rect.left, rect.bottom, 0.0f};
        const float topRight[3] = {rect.right, rect.top, 0.0f};
        WS_NodeDraw::AddLine(layer, topLeft, bottomRight, key, kRed, 0, 5.0f);
        WS_NodeDraw::AddLine(layer, bottomLeft, topRight, key, kRed, 0, 5.0f);
    }
    return true;
}

bool WS_SGNodeLandObject::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}

void WS_SGNodeLandObject::MirrorX()
{
    WS_SGNodeBase::MirrorX();
    // Facings 0 and 1 trade places and other values stay, so mirroring twice restores the facing.
    // The else matters: with two separate tests a 0 would become 1 and then 0 again.
    if (m_Data.m_nFacing == 0)
        m_Data.m_nFacing = 1;
    else if (m_Data.m_nFacing == 1)
        m_Data.m_nFacing = 0;
}

void WS_SGNodeLandObject::SetTier(uint32_t tier)
{
    // The base must store the tier first, since LayerNameOfTier reads it back below.
    WS_SGNodeBase::SetTier(tier);
    // The layer is given when the model is queried, so a new tier needs a new query. A node
    // without a model has nothing to move and keeps its load state.
    if (m_pEngineObject != nullptr)
        m_bModelLoaded = LoadModel(LayerNameOfTier());
}

// Copies x and y of the final position into the object data and drops z. AfterTransform does not
// do this, so call it after an update and before m_Data's position is read.
void WS_SGNodeLandObject::UpdateDataPosition()
{
    const XVector3f position = GetFinalPos();
    m_Data.m_Position = {position.x, position.y};
}
