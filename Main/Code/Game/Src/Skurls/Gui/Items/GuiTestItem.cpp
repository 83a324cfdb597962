/*
 * Runs a nested menu in which each entry is itself a list that may hold further entries.
 * HandleEvent passes completed presses to HandlePress, which turns them into SelectRow or SetOpen,
 * or hands them up to the parent. Layout happens in GetSize: it sizes the entry from its texts
 * and, while the entry is open, places the children and advances their swing by one step. Render
 * draws background, label and value, then leaves the children to ListItemImpl. The input numbers
 * in s_inputs are shared by all entries.
 */
#include "Skurls/Gui/Items/GuiTestItem.h"

#include <algorithm>
#include <cmath>

#include "Skurls/Gui/GuiEvents.h"
#include "XMath/XMathFunctions.h"

namespace Gui
{
namespace
{
// HandlePress tests for -1 before it compares, so a press that carries -1 cannot match an input
// left unset.
constinit int32_t s_inputs[TestItemImpl::kInputCount] = {-1, -1, -1, -1, -1};
constexpr Hash kRootEntryName("GuiTest");

Colour Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Colour::Make is given alpha first and blue before green; the reordering here lets callers
    // write red, green, blue, alpha.
    return Colour::Make(a, r, b, g);
}

TestItemImpl* AsTestItem(TreeItemImpl* item)
{
    // Null and items of other types both give null, so a walk up the parents can end on this
    // result alone.
    return item != nullptr && item->IsKindOf(TypeHash(kType_TestItemImpl)) ? static_cast<TestItemImpl*>(item)
                                                                            : nullptr;
}
} // namespace

TestItemImpl::TestItemImpl(BlobReader* reader) : ListItemImpl(reader)
{
    // HandlePress runs the callback only when there is user data as well; the constructor sets the
    // entry itself, so a callback alone is enough.
    SetFlags(kFlag_Enabled | kFlag_Focusable, 0);
    SetUserData(this);
}

TestItemImpl::~TestItemImpl() = default;

bool TestItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_TestItemImpl) || ListItemImpl::IsKindOf(type);
}

Hash TestItemImpl::GetTypeHash() const
{
    return TypeHash(kType_TestItemImpl);
}

void TestItemImpl::SetMenuInputs(int32_t up, int32_t down, int32_t left, int32_t right, int32_t select)
{
    s_inputs[kInput_Up] = up;
    s_inputs[kInput_Down] = down;
    s_inputs[kInput_Left] = left;
    s_inputs[kInput_Right] = right;
    s_inputs[kInput_Select] = select;
}

int32_t TestItemImpl::GetMenuInput(MenuInput input)
{
    return input < kInputCount ? s_inputs[input] : -1;
}

TestItemImpl* TestItemImpl::ChildAt(int32_t index) const
{
    return index >= 0 && index < GetItemCount() ? AsTestItem(GetItem(index)) : nullptr;
}

// Maps menu rows to list indices. The two differ because SelectRow brings the chosen child to the
// front, so list order cannot serve as menu order. If two children share a row, the later one in
// the list takes it.
void TestItemImpl::RowTable(int32_t rows[kRows]) const
{
    std::fill(rows, rows + kRows, -1);
    for (int32_t i = 0; i < GetItemCount(); ++i)
    {
        const TestItemImpl* child = ChildAt(i);
        // A row outside the table has no place in the menu.
        if (child != nullptr && child->m_rowIndex >= 0 && child->m_rowIndex < kRows)
            rows[child->m_rowIndex] = i;
    }
}

// A row that no child has leaves the selection as it was, which is what stops the arrows at either
// end of a menu.
void TestItemImpl::SelectRow(int32_t user, int32_t index)
{
    for (int32_t i = 0; i < GetItemCount(); ++i)
    {
        const TestItemImpl* child = ChildAt(i);
        if (child == nullptr || child->m_rowIndex != index)
            continue;
        // Set while i still names this child; BringToFront may renumber the children, so the walk
        // ends right after it.
        SetUserChild(uint32_t(user), i);
        BringToFront(i);
        return;
    }
}

// Opening shows the children, each closed, and selects the one whose row is 1. Closing goes down
// through the entries below, so no open sub-menu is left under a closed one.
void TestItemImpl::SetOpen(int32_t user, bool open)
{
    if (!open)
    {
        if (!IsOpen())
        {
            // Closing an entry that is not open hides it; this is how closing a menu takes its
            // closed children off the screen.
            SetFlags(0, kFlag_Visible);
            return;
        }
        SetFlags(0, kFlag_Open);
        if (HasAnyFlag(kFlag_InBar))
            SetFlags(0, kFlag_Visible);
        for (int32_t i = 0; i < GetItemCount(); ++i)
        {
            if (TestItemImpl* child = ChildAt(i))
                child->SetOpen(user, false);
        }
        return;
    }
    // An entry already open keeps its selection and its swing, and one without children has
    // nothing to open.
    if (IsOpen() || GetItemCount() == 0)
        return;
    SetFlags(kFlag_Open | kFlag_Visible, 0);
    for (int32_t i = 0; i < GetItemCount(); ++i)
    {
        BaseItemImpl* child = GetItem(i);
        child->SetFlags(kFlag_Visible, kFlag_Open);
    }
    SelectRow(user, 1);
    m_swingPhase = 0.0f;
    m_swingAmplitude = 1.0f;
}

void TestItemImpl::SetLabel(const char* text)
{
    // The string is kept beside the drawable because m_labelText is dropped by Release; Acquire
    // fills a new one from m_label.
    m_label = text;
    if (m_labelText)
        m_labelText->SetText(m_label.CStr());
}

void TestItemImpl::SetValue(const char* text)
{
    m_value = text;
    if (m_valueText)
        m_valueText->SetText(m_value.CStr());
}

void TestItemImpl::SetTextColours()
{
    const Colour colour = m_focused != 0 ? Rgba(255, 255, 255, 255) : Rgba(160, 160, 196, 255);
    if (m_labelText)
        m_labelText->SetColour(colour);
    if (m_valueText)
        m_valueText->SetColour(colour);
}

bool TestItemImpl::HandleEvent(BaseEventImpl* event)
{
    switch (event->GetKind())
    {
    case kEvent_Detach:
        return false;
    case kEvent_FocusGained:
    case kEvent_FocusLost:
        // Focus events about other items are answered too, but only those about this entry change
        // its colours.
        if (static_cast<ItemEventImpl*>(event)->GetItem() == this)
        {
            m_focused = event->GetKind() == kEvent_FocusGained ? 1 : 0;
            SetTextColours();
        }
        return true;
    case kEvent_CompletedPositive:
        return HandlePress(event);
    default:
        return true;
    }
}

// Arrows are answered by the list that holds the item, select by the item itself. In a bar left
// and right step through the rows and down opens the child; in a column up and down step, right
// opens the child and left closes this list. From a child at row 3 of a column, up selects row 2
// and down row 4. What is not answered here goes to the parent.
bool TestItemImpl::HandlePress(BaseEventImpl* event)
{
    if (!event->IsKindOf(TypeHash(kType_InputEventImpl)))
        return true;
    const auto* press = static_cast<InputEventImpl*>(event);
    const int32_t input = press->GetInput();
    const int32_t user = press->GetUser();
    BaseItemImpl* item = press->GetItem();
    // A press on this entry itself leaves child null, so its arrow climbs to the list that holds
    // the entry.
    TestItemImpl* child = item != nullptr && item->GetParent() == this ? AsTestItem(item) : nullptr;
    const bool bar = HasAnyFlag(kFlag_OpensBar);
    const bool arrow = input != -1 && (input == s_inputs[kInput_Up] || input == s_inputs[kInput_Down] ||
                                       input == s_inputs[kInput_Left] || input == s_inputs[kInput_Right]);
    // A bar swallows up whichever item it names, so the press climbs no further.
    if (input != -1 && input == s_inputs[kInput_Up] && bar)
        return true;
    if (arrow && child != nullptr)
    {
        const int32_t row = child->m_rowIndex;
        if (input == s_inputs[kInput_Up])
            SelectRow(user, row - 1);
        else if (input == s_inputs[kInput_Down])
        {
            if (bar)
                child->SetOpen(user, true);
            else
                SelectRow(user, row + 1);
        }
        else if (input == s_inputs[kInput_Left])
        {
            if (bar)
                SelectRow(user, row - 1);
            else
                SetOpen(user, false);
        }
        else if (bar)
            SelectRow(user, row + 1);
        else
            child->SetOpen(user, true);
        return true;
    }
    if (input != -1 && input == s_inputs[kInput_Select] && item == this)
    {
        if (GetItemCount() > 0)
        {
            SetOpen(user, !IsOpen());
            return true;
        }
        if (GetCallback() == nullptr || GetUserData() == nullptr)
            return true;
        // The callback may drop the menu's last outside reference.
        Hold hold(this);
        GetCallback()(this, nullptr);
        SetOpen(user, false);
        // Having run its callback, the entry closes the menus above it too, as far as the first
        // parent that is not a test entry.
        for (TestItemImpl* up = AsTestItem(GetParent()); up != nullptr; up = AsTestItem(up->GetParent()))
            up->SetOpen(user, false);
        return true;
    }
    TreeItemImpl* parent = GetParent();
    return parent != nullptr && parent->HandleEvent(event);
}

// Makes only what is absent, so Render can call it on every frame, and a drawable the provider did
// not give is asked for again.
void TestItemImpl::Acquire()
{
    IDrawableProvider* provider = GetDrawableProvider();
    const char* pass = CurrentPass();
    if (!m_background)
    {
        m_background = provider->CreateSprite("WhiteSquare", pass);
        if (m_background)
        {
            m_background->SetEnabled(true);
            m_background->SetSpriteCount(1);
            m_background->SetFrame(0, 0);
            m_background->SetColour(0, Rgba(64, 64, 96, 255));
        }
    }
    const LayerDescription* layer = GetCurrentLayer();
    // The layer's horizontal scale widens the glyphs only: a first row of length 2 gives a glyph
    // scale of 30 by 15. Without a layer the factor is 1.
    const float layerScale = layer != nullptr ? layer->transform.FirstRowLength() : 1.0f;
    const struct
    {
        std::unique_ptr<IText>* text;
        uint32_t alignment;
        const Text* shown;
    } texts[] = {{&m_labelText, IText::kAlignLeft, &m_label}, {&m_valueText, IText::kAlignRight, &m_value}};
    for (const auto& t : texts)
    {
        if (*t.text)
            continue;
        *t.text = provider->CreateText("Font", pass);
        if (!*t.text)
            continue;
        (*t.text)->SetAlignment(t.alignment);
        (*t.text)->SetGlyphScale(kTextSize * layerScale, kTextSize);
        (*t.text)->SetEnabled(true);
        (*t.text)->SetText(t.shown->CStr());
    }
    SetTextColours();
}

int32_t TestItemImpl::Render(int32_t order, const Affine2D& transform)
{
    if (!HasAnyFlag(kFlag_Visible))
    {
        Release();
        return order;
    }
    Acquire();
    const float w = GetWidth();
    const float h = GetHeight();
    const char* pass = CurrentPass();
    if (m_background)
    {
        // The entry named "GuiTest" keeps the closed colour even while it is open.
        const bool open = IsOpen() && GetName() != kRootEntryName;
        m_background->SetColour(0, open ? Rgba(64, 64, 128, 255) : Rgba(0, 128, 128, 255));
        m_background->Draw(pass, order, PlaceInLayer(transform, w, h));
    }
    // Distance of the texts from the centre: at a width of 200 it is 100 - 2 = 98, so the label
    // starts at -98 and the value ends at 98.
    const float inset = w * 0.5f - kTextInset;
    if (m_labelText)
    {
        Affine2D at = Affine2D::Identity();
        at.SetTranslation({-inset, 0.0f});
        m_labelText->Draw(pass, order + 1, PlaceInLayer(Affine2D::Compose(transform, at), kTextSize, kTextSize));
    }
    if (m_valueText)
    {
        Affine2D at = Affine2D::Identity();
        at.SetTranslation({inset, 0.0f});
        m_valueText->Draw(pass, order + 2, PlaceInLayer(Affine2D::Compose(transform, at), kTextSize, kTextSize));
    }
    // Three order values are used up even if a drawable is absent, so the children's order does
    // not depend on what could be made.
    return ListItemImpl::Render(order + 3, transform);
}

void TestItemImpl::Release()
{
    m_labelText.reset();
    m_valueText.reset();
    m_background.reset();
    ListItemImpl::Release();
}

// More than a getter: it stores a new size, may move the entry within its parent and lays out the
// children of an open entry. Until Acquire has made the label there is nothing to measure, and the
// stored size is returned.
void TestItemImpl::GetSize(Vector2* out)
{
    if (!m_labelText)
    {
        *out = *SizeField();
        return;
    }
    auto* parent = static_cast<BaseItemImpl*>(GetParent());
    if (HasAnyFlag(kFlag_InBar) && parent != nullptr)
    {
        if (ListItemImpl* list = parent->IsKindOf(TypeHash(kType_ListItemImpl)) ? static_cast<ListItemImpl*>(parent)
                                                                                : nullptr)
        {
            const int32_t index = list->IndexOf(this);
            // Centres the row in the list's height: 59 gives (59 - 19) / 2 = 20. When the parent's
            // LayOutChildren made the call, it sets the position again right afterwards.
            if (index >= 0)
                list->SetItemPosition(index, 0.0f, (list->GetHeight() - kRowHeight) * 0.5f);
        }
        SetSize({GetWidth(), kRowHeight});
    }
    else
    {
        // Unit widths are for text of size 1: 6 and 4 units give 10 * 15 + 20 = 170.
        const float unit = m_labelText->GetUnitWidth() + (m_valueText ? m_valueText->GetUnitWidth() : 0.0f);
        SetSize({unit * kTextSize + 20.0f, kRowHeight});
    }
    // Comes after SetSize because LayOutChildren starts from this entry's width.
    if (IsOpen())
        LayOutChildren();
    *out = *SizeField();
}

// Places the children in row order, side by side for a bar and as a swinging column otherwise.
// Children whose row is outside the table are not placed.
void TestItemImpl::LayOutChildren()
{
    int32_t rows[kRows];
    RowTable(rows);
    int32_t order[kRows];
    int32_t n = 0;
    for (int32_t row = 0; row < kRows; ++row)
    {
        if (rows[row] != -1)
            order[n++] = rows[row];
    }
    const float width = GetWidth();
    if (HasAnyFlag(kFlag_OpensBar | kFlag_InBar))
    {
        // Positions are the children's centres, packed from the left edge: in a width of 200,
        // children of 100 and 60 land at -50 and 30.
        float x = -width * 0.5f;
        for (int32_t k = 0; k < n; ++k)
        {
            Vector2 size;
            GetItem(order[k])->GetSize(&size);
            SetItemPosition(order[k], x + size.x * 0.5f, 0.0f);
            x += size.x;
        }
        return;
    }
    // A pass of its own, since each row of the column takes the widest child's width and that is
    // known only after all are measured.
    float widest = 0.0f;
    for (int32_t k = 0; k < n; ++k)
    {
        Vector2 size;
        GetItem(order[k])->GetSize(&size);
        widest = std::max(widest, size.x);
    }
    const float a = m_swingAmplitude;
    // Unfolds the column as the swing dies down. Rows lie 9.5 apart at amplitude 1, 14.25 at 0.75,
    // and the full 19 from 0.5 downwards.
    const float e = a < 0.5f ? 1.0f : 1.0f - (a - 0.5f) * 2.0f;
    float x = (widest - width * 0.5f) * 0.5f;
    float y = -kRowHeight * 0.25f * e;
    const float h = XMath::Sin(m_swingPhase);
    // Tilt of the first row in degrees; each later row has 1.5 * h * a less. With four rows and a
    // * h = 0.5 the tilts are 1, 0.25, -0.5 and -1.25.
    float u = a * h * float(n) * 0.5f;
    m_swingPhase += kSwingStep;
    for (int32_t k = 0; k < n; ++k)
    {
        BaseItemImpl* child = GetItem(order[k]);
        child->SetSize({widest, kRowHeight});
        x += 2.0f * u;
        y -= e * kRowHeight * 0.5f;
        SetItemPosition(order[k], x, y);
        SetItemRotation(order[k], u);
        y -= kRowHeight * 0.5f;
        u -= 1.5f * h * a;
    }
    // Phase and amplitude advance per call, not by time; from 1 the amplitude drops below 0.5
    // after 28 calls.
    m_swingAmplitude *= kSwingDecay;
}

BaseItemImpl* TestItemImpl::Create(BlobReader* reader)
{
    return new TestItemImpl(reader);
}
} // namespace Gui
