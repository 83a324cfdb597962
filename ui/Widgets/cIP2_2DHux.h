// cIP2_2DHux: the item that shows an engine 3D model in a 2D scene (creature previews,
// trophies, team and weapon showcases). It loads the model its UI resource names, plays a
// default or a requested animation (alone, looped or as a queue of named ones), renders the
// model with its own camera into the primitive system's capture atlas only when it must, and
// draws the atlas area as a quad in its rectangle. A model item may hang on a node of another
// model item's mesh. Scenes own it; the mesh instance is the item's own reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/cIP2_2DP.h"

class XMeshInstance;
class XTextureMap;
struct XPrimitiveAtlasNode;

class cIP2_2DHux : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7019;
    static constexpr uint16_t kType_Animation = 7020;
    // The clock value that means "no update yet": the next update starts the time afresh.
    static constexpr float kNoClock = -999.0f;
    // The composite modes of the model's image.
    static constexpr int32_t kComposite_Solid = 1;
    static constexpr int32_t kComposite_Masked = 2;

    // One entry of the animation list: entry 0 is "None", entry n the mesh's animation n - 1.
    struct Animation
    {
        uint32_t id = 0;
        std::string name;
        float length = 0.0f;
    };

    // The animation id of the mesh's animation number (its index is the number plus one).
    static constexpr uint32_t AnimationID(uint32_t number)
    {
        return static_cast<uint32_t>(kType_Animation) << 16 | (number + 1);
    }

    cIP2_2DHux();
    ~cIP2_2DHux() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    // Another model: the animations asked for go and a loaded mesh is let go (the next draw
    // loads the new one).
    void SetResID(uint32_t id) override;
    void Render() override;
    void ReleasePrimitive() override;
    void ResetAnimationState() override;
    bool SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData& record) override;
    bool SetDataTextureFile(const char* name, IXUnknown* texture) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool AnalyseIDs() override;
    // Copies another model item's settings (nothing for any other item); the copy loads its
    // own mesh.
    virtual void CopyFrom(const cIP2_2DP& other);

    // Asks for the animation from its start at the next update (0: back to the default one); an
    // id past the mesh's animations is not taken.
    void PlayAnimation(uint32_t id);
    // Whether the requested animation has reached its end (never while looping).
    bool HasAnimationFinished() const;
    // The mesh, loaded (with a reference) when it is not; null when it cannot be.
    XMeshInstance* LoadModel();
    void UnloadModel();
    // Hangs the mesh on the named node of the parent model item's mesh ("None": lets go).
    void AttachToNode(const std::string& nodeName);
    // Advances the wanted animation on the frame clock; whether one runs.
    bool UpdateAnimation();
    // The model's image in the capture atlas, rendered again when the item must be redrawn;
    // whether the atlas holds it.
    bool RenderModel();

    XMeshInstance* GetMesh() const { return m_pMesh.Get(); }
    // Sets the mesh directly (tests and preloaded models): as if loaded for the current id.
    void SetMesh(XMeshInstance* mesh);
    const std::vector<Animation>& GetAnimations() const { return m_Animations; }
    uint32_t GetRequestedAnimationID() const { return m_RequestedAnimationID; }
    uint32_t GetCurrentAnimationID() const { return m_CurrentAnimationID; }
    uint32_t GetDefaultAnimationID() const { return m_DefaultAnimationID; }
    void SetDefaultAnimationID(uint32_t id) { m_DefaultAnimationID = id; }
    const std::string& GetDefaultAnimName() const { return m_DefaultAnimName; }
    float GetAnimTime() const { return m_fAnimTime; }
    float GetAnimLength() const { return m_fAnimLength; }
    float GetLastClock() const { return m_fLastClock; }
    uint32_t GetAnimIndex() const { return m_nAnimIndex; }
    std::vector<std::string>& GetAnimQueue() { return m_AnimQueue; }
    bool IsAttached() const { return m_bAttached; }
    XPrimitiveAtlasNode* GetModelHandle() const { return m_pModelHandle; }

    bool m_bAutoZ = true;
    bool m_bLooping = false;
    bool m_bDefaultLooping = false;
    bool m_bAnimationEnabled = true;
    float m_CameraPositionX = 0.0f;
    float m_CameraPositionY = 0.0f;
    float m_CameraPositionZ = 0.0f;
    uint32_t m_ParentHUXID = 0;
    std::string m_ParentNodeName;
    int32_t m_CompositeMode = 0;

private:
    void ResetFields();
    void BuildAnimationList();
    // The mesh of the scene's model item of m_ParentHUXID (never this item's own).
    XMeshInstance* ParentMesh() const;
    void Detach();
    void ApplyBoundData();
    void ApplyBoundTexture();
    void DrawImage();
    // The time of a mesh animation with its weight (1 plays it, 0 sets it back).
    void Pose(uint32_t number, float time, float weight);

    bool m_bAttached = false;
    bool m_bBoundDataPending = false;
    HuxPtr<XMeshInstance> m_pMesh;
    uint32_t m_nAnimIndex = 0;
    float m_fFrameDelta = 0.0f;
    float m_fLastClock = kNoClock;
    float m_fAnimTime = 0.0f;
    uint32_t m_DefaultAnimationID = 0;
    uint32_t m_CurrentAnimationID = 0;
    float m_fAnimLength = 0.0f;
    uint32_t m_RequestedAnimationID = 0;
    uint32_t m_LoadedResID = 0;
    // The resource whose model could not be had: not tried again (no disk load, no warning
    // each draw) until a resource is named again.
    uint32_t m_FailedResID = 0;
    uint32_t m_BoundResID = 0;
    std::vector<std::string> m_AnimQueue;
    uint32_t m_nAnimQueueIndex = 0;
    std::string m_BoundNodeName;
    std::string m_DefaultAnimName;
    std::string m_TextureMapName;
    HuxPtr<IXUnknown> m_pBoundTexture;
    HuxPtr<XTextureMap> m_pTextureMap;
    std::vector<Animation> m_Animations;
    XPrimitiveAtlasNode* m_pModelHandle = nullptr;
};
