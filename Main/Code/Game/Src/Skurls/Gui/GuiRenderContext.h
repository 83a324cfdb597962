// The Gui's render context: the Gui screen (its size in Gui units, origin at the centre, the
// screen and pointer-clamp rectangles), the stack of render layers the items draw into with
// how each layer's view maps back to Gui units, the hit areas items record and the hit test
// over them, and the small vector, colour and transform types the items place themselves with.
#pragma once

#include <cstdint>

namespace Gui
{
class BaseItemImpl;
class BlobReader;

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2 DivideBy(const Vector2& o) const { return {x / o.x, y / o.y}; }
    static Vector2 Read(BlobReader* reader);
};

struct Rect
{
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    static Rect Around(const Vector2& centre, const Vector2& size);
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    Vector2 Size() const { return {Width(), Height()}; }
};

// Four bytes c0..c3 in memory order. Blob records store colours alpha, red, green, blue as
// the bytes c0, c1, c3, c2: so c0 is alpha, c1 red, c3 green and c2 blue, whatever the record.
struct Colour
{
    uint8_t c[4] = {0xFF, 0xFF, 0xFF, 0xFF};

    static Colour Make(uint8_t c0, uint8_t c1, uint8_t c2, uint8_t c3) { return {{c0, c1, c2, c3}}; }
    static Colour White() { return {}; }
    // c0 in bits 24-31, c1 in 16-23, c3 in 8-15, c2 in 0-7.
    static Colour FromPacked(uint32_t packed);
    uint32_t Packed() const;
    // Four single bytes in the order c0, c1, c3, c2, never byte-reversed.
    static Colour Read(BlobReader* reader);
    uint8_t Alpha() const { return c[0]; }
    uint8_t Red() const { return c[1]; }
    uint8_t Green() const { return c[3]; }
    uint8_t Blue() const { return c[2]; }
    // Red, green, blue, alpha in 0..1, the order the renderer takes.
    void ToRgba(float out[4]) const;
};

// x' = m0 x + m1 y + tx, y' = m2 x + m3 y + ty.
struct Affine2D
{
    float m0 = 1.0f, m1 = 0.0f, m2 = 0.0f, m3 = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Identity() { return {}; }
    static Affine2D FromDegrees(float degrees, const Vector2& translation = {});
    void SetTranslation(const Vector2& t)
    {
        tx = t.x;
        ty = t.y;
    }
    Vector2 GetTranslation() const { return {tx, ty}; }
    // The 2x2 part becomes the rotation; the translation stays.
    void SetRotation(float degrees);
    float GetAngle() const;
    // parent ∘ child: the child's placement seen from the parent's space.
    static Affine2D Compose(const Affine2D& parent, const Affine2D& child);
    Vector2 Apply(const Vector2& p) const { return {m0 * p.x + m1 * p.y + tx, m2 * p.x + m3 * p.y + ty}; }
    // f32 tx, f32 ty, f32 angle in degrees.
    static Affine2D Read(BlobReader* reader);
};

// Layer space: p' = M p + t, M row-major.
struct Transform3D
{
    static constexpr int32_t kOrderFromAffine = 3;

    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float t[3] = {0, 0, 0};
    int32_t order = kOrderFromAffine;

    static Transform3D FromAffine(const Affine2D& a);
    static Transform3D Compose(const Transform3D& outer, const Affine2D& inner);
    void Apply(const float in[3], float out[3]) const;
    void ScaleColumns(const float s[3]);
    float FirstRowLength() const;
    // The rotation of three angles (radians) in the Euler order the code names: 2, 3 or 5;
    // any other code leaves the matrix as it is.
    void SetRotation(const float angles[3], int32_t orderCode);
};

// The render pass a layer draws into ("Pass:Layer") and how Gui units map into its space.
struct LayerDescription
{
    const char* pass = nullptr;
    Transform3D transform;
};

// What the renderer tells of a pass's view: its rectangle, the size of one view unit, whether
// the view scales with the display, and where a layer-space point lands in normalised device
// coordinates. The program's renderer answers through one of these; the default one is
// headless: every pass shows its layer whole, centred, one unit a unit.
class IViewProvider
{
public:
    struct View
    {
        float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
        float unitSize = 1.0f;
        bool scaling = false;
        // The product of the display's two scale factors, for scaling views.
        float displayScale = 1.0f;
    };
    virtual ~IViewProvider() = default;
    virtual bool GetView(const char* pass, View* out) = 0;
    virtual void Project(const char* pass, const float layerPoint[3], float ndc[2]) = 0;
};
// Null gives the headless provider back. The provider outlives its use.
void SetViewProvider(IViewProvider* provider);

constexpr uint32_t kMaxLayers = 8;
constexpr uint32_t kMaxPooledHitAreas = 256;
extern const char* const kBaseLayerPass;
extern const char* const kCursorLayerPass;

void InitRenderContext(const Vector2& layerSize, const Vector2& screenSize);
void ShutdownRenderContext();
bool IsRenderContextActive();
void SetScreenRect(const Vector2& centre, const Vector2& size);
Rect GetScreenRect();
void SetClampRect(const Vector2& centre, const Vector2& size);
Rect GetClampRect();
Vector2 GetLayerSize();
Vector2 GetScreenSize();
Vector2 GetScale();
// A ninth layer is refused (false, logged once a context); the base layer is never popped.
bool PushLayer(const LayerDescription* description);
void PopLayer();
const LayerDescription* GetCurrentLayer();
uint32_t GetLayerDepth();
void RecomputeLayerViews();
void SuspendHitAreas(bool on);
// The item's rectangle -size/2 .. size/2 under the transform, as two triangles in Gui units,
// newest first. The item is not held: its destructor takes its areas out.
void RecordHitArea(BaseItemImpl* item, const Affine2D& transform, const Vector2& size);
// The newest area holding the point, or none.
BaseItemImpl* HitTest(const Vector2& point);
// Every area back to the pool; a collection pass starts with this.
void ClearHitAreas();
// A collection pass over a tree: the list cleared, then the item's CollectHitAreas.
void CollectHitAreasOf(BaseItemImpl* item);
uint32_t GetHitAreaCount();
uint32_t GetPooledHitAreaCount();

namespace Detail
{
// An item going away: no area may still point at it.
void DropHitAreasOf(const BaseItemImpl* item);
} // namespace Detail
} // namespace Gui
