// cIP2_2DP: the base of every two-dimensional UI item (the scene root, menus, texts, buttons,
// the weapon panel and the HUD's panel items). It is an identified object: its ID is its type
// number above its index in its scene. It holds the item's rectangle (its place in its parent's
// centred frame, y up, and its size), scale, rotation and matrices, four corner colours, the
// flag word of its settings and the dirty word of what changed since it was last drawn, its
// links in the item tree, its data binding and its focus settings. Setters mark the dirty bits
// of what they change and nothing when nothing changes. Scenes own their items and drive them
// each frame (Update, then UpdateLogic, then Render). On the host nothing reaches a screen: what
// an item draws or plays goes to the recorder a test installs, in call order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "WorldSystem/Ids/XIDBase.h"
#include "XMath/XMatrixTypes.h"
#include "ui/Base/cIPB_String.h"
#include "ui/DataBinding/cNDS_ID.h"

class XPrimitiveSystem;
class cIP2_2DEventSys;
class cIP2_2DScene;
class cNDS_CallbackData;
class cNDS_Field;
class cNDS_Store;
class IXUnknown;
class cRM_Texture;
struct XPrimitive;
struct IP2_RectCorners;

// RGBA bytes packed as the items keep them: alpha in the low byte, then red, green, blue.
// The text of a text id: the 2D system's lookup hook's answer (the id itself for an empty
// answer), the id without a hook, the fallback for no id; true only when the hook was asked. At
// most 3,071 characters.
bool cIP2_TranslateText(const char* textId, const char* fallback, std::string& out, bool& translated);

constexpr uint32_t cIP2_PackColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return (b << 24) | (g << 16) | (r << 8) | a;
}

// A segment between two points (an item's side).
struct cIP2_Segment
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

struct cIP2_Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 1.0f;
    float h = 1.0f;
    bool operator==(const cIP2_Rect& other) const
    {
        return x == other.x && y == other.y && w == other.w && h == other.h;
    }
    bool operator!=(const cIP2_Rect& other) const { return !(*this == other); }
};

// Four corner colours (RGBA 0..1, in the order of the vertices) and a flag byte: bit 0 says
// the four are equal (a cached answer), bit 4 asks for bit 0 to be worked out again; bits 4 to
// 7 are set whenever the colours change.
struct cIP2_ColourQuad
{
    static constexpr uint8_t kAllEqual = 0x01;
    static constexpr uint8_t kRecheck = 0x10;
    static constexpr uint8_t kChanged = 0xF0;

    float c[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    uint8_t flags = 0x03;

    // Back to white: bits 3 and 7 kept, bits 0 and 1 set, the rest cleared.
    void Reset();
    // Whether every corner is the colour (only the first when the cached bit holds).
    bool Equals(const float rgba[4]) const;
    bool Equals(const cIP2_ColourQuad& other) const;
};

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

class cIP2_2DP : public XIDBase
{
    // The scene threads its items into its layer lists through their own links.
    friend class cIP2_2DScene;

public:
    // The flag word (the names are the scene-file keys).
    static constexpr uint32_t kFlag_Clickable = 1u << 0;
    static constexpr uint32_t kFlag_Focusable = 1u << 1;
    static constexpr uint32_t kFlag_AlwaysFocusable = 1u << 2;
    static constexpr uint32_t kFlag_Focused = 1u << 3;
    static constexpr uint32_t kFlag_Active = 1u << 4;
    static constexpr uint32_t kFlag_ParentActive = 1u << 5;
    static constexpr uint32_t kFlag_Clicked = 1u << 6;
    static constexpr uint32_t kFlag_OriginCentre = 1u << 7;
    static constexpr uint32_t kFlag_Invisible = 1u << 8;
    static constexpr uint32_t kFlag_Selected = 1u << 9;
    static constexpr uint32_t kFlag_Editable = 1u << 10;
    static constexpr uint32_t kFlag_IsRoot = 1u << 11;
    static constexpr uint32_t kFlag_Scissorable = 1u << 12;
    static constexpr uint32_t kFlag_Clipping = 1u << 13;
    static constexpr uint32_t kFlag_Generated = 1u << 14;
    static constexpr uint32_t kFlag_NeedsOverlay = 1u << 15;
    static constexpr uint32_t kFlag_InheritPos = 1u << 16;
    static constexpr uint32_t kFlag_InheritScale = 1u << 17;
    static constexpr uint32_t kFlag_InheritRotation = 1u << 18;
    static constexpr uint32_t kFlag_InheritColour = 1u << 19;
    static constexpr uint32_t kFlag_InheritScissor = 1u << 20;
    static constexpr uint32_t kFlag_Animatable = 1u << 21;
    static constexpr uint32_t kFlag_AnimTouchStart = 1u << 22;
    static constexpr uint32_t kFlag_Blendable = 1u << 23;
    static constexpr uint32_t kFlag_NormalBlend = 1u << 24;
    static constexpr uint32_t kFlag_Localised = 1u << 25;
    static constexpr uint32_t kFlag_TextDone = 1u << 26;
    static constexpr uint32_t kFlags_FocusDirection = 7u << 27;
    // What Reset leaves set, and what it keeps as it was.
    static constexpr uint32_t kFlags_Default = 0x19F0430u;
    static constexpr uint32_t kFlags_KeptByReset = kFlag_IsRoot | (1u << 30) | (1u << 31);
    // The bits a copy takes from its source: 0-2, 4-8, 10, 12, 15 and 16-24.
    static constexpr uint32_t kFlags_Copied = 0x1FF95F7u;

    // The dirty word.
    static constexpr uint32_t kDirty_Position = 0x01;
    static constexpr uint32_t kDirty_Scale = 0x02;
    static constexpr uint32_t kDirty_Rotation = 0x04;
    static constexpr uint32_t kDirty_Colour = 0x08;
    static constexpr uint32_t kDirty_Redraw = 0x10;
    static constexpr uint32_t kDirty_Data = 0x20;
    static constexpr uint32_t kDirty_UpdateInactive = 0x40;
    static constexpr uint32_t kDirty_Style = 0x80;
    static constexpr uint32_t kDirty_Size = 0x100;

    // The flag word bit of a primitive drawn from a point-sampled texture.
    static constexpr uint32_t kPrimitive_PointSampled = 0x10000u;

    // Layers an item can be drawn in: 0 (first) to kLayerCount - 1.
    static constexpr int32_t kLayerCount = 21;

    static constexpr uint16_t kType_Menu = 7002;
    static constexpr uint16_t kType_Dialog = 7025;

    typedef void (*TeardownCallback)(cIP2_2DP* item);

    cIP2_2DP();
    explicit cIP2_2DP(bool isRoot);
    ~cIP2_2DP() override;
    cIP2_2DP(const cIP2_2DP&) = delete;
    cIP2_2DP& operator=(const cIP2_2DP&) = delete;

    // ---- identity ----
    // A new item of the same class copied from this one; the base makes none.
    cIP2_2DP* Clone() const override;
    // The ID packed in 32 bits (type number high, index low) and its setter.
    uint32_t GetFullID() const { return m_ID.GetFull(); }
    using XIDBase::SetID;
    void SetID(uint32_t id);
    uint32_t GetFullLinkID() const { return m_LinkID.GetFull(); }
    // The item type number (the ID's type half in the base; each class answers its own).
    uint16_t GetType() const override;
    uint32_t GetItemType() const { return GetType(); }
    const char* GetName() const override;
    void SetName(const char* name) override;
    void SetName(const std::string& name) { SetName(name.c_str()); }
    // Editor selection: the base never answers selected; the bit is kept for the editing tools.
    bool IsSelected() const override { return false; }
    void SetSelected(bool selected) override { SetFlagBits(kFlag_Selected, selected); }
    bool IsSelectedFlag() const { return HasFlagBits(kFlag_Selected); }
    // Whether other is an item above this one in the tree.
    bool IsDescendantOf(const XIDBase* other) const override;

    // ---- life ----
    // Every field back to its default; children detached and handed back to the scene.
    virtual void Reset();
    void SetTeardownCallback(TeardownCallback callback) { m_teardown = callback; }
    // Copies another item into this one (nothing for itself); false when no ID is free for it.
    virtual bool Assign(const cIP2_2DP& other);
    // The copy behind Assign and every Clone: false, the destination untouched, when the ID
    // pool has no index left.
    static bool CopyInto(cIP2_2DP& destination, const cIP2_2DP& source);
    // After a load: caches the owning dialog. True.
    virtual bool PostLoad();
    virtual void ResolveResources() {}
    // " - Copy" and bracketed parts leave the name, the suffix is added; the same below.
    virtual void AppendNameSuffix(const char* suffix);
    virtual void ReleasePrimitive() { m_pRenderHandle = nullptr; }
    // The item's record in a scene file; classes add their own object after the base's keys.
    // Writing fails only for a value that cannot hold members; reading never fails: what is
    // missing or mistyped reads as 0, false or empty, and focus, invisibility and selection
    // never come from a file.
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

    // ---- flags and dirty bits ----
    uint32_t GetFlags() const { return m_Flags; }
    void SetFlagBits(uint32_t bits, bool on) { m_Flags = on ? (m_Flags | bits) : (m_Flags & ~bits); }
    bool HasFlagBits(uint32_t bits) const { return (m_Flags & bits) != 0; }
    uint32_t GetDirty() const { return m_Dirty; }
    void ClearDirty(uint32_t bits) { m_Dirty &= ~bits; }
    // ORs bits into the dirty word; any bit marks the scene dirty too.
    cIP2_2DP* SetFlag(uint32_t dirtyBits);
    virtual void ClearRedraw() { m_Dirty &= ~kDirty_Redraw; }

    // ---- geometry ----
    const cIP2_Rect& GetRect() const { return m_Rect; }
    virtual void SetRect(const cIP2_Rect& rect);
    void SetRectXYWH(float x, float y, float w, float h) { SetRect(cIP2_Rect{x, y, w, h}); }
    float GetX() const { return m_Rect.x; }
    float GetY() const { return m_Rect.y; }
    float GetWidth() const { return m_Rect.w; }
    float GetHeight() const { return m_Rect.h; }
    virtual void SetPosition(float x, float y);
    // The position within a parent's rectangle measured from its centre.
    void SetPositionInParent(float x, float y);
    void SetWidth(float w);
    void SetHeight(float h);
    const float* GetScale() const { return m_Scale; }
    void SetScale(float x, float y, float z);
    // The scale with every scale-inheriting ancestor's multiplied in.
    void GetCumulativeScale(float out[3]) const;
    float GetAngle() const { return m_Angle; }
    float GetAnimSpeed() const { return m_AnimSpeed; }
    void SetAngle(float degrees);
    const XMatrix4f& GetLocalMatrix() const { return m_LocalMatrix; }
    const XMatrix4f& GetWorldMatrix() const { return m_WorldMatrix; }
    void SetLocalMatrix(const XMatrix4f& matrix);
    void SetWorldMatrix(const XMatrix4f& matrix);
    const float* GetFinalPos() const { return m_FinalPos; }
    const cIP2_Rect& GetClipRect() const { return m_ClipRect; }
    const cIP2_Rect& GetScissorRect() const { return m_ScissorRect; }
    int32_t GetSideLockX() const { return m_SideLockX; }
    int32_t GetSideLockY() const { return m_SideLockY; }
    void SetSideLocks(int32_t x, int32_t y) { m_SideLockX = x, m_SideLockY = y; }
    // Positions scaled with the screen's width (height) from the design's 1920 x 1080.
    void SetAnchors(bool x, bool y) { m_bAnchorX = x ? 1 : 0, m_bAnchorY = y ? 1 : 0; }

    void GetCorners(float* x0, float* y0, float* x1, float* y1) const;
    void GetPosition(float* x, float* y) const { *x = m_Rect.x, *y = m_Rect.y; }
    void GetPosition3(float out[3]) const;
    void SetPositionVec(const float xy[2]) { SetPosition(xy[0], xy[1]); }
    void SetPositionVec2(const float xy[2]) { SetPosition(xy[0], xy[1]); }
    void GetFinalPos3(float out[3]) const;
    // Widgets that fold (the drop-down) answer the part they show.
    virtual void CopyWorldMatrix(XMatrix4f* out) const { *out = m_WorldMatrix; }
    // Around the world translation: the scaled rectangle's corners (bottom left, top right).
    void GetScreenBounds(float* left, float* bottom, float* right, float* top) const;
    // Around the world translation, unscaled: the top-left corner and the size.
    virtual void GetScreenRect(float* left, float* top, float* w, float* h) const;
    // Around the world translation, sized by the world matrix's own scale: x, y (top left), w, h.
    cIP2_Rect GetWorldRect() const;
    // The rectangle an item that ignores the aspect ratio is drawn with: off a 16:9 display it
    // covers the screen at 16:9 proportions (scaled by the item's scale), overflowing the
    // shorter axis; otherwise the rectangle itself.
    cIP2_Rect GetAspectRect() const;
    bool IsIgnoringAspectRatio() const { return m_bIgnoreAspectRatio != 0; }
    float GetTopEdge() const;
    virtual float GetBottomEdge() const;
    float GetLeftEdge() const;
    float GetRightEdge() const;
    // The sides of the scaled rectangle around the final position, each from its first corner
    // (left or top) to its second.
    cIP2_Segment GetLeftSide() const;
    cIP2_Segment GetRightSide() const;
    cIP2_Segment GetBottomSide() const;
    cIP2_Segment GetTopSide() const;
    // Where a directional focus search measures from: the final position (z 0).
    virtual void GetFocusAnchor(float out[3]) const { GetFinalPos3(out); }
    // Whether a point lies in a rectangle given from the item's centre (offset, size) in its
    // own space, placed by the world matrix and scaled by the item's scale.
    virtual bool HitTest(float px, float py, float offsetX, float offsetY, float w, float h) const;

    // ---- colours ----
    const cIP2_ColourQuad& GetColours() const { return m_Colours; }
    const cIP2_ColourQuad& GetColoursConst() const { return m_Colours; }
    const cIP2_ColourQuad& GetFinalColours() const { return m_FinalColours; }
    void SetColours(const cIP2_ColourQuad& colours);
    void SetColour(const float rgba[4]);
    // Byte 0 alpha, byte 1 red, byte 2 green, byte 3 blue (as cIP2_PackColour packs).
    void SetColourPacked(uint32_t packed);
    void SetColour(uint32_t packed) { SetColourPacked(packed); }
    // The first corner packed.
    uint32_t GetColour() const;

    // ---- the item tree ----
    cIP2_2DP* GetParent() const { return m_pParent; }
    cIP2_2DP* GetFirstChild() const { return m_pFirstChild; }
    cIP2_2DP* GetNextSibling() const { return m_pNext; }
    // Only for a root: the root of a scene shown behind it, walked as its sibling while the
    // focus candidates are collected (null: none).
    void SetNextSiblingLink(cIP2_2DP* next) { m_pNext = next; }
    cIP2_2DP* GetPrevSibling() const { return m_pPrev; }
    uint32_t GetParentID() const { return m_ParentID; }
    // Appends the child (taken out of the list it was in, this one's included). False, logged,
    // for this item itself or one of its ancestors: the tree stays a tree.
    bool AddChild(cIP2_2DP* child);
    // Unlinks one of this item's children (its parent link is left to the caller); an item
    // that is not one of them is left as it is.
    void RemoveChild(cIP2_2DP* child);
    // Detaches every child and hands it back to its scene.
    void ReleaseChildren();
    // A new parent (null: none). keepLocal only relinks; otherwise the item keeps its place and
    // size on the screen. False, logged, for the item itself or one of its descendants: the tree
    // stays a tree.
    bool SetParent(cIP2_2DP* parent, bool keepLocal = true);
    // The scene's item of that ID as parent (the ID is kept even before that item exists).
    bool SetParentID(uint32_t id, bool keepLocal = true);
    // The nearest menu above; with requireFocusOrder a direct parent counts only with a focus order.
    cIP2_2DP* FindMenuAncestor(bool requireFocusOrder) const;
    // The first dialog above (below the root), cached by PostLoad; null for none.
    cIP2_2DP* GetOwnerDialog();
    void SetParentActiveTree(bool value);
    void SetGeneratedTree(bool value);
    void SetNeedsOverlayTree(bool value);
    void SetNoDataUpdateTree(bool value);

    // ---- settings ----
    cIP2_2DScene* GetScene() const { return m_pScene; }
    virtual void SetScene(cIP2_2DScene* scene);
    virtual bool IsMenu() const { return false; }
    bool IsActive() const { return HasFlagBits(kFlag_Active); }
    // Carries the shown state down the tree; an item that stops being shown lets the focus go.
    virtual void SetActive(bool active);
    bool IsInvisible() const { return HasFlagBits(kFlag_Invisible); }
    void SetInvisible(bool invisible) { SetFlagBits(kFlag_Invisible, invisible); }
    void SetVisible(bool visible) { SetInvisible(!visible); }
    bool IsVisible() const { return !IsInvisible(); }
    bool IsEditable() const { return HasFlagBits(kFlag_Editable); }
    void SetEditable(bool editable) { SetFlagBits(kFlag_Editable, editable); }
    bool IsAlwaysFocusable() const { return HasFlagBits(kFlag_AlwaysFocusable); }
    void SetAlwaysFocusable(bool on) { SetFlagBits(kFlag_AlwaysFocusable, on); }
    bool IsFocused() const { return HasFlagBits(kFlag_Focused); }
    // Whether the item's scene is the one on screen: its flow scene is the flow's current one
    // (a system menu's while an exception screen is up), or no flow scene shows it. False for an
    // item of no scene.
    bool IsInCurrentFlowScene() const;
    // Takes the focus and becomes the focused item. flags: 1, 2 (a navigation move) and 4 (a
    // default focus) are kept as the direction of the move; 8 is a refocus that keeps the last
    // one. False, nothing changed, for an item of a scene that is not on screen.
    virtual bool SetFocus(uint32_t flags);
    // Gives the focus up (nothing unless focused). True.
    virtual bool KillFocus();
    // The focus system focuses the item unless it holds it already.
    virtual void FocusSelf();
    // The direction bits of the last focus move (flag 2, 1, 4 as bits 0, 1, 2).
    uint32_t GetFocusDirection() const { return (m_Flags >> 27) & 7u; }
    void SetFocusedFlag(bool on) { SetFlagBits(kFlag_Focused, on); }
    virtual void SetTextDirtyFlag(bool on) { SetFlagBits(kFlag_TextDone, on); }
    int32_t GetLayer() const { return m_Layer; }
    // Moves the item to that layer's list of its scene (a layer outside 0 to 20 is clamped and
    // logged), also when the layer is the same.
    void SetLayer(int32_t layer);
    int16_t GetFocusGroup() const { return m_FocusGroup; }
    void SetFocusGroup(int16_t group) { m_FocusGroup = group; }
    virtual int16_t GetFocusOrder() const { return m_FocusOrder; }
    virtual void SetFocusOrder(int16_t order) { m_FocusOrder = order; }
    bool GetDirtyOnFocus() const { return m_bDirtyOnFocus != 0; }
    void SetDirtyOnFocus(bool on) { m_bDirtyOnFocus = on ? 1 : 0; }
    // The explicit focus neighbours: left, right, up, down (0 none).
    uint32_t GetFocusLinkID(int direction) const { return m_FocusLinkID[direction & 3]; }
    void SetFocusLinks(uint32_t left, uint32_t right, uint32_t up, uint32_t down)
    {
        m_FocusLinkID[0] = left, m_FocusLinkID[1] = right, m_FocusLinkID[2] = up, m_FocusLinkID[3] = down;
    }
    // The lock group whose confirmation the item's data waits on (0 none).
    uint32_t GetModifiedLockGroup() const { return m_ModifiedLockGroup; }
    void SetModifiedLockGroup(uint32_t id) { m_ModifiedLockGroup = id; }
    bool GetClickOffOnly() const { return m_bClickOffOnly != 0; }
    void SetClickOffOnly(bool on) { m_bClickOffOnly = on ? 1 : 0; }
    // A direction (left, right, up, down) the focus never leaves the item by.
    bool IsFocusLinkBlocked(int direction) const { return m_bFocusLinkBlocked[direction & 3] != 0; }
    void SetFocusLinkBlocked(int direction, bool on) { m_bFocusLinkBlocked[direction & 3] = on ? 1 : 0; }
    // A directional move from the item stops only on what its ray crosses (else the smallest
    // sideways offset wins).
    bool GetFocusCasting() const { return m_bFocusCasting != 0; }
    void SetFocusCasting(bool on) { m_bFocusCasting = on ? 1 : 0; }
    // Set while the item stands on its scene's focus history.
    bool IsInFocusHistory() const { return m_bInFocusList != 0; }
    void SetInFocusHistory(bool on) { m_bInFocusList = on ? 1 : 0; }
    uint32_t GetResID() const { return m_ResID; }
    virtual void SetResID(uint32_t id) { m_ResID = id; }
    // The UI resource id of the image it shows (0 none).
    void SetImage(uint32_t id) { SetResID(id); }
    uint32_t GetImage() const { return m_ResID; }
    uint32_t GetUserValue() const { return m_CacheWord; }
    void SetUserValue(uint32_t value) { m_CacheWord = value; }
    uint32_t GetCounter() const { return m_CacheCounter; }
    void ClearCounter() { m_CacheCounter = 0; }
    const cIPB_String& GetStyle() const { return m_Style; }
    void SetStyle(const char* style) { m_Style.Set(style); }
    const cIPB_String& GetClickSound() const { return m_SoundName_Clicked; }
    void SetClickSound(const char* sound) { m_SoundName_Clicked.Set(sound); }
    uint32_t GetDialogAction() const { return m_DialogAction; }
    void SetDialogAction(uint32_t action) { m_DialogAction = action; }

    // ---- drawing ----
    virtual bool HasSecondUV() const { return false; }
    uint32_t GetVertexStride() const { return HasSecondUV() ? 36u : 28u; }
    virtual uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetVertexBufferSize() const { return GetVertexCount() * GetVertexStride(); }
    virtual bool IsTextured() const { return false; }
    virtual bool IsBusy() const { return false; }
    virtual bool CanNavigateBack() const { return true; }
    virtual bool CanTakeFocus() const { return true; }
    virtual bool CanScrollTo() const { return true; }
    virtual bool CanReceiveInput() const { return true; }
    virtual bool AcceptsScroll() const { return true; }
    virtual bool HasDataOverride() const { return false; }
    virtual bool IsDataDirty() const { return false; }
    virtual bool NeedsDataRefresh() const { return true; }
    virtual int32_t GetDataElementCount() const { return 0; }
    virtual const char* GetDataText() const { return nullptr; }
    virtual bool OnFlowExitUnhandled() { return true; }

    // ---- logical input: false is "not handled" (the caller may try something else) ----
    // Each comes with its phase (pressed: the press or a repeat, else the release) and, where
    // the input has one, its analog value.
    virtual bool OnInputTop(bool pressed) { return (void)pressed, false; }
    virtual bool OnInputBottom(bool pressed) { return (void)pressed, false; }
    // Pages go up to the parent, whose answer is the answer.
    virtual bool OnInputPageUp(bool pressed);
    virtual bool OnInputPageDown(bool pressed);
    // The release of a direction is told to the parent; a direction is never handled here, so
    // the focus moves on.
    virtual bool OnInputLeft(bool pressed, float x);
    virtual bool OnInputRight(bool pressed, float x);
    virtual bool OnInputUp(bool pressed, float x);
    virtual bool OnInputDown(bool pressed, float x);
    // A child (or an item below it) had the input: told further up, not handled at the top.
    virtual bool OnChildInputLeft(cIP2_2DP* child);
    virtual bool OnChildInputRight(cIP2_2DP* child);
    virtual bool OnChildInputUp(cIP2_2DP* child);
    virtual bool OnChildInputDown(cIP2_2DP* child);
    virtual bool OnChildPageUp(cIP2_2DP* child);
    virtual bool OnChildPageDown(cIP2_2DP* child);
    // The tab inputs: the press is taken; the release moves the scene's tab selection (not
    // handled for an item of no scene).
    virtual bool OnInputTabPrevious(bool pressed);
    virtual bool OnInputTabNext(bool pressed);
    virtual bool OnBack(bool pressed) { return (void)pressed, false; }
    virtual bool OnInputType5(bool pressed, float x) { return (void)pressed, (void)x, false; }
    virtual bool OnInputType6(bool pressed, float x) { return (void)pressed, (void)x, false; }
    virtual bool OnInputType13(bool pressed) { return (void)pressed, false; }
    virtual bool OnInputType16(bool pressed, float x) { return (void)pressed, (void)x, false; }
    virtual bool OnInputType17(bool pressed) { return (void)pressed, false; }
    virtual bool OnInputType20(bool pressed, float x) { return (void)pressed, (void)x, false; }
    virtual bool OnInputType21(bool pressed, float x) { return (void)pressed, (void)x, false; }
    virtual bool OnDropDownPointer(float x, float y) { return (void)x, (void)y, false; }
    virtual bool OnDropDownPointerAlt(float x, float y) { return (void)x, (void)y, false; }
    virtual bool OnScroll(float amount) { return (void)amount, false; }
    virtual bool OnScrollDrag(float direction, float speed) { return (void)direction, (void)speed, false; }
    virtual bool OnScrollFling(float x, float y) { return (void)x, (void)y, false; }

    // ---- toning ----
    bool IsToned() const { return m_bToned != 0; }
    void SetToned(bool on) { m_bToned = on ? 1 : 0; }
    float GetTone() const { return m_Tone; }
    void SetTone(float tone) { m_Tone = tone; }
    float GetDesaturation() const { return m_Desaturation; }
    void SetDesaturation(float amount) { m_Desaturation = amount; }
    const float* GetPaperTone() const { return m_PaperTone; }
    void SetPaperTone(const float rgba[4]);
    const float* GetStainTone() const { return m_StainTone; }
    void SetStainTone(const float rgba[4]);

    // ---- draw caches ----
    // A set cache word is cleared, and the counter with it.
    void ClearUserValueNotify();
    uint32_t TakeCounter() const { return m_CacheCounter; }
    virtual void RebuildTexturedVertices() {}
    // Textured items rebuild their vertices; the rest only clear their redraw bit.
    void PrepareVertices();
    // Data and/or redraw (with place, scale, rotation and colour) dirty on the item and
    // everything below it; a menu also checks its activator and reports its screen again.
    virtual void MarkDataDirty(bool data, bool redraw);

    // ---- bound data the item applies (the base takes colours only) ----
    virtual void SetDataString(const char* text) { (void)text; }
    virtual void SetDataText(const char* text) { (void)text; }
    virtual void SetText(const char* text, uint8_t flags) { (void)text, (void)flags; }
    virtual void SetDataValue(int32_t value) { (void)value; }
    virtual void SetDataFloat(float value) { (void)value; }
    virtual void SetDataColour(uint32_t packed) { SetColourPacked(packed); }
    // A bound texture (or model) with its texture rectangle; the record holds the further
    // values of the item's resource setter.
    virtual bool SetDataBitmap(uint32_t id, const float rect[4], const cNDS_CallbackData& record)
    {
        return (void)id, (void)rect, (void)record, true;
    }
    // A bound texture file and its open file object (released by the caller afterwards).
    virtual bool SetDataTextureFile(const char* path, IXUnknown* file) { return (void)path, (void)file, true; }
    virtual void SetFont(uint32_t fontId) { (void)fontId; }
    // A bound place (x, y), scale and angle in degrees; only what differs is marked dirty.
    virtual void SetDataTransform(const float position[3], const float scale[3], float angle);
    virtual int32_t* GetDataValuePtr() { return nullptr; }
    // The store a list-like item shows its rows from (null: not list-like).
    virtual cNDS_Store* GetDataList() { return nullptr; }
    virtual void ClearDataDirty() {}
    virtual void SetDataDirty() {}
    virtual void ResetAnimationState() {}
    // The data context of that type for this item: its binding's, else its flow scene's, else 0.
    virtual uint32_t GetNDSContext(uint16_t type);
    // This item's data context goes to the scene's item of that ID: its binding's id and the id
    // it last sent become it, and it refreshes its data. False for an ID that names no item.
    virtual bool PushNDSContext(uint32_t id);
    void CopyNDSBinding(const cIP2_2DP& other) { m_NDSID = other.m_NDSID; }
    // Asks the next UpdateData to have the field take the item's value.
    bool IsDataRefreshRequested() const { return m_bDataRefresh != 0; }
    void SetDataRefreshRequested(bool on) { m_bDataRefresh = on ? 1 : 0; }

    // ---- event timelines ----
    // The item's timelines (null until it has some); made on demand, owned by the item.
    cIP2_2DEventSys* GetEventSystem() const { return m_pEventSystem; }
    cIP2_2DEventSys* GetOrCreateEventSystem();
    bool HasEvents() const;
    // Starts event n on the items the mode names (1 itself and below, 2 children, 3 below,
    // 4 parent, 5 ancestors, 6 none, other: itself when id's index is its own). A time of -1
    // keeps each timeline's own time.
    void PlayEvent(int32_t event, int32_t mode, uint32_t reserved, uint32_t id, float time);
    void PrimeEvent(int32_t event);
    // PrimeEvent on the item and every shown item below it (a hidden one's subtree skipped).
    void PrimeEventTree(int32_t event);
    void StopEvents();

    // ---- what the scene's frame asks of menus (plain items answer none) ----
    virtual uint32_t GetActivatorID() const { return 0; }
    // Evaluates the menu's activator callback.
    virtual void CheckActivator() {}
    // The menu reports its screen name at its next draw while the UI runs.
    virtual void RequestScreenReport() {}
    virtual bool IsListener() const { return false; }
    // The legend text a menu shows while it is the top menu (null: none).
    virtual const char* GetLegendText() const { return nullptr; }
    // Lists and drop-downs mark the templates their rows are cloned from.
    virtual void MarkTemplates(bool mark) { (void)mark; }
    // Pulls the bound data into the item once it is stale (marked, or told by a hinge, a
    // monitor, its action group or its data parent): a custom field's element count and
    // index, a list's rows (a table field) or a value field's record through the data setters.
    // False only when the field's callback deleted the item: nothing of it may be read then.
    virtual bool UpdateData();
    // The outline of a selected item while editing: its edges and diagonals as lines.
    virtual void RenderDebug();
    bool IsDataSent() const { return m_bDataSent != 0; }
    void SetDataSent(bool sent) { m_bDataSent = sent ? 1 : 0; }
    bool IsDataCurrent() const { return m_bDataCurrent != 0; }
    // Set by a menu that locks the item: its data pulls wait while the menu is shown.
    bool IsHeldByMenu() const { return m_bHeldByMenu != 0; }
    void SetHeldByMenu(uint8_t held) { m_bHeldByMenu = held; }
    // How many items take their data through this one (counted by the scene's data list).
    int32_t GetDependentCount() const { return m_ReservedCount; }
    void SetDependentCount(int32_t count) { m_ReservedCount = count; }
    void SetClipRect(const cIP2_Rect& rect) { m_ClipRect = rect; }
    cIP2_2DP* GetLayerNext() const { return m_pLayerNext; }
    cIP2_2DP* GetLayerPrev() const { return m_pLayerPrev; }
    // Shown: active with an active parent.
    bool IsShown() const
    {
        return (m_Flags & (kFlag_Active | kFlag_ParentActive)) == (kFlag_Active | kFlag_ParentActive);
    }

    // ---- the frame (driven by the scene) ----
    virtual void Update(float delta) { (void)delta; }
    // The frame's transform and colour update under the parent's dirty word, shown state,
    // world matrix and final colours (a root item: 0, true, identity, white), then with recurse
    // the children's under this item's.
    virtual void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                        const cIP2_ColourQuad& parentColours, bool recurse, double time, float step);
    // Update's walk over the children; false when a callback run in it deleted this item.
    bool UpdateChildren(double time, float step);
    // The per-frame logic step after Update.
    virtual void UpdateLogic() {}
    // The item's quad in its final colours, into its draw layer, sorted by its layer.
    virtual void Render();
    // The scene's draw pass, the overlay after it for an item that needs the overlay.
    uint32_t GetDrawLayer() const;
    // How a textured quad takes its size and texture: a widget's sprite is sized by the aspect
    // rectangle and mapped onto the packed part of its page; a frame that fills its item (a
    // dialog's) keeps the item's rectangle and the texture's whole rectangle as they are.
    enum QuadForm : uint32_t
    {
        kQuad_Frame = 0,
        kQuad_Aspect = 1,
        kQuad_Packed = 2,
        kQuad_Sprite = kQuad_Aspect | kQuad_Packed,
    };
    // A sprite of the texture sized by rect (or the aspect rectangle), placed by the matrix,
    // the item's world matrix, or that offset from it in the item's frame; nothing for a
    // texture with no device texture or a full layer.
    // The record drawn (for the caller's further settings), or null when nothing was drawn.
    XPrimitive* DrawTexturedQuad(cRM_Texture* texture, const cIP2_Rect& rect, const XMatrix4f& matrix,
                                 int32_t key, uint32_t form = kQuad_Sprite) const;
    XPrimitive* DrawTexturedQuadWorld(cRM_Texture* texture, const cIP2_Rect& rect, int32_t key) const;
    void DrawTexturedQuadAt(cRM_Texture* texture, const cIP2_Rect& rect, float x, float y, int32_t key) const;
    // Where items draw: the render manager's primitive system unless one is set (tests).
    static XPrimitiveSystem* GetPrimitiveSystem();
    static void SetPrimitiveSystem(XPrimitiveSystem* primitives);
    // Told by SetFocus and KillFocus once the item has taken or given up the focus.
    virtual void OnFocusGained(uint32_t flags) { (void)flags; }
    virtual void OnFocusLost() {}
    // ---- pointer and clicks ----
    // Flag bit 0 of a click: the press, which is not a click yet (the release is).
    static constexpr uint32_t kClick_Press = 1u;
    // Flag bit 1: the accept came with the input's click flag (the alternative accept).
    static constexpr uint32_t kClick_Flagged = 2u;
    // Pressed by the pointer (the pressed bit is set) and released (the click, then a redraw).
    virtual void OnPress();
    virtual void OnRelease();
    // The pointer moved while pressed, and the two pointer kinds routed past an open drop-down
    // (at the pick point); the base does nothing.
    virtual void OnDrag(float x, float y) { (void)x, (void)y; }
    virtual void OnPointerAltPress(float x, float y) { (void)x, (void)y; }
    virtual void OnPointerAltRelease(float x, float y) { (void)x, (void)y; }
    // A release plays the click sound (not for a stored input replayed), and unless it was
    // released away from the item sends the item's data on and activates it. False for a press,
    // for a release away from the item, and when the item leads nowhere.
    virtual bool OnClick(uint32_t flags);
    // A click made by code rather than by input (a widget may refuse or narrow it).
    virtual bool Click(uint32_t flags) { return OnClick(flags); }
    // Back when the binding says so, else out through the binding's exit.
    virtual bool Activate();
    // Out of the screen through the exit (0: the binding's); false without one or outside a
    // flow scene. Any exit clears the input repeat blocks; one to a screen (not a dialog or a
    // question) resets the input repeat and lets the focus go.
    virtual bool Flow_Exit(uint32_t exitId);
    // Back to the screen below this one (false while editing, outside a flow scene or with
    // none to return to): its scene callback is told of the re-entry when the binding sends
    // one, and the focus goes to the item that screen's focus system holds.
    virtual bool NavigateBack();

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
    uint32_t GetNDSGlobalContext() const { return m_NDSGlobalContext; }
    virtual void SetNDSGlobalContext(uint32_t context) { m_NDSGlobalContext = context; }
    int32_t GetNDSDataIndex() const { return m_NDSDataIndex; }
    virtual void SetNDSDataIndex(int32_t index) { m_NDSDataIndex = index; }
    // The same, told whether the move is the user's to be passed on (the selectors' steps say);
    // the base keeps the index as the one-argument form does.
    virtual void SetNDSDataIndex(int32_t index, bool notify)
    {
        (void)notify;
        SetNDSDataIndex(index);
    }
    // How many elements the bound data has (a list's rows, a custom field's count).
    int32_t GetNDSDataMaxElements() const { return m_NDSDataMaxElements; }
    void SetNDSDataMaxElements(int32_t count) { m_NDSDataMaxElements = count; }
    bool GetNDSMustPrime() const { return m_bNDSMustPrime != 0; }
    void SetNDSMustPrime(bool on) { m_bNDSMustPrime = on ? 1 : 0; }
    bool GetNoDataUpdate() const { return m_bNoDataUpdate != 0; }

    // ---- the IDs the item refers to ----
    // Renumbers its own, its parent's and its binding's IDs through the 2D system's active
    // scene's table (an index the table does not hold stays), then its children's. The item
    // is re-parented in place under its renumbered parent.
    virtual void RemapIDs();
    // A parent or binding link to oldId becomes newId; the children do the same, and the item
    // moves in place under the new parent, unless noRecursion.
    virtual void ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion = false);
    // Logs every link that names no item of the scene, or one of another type; whether any
    // did (true for an item of no scene).
    virtual bool AnalyseIDs();
    // Logs one bad link of item (this when null): found is what its index names, or null.
    virtual void ReportBadID(const char* label, const cIP2_2DP* item, const cIP2_2DP* found, uint32_t id) const;

    // The binding's dirty action group, or -1 for none and for a value outside the scene's
    // table (logged once per item): such a value marks and reads nothing.
    int32_t GetDirtyActionGroup() const;
    // Marks the item's dirty action group in its scene as sent by this item.
    void MarkDirtyActionGroup();
    // The text of a text id: the 2D system's lookup hook's answer (the id itself for an empty
    // answer), the id without a hook, the fallback for no id; true only when the hook was
    // asked. At most 3,071 characters.
    bool TranslateText(const char* textId, const char* fallback, std::string& out, bool& translated) const;
    // The item itself when focused, else the first focused item below it, depth first.
    cIP2_2DP* FindFocusedDescendant();
    // The best item to focus first from first and its following siblings down: one of focus
    // order 999 at once, else the focusable one of the greatest order (the first among equals).
    static cIP2_2DP* FindDefaultFocus(cIP2_2DP* first, cIP2_2DP* best);
    // Whether a pointer at that display position is over the item (shown, clickable, no root),
    // through the current display's pointer offset and zoom (a zoom of 0 or not finite: none).
    bool IsPointerOver(float x, float y) const;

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

protected:
    // Kind, matrix, size around the origin (the aspect rectangle's when asked and the item
    // keeps the screen's proportions), final colours, flags and clip rectangle, key.
    void FillQuad(XPrimitive* p, const cIP2_Rect& rect, const XMatrix4f& matrix, int32_t key,
                  bool aspect = true) const;
    // An editing outline: the four edges and both diagonals of the rectangle the corners make
    // (top left, top right, bottom left, bottom right), lines of width 1 in the item's draw
    // layer sorted by key.
    void DrawOutline(const IP2_RectCorners& corners, int32_t key, const float colour[4]) const;
    // The toning values, when toning is on.
    void FillToning(XPrimitive* p) const;

private:
    void Construct(bool isRoot);
    // The fills of UpdateData once the field is known: a custom field's count, a list's rows,
    // a value field's record applied. False where the pull stops before its end, and once the
    // field's callback deleted the item.
    bool PullBoundData(const cNDS_Field& field);
    void FillCustom();
    // False when this thread is already filling the list (the pull asked for inside the fill).
    bool FillList(cNDS_Store& list);
    // False once the field, handed the item's value, deleted the item.
    void FillValue(const cNDS_Field& field);
    // Unlinks this item from its parent's child list (parent link and ID cleared).
    void LeaveParent();
    // Whether the item is above this one; compares addresses only, so item may be gone.
    bool HasAncestor(const cIP2_2DP* item) const;
    // Whether parent is this item or below it (a parent that would close a loop).
    bool WouldLoop(const cIP2_2DP* parent) const;

    uint8_t m_bDataCurrent = 0;
    TeardownCallback m_teardown = nullptr;
    uint32_t m_Flags = 0;
    uint32_t m_Dirty = 0;
    cIPB_String m_Name;
    uint32_t m_CacheCounter = 0;
    uint32_t m_CacheWord = 0;
    uint32_t m_VertexCount = 6;
    XMatrix4f m_LocalMatrix{};
    XMatrix4f m_WorldMatrix{};
    cIP2_Rect m_ClipRect;
    cIP2_Rect m_ScissorRect;
    cIP2_Rect m_Rect;
    cIP2_2DP* m_pNext = nullptr;
    cIP2_2DP* m_pPrev = nullptr;
    cIP2_2DP* m_pParent = nullptr;
    uint32_t m_ParentID = 0;
    cIP2_2DP* m_pFirstChild = nullptr;
    float m_FinalPos[2] = {0.0f, 0.0f};
    float m_Scale[3] = {1.0f, 1.0f, 1.0f};
    float m_FinalScale[3] = {1.0f, 1.0f, 1.0f};
    float m_Angle = 0.0f;
    cIP2_2DScene* m_pScene = nullptr;
    uint32_t m_ResID = 0;
    cIP2_ColourQuad m_Colours;
    cIP2_ColourQuad m_FinalColours;
    int32_t m_SideLockX = 0;
    int32_t m_SideLockY = 0;
    cIPB_String m_Style;
    float m_AnimLerp = 0.0f;
    float m_AnimDir = 1.0f;
    float m_AnimSpeed = 1.0f;
    cIP2_2DP* m_pLayerPrev = nullptr;
    cIP2_2DP* m_pLayerNext = nullptr;
    int32_t m_Layer = 10;
    uint32_t m_Reserved = 0;
    cNDS_ID m_NDSID;
    uint32_t m_NDSGlobalContext = 0;
    int32_t m_NDSDataMaxElements = 0;
    int32_t m_NDSDataIndex = 0;
    uint8_t m_bDataSent = 0;
    uint8_t m_bNDSMustPrime = 0;
    uint8_t m_bDataRefresh = 0;
    uint8_t m_bNoDataUpdate = 0;
    uint8_t m_bHeldByMenu = 0;
    // Made by a copy of its parent: while no scene's table holds it, its parent deletes it.
    uint8_t m_bMadeForParent = 0;
    int32_t m_ReservedCount = 0;
    int16_t m_FocusGroup = -1;
    int16_t m_FocusOrder = -1;
    uint8_t m_bDirtyOnFocus = 0;
    uint8_t m_bClickOffOnly = 0;
    uint8_t m_bFocusLinkBlocked[4] = {0, 0, 0, 0};
    uint32_t m_FocusLinkID[4] = {0, 0, 0, 0};
    uint8_t m_bInFocusList = 0;
    uint8_t m_bFocusCasting = 0;
    uint32_t m_ModifiedLockGroup = 0;
    uint8_t m_bToned = 0;
    float m_Tone = 0.0f;
    float m_Desaturation = 0.0f;
    float m_PaperTone[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_StainTone[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t m_bAnchorX = 0;
    uint8_t m_bAnchorY = 0;
    uint8_t m_bIgnoreAspectRatio = 0;
    void* m_pRenderHandle = nullptr;
    cIPB_String m_SoundName_Clicked;
    cIP2_2DEventSys* m_pEventSystem = nullptr;
    cIPB_String m_SpareText;
    cIP2_2DP* m_pOwnerDialog = nullptr;
    uint8_t m_bOwnerDialogLooked = 0;
    uint32_t m_DialogAction = 0;
    uint32_t m_value = 0;
    int32_t m_cursorRow = 0;
    mutable uint8_t m_bBadActionGroupLogged = 0;
};
