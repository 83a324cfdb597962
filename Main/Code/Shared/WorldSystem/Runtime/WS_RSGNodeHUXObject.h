// WS_RSGNodeHUXObject (type 2018): a trigger that shows one engine object file (an animated mesh)
// in the game layers and answers trigger-condition names with animations: the response of the
// name plays once (the node may fall under gravity while it does, and may count as destroyed
// when it ends); between responses an idle animation loops, optionally swayed by the wind into
// its "Left" or "Right" variant. It follows its node, is destroyed below the water line, fades with
// the baked building under it (tier 3) and can have one texture of its mesh replaced. A
// collidable one counts as solid for the land collision queries, so the run-time graph lists it
// apart from the other triggers. The fort builder turns the ones named "Banner" into a team's
// banner. Main thread only.
#pragma once

#include <cstdint>
#include <map>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Runtime/WS_IEventResponder.h"
#include "WorldSystem/Runtime/WS_RSGEngineObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "XBase/XString.h"

class XUniformVector4f;

// One animation of the idle or of a response.
struct HuxEventDef
{
    XString m_HUXAnimationName;
    // While true the node does not turn the instance.
    bool m_bDetachFromFatherNode = false;
    // While true the instance falls.
    bool m_bUseComputedGravity = false;
    float m_fGravityMultiplier = 10.0f;
};

class WS_RSGNodeHUXObject : public WS_RSGNodeTrigger, public WS_IEventResponder
{
public:
    static constexpr uint32_t kStateBytes = 27;
    // Building index before the first look-up.
    static constexpr int32_t kBuildingUnknown = 8;
    static constexpr uint32_t kNumberedFades = 5;

    WS_RSGNodeHUXObject();
    ~WS_RSGNodeHUXObject() override;

    // ---- slots ----
    WS_RSGNodeHUXObject* Clone() const override;
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    void Reset() override;
    void Restart() override;
    // The trigger's pass and frame, then the node's frame: water, building fade, transform,
    // animation.
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The editor's pass: the base's, then the instance follows the node.
    void __ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    // The trigger's, the instance made on first use, the red cross when the object failed.
    bool Render() override;
    void MirrorX() override;
    // The tier stored; a held instance is made again in the tier's editor layer.
    void SetTier(uint32_t tier) override;
    // The trigger's, then the instance made in the tier's layer.
    void CollectChildTriggers() override;
    // The trigger's record, then 27 bytes of animation and fall state.
    bool WriteState(StreamWriter* writer) override;
    bool ReadState(StreamReader* reader) override;
    // Only a name with a response and only with an instance; see the source.
    bool Fire(const RT_Message& message) override;

    using WS_RSGNodeTrigger::CopyFrom;
    // The trigger part, every setting and the animation, fall and visibility state; not the
    // instance or the fade uniforms (the copy makes its own when collected).
    virtual void CopyFrom(const WS_RSGNodeHUXObject& source);
    void AddResponse(uint32_t hash) override;
    void RemoveResponse(uint32_t hash) override;
    bool HasResponse(uint32_t hash) const override;

    // ---- the event system's and the builders' ----
    // Null or "" leaves no file; the mirrored name is made from this one.
    void SetHUXFilename(const char* name);
    // "" when none.
    const char* GetHUXFilename() const { return Text(m_Filename); }
    const char* GetBaseFilename() const { return Text(m_BaseFilename); }
    void SetIsVisible(bool visible) { m_bIsVisible = visible; }
    bool IsVisible() const { return m_bIsVisible; }
    void SetCollidable(bool collidable) { m_bCollidable = collidable; }
    bool IsCollidable() const { return m_bCollidable; }
    void SetEnvironmentalInfluence(bool on) { m_bEnviromentalInfluenceOnIdle = on; }
    // The bitmap resource whose image replaces the texture of the mesh's node of that name,
    // applied when the instance is next made.
    void SetTextureOverride(const char* resource, const char* node);
    const char* GetPictureName() const { return Text(m_OverrideResource); }
    const char* GetReplacedTextureName() const { return Text(m_OverrideNode); }
    // Plays the named animation from its start unless it is the current one; shows the
    // instance. Nothing without instance, when destroyed, or for a name the mesh lacks.
    void PlayAnimation(const char* name, bool looping);
    void StopAnimation();
    bool IsAnimationFinished(const char* name) const;
    void ReleaseEngineResources()
    {
        ReleaseFadeUniforms();
        m_Object.Release();
    }
    // After the renderer's resources were rebuilt: the instance made again in its tier's layer.
    void ReInitialiseResources() { MakeInstanceForTier(); }

    HuxEventDef& GetIdleAnimation() { return m_IdleAnimation; }
    const std::map<uint32_t, HuxEventDef>& GetResponses() const { return m_Actions; }
    HuxEventDef* FindResponse(uint32_t hash);
    WS_RSGEngineObject& GetEngineObject() { return m_Object; }
    const WS_RSGEngineObject& GetEngineObject() const { return m_Object; }
    bool IsLoaded() const { return m_bLoaded; }
    int32_t GetCurrentAnimation() const { return m_CurrentAnim; }
    float GetAnimationTime() const { return m_AnimTime; }
    float GetDrop() const { return m_Drop; }
    int32_t GetBuildingIndex() const { return m_BuildingIndex; }
    const XVector3f& GetScale() const { return m_Scale; }

    // The instance placed at the node (and turned, and dropped by the fall so far).
    void ApplyTransform();

private:
    static const char* Text(const WSRM_String& s) { return s.GetBuffer() != nullptr ? s.GetBuffer() : ""; }
    void ResetObject();
    // Loaded = the instance made in the layer (an empty file counts as loaded).
    bool CreateInstance(const char* layer);
    // The game layer of the tier, or the editor's in the editor modes; then CreateInstance.
    void MakeInstanceForTier();
    void FindFadeUniforms();
    void ReleaseFadeUniforms();
    // The node's angle, render priority and visibility taken by the instance.
    void FollowNode();
    void UpdateBuildingFade();
    void UpdateAnimation();
    void UpdateIdle();
    void StopIdle();
    // The mesh's index of the animation, or -1.
    int32_t FindAnim(const char* name) const;
    void SetWeight(int32_t index, float weight) const;

    WSRM_String m_Filename;
    WSRM_String m_BaseFilename;
    WSRM_String m_OverrideResource;
    WSRM_String m_OverrideNode;
    HuxEventDef m_IdleAnimation;
    std::map<uint32_t, HuxEventDef> m_Actions;
    XVector3f m_Scale = {1.0f, 1.0f, 1.0f};
    float m_RTGlobalAngle = 0.0f;
    bool m_bCollidable = false;
    bool m_bEnviromentalInfluenceOnIdle = false;
    bool m_bIsVisible = true;
    bool m_bVisibleAtStart = true;
    WS_RSGEngineObject m_Object;
    XUniformVector4f* m_pFade = nullptr;
    XUniformVector4f* m_pFades[kNumberedFades] = {};
    bool m_bLoaded = true;
    bool m_bInstanceMade = false;
    int32_t m_CurrentAnim = -1;
    int32_t m_LastAnim = -1;
    int32_t m_IdleAnim = -1;
    int32_t m_LeftAnim = 0;
    int32_t m_RightAnim = 0;
    float m_AnimTime = 0.0f;
    float m_LastTime = 0.0f;
    bool m_bLooping = false;
    bool m_bRestartPending = false;
    bool m_bDestroyWhenDone = false;
    bool m_bDetach = false;
    bool m_bUseGravity = false;
    float m_GravityMultiplier = 10.0f;
    float m_FallTime = 0.0f;
    float m_Drop = 0.0f;
    float m_FallTimeStamp = 0.0f;
    int32_t m_BuildingIndex = kBuildingUnknown;
};
