/*
 * Carries the state and behaviour shared by 2D UI items: placement, colours, parent links, focus,
 * events and bound data. Changes mostly go through SetFlag, which adds bits to m_Dirty and marks
 * the scene dirty so that the work can follow later. Children form a doubly linked list headed by
 * m_pFirstChild, and the tree-wide calls recurse down it. Scene, parent and focus code refer to
 * items by address, so the teardown path unlinks an item from each of them before its memory goes.
 * UpdateData pulls bound data once a mark in m_Dirty, or something sent by another item, has made
 * it stale.
 */
#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/IP2_RectHelpers.h"

#include <cmath>
#include <cstring>
#include <string>

#include "XBase/XString.h"
#include "XBase/XUID.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix4.h"
#include "XSound/XAudioManager.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace
{
// One recorder is shared by all items, and null turns recording off. The vector belongs to the
// caller of SetRecorder and must outlive its use here.
std::vector<cIP2_Drawn>* s_recorder = nullptr;

// The tolerance is absolute and applies to each of the 16 elements on its own, so a smaller change
// neither replaces a stored matrix nor marks the item dirty.
bool Differs(const XMatrix4f& a, const XMatrix4f& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-9f)
                return true;
    return false;
}

const char* TextOf(const cIPB_String& text)
{
    return text.GetString() != nullptr ? text.GetString() : "";
}

// The name without its copy marks: every "- Copy" goes, then everything from the first "[".
std::string BaseName(const char* name)
{
    // "Panel[3] - Copy" first loses its mark and becomes "Panel[3] ", and the cut at the bracket
    // then leaves "Panel". Copying a copy therefore does not pile up marks.
    std::string base = name != nullptr ? name : "";
    for (size_t at = base.find("- Copy"); at != std::string::npos; at = base.find("- Copy"))
        base.erase(at, 6);
    const size_t bracket = base.find('[');
    if (bracket != std::string::npos)
        base.erase(bracket);
    return base;
}

// The pool a copy takes its index from: the process's override, else the scene's.
XUID* ActivePool(const cIP2_2DScene* scene)
{
    if (XUID* global = cIP2_2DScene::GetGlobalIDPool())
        return global;
    // The const is cast away because taking an index changes the pool, although the copy leaves
    // the rest of the source's scene to its own calls.
    return scene != nullptr ? &const_cast<cIP2_2DScene*>(scene)->GetIDPool() : nullptr;
}

// The changed bit is set even when the source's own was clear, because the colours are new to the
// receiving item.
void CopyColours(cIP2_ColourQuad& to, const cIP2_ColourQuad& from)
{
    to = from;
    to.flags |= cIP2_ColourQuad::kChanged;
}
} // namespace

void cIP2_ColourQuad::Reset()
{
    for (float(&corner)[4] : c)
        for (float& channel : corner)
            channel = 1.0f;
    // Bits 0x88 survive and bits 0x03 are set, while the others are cleared: flags of 0xFC become
    // 0x8B.
    flags = static_cast<uint8_t>((flags & 0x88) | 0x03);
}

bool cIP2_ColourQuad::Equals(const float rgba[4]) const
{
    // When the corners are known to be equal and no recheck is pending, the first corner answers
    // for all four. Otherwise each corner is compared.
    const int corners = (flags & kAllEqual) != 0 && (flags & kRecheck) == 0 ? 1 : 4;
    for (int i = 0; i < corners; ++i)
        for (int k = 0; k < 4; ++k)
            if (c[i][k] != rgba[k])
                return false;
    return true;
}

bool cIP2_ColourQuad::Equals(const cIP2_ColourQuad& other) const
{
    // This compares bytes, so 0.0 and -0.0 count as different here. The flags take no part.
    return std::memcmp(c, other.c, sizeof(c)) == 0;
}

cIP2_2DP::cIP2_2DP()
{
    Construct(false);
}

cIP2_2DP::cIP2_2DP(bool isRoot)
{
    Construct(isRoot);
}

void cIP2_2DP::Construct(bool isRoot)
{
    // Reset carries over the bits in kFlags_KeptByReset, so the focus and root bits get their
    // values before it runs.
    m_Flags &= ~(kFlag_Focused | kFlag_IsRoot);
    if (isRoot)
        m_Flags |= kFlag_IsRoot;
    m_teardown = nullptr;
    m_bDataCurrent = 0;
    m_bInFocusList = 0;
    // The qualified name pins this to the base version. A derived part does not exist yet at this
    // point of construction.
    cIP2_2DP::Reset();
}

cIP2_2DP::~cIP2_2DP()
{
    if (m_teardown != nullptr)
    {
        // The callback is taken out of its field before it runs, so the item no longer offers it
        // during the call. It runs ahead of Reset and still finds the item's name, children and
        // parent in place.
        TeardownCallback teardown = m_teardown;
        m_teardown = nullptr;
        teardown(this);
    }
    // Reset comes before RemoveItem because it still needs m_pScene to leave the focus history and
    // the layer list.
    cIP2_2DP::Reset();
    // The scene holds its items by address: one that goes first must not leave its address there.
    if (m_pScene != nullptr)
        m_pScene->RemoveItem(this);
    cIP2_FocusSystem::ForgetEverywhere(this);
}

// Returns the item to its starting state but leaves m_pScene as it is, so the item still belongs
// to its scene afterwards. The steps that leave lists come first, since the later lines overwrite
// the links and the layer number that describe the item's place in them.
void cIP2_2DP::Reset()
{
    if (m_pScene != nullptr && m_bInFocusList != 0)
        m_pScene->GetFocusSystem().RemoveFromHistory(this, 0);
    m_bInFocusList = 0;
    m_bHeldByMenu = 0;
    ReleaseChildren();
    // A parent that outlives this item must not keep it in its list.
    LeaveParent();
    // Nor may a layer list of its scene.
    if (m_pScene != nullptr)
        m_pScene->UnlinkFromLayer(this);
    m_Flags &= ~kFlag_Selected;
    m_Name.Clear();
    XMatrix4::SetIdentity(m_LocalMatrix);
    XMatrix4::SetIdentity(m_WorldMatrix);
    m_ClipRect = cIP2_Rect{};
    m_ScissorRect = cIP2_Rect{};
    m_Rect = cIP2_Rect{};
    m_FinalPos[0] = m_FinalPos[1] = 0.0f;
    for (int i = 0; i < 3; ++i)
        m_Scale[i] = m_FinalScale[i] = 1.0f;
    m_Angle = 0.0f;
    m_ResID = 0;
    m_Colours.Reset();
    m_FinalColours.Reset();
    // Bits outside kFlags_KeptByReset fall back to the defaults, and a default bit is set whatever
    // it was before.
    m_Flags = (m_Flags & kFlags_KeptByReset) | kFlags_Default;
    m_SideLockX = m_SideLockY = 0;
    m_Style.Clear();
    m_AnimLerp = 0.0f;
    m_AnimDir = 1.0f;
    m_AnimSpeed = 1.0f;
    m_pLayerPrev = m_pLayerNext = nullptr;
    m_Layer = 10;
    m_Reserved = 0;
    m_NDSGlobalContext = 0;
    m_NDSDataMaxElements = 0;
    m_NDSDataIndex = 0;
    m_bDataSent = m_bNDSMustPrime = m_bDataRefresh = m_bNoDataUpdate = 0;
    m_ReservedCount = 0;
    m_FocusGroup = m_FocusOrder = -1;
    m_bDirtyOnFocus = m_bClickOffOnly = 0;
    for (int i = 0; i < 4; ++i)
    {
        m_bFocusLinkBlocked[i] = 0;
        m_FocusLinkID[i] = 0;
    }
    m_bFocusCasting = 0;
    m_ModifiedLockGroup = 0;
    m_bToned = 0;
    m_Tone = m_Desaturation = 0.0f;
    for (int i = 0; i < 4; ++i)
        m_PaperTone[i] = m_StainTone[i] = 0.0f;
    m_bAnchorX = m_bAnchorY = m_bIgnoreAspectRatio = 0;
    m_CacheCounter = m_CacheWord = 0;
    m_VertexCount = 6;
    m_SoundName_Clicked.Clear();
    m_pOwnerDialog = nullptr;
    m_bOwnerDialogLooked = 0;
    m_DialogAction = 0;
    ReleasePrimitive();
    // The item owns its event system, so a pointer obtained from GetOrCreateEventSystem is no
    // longer valid after a Reset. Deleting a null pointer does nothing.
    delete m_pEventSystem;
    m_pEventSystem = nullptr;
    m_Dirty = 0x3F;
    // The plain write above touches the item alone. Going through SetFlag also marks the scene
    // dirty.
    SetFlag(kDirty_UpdateInactive);
    m_NDSID = cNDS_ID();
    m_ID = XID();
    m_LinkID = XID();
    m_value = 0;
    m_cursorRow = 0;
}

void cIP2_2DP::SetScene(cIP2_2DScene* scene)
{
    // The scene it leaves may hold a note of it as an unentered copy: that note must go too.
    if (m_pScene != nullptr && m_pScene != scene)
        m_pScene->ForgetCopy(this);
    // Only the back pointer changes. This call does not enter the item in the new scene or take it
    // off the old scene's item list.
    m_pScene = scene;
}

// The base type has no copy of its own, and CopyInto skips a child whose Clone gives null. A
// derived type has to override this to be copied along with its parent.
cIP2_2DP* cIP2_2DP::Clone() const
{
    return nullptr;
}

void cIP2_2DP::SetID(uint32_t id)
{
    m_ID.SetFull(id);
}

uint16_t cIP2_2DP::GetType() const
{
    return m_ID.GetType();
}

const char* cIP2_2DP::GetName() const
{
    return TextOf(m_Name);
}

void cIP2_2DP::SetName(const char* name)
{
    m_Name.Set(name);
}

bool cIP2_2DP::IsDescendantOf(const XIDBase* other) const
{
    // The argument may be some other kind of XIDBase. The cast then gives null and the answer is
    // false, as it is for a null argument. An item is not its own descendant.
    const auto* item = dynamic_cast<const cIP2_2DP*>(other);
    if (item == nullptr)
        return false;
    for (const cIP2_2DP* up = m_pParent; up != nullptr; up = up->m_pParent)
        if (up == item)
            return true;
    return false;
}

bool cIP2_2DP::Assign(const cIP2_2DP& other)
{
    // Assigning an item to itself succeeds at once and takes no index from a pool.
    return &other == this || CopyInto(*this, other);
}

// Copies the source's settings, placement, events and children, under an index of its own where a
// pool can give one. The index is settled first, so a failure returns before anything in the
// destination has changed.
bool cIP2_2DP::CopyInto(cIP2_2DP& destination, const cIP2_2DP& source)
{
    cIP2_2DScene* scene = source.m_pScene;
    // The source's own index stays in use when there is no pool or the pool reports that it is
    // locked.
    uint32_t index = source.m_ID.GetIndex();
    // The index taken from the scene's own pool, which the scene gives back if the copy goes.
    uint32_t taken = 0;
    if (XUID* pool = ActivePool(scene))
    {
        const uint32_t next = pool->AllocateID();
        // A full pool would give the copy the null index, an item no one can find; the pool
        // also hands out its capacity itself, an index no scene can hold.
        const bool locked = next == XUID::kLockedID;
        if (next == 0 || (!locked && next >= cIP2_2DScene::kIDCapacity))
        {
            // Zero means that nothing was handed out, so only a non-zero index goes back to the
            // pool.
            if (next != 0)
                pool->FreeID(next);
            cIPB_LogWarning("cIP2_2DP::CopyInto --> No ID left for a copy of %s", source.GetName());
            return false;
        }
        if (!locked)
        {
            index = next;
            // An index from the process's override pool leaves taken at 0, so the scene is not
            // told to give back an index that it did not supply.
            if (scene != nullptr && pool == &scene->GetIDPool())
                taken = next;
        }
    }
    // A destination listed by another scene leaves it: that scene would keep its address.
    if (destination.m_pScene != nullptr && destination.m_pScene != scene)
        destination.m_pScene->RemoveItem(&destination);
    destination.m_pScene = scene;
    if (scene != nullptr)
        scene->NoteCopy(&destination, taken);
    destination.m_ID = XID(source.m_ID.GetType(), static_cast<uint16_t>(index));
    destination.m_LinkID = source.m_LinkID;
    destination.SetFlag(0x3F);

    // The destination keeps its own bits outside kFlags_Copied, except the selected and generated
    // marks, which are dropped. The bits inside kFlags_Copied come from the source, set or clear.
    const uint32_t kept = destination.m_Flags & ~kFlags_Copied & ~(kFlag_Selected | kFlag_Generated);
    destination.m_Flags = kept | (source.m_Flags & kFlags_Copied);

    destination.m_Layer = source.m_Layer;
    destination.m_NDSID = source.m_NDSID;
    destination.m_FocusGroup = source.m_FocusGroup;
    destination.m_FocusOrder = source.m_FocusOrder;
    destination.m_bDirtyOnFocus = source.m_bDirtyOnFocus;
    destination.m_bClickOffOnly = source.m_bClickOffOnly;
    destination.m_bNDSMustPrime = source.m_bNDSMustPrime;
    destination.m_SideLockX = source.m_SideLockX;
    destination.m_SideLockY = source.m_SideLockY;
    destination.m_Style = source.m_Style;
    for (int i = 0; i < 4; ++i)
    {
        destination.m_FocusLinkID[i] = source.m_FocusLinkID[i];
        destination.m_bFocusLinkBlocked[i] = source.m_bFocusLinkBlocked[i];
    }
    destination.m_SoundName_Clicked = source.m_SoundName_Clicked;
    destination.m_bFocusCasting = source.m_bFocusCasting;
    destination.m_ModifiedLockGroup = source.m_ModifiedLockGroup;
    destination.m_bAnchorX = source.m_bAnchorX;
    destination.m_bAnchorY = source.m_bAnchorY;
    destination.m_bIgnoreAspectRatio = source.m_bIgnoreAspectRatio;
    destination.m_DialogAction = source.m_DialogAction;
    // These describe what has happened to one item at run time, not how it is set up. The copy has
    // run no data update yet and no menu holds it.
    destination.m_bNoDataUpdate = destination.m_bDataCurrent = destination.m_bHeldByMenu = 0;

    XString name;
    // A source named "Button[4] - Copy" that is copied under index 9 becomes "Button[9] - Copy".
    name.Format("%s[%d] - Copy", BaseName(source.GetName()).c_str(), static_cast<int>(index));
    destination.m_Name.Set(static_cast<const char*>(name));

    // From here the fields are written directly, without the setters and their dirty marks. The
    // 0x3F set above already covers these changes.
    destination.m_Rect = source.m_Rect;
    destination.m_LocalMatrix = source.m_LocalMatrix;
    destination.m_WorldMatrix = source.m_WorldMatrix;
    destination.m_FinalPos[0] = source.m_FinalPos[0];
    destination.m_FinalPos[1] = source.m_FinalPos[1];
    for (int i = 0; i < 3; ++i)
    {
        destination.m_FinalScale[i] = source.m_FinalScale[i];
        destination.m_Scale[i] = source.m_Scale[i];
    }
    destination.m_ScissorRect = source.m_ScissorRect;
    destination.m_Angle = source.m_Angle;
    destination.m_ResID = source.m_ResID;
    CopyColours(destination.m_Colours, source.m_Colours);
    CopyColours(destination.m_FinalColours, source.m_FinalColours);
    destination.m_AnimLerp = source.m_AnimLerp;
    destination.m_AnimDir = source.m_AnimDir;
    destination.m_AnimSpeed = source.m_AnimSpeed;
    destination.m_VertexCount = source.m_VertexCount;
    destination.m_bToned = source.m_bToned;
    destination.m_Tone = source.m_Tone;
    destination.m_Desaturation = source.m_Desaturation;
    for (int i = 0; i < 4; ++i)
    {
        destination.m_PaperTone[i] = source.m_PaperTone[i];
        destination.m_StainTone[i] = source.m_StainTone[i];
    }
    destination.m_CacheCounter = destination.m_CacheWord = 0;
    // The copy starts without a render handle, so two items do not share the source's.
    destination.m_pRenderHandle = nullptr;
    // An event system is made only when the source has one, which spares plain items the
    // allocation.
    if (source.m_pEventSystem != nullptr)
        destination.GetOrCreateEventSystem()->Assign(*source.m_pEventSystem);

    // Each child is cloned in list order, and AddChild appends, so the copies keep the order of
    // the originals. A clone that runs through CopyInto brings its own children with it.
    for (const cIP2_2DP* child = source.m_pFirstChild; child != nullptr; child = child->m_pNext)
    {
        if (cIP2_2DP* copy = child->Clone())
        {
            // The mark lets ReleaseChildren delete the clone if no scene ever takes it in.
            copy->m_bMadeForParent = 1;
            destination.AddChild(copy);
        }
    }
    return true;
}

// Finds the nearest dialog above the item and caches it. The walk stops at a root item without
// testing whether that root is itself a dialog.
bool cIP2_2DP::PostLoad()
{
    m_pOwnerDialog = nullptr;
    for (cIP2_2DP* up = m_pParent; up != nullptr && !up->HasFlagBits(kFlag_IsRoot); up = up->m_pParent)
    {
        if (up->GetType() == kType_Dialog)
        {
            m_pOwnerDialog = up;
            break;
        }
    }
    // Set even when no dialog was found, so that GetOwnerDialog does not repeat the walk on each
    // call for an item outside any dialog.
    m_bOwnerDialogLooked = 1;
    return true;
}

// Replaces the copy marks and bracketed parts of the name by the suffix, here and in the whole
// tree below. With the suffix "_A", "Row[2] - Copy" becomes "Row_A". Text after a closing bracket
// stays, so "Row[2]Left" becomes "RowLeft_A".
void cIP2_2DP::AppendNameSuffix(const char* suffix)
{
    std::string name = GetName();
    for (size_t at = name.find(" - Copy"); at != std::string::npos; at = name.find(" - Copy"))
        name.erase(at, 7);
    for (size_t open = name.find('['); open != std::string::npos; open = name.find('['))
    {
        const size_t close = name.find(']', open);
        // Without a closing bracket the rest of the name goes. That also ends the loop, since no
        // open bracket is left to find.
        name.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
    }
    name += suffix != nullptr ? suffix : "";
    SetName(name.c_str());
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        child->AppendNameSuffix(suffix);
}

// Adds bits and never clears any. Zero bits leave the scene's dirty state alone, which lets
// callers pass a computed mask, and the returned item allows chained calls.
cIP2_2DP* cIP2_2DP::SetFlag(uint32_t dirtyBits)
{
    m_Dirty |= dirtyBits;
    if (dirtyBits != 0 && m_pScene != nullptr)
        m_pScene->SetDirty(true);
    return this;
}

void cIP2_2DP::SetRect(const cIP2_Rect& rect)
{
    if (rect == m_Rect)
        return;
    m_Rect = rect;
    SetFlag(kDirty_Position);
}

void cIP2_2DP::SetPosition(float x, float y)
{
    if (x == m_Rect.x && y == m_Rect.y)
        return;
    m_Rect.x = x;
    m_Rect.y = y;
    SetFlag(kDirty_Position);
}

void cIP2_2DP::SetPositionInParent(float x, float y)
{
    if (m_pParent == nullptr)
    {
        SetPosition(x, y);
        return;
    }
    const cIP2_Rect& p = m_pParent->m_Rect;
    SetPosition(x - (p.x + p.w) / 2.0f, y - (p.y + p.h) / 2.0f);
}

void cIP2_2DP::SetWidth(float w)
{
    if (w == m_Rect.w)
        return;
    m_Rect.w = w;
    SetFlag(kDirty_Position | kDirty_Size);
}

void cIP2_2DP::SetHeight(float h)
{
    if (h == m_Rect.h)
        return;
    m_Rect.h = h;
    SetFlag(kDirty_Position | kDirty_Size);
}

void cIP2_2DP::SetScale(float x, float y, float z)
{
    if (x == m_Scale[0] && y == m_Scale[1] && z == m_Scale[2])
        return;
    m_Scale[0] = x;
    m_Scale[1] = y;
    m_Scale[2] = z;
    SetFlag(kDirty_Scale | kDirty_Size);
}

// Multiplies scales upwards until an item does not inherit. With an own scale of 2, a parent of
// 0.5 and a grandparent of 3, the result is 3 if both lower items inherit, but 1 if the parent
// does not.
void cIP2_2DP::GetCumulativeScale(float out[3]) const
{
    for (int i = 0; i < 3; ++i)
        out[i] = m_Scale[i];
    if (!HasFlagBits(kFlag_InheritScale) || m_pParent == nullptr)
        return;
    float up[3];
    m_pParent->GetCumulativeScale(up);
    for (int i = 0; i < 3; ++i)
        out[i] *= up[i];
}

void cIP2_2DP::SetAngle(float degrees)
{
    if (degrees == m_Angle)
        return;
    m_Angle = degrees;
    SetFlag(kDirty_Rotation);
}

void cIP2_2DP::SetLocalMatrix(const XMatrix4f& matrix)
{
    if (!Differs(matrix, m_LocalMatrix))
        return;
    m_LocalMatrix = matrix;
    SetFlag(0x0F);
}

void cIP2_2DP::SetWorldMatrix(const XMatrix4f& matrix)
{
    if (!Differs(matrix, m_WorldMatrix))
        return;
    m_WorldMatrix = matrix;
    SetFlag(0x0F);
}

void cIP2_2DP::GetCorners(float* x0, float* y0, float* x1, float* y1) const
{
    *x0 = m_Rect.x;
    *y0 = m_Rect.y;
    *x1 = m_Rect.x + m_Rect.w;
    *y1 = m_Rect.y + m_Rect.h;
}

void cIP2_2DP::GetPosition3(float out[3]) const
{
    out[0] = m_Rect.x;
    out[1] = m_Rect.y;
    out[2] = 0.0f;
}

void cIP2_2DP::GetFinalPos3(float out[3]) const
{
    out[0] = m_FinalPos[0];
    out[1] = m_FinalPos[1];
    out[2] = 0.0f;
}

// The world translation is the item's centre and y grows upwards. A 40 by 20 item at (100, 50)
// with scale 1 gives left 80, bottom 40, right 120 and top 60. The scale used is the item's own,
// not the inherited one.
void cIP2_2DP::GetScreenBounds(float* left, float* bottom, float* right, float* top) const
{
    const float tx = m_WorldMatrix.m[3][0], ty = m_WorldMatrix.m[3][1];
    const float hw = m_Rect.w * m_Scale[0] / 2.0f, hh = m_Rect.h * m_Scale[1] / 2.0f;
    *left = tx - hw;
    *bottom = ty - hh;
    *right = tx + hw;
    *top = ty + hh;
}

// Unlike GetScreenBounds this ignores scale altogether and reports the stored width and height
// around the world centre.
void cIP2_2DP::GetScreenRect(float* left, float* top, float* w, float* h) const
{
    *left = m_WorldMatrix.m[3][0] - m_Rect.w / 2.0f;
    *top = m_WorldMatrix.m[3][1] + m_Rect.h / 2.0f;
    *w = m_Rect.w;
    *h = m_Rect.h;
}

cIP2_Rect cIP2_2DP::GetWorldRect() const
{
    const float* r0 = m_WorldMatrix.m[0];
    const float* r1 = m_WorldMatrix.m[1];
    // The length of a matrix row is the scale along that axis, whatever the rotation: a first row
    // of (0, 2, 0) turns a width of 10 into 20. The result is an upright rectangle given by its
    // left and top edges, so a turned item is not outlined exactly.
    const float w = m_Rect.w * XMath::Sqrt(r0[0] * r0[0] + r0[1] * r0[1] + r0[2] * r0[2]);
    const float h = m_Rect.h * XMath::Sqrt(r1[0] * r1[0] + r1[1] * r1[1] + r1[2] * r1[2]);
    return cIP2_Rect{m_WorldMatrix.m[3][0] - w / 2.0f, m_WorldMatrix.m[3][1] + h / 2.0f, w, h};
}

// The edge getters measure from the final position, which is the centre, with the final scale. At
// y 50 with height 20 and scale 1.5, the top is 65 and the bottom 35.
float cIP2_2DP::GetTopEdge() const
{
    return m_FinalPos[1] + m_Rect.h * m_FinalScale[1] / 2.0f;
}

float cIP2_2DP::GetBottomEdge() const
{
    return m_FinalPos[1] - m_Rect.h * m_FinalScale[1] / 2.0f;
}

float cIP2_2DP::GetLeftEdge() const
{
    return m_FinalPos[0] - m_Rect.w * m_FinalScale[0] / 2.0f;
}

float cIP2_2DP::GetRightEdge() const
{
    return m_FinalPos[0] + m_Rect.w * m_FinalScale[0] / 2.0f;
}

// The vertical sides run from top to bottom and the horizontal ones from left to right. Code that
// depends on the direction of a segment relies on this.
cIP2_Segment cIP2_2DP::GetLeftSide() const
{
    return cIP2_Segment{GetLeftEdge(), GetTopEdge(), GetLeftEdge(), GetBottomEdge()};
}

cIP2_Segment cIP2_2DP::GetRightSide() const
{
    return cIP2_Segment{GetRightEdge(), GetTopEdge(), GetRightEdge(), GetBottomEdge()};
}

cIP2_Segment cIP2_2DP::GetBottomSide() const
{
    return cIP2_Segment{GetLeftEdge(), GetBottomEdge(), GetRightEdge(), GetBottomEdge()};
}

cIP2_Segment cIP2_2DP::GetTopSide() const
{
    return cIP2_Segment{GetLeftEdge(), GetTopEdge(), GetRightEdge(), GetTopEdge()};
}

bool cIP2_2DP::HitTest(float px, float py, float offsetX, float offsetY, float w, float h) const
{
    // The offset turns and scales with the item.
    const XMatrix4f& m = m_WorldMatrix;
    // With a world matrix that scales by 2 and places the item at x 100, an x offset of 5 puts the
    // centre at 110.
    const float cx = m.m[3][0] + offsetX * m.m[0][0] + offsetY * m.m[1][0];
    const float cy = m.m[3][1] + offsetX * m.m[0][1] + offsetY * m.m[1][1];
    // An upright rectangle of the item's scale around that centre.
    const XMatrix4f place = {{{m_Scale[0], 0, 0, 0}, {0, m_Scale[1], 0, 0}, {0, 0, 1, 0}, {cx, cy, 0, 1}}};
    // The tested box takes the item's own scale but not its rotation, so it stays upright even
    // when the offset has been turned.
    return IsPointInRect(place, cIP2_Rect{0.0f, 0.0f, w, h}, px, py);
}

void cIP2_2DP::SetPaperTone(const float rgba[4])
{
    for (int i = 0; i < 4; ++i)
        m_PaperTone[i] = rgba[i];
}

void cIP2_2DP::SetStainTone(const float rgba[4])
{
    for (int i = 0; i < 4; ++i)
        m_StainTone[i] = rgba[i];
}

void cIP2_2DP::ClearUserValueNotify()
{
    // A zero word means that there is nothing to clear, so the counter is left alone on repeated
    // calls.
    if (m_CacheWord == 0)
        return;
    m_CacheWord = 0;
    ClearCounter();
}

void cIP2_2DP::PrepareVertices()
{
    if (IsTextured())
        RebuildTexturedVertices();
    else
        ClearRedraw();
}

void cIP2_2DP::MarkDataDirty(bool data, bool redraw)
{
    // A redraw rebuilds the matrices and colours too, not only the vertices.
    constexpr uint32_t kRedraw =
        kDirty_Redraw | kDirty_Position | kDirty_Scale | kDirty_Rotation | kDirty_Colour;
    // With both arguments false no bits are added, yet the menu check and the walk over the
    // children still run.
    SetFlag((data ? kDirty_Data : 0u) | (redraw ? kRedraw : 0u));
    if (IsMenu())
    {
        // The menu's activator may delete it.
        const cIP2_FocusSystem::Watch watch(this);
        CheckActivator();
        if (watch.Get() == nullptr)
            return;
        RequestScreenReport();
    }
    // An inner menu's activator may delete that menu, the one after it or this item.
    const cIP2_FocusSystem::Watch self(this);
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr && self.Get() != nullptr;)
    {
        // The next sibling is put under watch before the call, because the child may be gone
        // afterwards and its link unreadable. If the sibling itself is deleted, the watch gives
        // null and the walk ends.
        const cIP2_FocusSystem::Watch next(child->m_pNext);
        child->MarkDataDirty(data, redraw);
        child = next.Get();
    }
}

// The upper 16 bits of a context ID hold its type: a request for type 0x12 accepts 0x00120005 and
// refuses 0x00130005. The item's own binding is tried first and the flow scene's context second,
// and 0 means that neither fits.
uint32_t cIP2_2DP::GetNDSContext(uint16_t type)
{
    const uint32_t bound = m_NDSID.GetContextID(type, this);
    if ((bound >> 16) == type)
        return bound;
    const cIP2_RFlowBase* flow = m_pScene != nullptr ? m_pScene->GetFlowScene() : nullptr;
    const uint32_t flowData = flow != nullptr ? flow->GetContextID() : 0u;
    return (flowData >> 16) == type ? flowData : 0u;
}

// Hands this item's global context to the item with the given ID, and answers false when no such
// item is found. The target is marked as sent and stale, so its next UpdateData can pull, and
// items that use it as their data parent see the send too.
bool cIP2_2DP::PushNDSContext(uint32_t id)
{
    cIP2_2DP* item = cIP2_2DScene::FindItem(m_pScene, id);
    if (item == nullptr)
        return false;
    // A refresh, not a request that the target's field take the target's own value.
    item->SetNDSGlobalContext(m_NDSGlobalContext);
    item->m_NDSID.m_ID = m_NDSGlobalContext;
    item->m_NDSID.m_SentToID = m_NDSGlobalContext;
    item->m_bDataSent = 1;
    item->SetFlag(kDirty_Data);
    return true;
}

void cIP2_2DP::SetColours(const cIP2_ColourQuad& colours)
{
    if (m_Colours.Equals(colours))
        return;
    // Only the corner values are taken over. The other quad's flags stay behind, and this item's
    // changed bit is set instead.
    std::memcpy(m_Colours.c, colours.c, sizeof(m_Colours.c));
    m_Colours.flags |= cIP2_ColourQuad::kChanged;
    SetFlag(kDirty_Colour | kDirty_Redraw);
}

void cIP2_2DP::SetColour(const float rgba[4])
{
    if (m_Colours.Equals(rgba))
        return;
    for (float(&corner)[4] : m_Colours.c)
        for (int k = 0; k < 4; ++k)
            corner[k] = rgba[k];
    m_Colours.flags |= cIP2_ColourQuad::kChanged;
    SetFlag(kDirty_Colour | kDirty_Redraw);
}

void cIP2_2DP::SetColourPacked(uint32_t packed)
{
    // Alpha sits in the lowest byte, followed by red, green and blue. A value of 0x0000FFFF
    // therefore gives red 1, green 0, blue 0 and alpha 1.
    const float rgba[4] = {float((packed >> 8) & 0xFF) / 255.0f, float((packed >> 16) & 0xFF) / 255.0f,
                           float((packed >> 24) & 0xFF) / 255.0f, float(packed & 0xFF) / 255.0f};
    SetColour(rgba);
}

uint32_t cIP2_2DP::GetColour() const
{
    // Only the first corner is packed, so a gradient is reduced to that one colour. Channels are
    // clamped to the range 0 to 1 and rounded, which turns 0.5 into 128.
    const float* c = m_Colours.c[0];
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return cIP2_PackColour(byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3]));
}

bool cIP2_2DP::AddChild(cIP2_2DP* child)
{
    if (child == nullptr)
        return false;
    // Checked before the child is unlinked, so a refused child stays with its present parent.
    if (child->WouldLoop(this))
    {
        cIPB_LogWarning("cIP2_2DP::AddChild --> %s cannot hang from itself or its own child %s", child->GetName(),
                        GetName());
        return false;
    }
    // Still linked in a list (another item's or this one's), the child would be reached from two
    // places, or close its own list into a ring.
    if (child->m_pParent != nullptr)
        child->m_pParent->RemoveChild(child);
    child->m_pNext = nullptr;
    child->m_pPrev = nullptr;
    if (m_pFirstChild == nullptr)
        m_pFirstChild = child;
    else
    {
        // The list has no tail pointer, so adding walks to its end. Adding an item that is already
        // a child here moves it to the last place.
        cIP2_2DP* last = m_pFirstChild;
        while (last->m_pNext != nullptr)
            last = last->m_pNext;
        last->m_pNext = child;
        child->m_pPrev = last;
    }
    child->m_pParent = this;
    // The ID is stored by value, so this item needs its final ID before children are added.
    // CopyInto follows that order.
    child->m_ParentID = GetFullID();
    return true;
}

void cIP2_2DP::RemoveChild(cIP2_2DP* child)
{
    // Another item's child has its siblings in that item's list: unlinking it here would cut it.
    if (child == nullptr || child->m_pParent != this)
        return;
    if (child->m_pPrev != nullptr)
        child->m_pPrev->m_pNext = child->m_pNext;
    else if (m_pFirstChild == child)
        m_pFirstChild = child->m_pNext;
    if (child->m_pNext != nullptr)
        child->m_pNext->m_pPrev = child->m_pPrev;
    // The child's m_pParent and m_ParentID are not touched here. LeaveParent clears them after
    // this call and AddChild overwrites them.
    child->m_pNext = nullptr;
    child->m_pPrev = nullptr;
}

void cIP2_2DP::ReleaseChildren()
{
    while (cIP2_2DP* child = m_pFirstChild)
    {
        // The head moves on and the child's links are cleared before the child is deleted or
        // released. Its destructor then finds no parent to leave and does not come back into this
        // list.
        m_pFirstChild = child->m_pNext;
        child->m_pNext = child->m_pPrev = nullptr;
        child->m_pParent = nullptr;
        child->m_ParentID = 0;
        // A child cloned for a copy that was never entered has no owner but this item.
        if (child->m_bMadeForParent != 0 && (child->m_pScene == nullptr || !child->m_pScene->Holds(child)))
            delete child;
        else if (child->m_pScene != nullptr)
            child->m_pScene->ReleaseItem(child);
    }
}

void cIP2_2DP::LeaveParent()
{
    if (m_pParent != nullptr)
        m_pParent->RemoveChild(this);
    // Cleared after RemoveChild, which does nothing for a child whose parent pointer no longer
    // names that parent.
    m_pParent = nullptr;
    m_ParentID = 0;
}

// Compares addresses and never reads through the argument, so it can be asked about an item that
// may already be deleted. GetOwnerDialog depends on that for its cached pointer.
bool cIP2_2DP::HasAncestor(const cIP2_2DP* item) const
{
    for (const cIP2_2DP* up = m_pParent; up != nullptr; up = up->m_pParent)
        if (up == item)
            return true;
    return false;
}

// A null parent cannot close a loop, so detaching an item passes this test.
bool cIP2_2DP::WouldLoop(const cIP2_2DP* parent) const
{
    return parent != nullptr && (parent == this || parent->IsDescendantOf(this));
}

// Moves the item under another parent, or under none when the argument is null. With keepLocal the
// stored position and scale stay as they are and so take on a new meaning. Otherwise they are
// converted through world values, for the parts that the item inherits.
bool cIP2_2DP::SetParent(cIP2_2DP* parent, bool keepLocal)
{
    if (parent == m_pParent)
        return true;
    if (WouldLoop(parent))
    {
        cIPB_LogWarning("cIP2_2DP::SetParent --> %s cannot hang from itself or its own child %s", GetName(),
                        parent->GetName());
        return false;
    }
    if (keepLocal)
    {
        LeaveParent();
        if (parent != nullptr)
            parent->AddChild(this);
        return true;
    }
    float p[3] = {m_Rect.x, m_Rect.y, 0.0f};
    float s[3] = {m_Scale[0], m_Scale[1], m_Scale[2]};
    // The old parent's scale and world position are read here because LeaveParent drops the
    // pointer to it.
    if (cIP2_2DP* old = m_pParent)
    {
        float up[3];
        old->GetCumulativeScale(up);
        if (HasFlagBits(kFlag_InheritScale))
            for (int i = 0; i < 3; ++i)
                s[i] *= up[i];
        if (HasFlagBits(kFlag_InheritPos))
            for (int i = 0; i < 3; ++i)
                p[i] += old->m_WorldMatrix.m[3][i];
    }
    LeaveParent();
    if (parent != nullptr)
    {
        parent->AddChild(this);
        float up[3];
        parent->GetCumulativeScale(up);
        for (int i = 0; i < 3; ++i)
        {
            // A parent scaled to nothing on an axis (a pop-in's first frame) shows every place
            // on it at one point: the item keeps its offset and scale there unscaled, which is
            // where it stands once the parent has grown, instead of a value that is no number.
            const float by = up[i] != 0.0f ? up[i] : 1.0f;
            // With a world x of 150, a new parent at x 100 and a scale of 2, the local x becomes
            // 25. A world scale of 3 becomes 1.5.
            p[i] = (p[i] - parent->m_WorldMatrix.m[3][i]) / by;
            s[i] /= by;
        }
    }
    if (HasFlagBits(kFlag_InheritPos))
    {
        m_Rect.x = p[0];
        m_Rect.y = p[1];
    }
    // The scale is written, and the item marked, only when the conversion has changed a component.
    if (HasFlagBits(kFlag_InheritScale) && (s[0] != m_Scale[0] || s[1] != m_Scale[1] || s[2] != m_Scale[2]))
    {
        for (int i = 0; i < 3; ++i)
            m_Scale[i] = s[i];
        SetFlag(kDirty_Scale | kDirty_Size);
    }
    return true;
}

bool cIP2_2DP::SetParentID(uint32_t id, bool keepLocal)
{
    // Without a scene there is nothing to look the ID up in. The item's own ID and the present
    // parent's ID also count as done and change nothing.
    if (m_pScene == nullptr || id == GetFullID() || id == m_ParentID)
        return true;
    cIP2_2DP* parent = cIP2_2DScene::FindItem(m_pScene, id);
    if (WouldLoop(parent))
    {
        // A file can name an item's own child as its parent; the link would close a loop.
        cIPB_LogWarning("cIP2_2DP::SetParentID --> %s cannot hang from its own child %s", GetName(),
                        parent->GetName());
        return false;
    }
    SetParent(parent, keepLocal);
    // Stored last because leaving the old parent sets it to 0. The requested ID is thus remembered
    // even when no item was found for it.
    m_ParentID = id;
    return true;
}

// The focus order condition applies to the direct parent alone. A menu found further up is
// returned whatever its order is.
cIP2_2DP* cIP2_2DP::FindMenuAncestor(bool requireFocusOrder) const
{
    cIP2_2DP* up = m_pParent;
    if (up == nullptr)
        return nullptr;
    if (up->GetType() == kType_Menu && (!requireFocusOrder || up->GetFocusOrder() != -1))
        return up;
    for (up = up->m_pParent; up != nullptr; up = up->m_pParent)
        if (up->GetType() == kType_Menu)
            return up;
    return nullptr;
}

cIP2_2DP* cIP2_2DP::GetOwnerDialog()
{
    // The cache is an address: once the item has left the dialog's tree (or the dialog is gone)
    // it is looked up again from the parent links, which name live items only.
    if (m_bOwnerDialogLooked == 0 || (m_pOwnerDialog != nullptr && !HasAncestor(m_pOwnerDialog)))
        PostLoad();
    // The type is tested again because the cached item's ID can have changed since the lookup.
    return m_pOwnerDialog != nullptr && m_pOwnerDialog->GetType() == kType_Dialog ? m_pOwnerDialog : nullptr;
}

void cIP2_2DP::SetActive(bool active)
{
    if (IsActive() == active)
        return;
    SetFlagBits(kFlag_Active, active);
    // Children hear whether this item is really shown: it must be active itself and so must the
    // chain above it. Activating it below a hidden parent still passes false.
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        child->SetParentActiveTree(active && HasFlagBits(kFlag_ParentActive));
    if (m_pScene != nullptr)
        m_pScene->MarkDataListDirty();
    if (!active && IsFocused())
        KillFocus();
    // "On activate" takes effect at once on the item and what is shown below it.
    if (active)
        PrimeEventTree(6);
    SetFlag(0x3F);
}

// Stores what the parent passes down and works out whether the item is shown. An inactive item is
// hidden before and after, so it is not marked dirty, but the walk goes on so that the bits below
// stay in step with it.
void cIP2_2DP::SetParentActiveTree(bool value)
{
    const bool wasShown = IsActive() && HasFlagBits(kFlag_ParentActive);
    SetFlagBits(kFlag_ParentActive, value);
    const bool shown = IsActive() && value;
    if (shown != wasShown)
    {
        // An item that drops out of view must not keep the focus, even though its own active bit
        // has not changed.
        if (!shown && IsFocused())
            KillFocus();
        SetFlag(0x3F);
    }
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        child->SetParentActiveTree(shown);
}

cIP2_Rect cIP2_2DP::GetAspectRect() const
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system == nullptr || system->IsDisplay16x9())
        return m_Rect;
    const float w = system->GetScreenSize().width;
    const float h = system->GetScreenSize().height;
    constexpr float kWide = 1.7777778f;
    cIP2_Rect rect = m_Rect;
    // Gives the 16:9 size that covers the whole screen. For a rect at the origin with scale 1, a
    // 1024 by 768 screen gives about 1365 by 768, and a 2560 by 1080 screen gives 2560 by 1440.
    if (w / h < kWide)
    {
        rect.w = m_Rect.x + h * kWide * m_Scale[0];
        rect.h = m_Rect.y + h * m_Scale[1];
    }
    else
    {
        rect.w = m_Rect.x + w * m_Scale[0];
        rect.h = m_Rect.y + w / kWide * m_Scale[1];
    }
    return rect;
}

bool cIP2_2DP::IsInCurrentFlowScene() const
{
    if (m_pScene == nullptr)
        return false;
    // A scene that no flow scene shows is never the one on screen.
    cIP2_RFlowBase* mine = m_pScene->GetFlowScene();
    if (mine == nullptr)
        return false;
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (flow == nullptr)
        return false;
    // While an exception is raised only a system menu counts as current, which keeps the focus
    // away from the scenes beneath it.
    if (flow->IsExceptionRaised())
        return mine->IsSystemMenu();
    // An in-game overlay also counts while it is the background scene, so its items can still take
    // the focus there.
    return mine == flow->GetCurrentScene() || (mine->IsInGameOverlay() && mine == flow->GetBackgroundScene());
}

bool cIP2_2DP::SetFocus(uint32_t flags)
{
    // An item without a scene skips this test, which is what lets FocusSelf hand it the focus
    // directly.
    if (m_pScene != nullptr && !IsInCurrentFlowScene())
        return false;
    // Flag 8 leaves the direction bits from the last focus change alone. Otherwise they are
    // rebuilt from the three low flags: a value of 5 sets bits 28 and 29 and clears bit 27.
    if ((flags & 8u) == 0)
    {
        m_Flags &= ~kFlags_FocusDirection;
        if ((flags & 2u) != 0)
            m_Flags |= 1u << 27;
        if ((flags & 1u) != 0)
            m_Flags |= 1u << 28;
        if ((flags & 4u) != 0)
            m_Flags |= 1u << 29;
    }
    // Both the global focus and the item's own bit must agree. An item that already has the focus
    // stops here, so its events do not start again.
    if (cIP2_FocusSystem::GetGlobalFocus() == this && IsFocused())
        return true;
    if ((m_NDSID.m_Flags & cNDS_ID::kFocusGlobalRef) != 0)
    {
        // An item without a context of its own borrows its data parent's before the value is
        // passed on to the scene and the flow.
        if (m_NDSGlobalContext == 0)
            if (const cIP2_2DP* parent = cIP2_2DScene::FindItem(m_pScene, m_NDSID.m_DataParentID))
                SetNDSGlobalContext(parent->GetNDSGlobalContext());
        if (m_pScene != nullptr)
        {
            m_pScene->SetDialogRequestValue(m_NDSGlobalContext);
            if (cIP2_RFlowBase* flow = m_pScene->GetFlowScene())
                flow->SetContextID(m_NDSGlobalContext);
        }
        m_bDataSent = 1;
        MarkDirtyActionGroup();
    }
    if (m_pEventSystem != nullptr)
    {
        // Gaining the focus stops event 8 and starts event 7, and KillFocus does the reverse, so
        // the two do not run against each other.
        m_pEventSystem->ActivateEvent(8, false, 0.0f);
        m_pEventSystem->ActivateEvent(7, true, 0.0f);
    }
    SetFocusedFlag(true);
    cIP2_FocusSystem::SetGlobalFocus(this);
    if (m_bDirtyOnFocus != 0)
    {
        SetFlag(kDirty_Data);
        PushNDSContext(m_NDSID.m_SendToID);
    }
    // Called last, so an override finds the focus bit, the global focus and the sent context
    // already in place.
    OnFocusGained(flags);
    return true;
}

bool cIP2_2DP::KillFocus()
{
    // An item without the focus counts as success, so callers may call this repeatedly.
    if (!IsFocused())
        return true;
    m_Flags &= ~kFlags_FocusDirection;
    if (m_pEventSystem != nullptr)
    {
        m_pEventSystem->ActivateEvent(7, false, 0.0f);
        m_pEventSystem->ActivateEvent(8, true, 0.0f);
    }
    // The bit is cleared before the notifications below, so a nested KillFocus returns at once.
    SetFocusedFlag(false);
    cIP2_FocusSystem::ForgetGlobal(this);
    OnFocusLost();
    return true;
}

void cIP2_2DP::FocusSelf()
{
    // An item of no scene has no candidates to be one of: the focus is handed to it directly.
    if (m_pScene == nullptr)
    {
        if (cIP2_FocusSystem::GetGlobalFocus() != this)
            cIP2_FocusSystem::HandGlobalFocus(this, cIP2_FocusSystem::kFlags_Pointer);
        return;
    }
    cIP2_FocusSystem& focus = m_pScene->GetFocusSystem();
    // The focus system is asked only when the item is not already its current candidate with the
    // focus bit set.
    if (focus.GetCandidate(static_cast<int32_t>(focus.GetCurrentIndex())) != this || !IsFocused())
        focus.FocusItem(this, cIP2_FocusSystem::kFlags_Pointer);
}

void cIP2_2DP::SetGeneratedTree(bool value)
{
    SetFlagBits(kFlag_Generated, value);
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        child->SetGeneratedTree(value);
}

void cIP2_2DP::SetNeedsOverlayTree(bool value)
{
    SetFlagBits(kFlag_NeedsOverlay, value);
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        child->SetNeedsOverlayTree(value);
}

void cIP2_2DP::SetNoDataUpdateTree(bool value)
{
    m_bNoDataUpdate = value ? 1 : 0;
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        child->SetNoDataUpdateTree(value);
}

// Asks the global focus itself, whereas IsFocused is the item's own state. SetFocus tests both for
// that reason.
bool cIP2_2DP::HasFocus() const
{
    return cIP2_FocusSystem::GetGlobalFocus() == this;
}

void cIP2_2DP::PlaySound(const char* event) const
{
    if (event == nullptr || event[0] == '\0')
        return;
    // Recorded before the audio manager is looked up, so the recorder sees the sound even when
    // there is no audio. An empty event name leaves no record.
    cIP2_Drawn drawn;
    drawn.kind = cIP2_Drawn::kSound;
    drawn.text = event;
    Record(drawn);
    // Played once; no handle is kept.
    if (XAudioManager* audio = GetAudioManager())
        audio->PlayOneShot(event, XVector3f{0.0f, 0.0f, 0.0f}, 0, nullptr, nullptr, nullptr, nullptr);
}

void cIP2_2DP::SetRecorder(std::vector<cIP2_Drawn>* recorder)
{
    s_recorder = recorder;
}

void cIP2_2DP::Record(const cIP2_Drawn& drawn)
{
    // The vector stores a copy, so the caller's record can be a local variable.
    if (s_recorder != nullptr)
        s_recorder->push_back(drawn);
}

void cIP2_2DP::RecordText(const std::string& text, float x, float y, const float rgba[4], float size, uint32_t mode,
                          int32_t layer)
{
    cIP2_Drawn drawn;
    drawn.kind = cIP2_Drawn::kText;
    drawn.text = text;
    drawn.x = x;
    drawn.y = y;
    for (int i = 0; i < 4; ++i)
        drawn.rgba[i] = rgba[i];
    drawn.size = size;
    drawn.mode = mode;
    drawn.layer = layer;
    Record(drawn);
}

void cIP2_2DP::RecordImage(uint32_t image, float x, float y, float width, float height, int32_t layer)
{
    cIP2_Drawn drawn;
    drawn.kind = cIP2_Drawn::kImage;
    drawn.image = image;
    drawn.x = x;
    drawn.y = y;
    drawn.width = width;
    drawn.height = height;
    drawn.layer = layer;
    Record(drawn);
}

void cIP2_2DP::SetLayer(int32_t layer)
{
    if (layer < 0 || layer >= kLayerCount)
    {
        // The layer indexes the scene's lists: a value from a file must not reach past them.
        const int32_t clamped = layer < 0 ? 0 : kLayerCount - 1;
        cIPB_LogWarning("cIP2_2DP::SetLayer --> Layer %d of %s is outside 0 to %d; %d is used", layer, GetName(),
                        kLayerCount - 1, clamped);
        layer = clamped;
    }
    // The item leaves its list while m_Layer still names the old layer, and is linked again after
    // the number has changed. An item without a scene only stores the number.
    if (m_pScene != nullptr)
        m_pScene->UnlinkFromLayer(this);
    m_Layer = layer;
    if (m_pScene != nullptr)
        m_pScene->LinkToLayer(this, layer);
}

// Created on first use, so items without events carry only a null pointer. The item keeps
// ownership.
cIP2_2DEventSys* cIP2_2DP::GetOrCreateEventSystem()
{
    if (m_pEventSystem == nullptr)
        m_pEventSystem = new cIP2_2DEventSys(this);
    return m_pEventSystem;
}

bool cIP2_2DP::HasEvents() const
{
    return m_pEventSystem != nullptr && m_pEventSystem->HasEvents();
}

namespace
{
// An item without an event system is passed over, and none is created for it.
void StartEvent(cIP2_2DP* item, int32_t event, float time)
{
    if (cIP2_2DEventSys* events = item->GetEventSystem())
        events->ActivateEvent(event, true, time);
}

// Goes depth first, starting each child before that child's own children. The item passed in is
// not started itself.
void StartBelow(cIP2_2DP* item, int32_t event, float time)
{
    for (cIP2_2DP* child = item->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        StartEvent(child, event, time);
        StartBelow(child, event, time);
    }
}
} // namespace

void cIP2_2DP::PlayEvent(int32_t event, int32_t mode, uint32_t, uint32_t id, float time)
{
    // The value -1 is a marker and not a time, and it is compared exactly.
    if (time == -1.0f)
        time = cIP2_2DEventSys::kKeepTime;
    // The mode chooses the receivers: 1 is the item and everything below it, 2 the direct
    // children, 3 everything below, 4 the parent, 5 all ancestors and 6 nobody. Another value
    // reaches this item alone, and only if the ID names it.
    switch (mode)
    {
    case 1:
        StartEvent(this, event, time);
        StartBelow(this, event, time);
        break;
    case 2:
        for (cIP2_2DP* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
            StartEvent(child, event, time);
        break;
    case 3:
        StartBelow(this, event, time);
        break;
    case 4:
        if (m_pParent != nullptr)
            StartEvent(m_pParent, event, time);
        break;
    case 5:
        for (cIP2_2DP* up = m_pParent; up != nullptr; up = up->m_pParent)
            StartEvent(up, event, time);
        break;
    case 6:
        break;
    default:
        // Only the index half of the ID is compared: 0x00030007 matches an item with index 7
        // whatever its type.
        if ((id & 0xFFFFu) == m_ID.GetIndex())
            StartEvent(this, event, time);
        break;
    }
}

void cIP2_2DP::PrimeEvent(int32_t event)
{
    if (m_pEventSystem != nullptr)
        m_pEventSystem->PrimeEvent(event);
}

void cIP2_2DP::StopEvents()
{
    if (m_pEventSystem != nullptr)
        m_pEventSystem->StopEveryEvent();
}

// Works out whether the item's data is stale and pulls it if so. A false result means that the
// item was deleted during the pull, and the caller must not touch it again.
bool cIP2_2DP::UpdateData()
{
    m_bDataCurrent = 1;
    // While this scene flag is set, the data counts as stale on each pass.
    if (m_pScene != nullptr && (m_pScene->GetFlags() & 0x08u) != 0)
        SetFlag(kDirty_Data);
    // What changed or was sent this frame makes the item's data stale. The marks are taken
    // even while a menu holds the item: a hinge or monitor change lasts one frame, and the
    // held item pulls it once the menu lets it go.
    cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    // An index at or past kHingeCount means that no hinge is read, and the test also keeps the
    // array access in range. The mark goes straight into m_Dirty and so does not mark the scene
    // dirty.
    if (system != nullptr && m_NDSID.m_HingeGet < cNDS_System::kHingeCount &&
        system->GetNDS().m_Hinges[m_NDSID.m_HingeGet].m_bChanged)
        m_Dirty |= kDirty_Data;
    if (cNDS_ID::IsSet(m_NDSID.m_MonitorID) && m_NDSID.CallMonitor(this))
        m_Dirty |= kDirty_Data;
    const cIP2_2DP* parent = nullptr;
    if (m_pScene != nullptr)
    {
        const int32_t group = GetDirtyActionGroup();
        const cIP2_2DP* sender = group >= 0 ? m_pScene->GetActionGroupItem(group) : nullptr;
        // The item's own send is ignored, otherwise it would pull again because of what it had
        // sent itself.
        if (sender != nullptr && sender != this)
            m_Dirty |= kDirty_Data;
        parent = m_NDSID.GetDataParent(m_pScene);
        if (parent != nullptr && parent->IsDataSent())
            m_Dirty |= kDirty_Data;
    }
    // A hold by a menu leaves the data mark set, so the pull happens on a later pass, after the
    // hold has ended.
    if ((parent != nullptr && parent->m_bHeldByMenu != 0) || (m_Dirty & kDirty_Data) == 0 || m_bHeldByMenu != 0)
        return true;
    if (!cNDS_ID::IsSet(m_NDSID.m_FieldID))
    {
        // Without a bound field there is nothing to pull, so the mark is dropped instead of
        // bringing the item back here on each pass.
        m_Dirty &= ~kDirty_Data;
        return true;
    }
    const cNDS_Field* field = m_NDSID.GetField();
    // Opened before the pull, because pulling data can delete this item. The walk can then be
    // asked about the address without reading a member of the item.
    const cIP2_2DScene::ItemWalk walk(m_pScene);
    const bool pulled = field != nullptr && PullBoundData(*field);
    if (walk.Gone(this))
        return false;
    // A failed pull keeps the data mark, so the next update tries again.
    if (!pulled)
        return true;
    ClearDataDirty();
    m_bDataRefresh = 0;
    return true;
}
