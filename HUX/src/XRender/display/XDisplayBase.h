// XDisplayBase: a target a frame is drawn for, numbered by the display manager, which owns it
// (displays are not counted; the manager deletes them). The physical display is the Metal one;
// the game's logical displays draw into it. A display keeps its size and the projection scale
// that maps its pixels to clip space.
#pragma once

#include <cstdint>

#include "XBase/XString.h"
#include "XMath/XMatrixTypes.h"

class XDisplayContext;

// The pointer device a display takes its pointer input through: a screen position, turned
// into the UI's coordinates, lands on the pick point (point - offset) / zoom.
struct XPointerDevice
{
    float offset[2] = {0.0f, 0.0f};
    float zoom = 1.0f;
};

class XDisplayBase
{
public:
    static constexpr uint8_t kFlag_Changed = 0x01;
    static constexpr uint8_t kFlag_Initialised = 0x04;

    XDisplayBase() = default;
    XDisplayBase(const XDisplayBase&) = delete;
    XDisplayBase& operator=(const XDisplayBase&) = delete;
    virtual ~XDisplayBase() = 0;

    // "Default Display", 100 x 100, scale 1, identity projection scale, no user pointer, id 0,
    // flags changed only, a pointer device with no offset and no zoom; then the display
    // context's reset.
    virtual void Reset();
    // The manager hands the display its id; 0 when the display takes it.
    virtual int32_t Initialise(uint32_t id, void* nativeView, uint32_t option) = 0;
    virtual bool OwnsDevice() const = 0;
    // The display that owns the device this one draws with.
    virtual XDisplayBase* GetDeviceDisplay() = 0;
    // A new size rebuilds the projection scale (2 / width, -2 / height) and marks the display
    // changed; the size it has already changes nothing. Answers 0.
    virtual int32_t SetSize(float width, float height);
    virtual XDisplayContext* GetContext() = 0;
    virtual bool IsLogical() const { return false; }
    // The frame's end: what the display shows is presented.
    virtual void BeginFrame() = 0;
    virtual void Update() {}

    uint8_t GetFlags() const { return m_flags; }
    uint32_t GetId() const { return m_id; }
    const XString& GetName() const { return m_name; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    void* GetUserPointer() const { return m_pUser; }
    void SetUserPointer(void* user) { m_pUser = user; }
    const XMatrix4f& GetProjectionScale() const { return m_projectionScale; }
    float GetScale() const { return m_scale; }
    XPointerDevice& GetPointerDevice() { return m_pointer; }
    const XPointerDevice& GetPointerDevice() const { return m_pointer; }
    // The size alone, as the render manager sets it: neither the projection nor the flags change.
    void AssignSize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }

    // The display manager's side: the id and name of the registration.
    void SetRegistration(uint32_t id, const XString& name)
    {
        m_id = id;
        m_name = name;
    }

protected:
    void SetFlag(uint8_t flag) { m_flags = static_cast<uint8_t>(m_flags | flag); }
    void SetId(uint32_t id) { m_id = id; }

private:
    uint8_t m_flags = 0;
    uint32_t m_id = 0;
    XString m_name;
    float m_width = 0.0f;
    float m_height = 0.0f;
    void* m_pUser = nullptr;
    XMatrix4f m_projectionScale = {};
    float m_scale = 0.0f;
    XPointerDevice m_pointer;
};
