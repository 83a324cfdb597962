// The flow's arena, markup scanner and document builder (GuiFlowItem.h).
#include <cmath>
#include <cstring>
#include <new>

#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/Items/GuiFlowItem.h"

namespace Gui::Flow
{
namespace
{
// Used when a bare tag or an Ensure method has no current node to copy. A document that names its
// own styles first never reads these records.
constexpr Hash kStdPage("StdPage");
constexpr Hash kStdPara("StdPara");
constexpr Hash kStdFont("StdFont");

// The names of the records being built for item tags, outermost first, and the flows being
// read: a record whose flow names itself again, or flows nested past the limit, would build
// without end (logic thread only).
Hash s_building[kMaxNestedFlows + 1];
uint32_t s_buildingCount = 0;
uint32_t s_flowDepth = 0;

// Counts the documents under construction on the call stack. The destructor lowers the count on
// every way out of the Document constructor, an exception included, so a failed build can't use up
// the nesting limit.
struct FlowScope
{
    FlowScope() { ++s_flowDepth; }
    ~FlowScope() { --s_flowDepth; }
};

bool IsBlank(uint8_t c)
{
    // Zero is left out, so a run of blanks stops at the terminator instead of running past it.
    return c >= 1 && c <= 32;
}

bool IsWordByte(uint8_t c)
{
    // Bytes from 128 up count as word bytes, which keeps multi-byte UTF-8 characters whole. The
    // parameter is unsigned for this reason: as signed chars they would compare below 33.
    return c >= 33 && c != '{';
}

bool IsNameByte(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Keyword
{
    const char* text;
    TokenKind kind;
    // "{Para}" and "{Page}" close without a name.
    bool bare;
};
constexpr Keyword kKeywords[] = {
    {"Para", kToken_Para, true}, {"Page", kToken_Page, true}, {"Font", kToken_Font, false},
    {"Item", kToken_Item, false}, {"Icon", kToken_Icon, false},
};

// A tag from the '{' at p, or the word of the bytes it matched before one did not fit.
Token ScanTag(const char* start)
{
    const auto* p = reinterpret_cast<const uint8_t*>(start) + 1;
    Token failed;
    failed.kind = kToken_Word;
    failed.begin = start;
    // The byte that did not fit stays outside the word and is scanned again by the next call.
    // "{Pax}" gives the word "{Pa" and then the word "x}", with no space node between them.
    auto fail = [&](const uint8_t* at) {
        failed.end = reinterpret_cast<const char*>(at);
        return failed;
    };
    // Every keyword is four letters; the first that agrees so far is followed.
    const Keyword* keyword = nullptr;
    // "Para" and "Page" agree for two letters, so the choice is made anew at each letter among the
    // keywords whose earlier letters match. A terminator matches no letter, so the scan never
    // reads beyond the text's end.
    for (int i = 0; i < 4; ++i, ++p)
    {
        const Keyword* next = nullptr;
        for (const Keyword& k : kKeywords)
            if (std::strncmp(k.text, start + 1, size_t(i)) == 0 && uint8_t(k.text[i]) == *p)
            {
                next = &k;
                break;
            }
        if (next == nullptr)
            return fail(p);
        keyword = next;
    }
    Token tag;
    tag.kind = keyword->kind;
    tag.begin = start;
    // The name is left as an empty range at the brace, which Build takes as a request to copy the
    // current style.
    if (*p == '}' && keyword->bare)
    {
        tag.name = tag.nameEnd = reinterpret_cast<const char*>(p);
        tag.end = reinterpret_cast<const char*>(p + 1);
        return tag;
    }
    // Exactly one blank stands before a name. A second one is no name byte, so the tag fails below
    // and is shown as text.
    if (!IsBlank(*p))
        return fail(p);
    ++p;
    // An icon has two corner letters before its name, vertical then horizontal: "{Icon tr Name}"
    // sets the top right corner.
    if (keyword->kind == kToken_Icon)
    {
        if (*p != 'b' && *p != 't')
            return fail(p);
        const bool top = *p == 't';
        ++p;
        if (*p != 'l' && *p != 'r')
            return fail(p);
        const bool right = *p == 'r';
        ++p;
        tag.corner = top ? (right ? kCorner_TopRight : kCorner_TopLeft) : (right ? kCorner_BottomRight : kCorner_BottomLeft);
        if (!IsBlank(*p))
            return fail(p);
        ++p;
    }
    const uint8_t* name = p;
    while (IsNameByte(*p))
        ++p;
    if (p == name || *p != '}')
        return fail(p);
    tag.name = reinterpret_cast<const char*>(name);
    tag.nameEnd = reinterpret_cast<const char*>(p);
    tag.end = reinterpret_cast<const char*>(p + 1);
    return tag;
}
} // namespace

// Only memory is freed here and no destructor runs for what was made in it. Anything a node owns
// outside the arena must be let go first, as ~Document does.
Arena::~Arena()
{
    while (m_pFirst != nullptr)
    {
        Block* next = m_pFirst->next;
        ::operator delete(m_pFirst);
        m_pFirst = next;
    }
}

// The alignment must be a power of two for the mask to work, and no more than that of max_align_t,
// since offsets are rounded from the block's start and not from the address.
void* Arena::Allocate(size_t size, size_t align)
{
    constexpr size_t kHeader = (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    size_t at = (m_used + align - 1) & ~(align - 1);
    if (m_pFirst == nullptr || at + size > m_capacity)
    {
        const size_t bytes = size + kHeader > kBlockSize ? size + kHeader : kBlockSize;
        auto* block = static_cast<Block*>(::operator new(bytes));
        // A block of its own for an outsized request keeps the current block in use.
        if (bytes > kBlockSize && m_pFirst != nullptr)
        {
            // Linked behind the first block, so m_used and m_capacity go on describing the block
            // at the front.
            block->next = m_pFirst->next;
            m_pFirst->next = block;
            ++m_blocks;
            return reinterpret_cast<uint8_t*>(block) + kHeader;
        }
        block->next = m_pFirst;
        m_pFirst = block;
        m_capacity = bytes;
        at = kHeader;
        ++m_blocks;
    }
    m_used = at + size;
    return reinterpret_cast<uint8_t*>(m_pFirst) + at;
}

// At the terminator the cursor stays put, so further calls give the end token again. Every other
// token takes at least one byte, a failed tag its '{', so a caller's loop always ends.
Token NextToken(const char** cursor)
{
    const char* start = *cursor;
    const auto* p = reinterpret_cast<const uint8_t*>(start);
    Token token;
    token.begin = start;
    if (*p == 0)
    {
        token.kind = kToken_End;
        token.end = start;
        return token;
    }
    if (*p == '{')
        token = ScanTag(start);
    else
    {
        const bool blank = IsBlank(*p);
        while (*p != 0 && (blank ? IsBlank(*p) : IsWordByte(*p)))
            ++p;
        token.kind = blank ? kToken_Blank : kToken_Word;
        token.end = reinterpret_cast<const char*>(p);
    }
    *cursor = token.end;
    return token;
}

// ---- the document ----

Document::Document(const Text& text) : m_source(text)
{
    const FlowScope scope;
    Build();
}

// Gives back the references BuildItem took, for items in the text and in the corners. The nodes
// can still be walked because the arena member is destroyed after this body.
Document::~Document()
{
    for (Node* n = m_pFirst; n != nullptr; n = n->next)
    {
        if (n->kind == kNode_Item)
            static_cast<ItemNode*>(n)->item->ReleaseReference();
        else if (n->kind == kNode_Font)
        {
            auto* font = static_cast<FontNode*>(n);
            delete font->text;
            font->text = nullptr;
        }
    }
    for (BaseItemImpl*& corner : m_pCorners)
        if (corner != nullptr)
        {
            corner->ReleaseReference();
            corner = nullptr;
        }
}

template <class T> T* Document::Append(NodeKind kind)
{
    T* node = m_arena.Make<T>();
    node->kind = kind;
    if (m_pLast != nullptr)
        m_pLast->next = node;
    else
        m_pFirst = node;
    m_pLast = node;
    return node;
}

// The caller's Text is a local that dies with the call, so the node needs a copy that lives as
// long as the arena.
const char* Document::CopyName(const Text& name)
{
    const size_t length = name.Length();
    auto* copy = static_cast<char*>(m_arena.Allocate(length + 1, 1));
    std::memcpy(copy, name.CStr(), length);
    copy[length] = 0;
    return copy;
}

void Document::Build()
{
    // The search starts at the node after this one, so this space never takes part in a line.
    Append<Node>(kNode_Space);
    const char* cursor = m_source.CStr();
    for (;;)
    {
        const Token t = NextToken(&cursor);
        // A tag that can't be honoured, such as one naming a missing style, leaves this false, and
        // its source bytes are appended as a word.
        bool done = true;
        switch (t.kind)
        {
        case kToken_End:
            Append<Node>(kNode_Space);
            return;
        case kToken_Word:
            done = false;
            break;
        case kToken_Blank:
            // One space stands for a whole run of blanks, even with a font or icon tag inside it.
            // Blanks right after a page or paragraph add none, because those set m_blank too.
            if (!m_blank)
            {
                Append<Node>(kNode_Space);
                m_blank = true;
            }
            break;
        case kToken_Page:
            done = AppendPage(t.HasName() ? t.NameHash() : Hash(), !t.HasName());
            break;
        case kToken_Para:
            EnsurePage();
            done = AppendParagraph(t.HasName() ? t.NameHash() : Hash(), !t.HasName());
            break;
        case kToken_Font:
            // Only the paragraph is ensured, so a text that opens with a font tag does not get the
            // standard font in front of it.
            EnsureParagraph();
            done = AppendFont(t.NameHash());
            break;
        case kToken_Item:
        case kToken_Icon:
        {
            EnsureFont();
            BaseItemImpl* item = BuildItem(t.NameHash());
            done = item != nullptr;
            if (!done)
                break;
            if (t.kind == kToken_Item)
            {
                Append<ItemNode>(kNode_Item)->item = item;
                m_blank = false;
            }
            else
            {
                // The last icon for a corner wins, and the reference held on the earlier one is
                // given back.
                if (m_pCorners[t.corner] != nullptr)
                    m_pCorners[t.corner]->ReleaseReference();
                m_pCorners[t.corner] = item;
            }
            break;
        }
        }
        if (!done)
            Word(t.begin, t.end);
    }
}

// The word points into m_source and copies nothing, so that text must stay unchanged while the
// nodes are in use.
void Document::Word(const char* begin, const char* end)
{
    EnsureFont();
    auto* word = Append<WordNode>(kNode_Word);
    word->begin = begin;
    word->end = end;
    m_blank = false;
}

void Document::EnsurePage()
{
    if (m_pPage == nullptr)
        AppendPage(Hash(), true);
}

void Document::EnsureParagraph()
{
    EnsurePage();
    if (m_pParagraph == nullptr)
        AppendParagraph(Hash(), true);
}

void Document::EnsureFont()
{
    EnsureParagraph();
    // Without a readable "StdFont" the font keeps its defaults.
    if (m_pFont == nullptr && !AppendFont(kStdFont))
        m_pFont = Append<FontNode>(kNode_Font);
}

// A copy of the current node, or the first one read from the standard style (defaults when it
// is missing); a named style that is missing or short appends nothing.
bool Document::AppendPage(Hash style, bool copyCurrent)
{
    PageNode values;
    if (copyCurrent && m_pPage != nullptr)
        values = *m_pPage;
    else
    {
        BlobReader reader;
        if (reader.Open(copyCurrent ? kStdPage : style))
        {
            reader.Read<uint32_t>();
            // Braces evaluate their initializers from left to right, so the alignment is read
            // before the gap, as the record stores them. Call parentheses would not promise that
            // order.
            const PageNode read{{}, reader.Read<int32_t>(), reader.Read<uint8_t>()};
            if (!reader.IsSpent())
                values = read;
            else if (!copyCurrent)
                return false;
        }
        else if (!copyCurrent)
            return false;
    }
    PageNode* node = Append<PageNode>(kNode_Page);
    // Copied field by field: assigning the whole node would also overwrite the link and kind that
    // Append has just set.
    node->vAlign = values.vAlign;
    node->paraGap = values.paraGap;
    m_pPage = node;
    m_blank = true;
    return true;
}

bool Document::AppendParagraph(Hash style, bool copyCurrent)
{
    ParagraphNode values;
    if (copyCurrent && m_pParagraph != nullptr)
        values = *m_pParagraph;
    else
    {
        BlobReader reader;
        if (reader.Open(copyCurrent ? kStdPara : style))
        {
            reader.Read<uint32_t>();
            ParagraphNode read;
            read.align = reader.Read<int32_t>();
            read.lineGap = reader.Read<uint8_t>();
            read.extra = reader.Read<uint8_t>();
            if (!reader.IsSpent())
                values = read;
            else if (!copyCurrent)
                return false;
        }
        else if (!copyCurrent)
            return false;
    }
    ParagraphNode* node = Append<ParagraphNode>(kNode_Paragraph);
    node->align = values.align;
    node->lineGap = values.lineGap;
    node->extra = values.extra;
    m_pParagraph = node;
    m_blank = true;
    return true;
}

// Nothing is appended until the whole record has been read, so on failure the font in effect stays
// as it was.
bool Document::AppendFont(Hash style)
{
    BlobReader reader;
    if (!reader.Open(style))
        return false;
    reader.Read<uint32_t>();
    Text name;
    reader.ReadString(&name);
    const float size = reader.Read<float>();
    const Colour colour = Colour::Read(&reader);
    uint8_t spaces[3] = {};
    reader.ReadBytes(spaces, 3);
    if (reader.IsSpent())
        return false;
    FontNode* node = Append<FontNode>(kNode_Font);
    if (!name.IsEmpty())
        node->name = CopyName(name);
    // A size that is not positive (or not a number) would give words no width, or widths the
    // layout's states could never match.
    if (size > 0.0f && std::isfinite(size))
        node->size = size;
    node->colour = colour;
    // The middle value is the width the search plans with. The outer two bound how far PlaceAcross
    // may shrink or stretch a space, except in justified lines.
    node->minSpace = spaces[0];
    node->space = spaces[1];
    node->maxSpace = spaces[2];
    m_pFont = node;
    return true;
}

// Returns an item carrying one reference that the caller must give back, or null. A record already
// being built further out is refused by name, which stops a flow from containing itself.
BaseItemImpl* Document::BuildItem(Hash name)
{
    for (uint32_t i = 0; i < s_buildingCount; ++i)
        if (s_building[i] == name)
            return nullptr;
    BlobReader reader;
    if (!reader.Open(name))
        return nullptr;
    const Hash type = reader.ReadHash();
    const ItemFactory factory = FindFactory(type);
    // The last test lets s_buildingCount reach kMaxNestedFlows at most, which is the final index
    // of s_building.
    if (factory == nullptr || (type == TypeHash(kType_FlowItemImpl) && s_flowDepth >= kMaxNestedFlows) ||
        s_buildingCount > kMaxNestedFlows)
        return nullptr;
    reader.ReadHash();
    if (reader.IsSpent())
        return nullptr;
    s_building[s_buildingCount++] = name;
    BaseItemImpl* item = factory(&reader);
    --s_buildingCount;
    if (item == nullptr)
        return nullptr;
    // Taken before the last check, so that the failing path can drop the item through
    // ReleaseReference.
    item->AddReference();
    if (reader.IsSpent())
    {
        item->ReleaseReference();
        return nullptr;
    }
    return item;
}

// Fills in the sizes that the search and the placing read, so it has to run before Paginate.
void Document::Measure()
{
    IDrawableProvider* provider = GetDrawableProvider();
    FontNode fallback;
    FontNode* font = &fallback;
    for (Node* n = m_pFirst; n != nullptr; n = n->next)
    {
        if (n->kind == kNode_Font)
        {
            auto* f = static_cast<FontNode*>(n);
            const float probe = provider->MeasureText(f->name, "", "");
            // Written as a negated comparison so that a NaN, which fails every comparison, is
            // caught along with negative widths.
            if (!(probe >= 0.0f) || !std::isfinite(probe))
                f->name = fallback.name;
            font = f;
        }
        else if (n->kind == kNode_Word)
        {
            auto* w = static_cast<WordNode*>(n);
            float unit = provider->MeasureText(font->name, w->begin, w->end);
            if (!(unit >= 0.0f) || !std::isfinite(unit))
            {
                // The font loses its name for all its later words too, while words already
                // measured keep their widths. If the retry fails as well, the width becomes 0
                // below.
                font->name = fallback.name;
                unit = provider->MeasureText(font->name, w->begin, w->end);
            }
            // The provider's width is for size 1: a unit of 2.5 at size 20 gives 50. The product
            // can overflow though both factors are finite, hence the second check.
            const float width = font->size * unit;
            w->width = width >= 0.0f && std::isfinite(width) ? width : 0.0f;
            w->height = font->size;
        }
        else if (n->kind == kNode_Item)
        {
            auto* item = static_cast<ItemNode*>(n);
            Vector2 size;
            item->item->GetSize(&size);
            item->width = size.x;
            item->height = size.y;
        }
    }
    // A corner whose size is no number takes no room: the widths beside it would be none, and
    // the costs of the lines there with them.
    for (int32_t c = 0; c < kCornerCount; ++c)
        if (m_pCorners[c] != nullptr)
        {
            m_pCorners[c]->GetSize(&m_cornerSizes[c]);
            // One bad axis clears both, since the height decides which lines the corner narrows
            // and the width by how much.
            if (!std::isfinite(m_cornerSizes[c].x) || !std::isfinite(m_cornerSizes[c].y))
                m_cornerSizes[c] = Vector2{};
        }
}
} // namespace Gui::Flow
