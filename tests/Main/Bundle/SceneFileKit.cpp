/*
 * Builds the items and timeline steps of a menu scene in memory and turns the finished scene into
 * JSON text. A maker adds items to a scene first, then hangs steps on them by event number, and
 * calls Text last, since it writes the scene as it stands at that moment. The step makers share
 * one pattern: create a step, set its start and length in ticks, and append it to the item's event
 * through Timeline.
 */
#include "SceneFileKit.h"

#include <json/value.h>
#include <json/writer.h>

#include "ui/Animation/cIP2_2DAni_Control.h"
#include "ui/Animation/cIP2_2DAni_Exit.h"
#include "ui/Animation/cIP2_2DAni_ItemState.h"
#include "ui/Animation/cIP2_2DAni_Transforms.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace SceneFile
{
namespace
{
cIP2_2DEvent* Timeline(cIP2_2DP* item, int32_t event)
{
    // Both lookups create what is missing, so repeated calls for one event add steps to the same
    // timeline instead of replacing it.
    return item->GetOrCreateEventSystem()->GetOrCreateEvent(event);
}
} // namespace

cIP2_2DP* Add(cIP2_2DScene& scene, uint16_t type, uint32_t index, const char* name, float x, float y, float w,
              float h, uint32_t parent)
{
    cIP2_2DP* item = scene.CreateItem(type, index, parent);
    item->SetName(name);
    item->SetRectXYWH(x, y, w, h);
    return item;
}

void SetTextId(cIP2_2DTxt* item, const char* id)
{
    item->SetText(" ", 0);
    item->SetDataText(id);
}

cIP2_2DP* AddButton(cIP2_2DScene& scene, uint32_t index, const char* name, float x, float y, const char* text,
                    uint32_t exitId)
{
    cIP2_2DP* button = Add(scene, cIP2_2DButton::kType, index, name, x, y, 480.0f, 96.0f);
    button->SetStyle("Normal");
    button->SetDataText(text);
    button->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    // With 0 the binding's exit id stays untouched, for buttons whose screen leaves by a timeline
    // exit instead. Otherwise it takes a full id such as LinkId(1), which is 10004 << 16 | 1.
    if (exitId != 0)
        button->GetBinding().SetExitID(exitId);
    return button;
}

cIP2_2DP* AddRowTemplate(cIP2_2DScene& scene, uint32_t index, const char* name, float w, float h)
{
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, index, name, 0.0f, 0.0f, w, h);
    row->SetInvisible(true);
    return row;
}

void AddFade(cIP2_2DP* item, int32_t event, float start, float length, const float rgb[3], float from, float to)
{
    auto* fade = new cIP2_2DAni_ColourSingle();
    fade->SetStart(start);
    fade->SetLength(length);
    // The same rgb goes into both ends, so only alpha can change over the step; equal alphas hold
    // one flat colour.
    fade->SetStart4RGBA(rgb[0], rgb[1], rgb[2], from);
    fade->SetTarget4RGBA(rgb[0], rgb[1], rgb[2], to);
    fade->SetEditorActive(false);
    Timeline(item, event)->AddStep(fade);
}

void AddSignal(cIP2_2DP* item, int32_t event, float at, const char* signal)
{
    auto* raise = new cIP2_2DAni_SetFlag();
    raise->SetStart(at);
    raise->SetLength(1.0f);
    raise->SetEditorActive(false);
    raise->m_keys.name.Set(signal);
    raise->m_keys.value = 1;
    Timeline(item, event)->AddStep(raise);
}

void AddExit(cIP2_2DP* item, int32_t event, float at, int32_t linkIndex)
{
    auto* exit = new cIP2_2DAni_Exit();
    exit->SetStart(at);
    exit->SetLength(1.0f);
    exit->SetEditorActive(false);
    // This is the bare link index, not the LinkId value that AddButton takes.
    exit->m_keys.outputIndex = linkIndex;
    Timeline(item, event)->AddStep(exit);
}

void AddRise(cIP2_2DP* item, int32_t event, float start, float length, float fromY, float toY)
{
    auto* move = new cIP2_2DAni_Move();
    move->SetStart(start);
    move->SetLength(length);
    // X is read now and stored in both ends, so place the item before adding the rise; a later
    // change of its x is not picked up.
    move->SetStart3XYZ(item->GetX(), fromY, 0.0f);
    move->SetTarget3XYZ(item->GetX(), toY, 0.0f);
    move->SetEditorActive(false);
    Timeline(item, event)->AddStep(move);
}

void AddHold(cIP2_2DP* item, int32_t event, float at)
{
    auto* hold = new cIP2_2DAni_NOP();
    hold->SetStart(at);
    hold->SetLength(1.0f);
    hold->SetEditorActive(false);
    Timeline(item, event)->AddStep(hold);
}

std::string Text(cIP2_2DScene& scene)
{
    Json::Value file;
    file["system"]["version"] = 1.0;
    // Indexing creates the missing "scene" member, and the scene fills it in place.
    scene.SerialiseOut(file["scene"]);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "    ";
    // The indent and the closing newline belong to the text the tests match against the shipped
    // file.
    return Json::writeString(builder, file) + "\n";
}

void AddNamingOutcomes(cIP2_2DP* item, int32_t done)
{
    const float green[3] = {0.3f, 1.0f, 0.4f}, red[3] = {1.0f, 0.3f, 0.3f}, white[3] = {1.0f, 1.0f, 1.0f};
    // With done 9, event 9 plays green and 10 to 13 red; a done outside the range makes all five
    // red.
    for (int32_t event = 9; event <= 13; ++event)
    {
        AddFade(item, event, 0.0f, 20.0f, event == done ? green : red, 1.0f, 1.0f);
        // Starts at tick 20, just where the outcome colour's 20 ticks end.
        AddFade(item, event, 20.0f, 1.0f, white, 1.0f, 1.0f);
    }
}

} // namespace SceneFile
