// XPaperClipInstance: plays the clips of one shared XPaperClipLibrary on a shape of its own.
// Build makes the shape with one triangle set holding every node's vertices and hangs it under
// the given parent; each Update writes the frame the clip time has reached (positions posed by
// the node's matrix and translation, texture coordinates of its texture frame, colours) and
// then advances the clip time. Up to 8 override records rotate, offset and colour nodes. A mesh
// instance owns one; one thread at a time.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XSAnim/paperclip/IXPaperClipInstance.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"

class XColor4ubSet;
class XCoord3fSet;
class XShape;
class XTexCoord2fSet;
class XTriangleSet;

extern const CLSID CLSID_XPaperClipInstance;

class XPaperClipInstance final : public HuxObject<IXPaperClipInstance, HUX::OnHeap>
{
public:
    static constexpr uint32_t kMaxOverrideNodes = 64;
    static constexpr uint32_t kOverrideRecords = 8;
    static constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
    // Bounds of the built shape: the frames move the vertices anywhere.
    static constexpr float kShapeRadius = 50000.0f;

    struct OverrideRecord
    {
        float Cos;
        float Sin;
        float OffsetX;
        float OffsetY;
        uint32_t Colour;
    };

    // A new player (count 0): nothing built, speed 1, running; null when out of memory.
    static XPaperClipInstance* Create();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override;

    HRESULT Build(XPaperClipLibrary* library, XInteriorNode* parent) override;
    HRESULT Update(float time) override;
    uint32_t FindClip(const char* name) override;
    HRESULT GetNodeTransform(uint32_t node, XMatrix43f* out) override;
    HRESULT Play(uint32_t clip, uint32_t loop) override;
    HRESULT SetLocalTime(float seconds) override;
    HRESULT SetSpeed(float speed) override;
    HRESULT SetRunning(uint32_t running) override;
    HRESULT SetLoop(uint32_t loop) override;
    HRESULT IsPlaying(uint8_t* playing) override;
    HRESULT Stop() override;
    HRESULT Reserved() override { return S_OK; }
    IXSerializable* GetCoordSet() override;
    IXSerializable* GetTexCoordSet() override;
    HRESULT SetTexture(IXSerializable* texture) override;
    IXSerializable* GetShader() override;
    HRESULT SetShader(IXSerializable* shader) override;
    HRESULT SetNodeOverride(uint32_t node, uint32_t record, uint32_t colour, float offsetX, float offsetY,
                            float angle) override;
    HRESULT ClearOverrides() override;
    IXSerializable* GetColorSet() override;

    XShape* GetShape() const { return m_shape; }
    XPaperClipLibrary* GetLibrary() const { return m_library; }
    float GetTime() const { return m_time; }
    float GetLocalTime() const { return m_localTime; }
    float GetSpeed() const { return m_speed; }
    uint32_t GetCurrentClip() const { return m_currentClip; }
    uint32_t GetCurrentFrame() const { return m_currentFrame; }
    uint8_t GetLoop() const { return m_loop; }
    uint8_t GetRunning() const { return m_running; }
    uint32_t GetOverrideCount() const { return m_overrideCount; }

    HUX_BEGIN_INTERFACE_TABLE(XPaperClipInstance)
    HUX_INTERFACE_ENTRY(IXPaperClipInstance)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXPaperClipInstance)
    HUX_END_INTERFACE_TABLE()

private:
    XPaperClipInstance();
    ~XPaperClipInstance() override;

    // The frame the clip time has reached, Loop and the end of the clip applied.
    uint32_t ChooseFrame();
    // Rewrites the three vertex arrays for frame of the current clip.
    void WriteFrame(uint32_t frame);
    // The override of a node, or null.
    const OverrideRecord* OverrideOf(uint32_t node) const;

    HuxPtr<XShape> m_shape;
    HuxPtr<XPaperClipLibrary> m_library;
    float m_time = 0.0f;
    float m_localTime = 0.0f;
    float m_speed = 1.0f;
    OverrideRecord m_overrideRecords[kOverrideRecords] = {};
    const OverrideRecord* m_nodeOverrides[kMaxOverrideNodes] = {};
    uint32_t m_overrideCount = 0;
    uint32_t m_currentClip = 0;
    uint32_t m_currentFrame = 0;
    uint8_t m_playing = 0;
    uint8_t m_loop = 0;
    uint8_t m_running = 1;
    HuxPtr<XTriangleSet> m_triangleSet;
    HuxPtr<XCoord3fSet> m_coordSet;
    HuxPtr<XTexCoord2fSet> m_texCoordSet;
    HuxPtr<XColor4ubSet> m_colorSet;
};
