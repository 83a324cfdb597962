// Gui::FlowItemImpl: a marked-up text typeset into pages and shown one page at a time. The
// markup ("{Para}", "{Page NAME}", "{Font NAME}", "{Item NAME}", "{Icon CC NAME}", ...) is read
// into a flow document of nodes: words in named fonts, paragraph and page styles, embedded items
// and up to four corner items; the layout (GuiFlowLayout.h) breaks it into lines and pages. The
// items of the shown page and the corner items are the flow's children. Styles and embedded
// items are records of the loaded GUI blob named by the Gui hash of their names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Skurls/Gui/GuiDrawables.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Gui/Items/GuiListItem.h"

namespace Gui
{
namespace Flow
{
// Memory in 1 KB blocks, chained and freed together; what it holds is never destroyed one by
// one (nodes own nothing the arena must end). A request larger than a block gets a block of its
// own.
class Arena
{
public:
    static constexpr size_t kBlockSize = 1024;

    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

    void* Allocate(size_t size, size_t align);
    template <class T> T* Make() { return new (Allocate(sizeof(T), alignof(T))) T(); }
    uint32_t GetBlockCount() const { return m_blocks; }

private:
    struct Block
    {
        Block* next;
    };
    Block* m_pFirst = nullptr;
    size_t m_used = 0;
    size_t m_capacity = 0;
    uint32_t m_blocks = 0;
};

enum NodeKind : int32_t
{
    kNode_Space = 1,
    kNode_Word = 2,
    kNode_Paragraph = 3,
    kNode_Page = 4,
    kNode_Font = 5,
    kNode_Item = 6,
    kNode_FlowPage = 7,
};

struct Node
{
    int32_t kind = 0;
    Node* next = nullptr;
};

// The word's bytes lie in the document's own copy of the markup.
struct WordNode : Node
{
    const char* begin = nullptr;
    const char* end = nullptr;
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;
};

struct ParagraphNode : Node
{
    // 4 left, 8 right, 12 justified, anything else centred.
    int32_t align = -1;
    uint8_t lineGap = 0;
    uint8_t extra = 0;
};

struct PageNode : Node
{
    // 1 top, 2 bottom, 3 spread, anything else centred.
    int32_t vAlign = -1;
    uint8_t paraGap = 0;
};

struct FontNode : Node
{
    static constexpr float kDefaultSize = 30.0f;
    const char* name = "Font";
    float size = kDefaultSize;
    Colour colour;
    uint8_t minSpace = 0, space = 0, maxSpace = 0;
    // The page's text object for this font while the page is acquired (owned here).
    IText* text = nullptr;
};

struct ItemNode : Node
{
    // One reference, dropped with the document.
    BaseItemImpl* item = nullptr;
    float x = 0.0f, y = 0.0f;
    float width = 0.0f, height = 0.0f;
};

enum Corner : int32_t
{
    kCorner_BottomLeft,
    kCorner_BottomRight,
    kCorner_TopLeft,
    kCorner_TopRight,
    kCornerCount,
};

// ---- the markup scanner ----
enum TokenKind : int32_t
{
    kToken_End,
    kToken_Blank,
    kToken_Word,
    kToken_Para,
    kToken_Page,
    kToken_Font,
    kToken_Item,
    kToken_Icon,
};

struct Token
{
    TokenKind kind = kToken_End;
    // The token's bytes.
    const char* begin = nullptr;
    const char* end = nullptr;
    // The tag's NAME (empty for "{Para}" and "{Page}").
    const char* name = nullptr;
    const char* nameEnd = nullptr;
    // For "{Icon CC NAME}".
    Corner corner = kCorner_BottomLeft;

    bool HasName() const { return nameEnd > name; }
    Hash NameHash() const { return Hash(name, size_t(nameEnd - name)); }
};

// The token at *cursor (longest match), the cursor moved past it; at the terminating zero the
// end token, the cursor left on it. A '{' that does not complete a tag gives the bytes matched
// so far as a word.
Token NextToken(const char** cursor);

// ---- the document ----
// How deep flows may nest through their item tags: a flow item built for an item tag at this
// depth would be one too many.
constexpr uint32_t kMaxNestedFlows = 4;

class Document
{
public:
    // Reads the markup into nodes, styles and items from the loaded GUI blob.
    explicit Document(const Text& text);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // Drops the items' and corners' references; a text object still held is ended.
    ~Document();

    // Each item's current size, each font's name checked against the fonts the provider
    // measures (an unknown one becomes "Font"), each word's size in its font.
    void Measure();

    Node* GetFirst() const { return m_pFirst; }
    Node* GetLast() const { return m_pLast; }
    BaseItemImpl* GetCorner(Corner corner) const { return m_pCorners[corner]; }
    // The corner item's size as measured, (0, 0) for none.
    Vector2 GetCornerSize(Corner corner) const { return m_cornerSizes[corner]; }
    const Arena& GetArena() const { return m_arena; }
    const Text& GetSource() const { return m_source; }

private:
    void Build();
    template <class T> T* Append(NodeKind kind);
    void Word(const char* begin, const char* end);
    void EnsurePage();
    void EnsureParagraph();
    void EnsureFont();
    bool AppendPage(Hash style, bool copyCurrent);
    bool AppendParagraph(Hash style, bool copyCurrent);
    bool AppendFont(Hash style);
    BaseItemImpl* BuildItem(Hash name);
    const char* CopyName(const Text& name);

    Text m_source;
    Arena m_arena;
    Node* m_pFirst = nullptr;
    Node* m_pLast = nullptr;
    PageNode* m_pPage = nullptr;
    ParagraphNode* m_pParagraph = nullptr;
    FontNode* m_pFont = nullptr;
    bool m_blank = false;
    BaseItemImpl* m_pCorners[kCornerCount] = {};
    Vector2 m_cornerSizes[kCornerCount];
};

class Pagination;
struct Page;
} // namespace Flow

class FlowItemImpl : public ListItemImpl
{
public:
    static constexpr uint32_t kFlag_Rebuild = 0x1000000;

    // The list part, then a text id whose translation is the markup.
    explicit FlowItemImpl(BlobReader* reader = nullptr);
    ~FlowItemImpl() override;
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    // The shown page's text objects, one per font on the page.
    void Acquire() override;
    int32_t Render(int32_t order, const Affine2D& transform) override;
    void Release() override;
    // A new size lays the text out again: the pages were made for the old one.
    void SetSize(const Vector2& size) override;

    // Builds the pending document and its pages at the item's present size; the next Render
    // shows page 0. Text that cannot be laid out is replaced by "!".
    void SetText(const Text& text);
    const Text& GetText() const { return m_text; }
    // Takes the page's items and the corner items as the children. An index past the pages
    // shows the corners alone.
    void ShowPage(int32_t index);
    // The page the next Render shows.
    void RequestPage(int32_t index) { m_requestedPageIndex = index; }
    // Of the shown document (pending ones count once a Render has taken them).
    int32_t GetPageCount() const;
    int32_t GetShownPageIndex() const { return m_shownPageIndex; }
    bool IsAcquired() const { return m_acquired != 0; }
    const Flow::Document* GetShownDocument() const { return m_shownDocument.get(); }
    const Flow::Pagination* GetShownPagination() const { return m_shownPagination.get(); }
    const Flow::Pagination* GetPendingPagination() const { return m_pendingPagination.get(); }

    static BaseItemImpl* Create(BlobReader* reader);

private:
    // SetText without taking the text as the caller's markup (the "!" fallback, a new size).
    void Typeset(const Text& text);
    void ReleaseTexts();
    void DropShown();

    Text m_text;
    std::unique_ptr<Flow::Document> m_shownDocument;
    std::unique_ptr<Flow::Document> m_pendingDocument;
    std::unique_ptr<Flow::Pagination> m_shownPagination;
    std::unique_ptr<Flow::Pagination> m_pendingPagination;
    Flow::Page* m_shownPage = nullptr;
    int32_t m_shownPageIndex = -1;
    int32_t m_requestedPageIndex = -1;
    uint8_t m_acquired = 0;
    // What the caller last set, laid out again at a new size.
    Text m_markup;
};
} // namespace Gui
