// WS_RSGNodeEntity (type 2019): the simplest run-time node that shows an engine object file: one
// mesh instance in the landscape layer of its tier, at its node's position, angle and scale,
// without animation or messages. Not a trigger. In the editor it shows the node icon, with a red
// cross when its object failed to load. Not cloned. Main thread only.
#pragma once

#include <cstdint>

#include "WorldSystem/Nodes/WS_SGNodeMarker.h"
#include "WorldSystem/Runtime/WS_RSGEngineObject.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class WS_RSGNodeEntity : public WS_SGNodeMarker
{
public:
    static constexpr uint16_t kIconTexture = 1001;
    static constexpr uint32_t kRenderPriority = 20;

    WS_RSGNodeEntity();
    ~WS_RSGNodeEntity() override = default;

    // Null: entity nodes are not cloned.
    WS_RSGNodeEntity* Clone() const override { return nullptr; }
    // The base part, then "WS_RSGNodeEntity"; in the editor's run modes the instance is made.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    // The string identifier stays.
    void Reset() override;
    // The base pass, the instance placed at the node, priority 20.
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The icon (the first call looks it up and draws nothing), with the red cross when the
    // object did not load.
    bool Render() override;
    bool RenderWithColour(const float* colour, bool useTier3Layer, bool recurse) override;
    // A held instance is made again in the new tier's layer.
    void SetTier(uint32_t tier) override;

    // Only for a node of the world system's current scene graph.
    virtual void InitialiseInstance();
    void ReleaseInstance() { m_Object.Release(); }
    void ReInitialiseResources() { InitialiseInstance(); }

    void SetFilename(const char* name) { m_Filename = name != nullptr ? name : ""; }
    const XString& GetFilename() const { return m_Filename; }
    const XString& GetStringIdentifier() const { return m_StringIdentifier; }
    const XVector3f& GetScale() const { return m_Scale; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsInstanceMade() const { return m_bInstanceMade; }
    WS_RSGEngineObject& GetEngineObject() { return m_Object; }
    const WS_RSGEngineObject& GetEngineObject() const { return m_Object; }

private:
    void ResetEntity();
    // The instance made in the layer, turned and placed and scaled; false (the held one kept)
    // for an empty name or no such resource.
    bool CreateInstance(const char* layer);
    void PlaceInstance() const;

    XString m_StringIdentifier;
    XString m_Filename;
    XVector3f m_Scale = {1.0f, 1.0f, 1.0f};
    WS_RSGEngineObject m_Object;
    bool m_bLoaded = true;
    bool m_bInstanceMade = false;
};
