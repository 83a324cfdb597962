/*
 * Fills UI data-field requests about crafting and lets one of them cancel the team's task. A
 * typical handler copies the request's context, takes the equipment row from m_InID, asks
 * cIP2_WP_GameLink for the recipe or the panel team's stock, and writes text and colour back into
 * the request. Nothing is kept here between calls. The cost, stock and yield handlers are
 * templates over the ingredient, which gives kFields a plain function pointer for each. The result
 * list answers with its row count, the others with 0 or 1.
 */
#include "Skurls/DataFields/CraftingFields.h"

#include <cstdio>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
using Link = cIP2_WP_GameLink;

// The ingredients in their fixed order, with their labels' text ids.
enum Ingredient : uint32_t
{
    // The values index kLabels and also the link's stock, cost and yield arrays, so renumbering
    // one here would pair a label with another ingredient's count.
    kSauce = 0,
    kPaste = 1,
    kSeeds = 2,
    kTears = 3,
};
constexpr const char* kLabels[4] = {"FE.Crafting.Sauce", "FE.Crafting.Paste", "FE.Crafting.Seeds", "FE.Crafting.Tears"};
constexpr uint32_t kResultRows = 3;
constexpr uint16_t kCancelUnavailable = 0x400;

uint16_t EquipType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_EQUIP;
}

// The row weapon of a "GAME_EQUIP" context; -1 for another type, index 0 or past the table.
int32_t RowWeapon(const cNDS_FieldRequest& request)
{
    const int32_t row = ContextRow(request, EquipType());
    return row >= 0 && uint32_t(row) < Link::kEquipCount ? row : -1;
}

void White(cNDS_FieldRequest& request)
{
    SetColour(request, 255, 255, 255, 255);
}

void Short(cNDS_FieldRequest& request)
{
    SetColour(request, 255, 196, 39, 39);
}

void Greyed(cNDS_FieldRequest& request)
{
    SetColour(request, 255, 100, 100, 100);
}

// The row weapon's recipe; false (nothing written) without the crafting manager or a recipe.
bool RowRecipe(int32_t weapon, Link::Recipe& recipe)
{
    Link& link = Link::Get();
    // The row is tested first because a row of -1 would turn into 4294967295 in the cast.
    return weapon >= 0 && link.Has(Link::kMan_Crafting) && link.GetRecipe(uint32_t(weapon), &recipe);
}

// "stock/cost label", short when the team cannot pay. The seeds' cost needs only the team
// logic, the others the crafting manager too.
template <Ingredient ingredient, bool needsCrafting> uint32_t Cost(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if ((request->m_InID >> 16) != EquipType())
        return 0;
    Link& link = Link::Get();
    const int32_t team = link.GetKnownPanelTeam();
    // A missing manager leaves text and colour as they were and still answers 1; an unknown team,
    // row or recipe blanks the text instead.
    if (!link.Has(Link::kMan_Teams) || (needsCrafting && !link.Has(Link::kMan_Crafting)))
        return 1;
    const int32_t weapon = RowWeapon(*request);
    Link::Recipe recipe;
    if (team < 0 || weapon < 0 || !link.GetRecipe(uint32_t(weapon), &recipe))
    {
        BlankText(*request);
        return 1;
    }
    uint32_t stock[4];
    link.GetIngredients(uint32_t(team), stock);
    const uint32_t cost = recipe.cost[ingredient];
    char text[96];
    // Stock 3 against cost 5 gives "3/5" and the label in the short colour; 5 against 5 is enough
    // and shows white. A label too long for the buffer is cut.
    std::snprintf(text, sizeof(text), "%u/%u %s", stock[ingredient], cost, link.Translate(kLabels[ingredient]).c_str());
    SetText(*request, text);
    if (stock[ingredient] < cost)
        Short(*request);
    else
        White(*request);
    return 1;
}

template <Ingredient ingredient> uint32_t Stock(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    // No type test here, unlike the cost: the stock belongs to the team, not to a weapon. The
    // colour is left alone too.
    CopyContext(*request);
    Link& link = Link::Get();
    if (!link.Has(Link::kMan_Teams))
        return 1;
    const int32_t team = link.GetKnownPanelTeam();
    if (team < 0)
    {
        BlankText(*request);
        return 1;
    }
    uint32_t stock[4];
    link.GetIngredients(uint32_t(team), stock);
    char text[16];
    std::snprintf(text, sizeof(text), "%u", stock[ingredient]);
    SetText(*request, text);
    return 1;
}

uint32_t CraftUnused(cNDS_FieldRequest*)
{
    return 1;
}

uint32_t CraftResultList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (!Link::Get().Has(Link::kMan_Crafting) || request->m_InID == 0)
        return 0;
    cNDS_ID_Store* ids = BeginIdList(*request, kResultRows);
    if (ids == nullptr)
        return 0;
    const int32_t weapon = RowWeapon(*request);
    Link::Recipe recipe;
    if (!RowRecipe(weapon, recipe))
        return 0;
    const uint32_t equipHigh = uint32_t(EquipType()) << 16;
    // The weapon itself leads the list. Ids carry the row plus one, since index 0 means no weapon:
    // row 4 goes out as 5 under the equipment type.
    AppendId(*ids, equipHigh | uint32_t(weapon + 1));
    // At most five results are read, whatever resultCount says. An entry that is not real
    // equipment is skipped, while a refused append ends the loop.
    for (uint32_t n = 0; n < recipe.resultCount && n < 5; ++n)
        if (Link::IsRealEquip(recipe.results[n]) && !AppendId(*ids, equipHigh | uint32_t(recipe.results[n] + 1)))
            break;
    return uint32_t(ids->GetRowCount());
}

uint32_t CraftCancelButton(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    CopyContext(*request);
    Link& link = Link::Get();
    if (!link.Has(Link::kMan_Crafting))
        return 1;
    const int32_t team = link.GetKnownPanelTeam();
    const uint16_t state = team >= 0 ? link.GetCancelStatus(uint32_t(team)) : kCancelUnavailable;
    const bool commit = request->m_bSet;
    if (commit)
    {
        if (request->m_InID == 0)
            return 0;
        // Only a status of exactly 0 cancels. A status with other bits than kCancelUnavailable
        // does not cancel either, but the button still shows white.
        if (state == 0 && team >= 0)
        {
            link.CancelTask(uint32_t(team));
            White(*request);
            return 1;
        }
    }
    if ((state & kCancelUnavailable) != 0)
        Greyed(*request);
    else
        White(*request);
    return 1;
}

uint32_t CraftDescription(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if ((request->m_InID >> 16) != EquipType())
        return 0;
    Link::Recipe recipe;
    // Without a recipe the text id is left as it was, and the answer is still 1.
    if (RowRecipe(RowWeapon(*request), recipe))
        request->m_TextID.Set(recipe.description.c_str());
    return 1;
}

template <Ingredient ingredient> uint32_t Yield(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if ((request->m_InID >> 16) != EquipType())
        return 0;
    Link& link = Link::Get();
    if (!link.Has(Link::kMan_Crafting))
        return 1;
    Link::Recipe recipe;
    if (!RowRecipe(RowWeapon(*request), recipe))
    {
        BlankText(*request);
        return 1;
    }
    const uint32_t yield = recipe.yield[ingredient];
    char text[96];
    // A yield of 4 reads "+4" and the label, a yield of 0 just "0" without the sign.
    std::snprintf(text, sizeof(text), yield != 0 ? "+%u %s" : "%u %s", yield,
                  link.Translate(kLabels[ingredient]).c_str());
    SetText(*request, text);
    White(*request);
    return 1;
}

// The ids do not follow the enum's order (424 is seeds, 426 sauce), so each row must name its
// ingredient.
constexpr DataFieldRow kFields[] = {
    {29, &Cost<kSeeds, false>},
    {170, &Cost<kSauce, true>},
    {172, &Cost<kPaste, true>},
    {174, &Cost<kTears, true>},
    {164, &Stock<kSauce>},
    {165, &Stock<kPaste>},
    {166, &Stock<kSeeds>},
    {167, &Stock<kTears>},
    {168, &CraftUnused},
    {169, &CraftUnused},
    {171, &CraftResultList},
    {202, &CraftCancelButton},
    {309, &CraftDescription},
    {424, &Yield<kSeeds>},
    {425, &Yield<kPaste>},
    {426, &Yield<kSauce>},
    {427, &Yield<kTears>},
};
} // namespace

bool RegisterCraftingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
