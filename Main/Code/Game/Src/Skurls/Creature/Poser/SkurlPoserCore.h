// SkurlPoserCore: the three-dimensional model of one creature: its mesh instance (always made
// from the resource "SkurlReduced"), the clip library that animates it, the control clips of
// face and arms looked up once, and the cosmetic items hung on it (the team's hat, eyes and
// mouth items, the vital creature's hat, a gadget mesh worn on the head). The base of the
// creature's SkurlPoser; only the creature index is game state, the rest is rebuilt from the
// match description.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class IXAnimClipLibrary;
class IXResourceInstance;
class XMeshInstance;

extern const CLSID CLSID_SkurlPoserCore;

class SkurlPoserCore : public BaseEntity
{
public:
    static constexpr const char* kRenderPass = "FWDP_Transparent:WS_RenderGeometry_GameMID";
    static constexpr const char* kResourceName = "SkurlReduced";
    static constexpr uint32_t kSlots = 4;
    enum Slot : uint32_t
    {
        kSlot_Head = 0,
        kSlot_Eyes = 1,
        kSlot_Mouth = 2,
        kSlot_Spare = 3,
    };
    // The control clips, in the order they are looked up.
    enum Control : uint32_t
    {
        kHeadRotX, kHeadRotY, kEyesUD, kEyesLR, kLeftArmRotY, kLeftArmRotX, kRightArmRotY, kRightArmRotX,
        kPoseBlend, kEmoteBlend, kBase, kTeeth, kAbductee, kMouthA, kMouthCons, kMouthEI, kMouthFV, kMouthL,
        kMouthMBP, kMouthO, kMouthQUW, kNoEyebrows, kControlCount
    };
    static const char* const kControlNames[kControlCount];

    // ---- what every clip play goes through (tests record the calls) ----
    // Plays the clip at a time and weight; a negative index or no mesh plays nothing.
    static void PlayClip(XMeshInstance* mesh, int32_t clip, float time, float weight);
    static void SetClipWeight(XMeshInstance* mesh, int32_t clip, float weight);
    static float GetClipWeight(XMeshInstance* mesh, int32_t clip);
    // The clip's index on the mesh, -1 when it has none (the engine's look-up leaves 0).
    static int32_t FindAnim(XMeshInstance* mesh, const char* name);
    using ClipRecorder = void (*)(XMeshInstance* mesh, int32_t clip, float time, float weight);
    static ClipRecorder SetClipRecorder(ClipRecorder recorder);

    // ---- mesh and clips ----
    // E_FAIL for an empty name; the mesh is made once, whatever the name.
    HRESULT LoadMesh(const char* name, const char* renderPass);
    // With a reference added, or null.
    XMeshInstance* GetMesh() const;
    IXResourceInstance* GetAttachmentInstance(uint32_t slot) const;
    void LoadClipLibrary();
    int32_t FindClipIndex(const char* name) const;
    // The length (0 when absent); the index or -1 into index.
    float FindClip(const char* name, int32_t* index) const;
    float GetClipLength(int32_t index) const;
    uint32_t GetClipCount() const;
    void ApplyPendingClip();
    void RequestClip(int32_t index, float weight);
    int32_t GetControlClip(Control control) const { return m_controls[control]; }
    int32_t GetHopLeftClip() const { return m_hopLeftClip; }
    int32_t GetHopRightClip() const { return m_hopRightClip; }
    const XString& GetMeshName() const { return m_meshName; }

    // ---- identity ----
    void SetSkurlIndex(int32_t index) { m_skurlIndex = index; }
    int32_t GetSkurlIndex() const { return m_skurlIndex; }
    int32_t GetTeam() const;
    int32_t GetTeamMemberIndex() const;

    // ---- cosmetic items ----
    HRESULT SetAttachment(const char* id);
    void MapAttachmentContent(const char* id);
    void UnmapAttachmentContent(const char* id);
    void RemoveAttachment(uint32_t slot);
    void ForgetAttachment(uint32_t slot);
    void RemoveAllAttachments();
    void ForgetAllAttachments();
    HRESULT SetPersistentGadget(const char* meshName);
    void ShowVitalHat();
    void RestoreHeadAttachment();
    const XString& GetAttachmentId(uint32_t slot) const { return m_attachmentIds[slot]; }
    const XString& GetAttachmentLocator(uint32_t slot) const { return m_attachmentLocators[slot]; }
    const XString& GetSavedHeadId() const { return m_savedHeadId; }
    // Whether the match description makes this creature vital with its hat shown.
    bool WearsVitalHat() const;

    // ---- the added slots ----
    virtual void BindControls();
    virtual void ResetPose();
    virtual void Reset();
    virtual void CreateMesh();

    void ReleaseReferences() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlPoserCore(HuxClass* record = GetStaticClass());
    ~SkurlPoserCore() override;

    // Detaches and releases the slot's instance.
    void DropSlotInstance(uint32_t slot);
    // Queries the resource into the slot and hangs it at the locator.
    HRESULT HangInSlot(uint32_t slot, const char* resource, const char* locator);

    HuxPtr<XMeshInstance> m_mesh;
    HuxPtr<IXResourceInstance> m_attachments[kSlots];
    HuxPtr<IXAnimClipLibrary> m_clipLibrary;

private:
    int32_t m_hopLeftClip = -1;
    int32_t m_hopRightClip = -1;
    XString m_attachmentIds[kSlots];
    XString m_attachmentLocators[kSlots];
    XString m_savedHeadId;
    XString m_meshName;
    int32_t m_controls[kControlCount];
    float m_poseBlends[2] = {1.0f, 1.0f};
    float m_poseOffsets[8] = {};
    uint8_t m_poseFlag = 0;
    uint8_t m_pendingClip = 0;
    int32_t m_pendingClipIndex = -1;
    float m_pendingClipWeight = 0.0f;
    int32_t m_skurlIndex = -1;
};
