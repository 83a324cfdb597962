// WS_SGNodeLandObject (type 2025): places a game object on the land of a world or prefab (a
// vehicle, a sentry gun, an electromagnet or a crate). The node carries the object's game
// settings (LandObjectData) and, in the editor, shows a model of the object and an icon (red
// cross over it when the model failed to load). In fort matches the fort generator copies the
// data of the kept land objects of a team's fort into the world header; nothing else reads them.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/LandObjectData.h"
#include "WorldSystem/Nodes/WS_SGNodeMarker.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class IXResourceInstance;

class WS_SGNodeLandObject : public WS_SGNodeMarker
{
public:
    static constexpr uint16_t kIconTexture = 1001;

    WS_SGNodeLandObject();
    // The model's reference given back.
    ~WS_SGNodeLandObject() override;

    WS_SGNodeLandObject* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part, both texts, icon, scale, the model (shared, one more reference), both
    // model flags, the loaded kind and the data (nothing from itself).
    virtual void CopyFrom(const WS_SGNodeLandObject& source);
    // The base part (its answer plays no part), then "WS_SGNodeLandObject" (missing: every key's
    // default); in the editor's run modes the model is loaded. Always true.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // The base reset, no model name or model, scale 1, loaded kind 4, data reset, green.
    void Reset() override;
    // The base pass, the model moved with the node, priority 20; in the editor a new kind takes
    // its model.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The icon at the node's corner (the first call looks it up and draws nothing), with a red
    // cross when the model did not load; in the editor only.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
    // The geometric mirror; the facing toggles between 0 and 1 (other values stay).
    void MirrorX() override;
    // A held model is loaded again into the new tier's layer.
    void SetTier(uint32_t tier) override;

    // In the world's own scene graph only: the model loaded into the tier's layer.
    virtual void InitialiseModel();
    // The model named m_Filename made for that render layer; it replaces the one held and is
    // placed at the node. False (the old one kept) for no name or no such resource.
    bool LoadModel(const XString& layer);
    // The node's final position into the data's.
    void UpdateDataPosition();
    LandObjectData* GetLandObjectData() { return &m_Data; }
    const LandObjectData* GetLandObjectData() const { return &m_Data; }
    const XString& GetFilename() const { return m_Filename; }
    const XString& GetStringIdentifier() const { return m_StringIdentifier; }
    const XVector3f& GetHUXObjectScale() const { return m_HUXObjectScale; }
    bool IsModelLoaded() const { return m_bModelLoaded; }
    IXResourceInstance* GetEngineObject() const { return m_pEngineObject; }
    // The model of kind: "Tank", "SentryGun", "Electromagnet", "WeaponCrate", else "".
    static const char* ModelNameOfKind(int32_t kind);

private:
    // The base pass's follow-up for both updates.
    void AfterTransform();
    // The model at the node's angle and final position, its transform marked changed.
    void PlaceModel();
    void ReleaseModel();
    XString LayerNameOfTier() const;

    XString m_StringIdentifier;
    XString m_Filename;
    XVector3f m_HUXObjectScale = {1.0f, 1.0f, 1.0f};
    IXResourceInstance* m_pEngineObject = nullptr;
    int32_t m_LoadedType = LandObjectData::kKind_None;
    LandObjectData m_Data;
    bool m_bModelLoaded = true;
    bool m_bModelScaled = false;
};
