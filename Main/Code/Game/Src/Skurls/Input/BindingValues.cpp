/*
 * Copies and checks control bindings for one device kind by recursing through trees of "Get" nodes
 * and the nodes that combine them. Both walkers stop at a Get, follow the same three child names
 * everywhere else, and ask SourceKind whether a Get belongs to the wanted device. The public
 * functions start them at depth 0, and a null node simply contributes nothing.
 */
#include "Skurls/Input/BindingValues.h"

#include <cstring>
#include <strings.h>

#include "HuxScript/Datum.h"

namespace
{
// Saved bindings nest as deep as the file makes them.
constexpr uint32_t kMaxDepth = 16;
// The child names both walkers follow. A node seldom has all three; a lookup that finds nothing
// passes null down, which ends that branch.
const char* const kMemberNames[] = {"Mapper", "MapperA", "MapperB"};

bool IsKind(const HuxScript::Datum* node, const char* kind)
{
    return node != nullptr && std::strcmp(node->GetValueText(), kind) == 0;
}

const char* ChildText(const HuxScript::Datum* node, const char* name)
{
    const HuxScript::Datum* child = node->FindNext(name, nullptr);
    return child != nullptr ? child->GetValueText() : nullptr;
}

// Adds the child when it is absent, so a saved Get without a "Source" or "Action" still ends up
// with both.
void SetChildText(HuxScript::Datum* node, const char* name, const char* text)
{
    HuxScript::Datum* child = node->FindNext(name, nullptr);
    if (child == nullptr)
        node->AddChild(name, text);
    else
        child->SetValue(text);
}

uint32_t Copy(HuxScript::Datum* saved, const HuxScript::Datum* fresh, uint32_t kind, uint32_t depth)
{
    // The root is depth 0, so depths 0 to 16 are visited, 17 levels in all.
    if (saved == nullptr || fresh == nullptr || depth > kMaxDepth)
        return 0;
    if (IsKind(fresh, "Get"))
    {
        // The kind is judged by the fresh Get alone. A saved Get that read another device is
        // therefore switched over to the fresh one's source along with its control.
        if (!IsKind(saved, "Get") || BindingValues::SourceKind(fresh) != kind)
            return 0;
        const char* source = ChildText(fresh, "Source");
        const char* action = ChildText(fresh, "Action");
        SetChildText(saved, "Source", source != nullptr ? source : "");
        SetChildText(saved, "Action", action != nullptr ? action : "");
        return 1;
    }
    // Where the two trees differ in node kind, the whole branch below keeps its saved values,
    // though branches already copied stay copied.
    if (std::strcmp(saved->GetValueText(), fresh->GetValueText()) != 0)
        return 0;
    uint32_t copied = 0;
    for (const char* member : kMemberNames)
        copied += Copy(saved->FindNext(member, nullptr), fresh->FindNext(member, nullptr), kind, depth + 1);
    return copied;
}

bool Unbound(const HuxScript::Datum* node, uint32_t kind, uint32_t depth)
{
    if (node == nullptr || depth > kMaxDepth)
        return false;
    if (IsKind(node, "Get"))
    {
        if (BindingValues::SourceKind(node) != kind)
            return false;
        const char* action = ChildText(node, "Action");
        // A missing "Action" child counts like an empty one. "DUPLICATE" counts for the pad only;
        // for the keyboard kind it is taken as an ordinary control name.
        return action == nullptr || action[0] == '\0' ||
               (kind == BindingValues::kPad && std::strcmp(action, "DUPLICATE") == 0);
    }
    for (const char* member : kMemberNames)
    {
        if (Unbound(node->FindNext(member, nullptr), kind, depth + 1))
            return true;
    }
    return false;
}
} // namespace

namespace BindingValues
{
uint32_t SourceKind(const HuxScript::Datum* get)
{
    const char* source = get != nullptr ? ChildText(get, "Source") : nullptr;
    if (source == nullptr || source[0] == '\0')
        return kNoDevice;
    // Only the first seven letters are compared, so numbered pads such as "GamePad0" and
    // "GamePad1" match too. Keyboard and mouse must match in full, and all three comparisons
    // ignore case.
    if (strncasecmp(source, "GamePad", 7) == 0)
        return kPad;
    if (strcasecmp(source, "Keyboard") == 0 || strcasecmp(source, "Mouse") == 0)
        return kKeyboard;
    return kNoDevice;
}

uint32_t CopyBindingValues(HuxScript::Datum* saved, const HuxScript::Datum* fresh, uint32_t kind)
{
    return Copy(saved, fresh, kind, 0);
}

bool HasUnboundControl(const HuxScript::Datum* action, uint32_t kind)
{
    return Unbound(action, kind, 0);
}
} // namespace BindingValues
