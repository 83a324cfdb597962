/*
 * Lays marked-up text out into a pending document and pagination, which the next visible Render
 * moves into the shown pair. Render then settles the page, making its items and the corner items
 * children, acquires one text object per font, and draws the texts before the children. Pages
 * point into their document's nodes and the text objects hang on its font nodes, so teardown runs
 * from texts to children to pages to document.
 */
#include "Skurls/Gui/Items/GuiFlowItem.h"

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/Items/GuiFlowLayout.h"

namespace Gui
{
namespace
{
constexpr const char* kNoLayoutText = "!";
} // namespace

FlowItemImpl::FlowItemImpl(BlobReader* reader) : ListItemImpl(reader)
{
    if (reader == nullptr || reader->IsSpent())
        return;
    Text text;
    text.SetFromBlob(reader);
    if (!reader->IsSpent())
        SetText(text);
}

FlowItemImpl::~FlowItemImpl()
{
    // Must run in the body: the pagination and document that ReleaseTexts walks are members,
    // destroyed only after it.
    ReleaseTexts();
}

bool FlowItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_FlowItemImpl) || ListItemImpl::IsKindOf(type);
}

Hash FlowItemImpl::GetTypeHash() const
{
    return TypeHash(kType_FlowItemImpl);
}

void FlowItemImpl::SetText(const Text& text)
{
    m_markup = text;
    Typeset(text);
}

void FlowItemImpl::Typeset(const Text& text)
{
    m_text = text;
    SetFlags(kFlag_Rebuild, 0);
    m_requestedPageIndex = 0;
    // The pair a Render has not taken yet is never shown.
    m_pendingPagination.reset();
    // Dropped after the pagination, whose pages point at this document's nodes.
    m_pendingDocument.reset();
    auto document = std::make_unique<Flow::Document>(text);
    document->Measure();
    auto pagination = std::make_unique<Flow::Pagination>();
    if (Flow::Paginate(*document, {GetWidth(), GetHeight()}, pagination.get()))
    {
        m_pendingDocument = std::move(document);
        m_pendingPagination = std::move(pagination);
        return;
    }
    document.reset();
    // This test ends the recursion: a failing text is tried once more as "!", and a failing "!"
    // goes no further.
    if (!text.Equals(kNoLayoutText))
    {
        Typeset(Text(kNoLayoutText));
        return;
    }
    // Not even "!" fits: no pages.
    m_pendingPagination = std::make_unique<Flow::Pagination>();
}

void FlowItemImpl::SetSize(const Vector2& size)
{
    // Compared before the base stores the new size, while Typeset must run after it, since
    // Paginate reads GetWidth and GetHeight. The empty pagination left when even "!" fails still
    // counts as set, so a larger size gets another try.
    const bool changed = size.x != GetWidth() || size.y != GetHeight();
    ListItemImpl::SetSize(size);
    // The caller's markup, not the "!" that stood in for it at the old size: a text too wide
    // for the size it was set at may fit the new one.
    if (changed && (m_pendingPagination || m_shownPagination))
        Typeset(m_markup);
}

int32_t FlowItemImpl::GetPageCount() const
{
    return m_shownPagination ? m_shownPagination->GetPageCount() : 0;
}

void FlowItemImpl::ReleaseTexts()
{
    if (m_acquired == 0)
        return;
    m_acquired = 0;
    if (m_shownPage == nullptr)
        return;
    while (Flow::TextEntry* entry = m_shownPage->texts)
    {
        // Unlinked before GiveBack takes the entry. The font's pointer is nulled after the delete
        // so that a later Acquire makes a new text object instead of using the dead one.
        m_shownPage->texts = entry->next;
        delete entry->font->text;
        entry->font->text = nullptr;
        m_shownPagination->GiveBack(entry);
    }
}

void FlowItemImpl::Release()
{
    ReleaseTexts();
    ListItemImpl::Release();
}

void FlowItemImpl::DropShown()
{
    // Comes first because ReleaseTexts needs the shown page and its pagination.
    Release();
    RemoveAllItems();
    m_shownPage = nullptr;
    m_shownPageIndex = -1;
    m_shownPagination.reset();
    m_shownDocument.reset();
}

void FlowItemImpl::Acquire()
{
    if (m_acquired != 0 || m_shownPage == nullptr)
        return;
    m_acquired = 1;
    Flow::Page* page = m_shownPage;
    Flow::FontNode* font = nullptr;
    auto enter = [&](Flow::FontNode* f) {
        font = f;
        // A font that already has its text object is reused, so it gets one entry per page. If
        // none can be made, the font's words are skipped.
        if (f == nullptr || f->text != nullptr)
            return;
        std::unique_ptr<IText> made = GetDrawableProvider()->CreateText(f->name, CurrentPass());
        if (!made)
            return;
        made->SetEnabled(true);
        f->text = made.release();
        Flow::TextEntry* entry = m_shownPagination->TakeTextEntry();
        entry->font = f;
        entry->next = page->texts;
        page->texts = entry;
    };
    // Words before the page's first font node use the font the page starts with.
    enter(page->startFont);
    for (Flow::Node* n = page->first; n != nullptr && n != page->end; n = n->next)
    {
        if (n->kind == Flow::kNode_Font)
            enter(static_cast<Flow::FontNode*>(n));
        else if (n->kind == Flow::kNode_Word && font != nullptr && font->text != nullptr)
        {
            const auto* w = static_cast<const Flow::WordNode*>(n);
            font->text->AppendText(w->begin, w->end, w->x, w->y, w->height, font->colour);
        }
    }
}

int32_t FlowItemImpl::Render(int32_t order, const Affine2D& transform)
{
    if (!HasAnyFlag(kFlag_Visible))
    {
        // A pending text and a requested page stay untouched while the item is hidden and are
        // taken at the next visible Render.
        Release();
        return order;
    }
    const Hold held(this);
    if (HasAnyFlag(kFlag_Rebuild))
    {
        SetFlags(0, kFlag_Rebuild);
        // Also sets the shown index to -1, so the request for page 0 left by Typeset is not
        // skipped as already shown. A RequestPage(2) made after SetText replaces that request, and
        // page 2 comes up first.
        DropShown();
        m_shownDocument = std::move(m_pendingDocument);
        m_shownPagination = std::move(m_pendingPagination);
    }
    if (m_requestedPageIndex != -1)
    {
        const int32_t index = m_requestedPageIndex;
        m_requestedPageIndex = -1;
        ShowPage(index);
    }
    Acquire();
    const float w = GetWidth();
    const float h = GetHeight();
    // Moves layout coordinates, measured from a corner, to the item's centre: at 200 by 100, the
    // point (0, 0) lands on (-100, -50).
    const Affine2D origin{1.0f, 0.0f, 0.0f, 1.0f, -w / 2.0f, -h / 2.0f};
    const Transform3D placed = PlaceInLayer(Affine2D::Compose(transform, origin), 1.0f, 1.0f);
    if (m_shownPage != nullptr)
    {
        // Each text takes one order number: with two fonts and order 10 they draw at 10 and 11,
        // and the children start from 12.
        for (Flow::TextEntry* entry = m_shownPage->texts; entry != nullptr; entry = entry->next)
            entry->font->text->Draw(CurrentPass(), order++, placed);
        for (Flow::ItemEntry* entry = m_shownPage->items; entry != nullptr; entry = entry->next)
        {
            const Flow::ItemNode* node = entry->node;
            // Layout gives an item's corner while children are placed by their centre: x 10 and
            // width 40 in a flow 200 wide give 10 + 20 - 100 = -70.
            const int32_t index = IndexOf(node->item);
            if (index >= 0)
                SetItemPosition(index, node->x + node->width / 2.0f - w / 2.0f, node->y + node->height / 2.0f - h / 2.0f);
        }
    }
    return ListItemImpl::Render(order, transform);
}

void FlowItemImpl::ShowPage(int32_t index)
{
    if (index == m_shownPageIndex)
        return;
    // The old page's texts must go while m_shownPage still points at it.
    Release();
    RemoveAllItems();
    // A page that is not there shows nothing of the page shown before.
    m_shownPage = nullptr;
    m_shownPageIndex = -1;
    Flow::Page* page = m_shownPagination ? m_shownPagination->GetPage(index) : nullptr;
    if (page != nullptr)
    {
        m_shownPageIndex = index;
        m_shownPage = page;
        for (Flow::ItemEntry* entry = page->items; entry != nullptr; entry = entry->next)
            AddItem(entry->node->item);
    }
    if (!m_shownDocument)
        return;
    const float w = GetWidth();
    const float h = GetHeight();
    struct Placement
    {
        Flow::Corner corner;
        float sx, sy;
    };
    // The signs pick the side, and the row order is the order in which corners join the children,
    // after the page's items. In a 200 by 100 flow, a 40 by 20 top right corner sits at (80, 40).
    constexpr Placement kOrder[] = {
        {Flow::kCorner_TopRight, 1.0f, 1.0f},
        {Flow::kCorner_TopLeft, -1.0f, 1.0f},
        {Flow::kCorner_BottomRight, 1.0f, -1.0f},
        {Flow::kCorner_BottomLeft, -1.0f, -1.0f},
    };
    for (const Placement& p : kOrder)
    {
        BaseItemImpl* corner = m_shownDocument->GetCorner(p.corner);
        if (corner == nullptr)
            continue;
        AddItem(corner);
        const Vector2 size = m_shownDocument->GetCornerSize(p.corner);
        // Relies on AddItem having put the corner last.
        SetItemPosition(GetItemCount() - 1, (w - size.x) / 2.0f * p.sx, (h - size.y) / 2.0f * p.sy);
    }
}

BaseItemImpl* FlowItemImpl::Create(BlobReader* reader)
{
    return new FlowItemImpl(reader);
}
} // namespace Gui
