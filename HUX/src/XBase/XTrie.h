// xtl::XTrie<T, KeyOf>: the engine's name table, a trie over a 37-symbol alphabet (letters
// without regard to case, digits, and one separator that the usual punctuation marks all fold
// into), so names that differ only in case or in which separator they use are one key. Nodes
// are fixed-size records in blocks of 1,024 with a free bit map, addressed by index; a lookup
// allocates nothing and costs one table step per key byte. The trie stores plain pointers to
// elements it does not own; KeyOf gives an element's name. One thread uses a trie at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "XBase/HuxTypes.h"

namespace xtl
{
// The default key accessor: the element's own GetName.
struct GetName
{
    template <class T> const char* operator()(T* element) const { return element->GetName(); }
};

template <class T, class KeyOf = GetName> class XTrie
{
public:
    static constexpr uint32_t kChildCount = 37;
    static constexpr uint8_t kSymbolSeparator = 36;
    static constexpr uint8_t kSymbolEnd = 38;
    static constexpr uint8_t kSymbolInvalid = 39;
    static constexpr uint32_t kBlockNodes = 1024;
    static constexpr uint32_t kMaxBlocks = 128;
    static constexpr uint32_t kMaxNodes = kBlockNodes * kMaxBlocks;
    // The longest prefix FindMatching takes.
    static constexpr uint32_t kMaxPrefix = 262;

    struct Node
    {
        T* element;
        int32_t children[kChildCount]; // -1: no child
    };

    struct Statistics
    {
        uint32_t nodes;
        uint32_t peakNodes;
        uint32_t elements;
        uint32_t peakElements;
    };

    XTrie()
    {
        BuildTables();
        m_root = AllocateNode();
    }
    virtual ~XTrie() { Destroy(); }
    XTrie(const XTrie&) = delete;
    XTrie& operator=(const XTrie&) = delete;

    // Clears the node's element, marks it free in its block and lowers the node count.
    virtual void FreeNode(int32_t index)
    {
        ClearValue(NodeAt(index));
        Block* block = m_blocks[static_cast<uint32_t>(index) / kBlockNodes];
        const uint32_t bit = static_cast<uint32_t>(index) % kBlockNodes;
        block->freeMap[bit / 64] |= uint64_t(1) << (bit % 64);
        --m_stats.nodes;
    }
    virtual void ClearValue(Node* node) { node->element = nullptr; }

    // Stores the element under its name. S_OK when stored; S_FALSE when the key already holds
    // an element (the first one stays); E_FAIL for an invalid key, which touches nothing;
    // E_OUTOFMEMORY when no node is left, after the nodes this insertion took are freed again.
    HRESULT Insert(T* element)
    {
        const char* key = element != nullptr ? KeyOf()(element) : nullptr;
        if (key == nullptr || !IsValidKey(key))
            return E_FAIL;
        int32_t node = m_root;
        // Where this insertion started making nodes: the parent and the key byte leading on.
        int32_t firstNewParent = -1;
        const char* firstNewByte = nullptr;
        for (const char* p = key; *p != '\0'; ++p)
        {
            const uint8_t symbol = Symbol(*p);
            int32_t child = NodeAt(node)->children[symbol];
            if (child < 0)
            {
                child = AllocateNode();
                if (child < 0)
                {
                    if (firstNewParent >= 0)
                        FreeChain(firstNewParent, firstNewByte);
                    return E_OUTOFMEMORY;
                }
                NodeAt(node)->children[symbol] = child;
                if (firstNewParent < 0)
                {
                    firstNewParent = node;
                    firstNewByte = p;
                }
            }
            node = child;
        }
        Node* end = NodeAt(node);
        if (end->element != nullptr)
            return S_FALSE;
        end->element = element;
        if (++m_stats.elements > m_stats.peakElements)
            m_stats.peakElements = m_stats.elements;
        return S_OK;
    }

    // S_OK with the element; S_FALSE and null when no element has the key; E_FAIL and null for
    // an invalid key.
    HRESULT Find(const char* name, T** out) const
    {
        *out = nullptr;
        if (name == nullptr)
            return E_FAIL;
        // One pass: the walk checks each byte as it goes; off the trie, the rest is only checked.
        int32_t node = m_root;
        for (const char* p = name; *p != '\0'; ++p)
        {
            const uint8_t symbol = Symbol(*p);
            if (symbol == kSymbolInvalid)
                return E_FAIL;
            node = NodeAt(node)->children[symbol];
            if (node < 0)
                return IsValidKey(p + 1) ? S_FALSE : E_FAIL;
        }
        *out = NodeAt(node)->element;
        return *out != nullptr ? S_OK : S_FALSE;
    }
    // The element, or null (absent or invalid).
    T* Find(const char* name) const
    {
        T* element = nullptr;
        Find(name, &element);
        return element;
    }

    // S_OK when the key path existed (its element, if any, is gone and nodes left with neither
    // element nor child are freed); S_FALSE when no such path; E_FAIL for an invalid key.
    HRESULT Remove(const char* name)
    {
        if (name == nullptr || !IsValidKey(name))
            return E_FAIL;
        m_walk.clear();
        int32_t node = m_root;
        for (const char* p = name; *p != '\0'; ++p)
        {
            const int32_t child = NodeAt(node)->children[Symbol(*p)];
            if (child < 0)
                return S_FALSE;
            m_walk.push_back(node);
            node = child;
        }
        Node* end = NodeAt(node);
        const bool removed = end->element != nullptr;
        ClearValue(end);
        if (!HasChildren(end))
            FreeNode(node);
        // Back up the path: a node whose child went and that holds nothing more goes too.
        for (size_t depth = m_walk.size(); depth-- > 0;)
        {
            const int32_t parent = m_walk[depth];
            const int32_t child = depth + 1 < m_walk.size() ? m_walk[depth + 1] : node;
            Node* record = NodeAt(parent);
            const uint8_t symbol = Symbol(name[depth]);
            if (IsFree(child))
                record->children[symbol] = -1;
            if (record->element == nullptr && !HasChildren(record))
                FreeNode(parent);
        }
        if (removed)
            --m_stats.elements;
        // An empty trie gets a fresh root at once.
        if (IsFree(m_root))
            m_root = AllocateNode();
        return S_OK;
    }

    // The first element, depth first in symbol order from the node the prefix leads to, whose
    // name is longer than the prefix and holds the pattern somewhere past the prefix's length.
    // S_OK with it; E_FAIL and null for an invalid or over-long prefix, a prefix that leads
    // nowhere, or no match.
    HRESULT FindMatching(const char* prefix, const char* pattern, T** out)
    {
        *out = nullptr;
        if (prefix == nullptr)
            prefix = "";
        if (pattern == nullptr)
            pattern = "";
        const size_t length = std::strlen(prefix);
        if (length > kMaxPrefix)
            return E_FAIL;
        for (size_t i = 0; i < length; ++i)
        {
            const uint8_t symbol = Symbol(prefix[i]);
            if (symbol == kSymbolInvalid)
                return E_FAIL;
            m_scratch[i] = static_cast<char>(symbol);
        }
        int32_t node = m_root;
        for (size_t i = 0; i < length; ++i)
        {
            const int32_t child = NodeAt(node)->children[static_cast<uint8_t>(m_scratch[i])];
            if (child < 0)
            {
                if (NodeAt(node)->element != nullptr)
                    break;
                return E_FAIL;
            }
            node = child;
        }
        // Depth first, the node before its children, children in symbol order: the stack
        // takes them last symbol first.
        m_walk.clear();
        m_walk.push_back(node);
        while (!m_walk.empty())
        {
            const Node* record = NodeAt(m_walk.back());
            m_walk.pop_back();
            if (Matches(record->element, length, pattern))
            {
                *out = record->element;
                return S_OK;
            }
            for (uint32_t s = kChildCount; s-- > 0;)
            {
                if (record->children[s] >= 0)
                    m_walk.push_back(record->children[s]);
            }
        }
        return E_FAIL;
    }

    const Statistics& GetStatistics() const { return m_stats; }
    // The symbol of a key byte (0-36 child positions, 38 end of key, 39 invalid).
    uint8_t Symbol(char byte) const { return m_keyTable[static_cast<uint8_t>(byte)]; }
    // The canonical character of a child position: 'A'-'Z', '0'-'9', '.'.
    char SymbolCharacter(uint32_t symbol) const { return symbol < kChildCount ? m_symbols[symbol] : '\0'; }

    // Whether the free maps, the node count and every child link agree.
    bool Validate() const
    {
        uint32_t used = 0;
        for (uint32_t b = 0; b < kMaxBlocks && m_blocks[b] != nullptr; ++b)
        {
            for (uint32_t n = 0; n < kBlockNodes; ++n)
            {
                const int32_t index = static_cast<int32_t>(b * kBlockNodes + n);
                if (IsFree(index))
                    continue;
                ++used;
                for (int32_t child : NodeAt(index)->children)
                {
                    if (child >= 0 && (static_cast<uint32_t>(child) >= kMaxNodes || IsFree(child)))
                        return false;
                }
            }
        }
        return used == m_stats.nodes && !IsFree(m_root);
    }

private:
    struct Block
    {
        Node nodes[kBlockNodes];
        uint64_t freeMap[kBlockNodes / 64]; // a set bit: the node is free
    };

    void BuildTables()
    {
        for (uint32_t b = 0; b < 256; ++b)
            m_keyTable[b] = kSymbolInvalid;
        for (uint32_t c = 0; c < 26; ++c)
        {
            m_keyTable['A' + c] = static_cast<uint8_t>(c);
            m_keyTable['a' + c] = static_cast<uint8_t>(c);
            m_symbols[c] = static_cast<char>('A' + c);
        }
        for (uint32_t d = 0; d < 10; ++d)
        {
            m_keyTable['0' + d] = static_cast<uint8_t>(26 + d);
            m_symbols[26 + d] = static_cast<char>('0' + d);
        }
        static const char kSeparators[] = " !\"#%&'()*-./:;@\\^_|";
        for (const char* s = kSeparators; *s != '\0'; ++s)
            m_keyTable[static_cast<uint8_t>(*s)] = kSymbolSeparator;
        m_keyTable[0] = kSymbolEnd;
        m_symbols[kSymbolSeparator] = '.';
    }

    bool IsValidKey(const char* key) const
    {
        for (const char* p = key; *p != '\0'; ++p)
        {
            if (Symbol(*p) == kSymbolInvalid)
                return false;
        }
        return true;
    }

    Node* NodeAt(int32_t index) const
    {
        return &m_blocks[static_cast<uint32_t>(index) / kBlockNodes]
                    ->nodes[static_cast<uint32_t>(index) % kBlockNodes];
    }

    bool IsFree(int32_t index) const
    {
        const Block* block = m_blocks[static_cast<uint32_t>(index) / kBlockNodes];
        const uint32_t bit = static_cast<uint32_t>(index) % kBlockNodes;
        return block == nullptr || ((block->freeMap[bit / 64] >> (bit % 64)) & 1u) != 0;
    }

    static bool HasChildren(const Node* node)
    {
        for (int32_t child : node->children)
        {
            if (child >= 0)
                return true;
        }
        return false;
    }

    bool Matches(T* element, size_t prefixLength, const char* pattern) const
    {
        if (element == nullptr)
            return false;
        const char* name = KeyOf()(element);
        return name != nullptr && std::strlen(name) > prefixLength &&
               std::strstr(name + prefixLength, pattern) != nullptr;
    }

    // The lowest free node of the first block that has one; a new block in the first empty
    // slot when none has. -1 when all blocks are full or a block cannot be made.
    int32_t AllocateNode()
    {
        for (uint32_t b = 0; b < kMaxBlocks; ++b)
        {
            if (m_blocks[b] == nullptr)
            {
                m_blocks[b] = new (std::nothrow) Block();
                if (m_blocks[b] == nullptr)
                    return -1;
                for (uint64_t& word : m_blocks[b]->freeMap)
                    word = ~uint64_t(0);
            }
            Block* block = m_blocks[b];
            for (uint32_t w = 0; w < kBlockNodes / 64; ++w)
            {
                if (block->freeMap[w] == 0)
                    continue;
                const uint32_t bit = static_cast<uint32_t>(__builtin_ctzll(block->freeMap[w]));
                block->freeMap[w] &= ~(uint64_t(1) << bit);
                Node* node = &block->nodes[w * 64 + bit];
                node->element = nullptr;
                for (int32_t& child : node->children)
                    child = -1;
                if (++m_stats.nodes > m_stats.peakNodes)
                    m_stats.peakNodes = m_stats.nodes;
                return static_cast<int32_t>(b * kBlockNodes + w * 64 + bit);
            }
        }
        return -1;
    }

    // Frees the chain of nodes a failed insertion made: the child of parent that the key byte
    // at p leads to, and on along the key as far as the chain goes.
    void FreeChain(int32_t parent, const char* p)
    {
        int32_t node = NodeAt(parent)->children[Symbol(*p)];
        NodeAt(parent)->children[Symbol(*p)] = -1;
        while (node >= 0)
        {
            ++p;
            const int32_t next = *p != '\0' ? NodeAt(node)->children[Symbol(*p)] : -1;
            FreeNode(node);
            node = next;
        }
    }

    // Clears every stored element, then frees every block.
    void Destroy()
    {
        for (uint32_t b = 0; b < kMaxBlocks; ++b)
        {
            if (m_blocks[b] == nullptr)
                continue;
            for (uint32_t n = 0; n < kBlockNodes; ++n)
            {
                const int32_t index = static_cast<int32_t>(b * kBlockNodes + n);
                if (!IsFree(index))
                    ClearValue(NodeAt(index));
            }
        }
        for (Block*& block : m_blocks)
        {
            delete block;
            block = nullptr;
        }
    }

    int32_t m_root = -1;
    Block* m_blocks[kMaxBlocks] = {};
    uint8_t m_keyTable[256];
    char m_symbols[kChildCount];
    Statistics m_stats = {};
    char m_scratch[kMaxPrefix + 1];
    // Node indices of a removal's path and of the matching search's stack.
    std::vector<int32_t> m_walk;
};
} // namespace xtl
