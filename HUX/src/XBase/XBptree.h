// XBptree<Key, Value, Order>: the engine's ordered map, a B+ tree whose nodes hold up to
// 2 × Order + 1 keys. Inner nodes (Core) keep for each child the largest key below it; the
// nodes of each level, leaves (Leaf) included, are linked to their neighbours in key order.
// Nodes carry a plain reference count: a copied tree shares its nodes with the original until
// either is changed, which first gives the changed tree nodes of its own. A tree and the trees
// sharing its nodes belong to one thread. Keys need operator<; keys and values need a default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Answers of the tree's operations.
constexpr int kXBptree_Ok = 0;      // inserted, found or removed
constexpr int kXBptree_Absent = 2;  // no entry has the key
constexpr int kXBptree_Present = 3; // an entry has the key already; nothing changed

template <class Key, class Value, unsigned Order> class XBptree
{
    static_assert(Order >= 1, "a node must keep at least one key");

public:
    static constexpr uint32_t kMinKeys = Order;
    static constexpr uint32_t kMaxKeys = 2 * Order;
    static constexpr uint32_t kCapacity = 2 * Order + 1; // an insert overfills a node by one, then splits it

    class Node
    {
    public:
        Node() = default;
        virtual ~Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        virtual bool IsLeaf() const = 0;
        virtual int Insert(const Key& key, const Value& value) = 0;
        // Moves the upper entries (from index Order on) to a new right neighbour, handed back
        // with one reference.
        virtual int Split(Node** outRight) = 0;
        virtual int Remove(const Key& key, Value* outValue) = 0;
        // Evens out a node left with fewer than Order keys against its neighbours.
        virtual void Rebalance() = 0;

        void AddRef() { ++m_refCount; }
        // Deletes the node when the last reference goes.
        void ReleaseRef()
        {
            if (--m_refCount == 0)
                delete this;
        }
        const Key& LastKey() const { return m_keys[m_count - 1]; }

        uint32_t m_refCount = 1;
        uint32_t m_count = 0; // keys in this node
        uint32_t m_total = 0; // entries in this node's subtree
        Key m_keys[kCapacity];
    };

private:
    static bool Equal(const Key& a, const Key& b) { return !(a < b) && !(b < a); }

    // The first index below `limit` whose key is not below `key`; `limit` when none.
    static uint32_t LowerBound(const Node* node, const Key& key, uint32_t limit)
    {
        uint32_t i = 0;
        while (i < limit && node->m_keys[i] < key)
            ++i;
        return i;
    }

    // What Leaf and Core share: an item per key (a value, or a child and its subtree), the
    // neighbours on the node's level, and the moves of entries between neighbours.
    template <class Self, class Item> class Level : public Node
    {
    public:
        ~Level() override
        {
            if (m_pPrev != nullptr)
                m_pPrev->m_pNext = m_pNext;
            if (m_pNext != nullptr)
                m_pNext->m_pPrev = m_pPrev;
        }

        int Split(Node** outRight) override
        {
            Self* self = static_cast<Self*>(this);
            Self* right = new Self;
            Move(self, Order, this->m_count - Order, right, 0);
            right->m_pNext = m_pNext;
            right->m_pPrev = self;
            if (m_pNext != nullptr)
                m_pNext->m_pPrev = right;
            m_pNext = right;
            *outRight = right;
            return kXBptree_Ok;
        }

        void Rebalance() override
        {
            Self* self = static_cast<Self*>(this);
            Self* left = m_pPrev;
            Self* right = m_pNext;
            if (left != nullptr && right != nullptr)
            {
                if (left->m_count > Order && left->m_count >= right->m_count)
                    Move(left, left->m_count - 1, 1, self, 0);
                else if (right->m_count < Order + 1)
                {
                    // Shared out between the two: this node ends empty and its parent drops it.
                    const uint32_t toLeft = this->m_count / 2;
                    Move(self, 0, toLeft, left, left->m_count);
                    Move(self, 0, this->m_count, right, 0);
                }
                else
                    Move(right, 0, 1, self, this->m_count);
            }
            else if (right != nullptr)
            {
                if (right->m_count < Order + 1)
                    Move(self, 0, this->m_count, right, 0);
                else
                    Move(right, 0, 1, self, this->m_count);
            }
            else if (left != nullptr)
            {
                if (left->m_count < Order + 1)
                    Move(self, 0, this->m_count, left, left->m_count);
                else
                    Move(left, left->m_count - 1, 1, self, 0);
            }
        }

        // Moves n entries from [from, from + n) of source into target at `at`, with the
        // entries' weight in the subtree totals.
        static void Move(Self* source, uint32_t from, uint32_t n, Self* target, uint32_t at)
        {
            if (n == 0)
                return;
            for (uint32_t i = target->m_count; i-- > at;)
                target->Shift(i, i + n);
            uint32_t weight = 0;
            for (uint32_t i = 0; i < n; ++i)
            {
                weight += Self::WeightOf(source->m_items[from + i]);
                target->m_keys[at + i] = std::move(source->m_keys[from + i]);
                target->m_items[at + i] = std::move(source->m_items[from + i]);
            }
            for (uint32_t i = from + n; i < source->m_count; ++i)
                source->Shift(i, i - n);
            for (uint32_t i = source->m_count - n; i < source->m_count; ++i)
                source->Clear(i);
            source->m_count -= n;
            target->m_count += n;
            source->m_total -= weight;
            target->m_total += weight;
        }

        // Opens slot i for a new entry, the later entries moving up by one; totals untouched.
        void OpenAt(uint32_t i, const Key& key, Item item)
        {
            for (uint32_t j = this->m_count; j-- > i;)
                Shift(j, j + 1);
            this->m_keys[i] = key;
            m_items[i] = std::move(item);
            ++this->m_count;
        }

        // Closes slot i, the later entries moving down by one; totals untouched.
        void CloseAt(uint32_t i)
        {
            for (uint32_t j = i + 1; j < this->m_count; ++j)
                Shift(j, j - 1);
            Clear(this->m_count - 1);
            --this->m_count;
        }

        Item m_items[kCapacity] = {};
        Self* m_pNext = nullptr;
        Self* m_pPrev = nullptr;

    private:
        void Shift(uint32_t from, uint32_t to)
        {
            this->m_keys[to] = std::move(this->m_keys[from]);
            m_items[to] = std::move(m_items[from]);
        }
        // A vacated slot lets go of what it held (a value's references, a moved child).
        void Clear(uint32_t i)
        {
            this->m_keys[i] = Key();
            m_items[i] = Item();
        }
    };

public:
    class Leaf : public Level<Leaf, Value>
    {
    public:
        static uint32_t WeightOf(const Value&) { return 1; }

        bool IsLeaf() const override { return true; }

        int Insert(const Key& key, const Value& value) override
        {
            const uint32_t i = LowerBound(this, key, this->m_count);
            if (i < this->m_count && Equal(this->m_keys[i], key))
                return kXBptree_Present;
            this->OpenAt(i, key, value);
            ++this->m_total;
            return kXBptree_Ok;
        }

        int Remove(const Key& key, Value* outValue) override
        {
            const uint32_t i = LowerBound(this, key, this->m_count);
            if (i == this->m_count || !Equal(this->m_keys[i], key))
                return kXBptree_Absent;
            if (outValue != nullptr)
                *outValue = this->m_items[i];
            this->CloseAt(i);
            --this->m_total;
            return kXBptree_Ok;
        }

        const Value& GetValue(uint32_t i) const { return this->m_items[i]; }
    };

    class Core : public Level<Core, Node*>
    {
    public:
        static uint32_t WeightOf(Node* child) { return child != nullptr ? child->m_total : 0; }

        ~Core() override
        {
            for (uint32_t i = 0; i < this->m_count; ++i)
                this->m_items[i]->ReleaseRef();
        }

        bool IsLeaf() const override { return false; }

        // Takes over one reference to each child.
        void Adopt(Node* child)
        {
            this->OpenAt(this->m_count, child->LastKey(), child);
            this->m_total += child->m_total;
        }

        int Insert(const Key& key, const Value& value) override
        {
            // The last child takes every key above the others.
            const uint32_t i = LowerBound(this, key, this->m_count - 1);
            Node* child = this->m_items[i];
            const int result = child->Insert(key, value);
            if (result != kXBptree_Ok)
                return result;
            ++this->m_total;
            if (this->m_keys[i] < key)
                this->m_keys[i] = key;
            if (child->m_count > kMaxKeys)
            {
                Node* right = nullptr;
                const int split = child->Split(&right);
                if (split != kXBptree_Ok)
                    return split;
                this->m_keys[i] = child->LastKey();
                this->OpenAt(i + 1, right->LastKey(), right);
            }
            return kXBptree_Ok;
        }

        int Remove(const Key& key, Value* outValue) override
        {
            const uint32_t i = LowerBound(this, key, this->m_count);
            if (i == this->m_count)
                return kXBptree_Absent;
            Node* child = this->m_items[i];
            // The child's neighbours and the parents that hold them: this node, or the last
            // child of the left neighbour and the first child of the right one.
            Node* left = i > 0 ? this->m_items[i - 1]
                               : (this->m_pPrev != nullptr ? this->m_pPrev->LastChild() : nullptr);
            Node* right = i + 1 < this->m_count
                              ? this->m_items[i + 1]
                              : (this->m_pNext != nullptr ? this->m_pNext->FirstChild() : nullptr);
            Core* leftParent = i > 0 ? this : this->m_pPrev;
            Core* rightParent = i + 1 < this->m_count ? this : this->m_pNext;

            // Rebalancing moves entries among the three: their weight is taken out of the
            // parents' totals first and put back as it ends up.
            TakeWeight(child, this, -1);
            TakeWeight(left, leftParent, -1);
            TakeWeight(right, rightParent, -1);
            const int result = child->Remove(key, outValue);
            if (result == kXBptree_Ok && child->m_count < Order)
                child->Rebalance();
            TakeWeight(child, this, 1);
            TakeWeight(left, leftParent, 1);
            TakeWeight(right, rightParent, 1);

            if (child->m_count > 0)
                this->m_keys[i] = child->LastKey();
            if (left != nullptr && left->m_count > 0)
                leftParent->m_keys[leftParent == this ? i - 1 : leftParent->m_count - 1] = left->LastKey();
            if (right != nullptr && right->m_count > 0)
                rightParent->m_keys[rightParent == this ? i + 1 : 0] = right->LastKey();
            if (child->m_count == 0)
            {
                this->CloseAt(i);
                child->ReleaseRef();
            }
            return result;
        }

        Node* GetChild(uint32_t i) const { return this->m_items[i]; }
        Node* FirstChild() const { return this->m_count > 0 ? this->m_items[0] : nullptr; }
        Node* LastChild() const { return this->m_count > 0 ? this->m_items[this->m_count - 1] : nullptr; }

    private:
        static void TakeWeight(Node* node, Core* parent, int sign)
        {
            if (node == nullptr || parent == nullptr)
                return;
            if (sign < 0)
                parent->m_total -= node->m_total;
            else
                parent->m_total += node->m_total;
        }
    };

    XBptree() = default;
    // Shares the other tree's nodes.
    XBptree(const XBptree& other) : m_pRoot(other.m_pRoot), m_height(other.m_height)
    {
        if (m_pRoot != nullptr)
            m_pRoot->AddRef();
    }
    XBptree(XBptree&& other) noexcept : m_pRoot(other.m_pRoot), m_height(other.m_height)
    {
        other.m_pRoot = nullptr;
        other.m_height = 0;
        ++other.m_shape;
    }
    XBptree& operator=(const XBptree& other)
    {
        // Taken before Drop, which clears this tree's root: other may be this tree.
        Node* root = other.m_pRoot;
        if (root != nullptr)
            root->AddRef();
        const uint32_t height = other.m_height;
        Drop();
        m_pRoot = root;
        m_height = height;
        return *this;
    }
    XBptree& operator=(XBptree&& other) noexcept
    {
        if (this != &other)
        {
            Drop();
            m_pRoot = other.m_pRoot;
            m_height = other.m_height;
            other.m_pRoot = nullptr;
            other.m_height = 0;
            ++other.m_shape;
        }
        return *this;
    }
    // Lowers the root's count by one; the last tree holding the nodes frees them.
    virtual ~XBptree() { Drop(); }

    // kXBptree_Ok when added; kXBptree_Present (and nothing changes) when the key is there.
    int Insert(const Key& key, const Value& value)
    {
        MakeOwn();
        ++m_shape;
        if (m_pRoot == nullptr)
            m_pRoot = new Leaf;
        const int result = m_pRoot->Insert(key, value);
        if (result != kXBptree_Ok || m_pRoot->m_count <= kMaxKeys)
            return result;
        Node* right = nullptr;
        const int split = m_pRoot->Split(&right);
        if (split != kXBptree_Ok)
            return split;
        Core* root = new Core;
        root->Adopt(m_pRoot);
        root->Adopt(right);
        m_pRoot = root;
        ++m_height;
        return kXBptree_Ok;
    }

    // kXBptree_Ok with the value copied out (when asked); kXBptree_Absent when no entry has it.
    int Find(const Key& key, Value* outValue = nullptr) const
    {
        uint32_t i = 0;
        const Leaf* leaf = LeafFor(key, &i);
        if (leaf == nullptr || i == leaf->m_count || !Equal(leaf->m_keys[i], key))
            return kXBptree_Absent;
        if (outValue != nullptr)
            *outValue = leaf->GetValue(i);
        return kXBptree_Ok;
    }

    // The value of the key, read in place with no copy (a counted value gains no reference);
    // null when no entry has it. Valid until the tree changes.
    const Value* Lookup(const Key& key) const
    {
        uint32_t i = 0;
        const Leaf* leaf = LeafFor(key, &i);
        if (leaf == nullptr || i == leaf->m_count || !Equal(leaf->m_keys[i], key))
            return nullptr;
        return &leaf->GetValue(i);
    }

    // A remembered place among the leaves for lookups that move through the keys in ascending
    // order (a walk over a record's fields): the next lookup tries the entry found last and the
    // one after it before it descends from the root. Any change of the tree's shape forgets it;
    // a cursor serves the one tree it was used with and does not outlive it.
    struct Cursor
    {
        const XBptree* tree = nullptr;
        Leaf* leaf = nullptr;
        uint32_t index = 0;
        uint64_t shape = 0;
    };

    // The value of the key, to be changed in place; null when no entry has it. Gives the tree
    // nodes of its own first, like every change.
    Value* FindValue(const Key& key, Cursor* cursor = nullptr)
    {
        MakeOwn();
        if (cursor != nullptr && cursor->tree == this && cursor->shape == m_shape && cursor->leaf != nullptr)
        {
            Leaf* leaf = cursor->leaf;
            uint32_t i = cursor->index;
            if (Equal(leaf->m_keys[i], key))
                return &leaf->m_items[i];
            if (++i == leaf->m_count)
            {
                leaf = leaf->m_pNext;
                i = 0;
            }
            if (leaf != nullptr && Equal(leaf->m_keys[i], key))
            {
                cursor->leaf = leaf;
                cursor->index = i;
                return &leaf->m_items[i];
            }
        }
        uint32_t i = 0;
        Leaf* leaf = LeafFor(key, &i);
        if (leaf == nullptr || i == leaf->m_count || !Equal(leaf->m_keys[i], key))
            return nullptr;
        if (cursor != nullptr)
            *cursor = Cursor{this, leaf, i, m_shape};
        return &leaf->m_items[i];
    }

    // kXBptree_Ok with the value copied out (when asked); kXBptree_Absent when no entry has it.
    // An emptied root is let go of; a root left with one child gives way to it.
    int Remove(const Key& key, Value* outValue = nullptr)
    {
        if (m_pRoot == nullptr)
            return kXBptree_Absent;
        MakeOwn();
        ++m_shape;
        const int result = m_pRoot->Remove(key, outValue);
        while (m_pRoot != nullptr && !m_pRoot->IsLeaf() && m_pRoot->m_count <= 1)
        {
            Node* only = static_cast<Core*>(m_pRoot)->FirstChild();
            if (only != nullptr)
                only->AddRef();
            m_pRoot->ReleaseRef();
            m_pRoot = only;
            --m_height;
        }
        if (m_pRoot == nullptr || m_pRoot->m_count == 0)
            Drop();
        return result;
    }

    // Entries in the tree.
    uint32_t GetCount() const { return m_pRoot != nullptr ? m_pRoot->m_total : 0; }
    const Node* GetRoot() const { return m_pRoot; }

    // visit(key, value) for every entry, in ascending key order.
    template <class Visit> void ForEach(Visit&& visit) const
    {
        for (const Leaf* leaf = FirstLeaf(); leaf != nullptr; leaf = leaf->m_pNext)
            for (uint32_t i = 0; i < leaf->m_count; ++i)
                visit(leaf->m_keys[i], leaf->GetValue(i));
    }

    // visit(key, value) for every entry in ascending key order, the value open to change.
    template <class Visit> void ForEachValue(Visit&& visit)
    {
        MakeOwn();
        for (Leaf* leaf = const_cast<Leaf*>(FirstLeaf()); leaf != nullptr; leaf = leaf->m_pNext)
            for (uint32_t i = 0; i < leaf->m_count; ++i)
                visit(static_cast<const Key&>(leaf->m_keys[i]), leaf->m_items[i]);
    }

    // visit(key, value) from the first entry whose key is not below from, in ascending key order,
    // the value open to change, for as long as visit answers true.
    template <class Visit> void ForEachValueFrom(const Key& from, Visit&& visit)
    {
        MakeOwn();
        uint32_t i = 0;
        for (Leaf* leaf = LeafFor(from, &i); leaf != nullptr; leaf = leaf->m_pNext, i = 0)
            for (; i < leaf->m_count; ++i)
                if (!visit(static_cast<const Key&>(leaf->m_keys[i]), leaf->m_items[i]))
                    return;
    }

    // Checks every invariant: keys ascending and unique, key counts within bounds (the root
    // excepted), totals and separator keys matching the children, each level one list in key
    // order. For tests and debug checks.
    bool Validate() const
    {
        if (m_pRoot == nullptr)
            return true;
        std::vector<LevelSeen> levels;
        const Key* previous = nullptr;
        return ValidateNode(m_pRoot, true, 0, levels, previous) && ValidateLevels(levels) &&
               levels.size() == m_height + 1;
    }

private:
    // The leaf that would hold key, with the place of its first key not below key; null when
    // every key of the tree is below it.
    Leaf* LeafFor(const Key& key, uint32_t* index) const
    {
        Node* node = m_pRoot;
        if (node == nullptr)
            return nullptr;
        for (uint32_t level = 0; level < m_height; ++level)
        {
            const uint32_t i = LowerBound(node, key, node->m_count);
            if (i == node->m_count)
                return nullptr;
            node = static_cast<Core*>(node)->GetChild(i);
        }
        *index = LowerBound(node, key, node->m_count);
        return static_cast<Leaf*>(node);
    }

    const Leaf* FirstLeaf() const
    {
        const Node* node = m_pRoot;
        if (node == nullptr)
            return nullptr;
        while (!node->IsLeaf())
            node = static_cast<const Core*>(node)->FirstChild();
        return static_cast<const Leaf*>(node);
    }

    void Drop()
    {
        ++m_shape;
        if (m_pRoot != nullptr)
            m_pRoot->ReleaseRef();
        m_pRoot = nullptr;
        m_height = 0;
    }

    // Before a change: nodes shared with another tree are copied for this one.
    void MakeOwn()
    {
        if (m_pRoot == nullptr || m_pRoot->m_refCount == 1)
            return;
        std::vector<Node*> lastOnLevel;
        ++m_shape;
        Node* copy = Copy(m_pRoot, 0, lastOnLevel);
        m_pRoot->ReleaseRef();
        m_pRoot = copy;
    }

    // A copy of the subtree, each new node linked after the last one made on its level.
    static Node* Copy(const Node* node, size_t depth, std::vector<Node*>& lastOnLevel)
    {
        if (lastOnLevel.size() <= depth)
            lastOnLevel.resize(depth + 1, nullptr);
        Node* made = nullptr;
        if (node->IsLeaf())
        {
            const Leaf* from = static_cast<const Leaf*>(node);
            Leaf* leaf = new Leaf;
            for (uint32_t i = 0; i < from->m_count; ++i)
                leaf->OpenAt(i, from->m_keys[i], from->GetValue(i));
            leaf->m_total = from->m_total;
            Link(leaf, static_cast<Leaf*>(lastOnLevel[depth]));
            made = leaf;
        }
        else
        {
            const Core* from = static_cast<const Core*>(node);
            Core* core = new Core;
            for (uint32_t i = 0; i < from->m_count; ++i)
                core->OpenAt(i, from->m_keys[i], Copy(from->GetChild(i), depth + 1, lastOnLevel));
            core->m_total = from->m_total;
            Link(core, static_cast<Core*>(lastOnLevel[depth]));
            made = core;
        }
        lastOnLevel[depth] = made;
        return made;
    }

    template <class Kind> static void Link(Kind* node, Kind* previous)
    {
        node->m_pPrev = previous;
        if (previous != nullptr)
            previous->m_pNext = node;
    }

    // The leftmost node of a level and the nodes the walk of the tree found on it.
    struct LevelSeen
    {
        const Node* first = nullptr;
        uint32_t nodes = 0;
    };

    static bool ValidateNode(const Node* node, bool isRoot, size_t depth, std::vector<LevelSeen>& levels,
                             const Key*& previous)
    {
        if (node->m_count == 0 || node->m_count > kMaxKeys || (!isRoot && node->m_count < kMinKeys))
            return false;
        if (levels.size() <= depth)
            levels.resize(depth + 1);
        if (levels[depth].first == nullptr)
            levels[depth].first = node;
        ++levels[depth].nodes;
        for (uint32_t i = 1; i < node->m_count; ++i)
            if (!(node->m_keys[i - 1] < node->m_keys[i]))
                return false;
        if (node->IsLeaf())
        {
            if (node->m_total != node->m_count)
                return false;
            if (previous != nullptr && !(*previous < node->m_keys[0]))
                return false;
            previous = &node->m_keys[node->m_count - 1];
            return true;
        }
        const Core* core = static_cast<const Core*>(node);
        uint32_t total = 0;
        for (uint32_t i = 0; i < core->m_count; ++i)
        {
            const Node* child = core->GetChild(i);
            if (!ValidateNode(child, false, depth + 1, levels, previous) ||
                !Equal(core->m_keys[i], child->LastKey()))
                return false;
            total += child->m_total;
        }
        return total == core->m_total;
    }

    // Each level, walked from its leftmost node, links exactly the nodes of that level in key
    // order, and its links agree in both directions.
    static bool ValidateLevels(const std::vector<LevelSeen>& levels)
    {
        for (const LevelSeen& level : levels)
        {
            const bool linked = level.first->IsLeaf()
                                    ? ValidateLevel(static_cast<const Leaf*>(level.first), level.nodes)
                                    : ValidateLevel(static_cast<const Core*>(level.first), level.nodes);
            if (!linked)
                return false;
        }
        return true;
    }

    template <class Kind> static bool ValidateLevel(const Kind* first, uint32_t nodes)
    {
        if (first->m_pPrev != nullptr)
            return false;
        uint32_t linked = 1;
        for (const Kind* node = first; node->m_pNext != nullptr; node = node->m_pNext, ++linked)
        {
            if (node->m_pNext->m_pPrev != node || !(node->LastKey() < node->m_pNext->m_keys[0]))
                return false;
        }
        return linked == nodes;
    }

    Node* m_pRoot = nullptr;
    // Inner levels above the leaves; every leaf lies this deep, so a descent counts its steps
    // rather than asking each node what it is.
    uint32_t m_height = 0;
    uint64_t m_shape = 0; // raised by every change of the nodes or of where entries sit
};
