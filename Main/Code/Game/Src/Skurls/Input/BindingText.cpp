/*
 * Walks binding trees whose nodes are told apart by their value text: a "Get" names a source and a
 * control, a "Map" wraps one inner tree with a number range, and a "Xor" holds alternatives. The
 * public functions start a private recursive walker at depth 1, and each walker gives up on a null
 * node or one deeper than InputBinder::kMaxMapperDepth. The describing walker passes state between
 * levels through the caller's scratch and axisPending, so the order in which nodes are visited
 * matters there.
 */
#include "Skurls/Input/BindingText.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "HuxScript/Datum.h"
#include "Skurls/Input/BindingDatum.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/UserMan.h"

namespace
{
using BindingDatum::ChildNumber;
using BindingDatum::ChildText;
using BindingDatum::IsKind;
using BindingDatum::IsWholeMap;
using BindingDatum::kMapInner;
using BindingDatum::SourceInScheme;

// Indexed by scheme number. The walkers send every scheme above 1 to the last entry, so an
// out-of-range number cannot read past the array.
constexpr const char* kSchemeNames[] = {"Keyboard", "GamePad", ""};

// With translate false the key itself is appended, so the text becomes a run of keys for a later
// lookup.
void AppendKey(XString* text, const char* key, bool translate)
{
    *text += translate ? Gui::Translate(key) : key;
}

// Appends to text and never clears it, so controls from sibling branches collect in one string. An
// axis Get leaves its key in scratch and sets axisPending; the Map directly above finishes the
// job, because only the Map knows which half of the axis is meant.
bool Describe(const HuxScript::Datum* datum, const char* scheme, XString* text, XString* scratch, bool* noControl,
              bool* axisPending, bool translate, uint32_t depth)
{
    if (datum == nullptr || depth > InputBinder::kMaxMapperDepth)
        return false;
    if (IsKind(datum, "Get"))
    {
        *scratch = ChildText(datum, "Source");
        if (std::strstr(static_cast<const char*>(*scratch), scheme) == nullptr)
            return false;
        // The gap goes in ahead of every control but the first, so two keys A and B read "A  B".
        if (!text->IsEmpty())
            *text += "  ";
        const char* control = ChildText(datum, "Action");
        if (control[0] == '\0' || std::strcmp(control, "DUPLICATE") == 0)
        {
            *noControl = true;
            AppendKey(text, "Gui.Control.NoControl", translate);
            return true;
        }
        // A one-character key name is its own label and needs no localisation key; longer names
        // such as "Space" go on to become "Gui.Keyboard.Space".
        if (std::strcmp(scheme, "Keyboard") == 0 && std::strlen(control) == 1)
        {
            *text += control;
            return true;
        }
        scratch->Format("Gui.%s.%s", scheme, control);
        // Nothing is appended yet: "Gui.GamePad.LeftX" waits in scratch for the range suffix.
        if (IsAxisControlName(control))
        {
            *axisPending = true;
            return false;
        }
        AppendKey(text, static_cast<const char*>(*scratch), translate);
        return true;
    }
    if (IsKind(datum, "Map"))
    {
        if (!IsWholeMap(datum))
            return false;
        Describe(datum->GetChild(kMapInner), scheme, text, scratch, noControl, axisPending, translate, depth + 1);
        if (!*axisPending)
            return false;
        // The input range picks the suffix: -1 to 0 gives "Gui.GamePad.LeftX.Negative", 0 to 1
        // gives "Gui.GamePad.LeftX.Positive", and the full -1 to 1 leaves the key as it is. The
        // comparisons are exact, so only a stored -1 or 1 counts as an end of the axis.
        const float iMin = ChildNumber(datum, 0);
        const float iMax = ChildNumber(datum, 1);
        if (iMin == -1.0f && iMax != 1.0f)
            *scratch += ".Negative";
        else if (iMin != -1.0f && iMax == 1.0f)
            *scratch += ".Positive";
        AppendKey(text, static_cast<const char*>(*scratch), translate);
        *axisPending = false;
        return true;
    }
    if (IsKind(datum, "Xor"))
    {
        bool any = false;
        // The call stands before "|| any" so that it runs for every child; the other way round,
        // the first control found would hide the rest.
        for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
            any = Describe(datum->GetChild(i), scheme, text, scratch, noControl, axisPending, translate, depth + 1) || any;
        return any;
    }
    return false;
}

bool Unbound(const HuxScript::Datum* datum, uint32_t scheme, uint32_t depth)
{
    if (datum == nullptr || depth > InputBinder::kMaxMapperDepth)
        return false;
    const char* schemeName = kSchemeNames[scheme < 2 ? scheme : 2];
    // Repeated at every level: nested nodes pass through having "Mapper" in their name, while a
    // node named after an action must be remappable in this scheme.
    if (std::strstr(datum->GetNameText(), "Mapper") == nullptr && !UserMan::IsRemappable(datum->GetNameText(), scheme))
        return false;
    if (IsKind(datum, "Get"))
    {
        if (!SourceInScheme(datum, schemeName))
            return false;
        const char* control = ChildText(datum, "Action");
        // The two schemes mark a missing control differently: the pad by "DUPLICATE", the others
        // by an empty control.
        return scheme == 1 ? std::strcmp(control, "DUPLICATE") == 0 : control[0] == '\0';
    }
    if (IsKind(datum, "Xor"))
    {
        // One unbound alternative is enough, even when its siblings have controls.
        for (uint32_t i = 0; i < datum->GetChildCount(); ++i)
        {
            if (Unbound(datum->GetChild(i), scheme, depth + 1))
                return true;
        }
        return false;
    }
    if (IsKind(datum, "Map"))
        return IsWholeMap(datum) && Unbound(datum->GetChild(kMapInner), scheme, depth + 1);
    return false;
}

bool Copy(HuxScript::Datum* destination, const HuxScript::Datum* source, uint32_t scheme, uint32_t depth)
{
    if (destination == nullptr || source == nullptr || depth > InputBinder::kMaxMapperDepth)
        return false;
    if (IsKind(destination, "Get"))
    {
        // The scheme is tested on the destination's source, so a Get that belongs to another
        // device keeps its control. Only the "Action" value is replaced; the destination's
        // "Source" stays.
        if (!IsKind(source, "Get") || !SourceInScheme(destination, kSchemeNames[scheme < 2 ? scheme : 2]))
            return false;
        HuxScript::Datum* to = destination->Find("Action");
        const HuxScript::Datum* from = source->Find("Action");
        if (to == nullptr || from == nullptr)
            return false;
        to->SetValue(from->GetValue());
        return true;
    }
    if (IsKind(destination, "Xor"))
    {
        if (!IsKind(source, "Xor"))
            return false;
        // Children are paired by position, and those beyond the shorter list stay as they were.
        const uint32_t count = std::min(destination->GetChildCount(), source->GetChildCount());
        for (uint32_t i = 0; i < count; ++i)
            Copy(destination->GetChild(i), source->GetChild(i), scheme, depth + 1);
        return false;
    }
    // The inner copy runs first and guards the range: the numbers move only when the Map's direct
    // child was a Get that was copied. An axis control thus arrives with the half of the axis it
    // was chosen for, and a Map of another scheme keeps its range.
    if (IsWholeMap(destination) && IsWholeMap(source) &&
        Copy(destination->GetChild(kMapInner), source->GetChild(kMapInner), scheme, depth + 1))
    {
        for (uint32_t i = 0; i < kMapInner; ++i)
            destination->GetChild(i)->SetValue(source->GetChild(i)->GetValue());
    }
    return false;
}
} // namespace

bool DescribeBinding(const HuxScript::Datum* mapper, const char* scheme, XString* text, XString* scratch,
                     bool* noControl, bool* axisPending, bool translate)
{
    return Describe(mapper, scheme != nullptr ? scheme : "", text, scratch, noControl, axisPending, translate, 1);
}

bool IsAxisControlName(const char* name)
{
    static constexpr const char* kAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "ZAxis", "RZAxis"};
    for (const char* axis : kAxes)
    {
        // The match is exact, including case, and a null name is no axis.
        if (name != nullptr && std::strcmp(name, axis) == 0)
            return true;
    }
    return false;
}

bool HasUnboundControl(const HuxScript::Datum* binding, uint32_t scheme)
{
    return Unbound(binding, scheme, 1);
}

bool CopyBoundControls(HuxScript::Datum* destination, const HuxScript::Datum* source, uint32_t scheme)
{
    return Copy(destination, source, scheme, 1);
}

void FindShareableActionGroups(const char* action, std::vector<HuxPtr<HuxScript::Datum>>* groups)
{
    // Cleared before the early return, so a null action or absent remap rules give an empty list
    // and not the previous call's groups.
    groups->clear();
    const HuxScript::Datum* remap = UserMan::GetControlRemap();
    if (remap == nullptr || action == nullptr)
        return;
    for (uint32_t i = 0; i < remap->GetChildCount(); ++i)
    {
        const HuxScript::Datum* group = remap->GetChild(i);
        if (strcasecmp(group->GetNameText(), "ControlActionShareable") != 0)
            continue;
        int32_t iterator = 0;
        // The search asks for one match only, so a group is listed once even if it names the
        // action twice.
        if (group->FindNext(action, &iterator) != nullptr)
            groups->push_back(const_cast<HuxScript::Datum*>(group));
    }
}
