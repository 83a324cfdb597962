/*
 * Keeps one process-wide context that ties a stack of render layers to Gui units, and answers
 * which item lies under a point. InitRenderContext sets the sizes and the base layer, so it has to
 * run before layers are pushed or areas recorded. Pushing a layer works out its view's origin and
 * half extent; RecordHitArea then takes an item's corners through the top layer's transform, the
 * provider's projection and that view back into Gui units. The resulting nodes form a linked list
 * that HitTest walks, and go to a pool when cleared. No lock guards the shared state.
 */
#include "Skurls/Gui/GuiRenderContext.h"

#include <cmath>
#include <cstring>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/GuiBaseItem.h"
#include "Skurls/Gui/GuiBlob.h"
#include "XMath/XEulerToMatrix.h"
#include "XMath/XMathFunctions.h"

namespace Gui
{
const char* const kBaseLayerPass = "PostProcessA:PPL_GUI_1";
const char* const kCursorLayerPass = "PostProcessA:PPL_GUI_2";

namespace
{
constexpr float kPi = 3.1415927f;

// Every pass shows its layer whole and centred: a layer point's device coordinates are its
// offset from the layer's centre over half the layer, so Gui units come back as they went.
class HeadlessViews final : public IViewProvider
{
public:
    bool GetView(const char*, View* out) override;
    void Project(const char*, const float layerPoint[3], float ndc[2]) override;
};

// The walk reads the link and the bounds of every node and the maps of few: they come first.
struct HitNode
{
    // Links the node into either the hit list or the pool, never both at once.
    HitNode* next = nullptr;
    // The corners' bounds in Gui units: a point outside them is in neither triangle, which
    // spares most nodes their maps.
    Rect bounds;
    // Borrowed, and null while the node sits in the pool.
    BaseItemImpl* item = nullptr;
    // Maps from Gui units into the coordinates of each half: corners 0, 1, 2 make the first,
    // corners 3, 1, 2 the second.
    Affine2D first;
    Affine2D second;
};

struct Context
{
    uint8_t active = 0;
    // A count, not a flag: recording is off while it is anything but zero.
    int32_t hitSuspend = 0;
    HitNode* hitAreas = nullptr;
    uint32_t hitCount = 0;
    HitNode* pool = nullptr;
    uint32_t poolCount = 0;
    Vector2 layerSize;
    Vector2 screenSize;
    Rect screenRect;
    Rect clampRect;
    // Layer units per Gui unit on each axis: a 1920-wide layer over a 1280-wide screen gives 1.5.
    Vector2 scale;
    // Borrowed descriptions; the live ones lie below depth, with baseLayer at the bottom.
    const LayerDescription* layers[kMaxLayers] = {};
    uint32_t depth = 0;
    // Where device coordinates (-1, -1) land in Gui units; viewHalfExtent is the Gui length of one
    // device unit. Both are results stored per layer, so a change in the provider's view shows
    // only after RecomputeLayerViews.
    Vector2 viewOrigin[kMaxLayers];
    Vector2 viewHalfExtent[kMaxLayers];
    LayerDescription baseLayer;
    bool overflowLogged = false;
    IViewProvider* provider = nullptr;
};

HeadlessViews s_headless;

Context& TheContext()
{
    // Never destroyed: items may still go during the exit.
    static Context* context = new Context;
    return *context;
}

IViewProvider& Views()
{
    IViewProvider* provider = TheContext().provider;
    return provider != nullptr ? *provider : s_headless;
}

bool HeadlessViews::GetView(const char*, View* out)
{
    const Vector2 half = TheContext().layerSize * 0.5f;
    *out = View{};
    // The other fields keep View's defaults, unit size 1 and no scaling, so ComputeView uses the
    // rectangle as it is.
    out->left = -half.x;
    out->right = half.x;
    out->bottom = -half.y;
    out->top = half.y;
    return true;
}

void HeadlessViews::Project(const char*, const float p[3], float ndc[2])
{
    const Vector2 half = TheContext().layerSize * 0.5f;
    // In a 1920-wide layer x = 1110 gives (1110 - 960) / 960 = 0.15625. An axis of no size gives 0
    // instead of dividing by zero.
    ndc[0] = half.x != 0.0f ? (p[0] - half.x) / half.x : 0.0f;
    ndc[1] = half.y != 0.0f ? (p[1] - half.y) / half.y : 0.0f;
}

// Fills the origin and half extent of layer i from its pass's view. Scale and layers[i] must be
// set beforehand. Both results are zeroed first, so a view that can't be had collapses every
// corner onto one point and the areas recorded under it hold nothing.
void ComputeView(uint32_t i)
{
    Context& c = TheContext();
    IViewProvider::View view;
    c.viewOrigin[i] = {};
    c.viewHalfExtent[i] = {};
    // A context started without sizes maps nothing (no scale to divide by).
    if (c.layers[i] == nullptr || c.scale.x == 0.0f || c.scale.y == 0.0f || !Views().GetView(c.layers[i]->pass, &view))
        return;
    const float k = view.scaling && view.displayScale != 0.0f ? view.unitSize / view.displayScale : view.unitSize;
    // With the headless view, a 1920-wide layer and a scale of 1.5, the origin is -960 / 1.5 =
    // -640 and the half extent 640. Device x 0.15625 then comes back as -640 + 1.15625 * 640 =
    // 100, the Gui x that the base layer had placed at 1110.
    c.viewOrigin[i] = {view.left * k / c.scale.x, -view.top * k / c.scale.y};
    c.viewHalfExtent[i] = {(view.right - view.left) * k / (2.0f * c.scale.x),
                           (view.top - view.bottom) * k / (2.0f * c.scale.y)};
}

// The map taking p0 to (0, 0), p1 to (1, 0) and p2 to (0, 1). A flat triangle has none: its
// map sends every point to (-1, -1), which no triangle holds.
Affine2D InverseOfTriangle(const Vector2& p0, const Vector2& p1, const Vector2& p2)
{
    const Vector2 e1 = p1 - p0, e2 = p2 - p0;
    const float det = e1.x * e2.y - e2.x * e1.y;
    Affine2D map;
    // A determinant that overflowed or is NaN counts as flat too, since dividing by it gives no
    // usable map.
    if (det == 0.0f || !std::isfinite(det))
    {
        map = {0.0f, 0.0f, 0.0f, 0.0f, -1.0f, -1.0f};
        return map;
    }
    // For p0 (0, 0), p1 (4, 0), p2 (0, 2) the determinant is 8, m0 is 0.25 and m3 is 0.5, so the
    // point (2, 1) maps to (0.5, 0.5): on the edge from p1 to p2, where the sum is exactly 1.
    map.m0 = e2.y / det;
    map.m1 = -e2.x / det;
    map.m2 = -e1.y / det;
    map.m3 = e1.x / det;
    map.tx = -(map.m0 * p0.x + map.m1 * p0.y);
    map.ty = -(map.m2 * p0.x + map.m3 * p0.y);
    return map;
}

// The two triangles share the diagonal from B to C, but their maps round differently: a point
// on it (the rectangle's centre among them) can come out just past it in both. Which side of
// the diagonal a point lies is taken from the first map alone, so the two halves leave no crack.
bool Holds(const HitNode& node, const Vector2& point)
{
    // Written as a negated "inside" test so that a NaN coordinate, which fails every comparison,
    // is refused here.
    if (!(point.x >= node.bounds.x0 && point.x <= node.bounds.x1 && point.y >= node.bounds.y0 &&
          point.y <= node.bounds.y1))
        return false;
    const Vector2 a = node.first.Apply(point);
    if (a.x >= 0.0f && a.y >= 0.0f && a.x + a.y <= 1.0f)
        return true;
    const Vector2 b = node.second.Apply(point);
    return b.x >= 0.0f && b.y >= 0.0f && (b.x + b.y <= 1.0f || a.x + a.y > 1.0f);
}

// Takes over a node that is already unlinked: its next is overwritten or the node deleted, so
// callers read next beforehand. Bounds and maps are left stale, as RecordHitArea writes every
// field on reuse.
void ToPool(HitNode* node)
{
    Context& c = TheContext();
    if (c.poolCount >= kMaxPooledHitAreas)
    {
        delete node;
        return;
    }
    node->item = nullptr;
    node->next = c.pool;
    c.pool = node;
    ++c.poolCount;
}
} // namespace

// ---- vectors, colours, transforms ----

Vector2 Vector2::Read(BlobReader* reader)
{
    Vector2 v;
    v.x = reader->Read<float>();
    v.y = reader->Read<float>();
    return v;
}

Rect Rect::Around(const Vector2& centre, const Vector2& size)
{
    const Vector2 half = size * 0.5f;
    return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

Colour Colour::FromPacked(uint32_t packed)
{
    // The low two bytes cross over: 0x11223344 gives c0 0x11, c1 0x22, c3 0x33 and c2 0x44.
    // Packed() makes the same crossing, so the two undo each other.
    return Make(uint8_t(packed >> 24), uint8_t(packed >> 16), uint8_t(packed), uint8_t(packed >> 8));
}

uint32_t Colour::Packed() const
{
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[3]) << 8 | uint32_t(c[2]);
}

Colour Colour::Read(BlobReader* reader)
{
    Colour colour;
    // One read of four bytes would fill c in memory order and swap green with blue.
    reader->ReadBytes(&colour.c[0], 1);
    reader->ReadBytes(&colour.c[1], 1);
    reader->ReadBytes(&colour.c[3], 1);
    reader->ReadBytes(&colour.c[2], 1);
    return colour;
}

void Colour::ToRgba(float out[4]) const
{
    out[0] = Red() / 255.0f;
    out[1] = Green() / 255.0f;
    out[2] = Blue() / 255.0f;
    out[3] = Alpha() / 255.0f;
}

Affine2D Affine2D::FromDegrees(float degrees, const Vector2& translation)
{
    Affine2D a;
    a.SetRotation(degrees);
    a.SetTranslation(translation);
    return a;
}

void Affine2D::SetRotation(float degrees)
{
    const float radians = degrees * kPi / 180.0f;
    const float c = XMath::Cos(radians), s = XMath::Sin(radians);
    m0 = c;
    m1 = -s;
    m2 = s;
    m3 = c;
}

float Affine2D::GetAngle() const
{
    const float row = XMath::Sqrt(m0 * m0 + m1 * m1);
    const float column = XMath::Sqrt(m2 * m2 + m3 * m3);
    // A length of zero leaves no direction to measure, so the angle is 0. For a plain rotation
    // both lengths are 1 and -m1 and m0 are its sine and cosine: a quarter turn gives Atan2(1, 0),
    // or 90 degrees.
    if (row == 0.0f || column == 0.0f)
        return 0.0f;
    return XMath::Atan2(-m1 / column, m0 / row) * 180.0f / kPi;
}

Affine2D Affine2D::Compose(const Affine2D& p, const Affine2D& c)
{
    Affine2D r;
    r.m0 = p.m0 * c.m0 + p.m1 * c.m2;
    r.m1 = p.m0 * c.m1 + p.m1 * c.m3;
    r.m2 = p.m2 * c.m0 + p.m3 * c.m2;
    r.m3 = p.m2 * c.m1 + p.m3 * c.m3;
    // The child's offset is turned by the parent before the parent's own is added, so swapping the
    // arguments gives another placement.
    r.tx = p.m0 * c.tx + p.m1 * c.ty + p.tx;
    r.ty = p.m2 * c.tx + p.m3 * c.ty + p.ty;
    return r;
}

Affine2D Affine2D::Read(BlobReader* reader)
{
    const Vector2 t = Vector2::Read(reader);
    const float degrees = reader->Read<float>();
    return FromDegrees(degrees, t);
}

// Puts the 2x2 part into the upper left of the 3x3 matrix (indices 0, 1, 3, 4); the third row and
// column stay those of the identity, so z passes through unchanged.
Transform3D Transform3D::FromAffine(const Affine2D& a)
{
    Transform3D r;
    r.m[0] = a.m0;
    r.m[1] = a.m1;
    r.m[3] = a.m2;
    r.m[4] = a.m3;
    r.t[0] = a.tx;
    r.t[1] = a.ty;
    r.order = kOrderFromAffine;
    return r;
}

// Applies inner first, then outer. The result starts as a copy of outer and so keeps outer's order
// code.
Transform3D Transform3D::Compose(const Transform3D& outer, const Affine2D& inner)
{
    const Transform3D in = FromAffine(inner);
    Transform3D r = outer;
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += outer.m[row * 3 + k] * in.m[k * 3 + col];
            r.m[row * 3 + col] = sum;
        }
        r.t[row] = outer.m[row * 3] * in.t[0] + outer.m[row * 3 + 1] * in.t[1] + outer.m[row * 3 + 2] * in.t[2] +
                   outer.t[row];
    }
    return r;
}

void Transform3D::Apply(const float in[3], float out[3]) const
{
    // Gathered in a local first, so in and out may be the same array.
    float r[3];
    for (int row = 0; row < 3; ++row)
        r[row] = m[row * 3] * in[0] + m[row * 3 + 1] * in[1] + m[row * 3 + 2] * in[2] + t[row];
    std::memcpy(out, r, sizeof(r));
}

// Multiplies on the input side: points are scaled before the matrix turns them, and the
// translation is untouched.
void Transform3D::ScaleColumns(const float s[3])
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m[row * 3 + col] *= s[col];
}

float Transform3D::FirstRowLength() const
{
    return XMath::Sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
}

// Replaces the whole 3x3 part, so any scale held in it is lost and ScaleColumns has to come
// afterwards; the translation stays. The order code is stored only when it is one of the accepted
// three.
void Transform3D::SetRotation(const float angles[3], int32_t orderCode)
{
    if (orderCode != XMath::kEulerOrderZXY && orderCode != XMath::kEulerOrderXZY &&
        orderCode != XMath::kEulerOrderZYX)
        return;
    XMatrix3f rotation;
    XMath::EulerToMatrix(XVector3f(angles[0], angles[1], angles[2]), uint32_t(orderCode), rotation);
    std::memcpy(m, rotation.m, sizeof(m));
    order = orderCode;
}

// ---- the context ----

void SetViewProvider(IViewProvider* provider)
{
    TheContext().provider = provider;
    // The stored origins and extents came from the previous provider, so live layers are measured
    // again.
    if (TheContext().active != 0)
        RecomputeLayerViews();
}

// Starts the context over, and may be called on a running one: old areas are dropped, the suspend
// count returns to zero and the stack shrinks to the base layer. The view provider is kept.
// ComputeView comes last because it reads the scale and the base layer set above it.
void InitRenderContext(const Vector2& layerSize, const Vector2& screenSize)
{
    Context& c = TheContext();
    ClearHitAreas();
    c.active = 1;
    c.hitSuspend = 0;
    c.layerSize = layerSize;
    c.screenSize = screenSize;
    c.screenRect = Rect::Around({}, screenSize);
    c.clampRect = Rect{};
    c.scale = {screenSize.x != 0.0f ? layerSize.x / screenSize.x : 0.0f,
               screenSize.y != 0.0f ? layerSize.y / screenSize.y : 0.0f};
    c.baseLayer.pass = kBaseLayerPass;
    c.baseLayer.transform = Transform3D::FromAffine(Affine2D::Identity());
    const float scale[3] = {c.scale.x, c.scale.y, 1.0f};
    c.baseLayer.transform.ScaleColumns(scale);
    // Gui's origin is the screen's centre, so it is moved to the middle of the layer: Gui x 100 at
    // scale 1.5 lands at 150 + 960 = 1110 in a 1920-wide layer.
    c.baseLayer.transform.t[0] = layerSize.x * 0.5f;
    c.baseLayer.transform.t[1] = layerSize.y * 0.5f;
    c.overflowLogged = false;
    c.depth = 1;
    c.layers[0] = &c.baseLayer;
    ComputeView(0);
}

void ShutdownRenderContext()
{
    Context& c = TheContext();
    // Has to precede the loop: it moves the live nodes into the pool, where the loop frees them
    // with the rest.
    ClearHitAreas();
    while (c.pool != nullptr)
    {
        HitNode* next = c.pool->next;
        delete c.pool;
        c.pool = next;
    }
    c.poolCount = 0;
    // With no layers left GetCurrentLayer gives null and RecordHitArea returns at once.
    c.depth = 0;
    c.active = 0;
}

bool IsRenderContextActive()
{
    return TheContext().active != 0;
}

void SetScreenRect(const Vector2& centre, const Vector2& size)
{
    TheContext().screenRect = Rect::Around(centre, size);
}

Rect GetScreenRect()
{
    return TheContext().screenRect;
}

void SetClampRect(const Vector2& centre, const Vector2& size)
{
    TheContext().clampRect = Rect::Around(centre, size);
}

Rect GetClampRect()
{
    return TheContext().clampRect;
}

Vector2 GetLayerSize()
{
    return TheContext().layerSize;
}

Vector2 GetScreenSize()
{
    return TheContext().screenSize;
}

Vector2 GetScale()
{
    return TheContext().scale;
}

// Keeps the pointer, not a copy, so the description must stay alive until it is popped. Call
// PopLayer only after a true result; after a refusal it would take off the layer below.
bool PushLayer(const LayerDescription* description)
{
    Context& c = TheContext();
    if (description == nullptr)
        return false;
    if (c.depth >= kMaxLayers)
    {
        if (!c.overflowLogged)
            GameLogError("gui: the layer stack is full (%u); the layer %s is not pushed", kMaxLayers,
                         description->pass != nullptr ? description->pass : "(none)");
        c.overflowLogged = true;
        return false;
    }
    // Stored before ComputeView, which looks the pass up through this slot; depth grows only once
    // the slot is complete.
    c.layers[c.depth] = description;
    ComputeView(c.depth);
    ++c.depth;
    return true;
}

void PopLayer()
{
    Context& c = TheContext();
    if (c.depth > 1)
        c.layers[--c.depth] = nullptr;
}

const LayerDescription* GetCurrentLayer()
{
    const Context& c = TheContext();
    return c.depth > 0 ? c.layers[c.depth - 1] : nullptr;
}

uint32_t GetLayerDepth()
{
    return TheContext().depth;
}

void RecomputeLayerViews()
{
    for (uint32_t i = 0; i < TheContext().depth; ++i)
        ComputeView(i);
}

// Calls nest, so each true needs its own false. Areas recorded earlier stay and still answer
// HitTest.
void SuspendHitAreas(bool on)
{
    TheContext().hitSuspend += on ? 1 : -1;
}

// ---- hit areas ----

void RecordHitArea(BaseItemImpl* item, const Affine2D& transform, const Vector2& size)
{
    Context& c = TheContext();
    // Covers both a suspended recording and a context that is not started, where depth - 1 would
    // wrap.
    if (c.hitSuspend != 0 || c.depth == 0)
        return;
    HitNode* node = c.pool;
    if (node != nullptr)
    {
        c.pool = node->next;
        --c.poolCount;
    }
    else
        node = new HitNode;
    node->item = item;
    const uint32_t top = c.depth - 1;
    const LayerDescription* layer = c.layers[top];
    const Transform3D world = Transform3D::Compose(layer->transform, transform);
    const float hw = size.x * 0.5f, hh = size.y * 0.5f;
    const float corners[4][3] = {{-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {-hw, hh, 0.0f}, {hw, hh, 0.0f}};
    Vector2 gui[4];
    for (int i = 0; i < 4; ++i)
    {
        float placed[3], ndc[2];
        world.Apply(corners[i], placed);
        Views().Project(layer->pass, placed, ndc);
        // Device coordinates run from -1 to 1; adding 1 counts from the view's origin in half
        // extents.
        gui[i] = c.viewOrigin[top] + Vector2{(ndc[0] + 1.0f) * c.viewHalfExtent[top].x,
                                             (ndc[1] + 1.0f) * c.viewHalfExtent[top].y};
    }
    // Seeded from a real corner: a default Rect would stretch the bounds to include (0, 0).
    node->bounds = {gui[0].x, gui[0].y, gui[0].x, gui[0].y};
    for (const Vector2& corner : gui)
    {
        node->bounds.x0 = std::fmin(node->bounds.x0, corner.x);
        node->bounds.y0 = std::fmin(node->bounds.y0, corner.y);
        node->bounds.x1 = std::fmax(node->bounds.x1, corner.x);
        node->bounds.y1 = std::fmax(node->bounds.y1, corner.y);
    }
    // Corners 1 and 2 end the shared diagonal, and 0 and 3 lie on either side of it. Holds relies
    // on both maps naming the diagonal's ends in this way.
    node->first = InverseOfTriangle(gui[0], gui[1], gui[2]);
    node->second = InverseOfTriangle(gui[3], gui[1], gui[2]);
    // Added at the front, which is why HitTest's first match is the newest area.
    node->next = c.hitAreas;
    c.hitAreas = node;
    ++c.hitCount;
}

BaseItemImpl* HitTest(const Vector2& point)
{
    for (const HitNode* node = TheContext().hitAreas; node != nullptr; node = node->next)
        if (Holds(*node, point))
            return node->item;
    return nullptr;
}

void ClearHitAreas()
{
    Context& c = TheContext();
    HitNode* node = c.hitAreas;
    c.hitAreas = nullptr;
    c.hitCount = 0;
    while (node != nullptr)
    {
        HitNode* next = node->next;
        ToPool(node);
        node = next;
    }
}

void CollectHitAreasOf(BaseItemImpl* item)
{
    ClearHitAreas();
    if (item != nullptr)
        item->CollectHitAreas(Affine2D::Identity());
}

uint32_t GetHitAreaCount()
{
    return TheContext().hitCount;
}

uint32_t GetPooledHitAreaCount()
{
    return TheContext().poolCount;
}

void Detail::DropHitAreasOf(const BaseItemImpl* item)
{
    Context& c = TheContext();
    for (HitNode** at = &c.hitAreas; *at != nullptr;)
    {
        HitNode* node = *at;
        if (node->item != item)
        {
            // The cursor moves on only past a node that stays; after a removal it already refers
            // to the following one.
            at = &node->next;
            continue;
        }
        *at = node->next;
        --c.hitCount;
        ToPool(node);
    }
}
} // namespace Gui
