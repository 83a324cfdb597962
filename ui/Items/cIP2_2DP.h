// cIP2_2DP: the base of every two-dimensional UI item: its place and size in its parent's
// centred frame (y up), its colour, its flags, whether it is active and visible, the image it
// shows and the named sounds it plays. Scenes own their items and drive them each frame
// (Update, then UpdateLogic, then Render). Each item has an id in its scene and a data binding
// that names the data it shows. On the host nothing reaches a screen: what an item draws or
// plays goes to the recorder a test installs, in call order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/DataBinding/cNDS_ID.h"

class cIP2_2DScene;
class cNDS_Store;

// RGBA bytes packed as the items keep them: alpha in the low byte, then red, green, blue.
constexpr uint32_t cIP2_PackColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return (b << 24) | (g << 16) | (r << 8) | a;
}

// One thing an item drew or played.
struct cIP2_Drawn
{
    enum Kind
    {
        kText,
        kImage,
        kSound,
    };
    Kind kind = kText;
    std::string text; // the text drawn, the image's name or the sound event
    uint32_t image = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.0f;
    uint32_t mode = 0;
    int32_t layer = 0;
};

class cIP2_2DP
{
public:
    static constexpr uint32_t kFlag_Clickable = 1u << 0;
    static constexpr uint32_t kFlag_Focusable = 1u << 1;
    static constexpr uint32_t kFlag_InheritColour = 1u << 2;
    static constexpr uint32_t kFlag_FocusFirst = 1u << 3;
    static constexpr uint32_t kFlag_FocusLast = 1u << 4;
    static constexpr uint32_t kFlag_Changed = 1u << 5;

    cIP2_2DP() = default;
    virtual ~cIP2_2DP();
    cIP2_2DP(const cIP2_2DP&) = delete;
    cIP2_2DP& operator=(const cIP2_2DP&) = delete;

    // Back to the state a scene's load starts from.
    virtual void Reset();
    virtual void Update(float delta) { (void)delta; }
    // The per-frame logic step after Update.
    virtual void UpdateLogic() {}
    virtual void Render() {}
    // The item kind of the factory that makes it; 0 for a plain item.
    virtual uint32_t GetItemType() const { return 0; }
    virtual void SetActive(bool active) { m_active = active; }
    virtual void OnFocusGained(uint32_t flags) { (void)flags; }
    virtual void OnFocusLost() {}
    virtual void OnClick(uint32_t flags) { (void)flags; }

    // ---- data ----
    // The item's value store; null for items without rows.
    virtual cNDS_Store* GetDataStore() { return nullptr; }
    // The item's 32-bit value.
    virtual uint32_t GetValue() const { return m_value; }
    virtual void SetValue(uint32_t value) { m_value = value; }
    // Stores the cursor row the bindings read back.
    virtual void SetCursorRow(int32_t row) { m_cursorRow = row; }
    // The row the item offers its data children; 0 for plain items.
    virtual int32_t GetCurrentRow() const { return 0; }
    // A menu moves its own selection onto one of its items; plain items ignore it.
    virtual void SelectChild(cIP2_2DP* child) { (void)child; }
    int32_t GetCursorRow() const { return m_cursorRow; }
    cNDS_ID& GetBinding() { return m_NDSID; }
    const cNDS_ID& GetBinding() const { return m_NDSID; }

    // The item's id in its scene; its scene and its parent item (null for none).
    uint32_t GetID() const { return m_id; }
    void SetID(uint32_t id) { m_id = id; }
    cIP2_2DScene* GetScene() const { return m_pScene; }
    void SetScene(cIP2_2DScene* scene) { m_pScene = scene; }
    cIP2_2DP* GetParent() const { return m_pParent; }
    void SetParent(cIP2_2DP* parent) { m_pParent = parent; }

    bool IsActive() const { return m_active; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    void SetPosition(float x, float y) { m_x = x, m_y = y; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    void SetWidth(float width) { m_width = width; }
    void SetHeight(float height) { m_height = height; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    void SetColour(uint32_t packed) { m_colour = packed; }
    uint32_t GetColour() const { return m_colour; }
    void SetFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    // The UI resource id of the image it shows (0 none).
    void SetImage(uint32_t id) { m_image = id; }
    uint32_t GetImage() const { return m_image; }
    // Whether the focus system holds this item.
    bool HasFocus() const;
    // Plays a named UI sound event.
    void PlaySound(const char* event) const;

    // Where draws and sounds are recorded (null: nowhere). Main thread.
    static void SetRecorder(std::vector<cIP2_Drawn>* recorder);
    static void Record(const cIP2_Drawn& drawn);
    static void RecordText(const std::string& text, float x, float y, const float rgba[4], float size, uint32_t mode,
                           int32_t layer);
    static void RecordImage(uint32_t image, float x, float y, float width, float height, int32_t layer);

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
    uint32_t m_colour = cIP2_PackColour(255, 255, 255, 255);
    uint32_t m_flags = 0;
    uint32_t m_image = 0;
    bool m_active = true;
    bool m_visible = true;
    uint32_t m_id = 0;
    uint32_t m_value = 0;
    int32_t m_cursorRow = 0;
    cIP2_2DScene* m_pScene = nullptr;
    cIP2_2DP* m_pParent = nullptr;
    cNDS_ID m_NDSID;
};
