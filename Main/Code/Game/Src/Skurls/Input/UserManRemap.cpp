// The remap rules the control-remap screens follow: per device kind, the controls they may not
// change, and the groups of actions that may share one control.
#include <cstring>

#include "HuxScript/Datum.h"
#include "Skurls/Input/UserMan.h"

namespace
{
constexpr const char* kControlRemapPath = "scripts:/Scripts/ControlRemap.txt";
constexpr uint32_t kKindCount = 2;
constexpr const char* kListNames[kKindCount] = {"KeyboardNotRemappableList", "GamePadNotRemappableList"};

struct RemapRules
{
    HuxPtr<HuxScript::Datum> file;
    HuxPtr<HuxScript::Datum> notRemappable[kKindCount];
};

RemapRules& Rules()
{
    // Never destroyed: the application's shutdown releases the rules from an exit handler.
    static RemapRules* rules = new RemapRules;
    return *rules;
}

HuxScript::Datum* FirstChildNamed(HuxScript::Datum* datum, const char* name)
{
    int32_t iterator = 0;
    return datum != nullptr ? datum->FindNext(name, &iterator) : nullptr;
}
} // namespace

void UserMan::LoadControlRemap()
{
    ReleaseControlRemap();
    RemapRules& rules = Rules();
    rules.file = HuxScript::Datum::Load(kControlRemapPath);
    for (uint32_t kind = 0; kind < kKindCount; ++kind)
        rules.notRemappable[kind] = FirstChildNamed(rules.file, kListNames[kind]);
}

void UserMan::ReleaseControlRemap()
{
    for (HuxPtr<HuxScript::Datum>& list : Rules().notRemappable)
        list.Reset();
    Rules().file.Reset();
}

const HuxScript::Datum* UserMan::GetControlRemap()
{
    return Rules().file.Get();
}

bool UserMan::IsRemappable(const char* control, uint32_t kind)
{
    // Kinds past the game pad name no remappable device, as a kind read from save data may.
    if (control == nullptr || kind >= kKindCount)
        return false;
    const HuxScript::Datum* list = Rules().notRemappable[kind];
    if (list == nullptr)
        return true;
    for (uint32_t i = 0; i < list->GetChildCount(); ++i)
    {
        if (std::strcmp(list->GetChild(i)->GetValueText(), control) == 0)
            return false;
    }
    return true;
}
