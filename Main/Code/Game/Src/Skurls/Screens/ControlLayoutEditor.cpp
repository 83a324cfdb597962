/*
 * Lets the player move on-screen buttons with one finger and size them with two. Entry loads the
 * stored layout, scales it to the display and clears any gesture. Each update reads the first
 * touch, which may select a button, check its place or end the gesture, and then applies the drag
 * or pinch; a check therefore judges the move made by the update before it. The start of a gesture
 * is remembered, so a button let go in a bad place returns there. Saving scales the layout back
 * and is refused while a button is selected.
 */
#include "Skurls/Screens/ControlLayoutEditor.h"

#include <cmath>

#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/TouchTracker.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/TouchLayout.h"
#include "Skurls/Screens/SceneMessages.h"
#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

namespace
{
// Messages past the last answer 0: they are no scene message.
constexpr uint32_t kLastMessage = 9;

// Index i means the same button here, in the texture table, in the stored settings and in
// m_buttons, so a change of order in one must be made in all.
const char* const kDefaultKeys[ControlLayoutEditor::kButtonCount] = {
    "?DefaultDPadLeftPos", "?DefaultDPadRightPos", "?DefaultDPadUpPos", "?DefaultDPadDownPos",
    "?DefaultXBtnPos",     "?DefaultYBtnPos",      "?DefaultRBBtnPos",  "?DefaultABtnPos",
};

const char* const kTextures[ControlLayoutEditor::kButtonCount] = {
    "QyvM_HU_DPadArrows_04.png", "QyvM_HU_DPadArrows_02.png",   "QyvM_HU_DPadArrows_01.png",
    "QyvM_HU_DPadArrows_03.png", "QyvM_HU_Fire_01.png",         "FE_QyvM_EnterVehicle_01.png",
    "FE_QyvM_DelayButton_01.png", "QyvM_HU_Jump_01.png",
};

// The scene file's stand-ins for the buttons, which the editor draws itself.
const char* const kPlaceholders[] = {"TEX_Up", "TEX_Down", "TEX_Left", "TEX_Right",
                                     "TEX_X",  "TEX_Y",    "TEX_RB",   "TEX_A"};

const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

// A step that is missing, zero, negative or not finite snaps nothing: dividing by it would put
// infinities and NaN into the layout the player saves.
float Snap(float value, float step)
{
    // Written as a negated test so that NaN, which fails every comparison, is caught as well.
    if (!(step > 0.0f) || !std::isfinite(step))
        return value;
    // Rounds to the nearest multiple, halves upward: with a step of 10, 14 gives 10, 15 gives 20
    // and -15 gives -10.
    return std::floor(value / step + 0.5f) * step;
}

void SetColour(ControlLayoutEditor::LayoutButton* button, const float rgba[4])
{
    for (int i = 0; i < 4; ++i)
        button->colour[i] = rgba[i];
}

XVector2f ScaledSize(const ControlLayoutEditor::LayoutButton& button)
{
    return {button.size.x * button.scale, button.size.y * button.scale};
}

TouchTracker* FindTracker()
{
    RawInputTranslator* translator = RawInputTranslator::GetInstance();
    return translator != nullptr ? translator->GetTouchTracker() : nullptr;
}

// 0 stands for "not found"; DrawButton then looks up no texture.
uint32_t FindTexture(cRM_System* resources, const char* name)
{
    cRM_Resource* found = resources != nullptr ? resources->GetResourceByName(name, cRM_System::kType_Texture) : nullptr;
    return found != nullptr ? found->GetID()->GetFull() : 0u;
}
} // namespace

ControlLayoutEditor& ControlLayoutEditor::Get()
{
    static ControlLayoutEditor editor;
    return editor;
}

void ControlLayoutEditor::Clear()
{
    *this = ControlLayoutEditor();
}

// The selection points into m_buttons, so the difference of the two pointers is its index; -1
// means none is selected.
int32_t ControlLayoutEditor::GetSelectedIndex() const
{
    return m_selected != nullptr ? static_cast<int32_t>(m_selected - m_buttons) : -1;
}

uint32_t ControlLayoutEditor::HandleMessage(cIP2_2DP* item, uint32_t message)
{
    if (message < SceneMessages::kEnter || message > kLastMessage)
        return 0;
    switch (message)
    {
    case SceneMessages::kEnter:
        Enter(item);
        break;
    case SceneMessages::kUpdate:
        if (TouchTracker* tracker = FindTracker())
        {
            // The touch goes first: the drag works with the selection, the touch position and the
            // touch flag that it sets.
            UpdateTouch(tracker);
            UpdateDrag(tracker);
        }
        else
            m_hasTouch = false;
        break;
    case SceneMessages::kDraw:
        for (uint32_t i = 0; i < kButtonCount; ++i)
            DrawButton(i);
        break;
    default:
        break;
    }
    return 1;
}

void ControlLayoutEditor::Enter(cIP2_2DP* item)
{
    m_scene = item != nullptr ? item->GetScene() : nullptr;
    // Without a sized screen the layout frame stands for it: a zero scale would make the saved
    // layout divide by zero.
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    const float width = ui != nullptr ? ui->GetScreenSize().width : 0.0f;
    const float height = ui != nullptr ? ui->GetScreenSize().height : 0.0f;
    if (width > 0.0f && height > 0.0f && std::isfinite(width) && std::isfinite(height))
        m_displaySize = {width, height};
    else
        m_displaySize = {kLayoutWidth, kLayoutHeight};
    // Layout units times this give screen units: a display twice as wide as the layout frame has
    // an x scale of 2. Loading multiplies by it and saving divides by it.
    m_screenScale = {m_displaySize.x / kLayoutWidth, m_displaySize.y / kLayoutHeight};

    m_exclusionZone = nullptr;
    if (m_scene != nullptr)
    {
        // A screen wider than 16:9 keeps the panel at its right edge.
        if (m_displaySize.x / m_displaySize.y > kWideAspect)
            if (cIP2_2DP* panel = m_scene->GetItemByName("TEX_WeaponPanel"))
                panel->SetPosition(panel->GetX() + (m_displaySize.x - kLayoutWidth) * 0.5f, panel->GetY());
        for (const char* name : kPlaceholders)
            if (cIP2_2DP* placeholder = m_scene->GetItemByName(name))
                m_scene->DeleteItem(placeholder->GetFullID());
        // When the scene has no such item, CheckPlacement returns at once and the placement stays
        // valid.
        m_exclusionZone = m_scene->GetItemByName("MNU_ExclusionZone");
    }
    // Has to stand between the two steps around it: it needs the screen scale set above, and it
    // sets the button sizes that the loop below carries over.
    ReadVariables();

    cRM_System* resources = cRM_System::PeekInstance();
    (void)FindTexture(resources, "system.png");
    const VirtualDPadSettings& settings = GetVirtualDPadSettings();
    for (uint32_t i = 0; i < kButtonCount; ++i)
    {
        LayoutButton& button = m_buttons[i];
        // Saved across the reset on the next line, which would otherwise lose the size just read.
        const XVector2f size = button.size;
        button = LayoutButton();
        button.position = {settings.entries[i].x * m_screenScale.x, settings.entries[i].y * m_screenScale.y};
        button.depth = 1.0f;
        button.scale = settings.entries[i].scale;
        button.size = size;
        button.texture = FindTexture(resources, kTextures[i]);
    }
    // A visit starts with no gesture; what an earlier visit left selected is gone with its edits.
    m_selected = nullptr;
    m_savedPosition = {0.0f, 0.0f};
    m_savedDepth = 0.0f;
    m_savedScale = 1.0f;
    m_pinchTotal = 0.0f;
    m_grabPosition = {0.0f, 0.0f};
    m_hasTouch = false;
    // The buttons are the stored layout again, which was saved valid: a red left by a visit that
    // ended mid-drag must neither hold the confirm button nor hide the next bad place.
    m_placementValid = true;
}

void ControlLayoutEditor::ReadVariables()
{
    float width = 1.0f;
    float height = 1.0f;
    GameVars::ToFloat("?DefaultButtonWidth", &width);
    GameVars::ToFloat("?DefaultButtonHeight", &height);
    for (LayoutButton& button : m_buttons)
        button.size = {width, height};
    for (uint32_t i = 0; i < kButtonCount; ++i)
    {
        XVector2f position(0.0f, 0.0f);
        // A negative answer leaves the default position that was held before.
        if (GameVars::ToVector2(kDefaultKeys[i], &position) >= 0)
            m_defaultPositions[i] = {position.x * m_screenScale.x, position.y * m_screenScale.y};
    }
    GameVars::ToFloat("?DefaultButtonScale", &m_defaultScale);
    GameVars::ToFloat("?AdjustmentGridSize", &m_gridSize);
    GameVars::ToFloat("?AdjustmentScaleSnapSize", &m_scaleSnap);
    GameVars::ToFloat("?AdjustmentMinScale", &m_minScale);
    GameVars::ToFloat("?AdjustmentMaxScale", &m_maxScale);
    GameVars::ToFloat("?AdjustmentPinchScaleFactor", &m_pinchFactor);
}

void ControlLayoutEditor::UpdateTouch(TouchTracker* tracker)
{
    TouchTracker::Touch* touch = tracker->GetTouch(0);
    // Set before the early return, so that a lost finger also stops the drag that follows in this
    // update.
    m_hasTouch = touch != nullptr;
    if (touch == nullptr)
    {
        // The finger went between two of the scene's updates, its release never seen: the
        // gesture ends as a release would end it, or the held button could never be saved.
        if (m_selected != nullptr)
            EndGesture();
        return;
    }
    tracker->GetUiPosition(*touch, &m_touchPosition.x, &m_touchPosition.y);
    if (touch->state != TouchTracker::kState_Began)
    {
        if (touch->state == TouchTracker::kState_Held)
            CheckPlacement();
        else if (touch->state == TouchTracker::kState_Ended || touch->state == TouchTracker::kState_Tapped)
        {
            touch->taken = 0;
            if (m_selected != nullptr)
            {
                // The last drag moved the button after the last check, so its final place is
                // judged here, before EndGesture decides whether to keep it.
                CheckPlacement();
                EndGesture();
            }
        }
        return;
    }
    LayoutButton* hit = nullptr;
    // The first hit in table order wins when a touch lies in more than one button.
    for (LayoutButton& button : m_buttons)
        if (TouchLayout::IsPointInBox(button.position, ScaledSize(button), m_touchPosition))
        {
            hit = &button;
            break;
        }
    // A new touch on the button already held does not start the gesture again, so the place to go
    // back to is kept.
    if (hit == nullptr || hit == m_selected)
        return;
    touch->taken = 1;
    m_selected = hit;
    m_grabPosition = m_touchPosition;
    // What EndGesture restores, and the base that the drag and the pinch are added to.
    m_savedPosition = hit->position;
    m_savedDepth = hit->depth;
    m_savedScale = hit->scale;
}

void ControlLayoutEditor::UpdateDrag(const TouchTracker* tracker)
{
    if (m_selected == nullptr || !m_hasTouch)
        return;
    const uint32_t fingers = tracker->GetTouchCount();
    const float previous = tracker->GetPreviousPinch();
    // A previous pinch of 0 is taken as no earlier distance: the change is then 0, and the scale
    // does not jump when the second finger lands.
    const float delta = previous != 0.0f ? tracker->GetPinch() - previous : 0.0f;
    if (fingers >= 2)
    {
        // The sum is kept unsnapped, so that small movements add up. With a saved scale of 1 and a
        // step of 0.1, a total of 0.04 still gives 1.0, and 0.06 gives 1.1.
        m_pinchTotal += m_pinchFactor * delta;
        const float candidate = Snap(m_pinchTotal + m_savedScale, m_scaleSnap);
        // The limits themselves are excluded, and a refused scale leaves the last accepted one in
        // place.
        if (m_minScale < candidate && candidate < m_maxScale)
        {
            m_selected->scale = candidate;
            m_selected->pinched = true;
        }
        return;
    }
    // One finger was lifted after a pinch. Going on as a drag would make the button jump, since
    // the finger left may be far from the point first grabbed.
    if (m_selected->pinched)
    {
        EndGesture();
        return;
    }
    // Worked out from the start of the gesture rather than the last update, so rounding does not
    // build up. Grabbed at 100 with the button at 40, a finger at 133 asks for 73, which a grid of
    // 10 turns into 70.
    m_selected->position = {Snap(m_touchPosition.x - m_grabPosition.x + m_savedPosition.x, m_gridSize),
                            Snap(m_touchPosition.y - m_grabPosition.y + m_savedPosition.y, m_gridSize)};
    m_selected->depth = 1.0f;
}

// Keeps or undoes the gesture by the result of the last check. With nothing selected it just
// clears the gesture fields, so it can be called at any time.
void ControlLayoutEditor::EndGesture()
{
    if (m_selected != nullptr)
    {
        if (!m_placementValid)
        {
            m_selected->position = m_savedPosition;
            m_selected->depth = m_savedDepth;
            m_selected->scale = m_savedScale;
            SetColour(m_selected, kWhite);
            // The button is back where the gesture found it: the layout may be confirmed
            // again, and the next bad placement turns red, as the colour follows changes.
            m_placementValid = true;
        }
        m_selected->pinched = false;
    }
    m_grabPosition = {0.0f, 0.0f};
    m_selected = nullptr;
    m_savedPosition = {0.0f, 0.0f};
    m_savedDepth = 0.0f;
    m_savedScale = 1.0f;
    m_pinchTotal = 0.0f;
}

void ControlLayoutEditor::CheckPlacement()
{
    if (m_selected == nullptr || m_exclusionZone == nullptr || !m_hasTouch)
        return;
    const XVector2f size = ScaledSize(*m_selected);
    const TouchLayout::EdgeRect rect = TouchLayout::MakeEdgeRect(m_selected->position, size.x, size.y);
    // Positions count from the middle of the display with y up, so the edges lie at plus and minus
    // half its size. Touching an edge is allowed: on a width of 1280, a right edge at 640 passes
    // and 641 does not.
    const float halfW = m_displaySize.x * 0.5f;
    const float halfH = m_displaySize.y * 0.5f;
    bool valid = rect.left >= -halfW && rect.right <= halfW && rect.top <= halfH && rect.bottom >= -halfH;
    // Stops at the first overlap, and looks at the zone's direct children, not at the zone's own
    // box.
    for (const cIP2_2DP* child = m_exclusionZone->GetFirstChild(); valid && child != nullptr;
         child = child->GetNextSibling())
        if (TouchLayout::DoBoxesOverlap(m_selected->position, size, {child->GetX(), child->GetY()},
                                        {child->GetWidth(), child->GetHeight()}))
            valid = false;
    for (const LayoutButton& other : m_buttons)
    {
        if (!valid)
            break;
        if (&other != m_selected && TouchLayout::DoBoxesOverlap(m_selected->position, size, other.position,
                                                                ScaledSize(other)))
            valid = false;
    }
    // The colour is touched only when the result changes. Whatever sets the flag elsewhere must
    // therefore set the colour to match, or the button keeps the wrong one.
    if (m_placementValid && !valid)
        SetColour(m_selected, kRed);
    else if (!m_placementValid && valid)
        SetColour(m_selected, kWhite);
    m_placementValid = valid;
}

void ControlLayoutEditor::DrawButton(uint32_t i) const
{
    XPrimitiveSystem* primitives = cIP2_2DP::GetPrimitiveSystem();
    if (primitives == nullptr || m_scene == nullptr)
        return;
    const LayoutButton& button = m_buttons[i];
    // A full layer gives no record: the button is not drawn this frame.
    XPrimitive* quad = primitives->NewPrimitive(m_scene->GetDrawPassBase(), 0);
    if (quad == nullptr)
        return;
    quad->type = kPrimitive_Quad;
    XMatrix4::SetIdentity(quad->matrix);
    XMatrix4::PostScale(quad->matrix, button.scale, button.scale, button.scale);
    XMatrix4::PostTranslate(quad->matrix, button.position.x, button.position.y, button.depth);
    // The quad starts at its left and top edges, half a size from the centre; y grows upward,
    // hence the plus on the next line.
    quad->x = button.rectOrigin.x - button.size.x * 0.5f;
    quad->y = button.rectOrigin.y + button.size.y * 0.5f;
    // The unscaled size, because the matrix already carries the button's scale; a scaled one would
    // apply it twice.
    quad->width = button.size.x;
    quad->height = button.size.y;
    cRM_System* resources = cRM_System::PeekInstance();
    cRM_Resource* texture = resources != nullptr && button.texture != 0 ? resources->GetResource(button.texture) : nullptr;
    // Without a texture the quad is still submitted, with its colours alone.
    if (auto* image = dynamic_cast<cRM_Texture*>(texture))
        cRM_ApplyTextureToQuad(*image, quad);
    for (XPrimitiveColour& corner : quad->colours)
        corner = {button.colour[0], button.colour[1], button.colour[2], button.colour[3]};
    quad->flags = kQuadFlags;
    quad->key = kDrawPriority;
}

void ControlLayoutEditor::DoReset()
{
    // Must come first: for a badly placed button it writes the old position and scale back, which
    // would overwrite the defaults set below. It also clears the red and the invalid flag.
    EndGesture();
    for (uint32_t i = 0; i < kButtonCount; ++i)
    {
        m_buttons[i].position = m_defaultPositions[i];
        m_buttons[i].scale = m_defaultScale;
    }
}

void ControlLayoutEditor::DoSave()
{
    // A held button may stand in a place that is not yet checked or is about to be undone, so
    // nothing is saved until the gesture ends.
    if (m_selected != nullptr)
        return;
    VirtualDPadSettings& settings = GetVirtualDPadSettings();
    // The reverse of the scaling on entry: at a scale of 2, a button at 200 is stored as 100 and
    // comes back at 200.
    for (uint32_t i = 0; i < kButtonCount; ++i)
        settings.entries[i] = {m_buttons[i].position.x / m_screenScale.x, m_buttons[i].position.y / m_screenScale.y,
                               m_buttons[i].scale};
    SaveVirtualDPadSettings();
}

bool ControlLayoutEditor::IsPlacementValid()
{
    return Get().m_placementValid;
}

// Changes the buttons on screen; the stored settings stay as they are until SaveLayout is called.
void ControlLayoutEditor::ResetToDefaults()
{
    Get().DoReset();
}

void ControlLayoutEditor::SaveLayout()
{
    Get().DoSave();
}
