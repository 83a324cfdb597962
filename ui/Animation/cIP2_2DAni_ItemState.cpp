/*
 * Applies timeline steps that switch items on or off, place them, set click and input state, mark
 * bound data dirty, move a data row and blend colours. Each Apply takes its settings from m_keys
 * and works on the owner item, a receiver from FindReceiver, or an item looked up by full id; a
 * missing item is left out without an error. Activate, GlobalClickable, DirtyData and Index close
 * their window once they have acted, while the colour steps leave it open because their result
 * depends on the time passed in. SerialiseIn fills the same m_keys that SerialiseOut writes, so
 * the key strings of each pair have to stay equal.
 */
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Animation/cIP2_2DAni_ItemState.h"

#include <cstdlib>

#include <rapidjson/document.h>

#include "XBase/XUID.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"

namespace
{
// The search covers the owner's own scene alone. An owner that is null or stands in no scene gives
// null, so callers need just one null test.
cIP2_2DP* FindByFullId(const cIP2_2DP* owner, uint32_t id)
{
    return owner != nullptr && owner->GetScene() != nullptr ? owner->GetScene()->GetItemByXID(id) : nullptr;
}

// Shared by Activate and ActivatePos, so both kinds of record hold receiver and state under the
// same keys. The casts pick the JSON number type: a receiver with its top bit set is written as a
// large positive number, not a negative one.
void WriteStateKeys(Json::Value& record, const cIP2_AniActivateKeys& k)
{
    record["m_receiver"] = static_cast<Json::UInt>(k.receiver);
    record["m_state"] = static_cast<Json::Int>(k.state);
}

void ReadStateKeys(const rapidjson::Value& record, cIP2_AniActivateKeys& k)
{
    k.receiver = cIP2_AniReadU32(record, "m_receiver");
    k.state = cIP2_AniReadInt(record, "m_state");
}
} // namespace

// Does the work for both Apply methods; withPosition is the one difference between them. The
// active state goes to the target first, then to its parent active tree, and the placing comes
// last.
int cIP2_2DAni_Activate::Activate(bool withPosition)
{
    cIP2_2DP* owner = GetOwnerItem();
    cIP2_2DP* target = FindReceiver(m_keys.receiver);
    if (target != nullptr)
    {
        // Any state other than 0 counts as on, so -1 and 2 act just as 1 does.
        target->SetActive(m_keys.state != 0);
        target->SetParentActiveTree(m_keys.state != 0);
        if (withPosition)
            target->SetPositionInParent(m_keys.position[0], m_keys.position[1]);
    }
    // Closed even when no target was found, so a missing receiver is not waited for.
    CloseWindow();
    // Stop needs the owner to be named in the record. With receiver 0 the answer is Continue, even
    // if the target found is the owner.
    return m_keys.receiver != 0 && target != nullptr && target == owner ? kAniResult_Stop : kAniResult_Continue;
}

int cIP2_2DAni_Activate::Apply(float, float)
{
    return Activate(false);
}

bool cIP2_2DAni_Activate::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    WriteStateKeys(record, m_keys);
    return true;
}

bool cIP2_2DAni_Activate::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    ReadStateKeys(record, m_keys);
    return true;
}

// The step template underneath is set up for cIP2_2DAni_Activate, so this class makes its own copy
// to keep its type. The caller receives a plain new object and has to take it over.
cIP2_2DAni* cIP2_2DAni_ActivatePos::Clone() const
{
    cIP2_2DAni_ActivatePos* copy = new cIP2_2DAni_ActivatePos();
    copy->CopyFrom(*this);
    copy->m_keys = m_keys;
    return copy;
}

int cIP2_2DAni_ActivatePos::Apply(float, float)
{
    return Activate(true);
}

// Uses this class's own kWords. A static member is not virtual, so code inherited from Activate
// would report the reference under Activate's words.
void cIP2_2DAni_ActivatePos::ReportReference(uint32_t index) const
{
    ReportIndex(index, kWords);
}

bool cIP2_2DAni_ActivatePos::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    WriteStateKeys(record, m_keys);
    // All three coordinates are written, although Activate places the item by the first two; the
    // third has to survive a read and write round trip.
    for (int i = 0; i < 3; ++i)
        record[cIP2_AniPositionKeys[i]] = static_cast<double>(m_keys.position[i]);
    return true;
}

bool cIP2_2DAni_ActivatePos::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    ReadStateKeys(record, m_keys);
    for (int i = 0; i < 3; ++i)
        m_keys.position[i] = cIP2_AniReadFloat(record, cIP2_AniPositionKeys[i]);
    return true;
}

int cIP2_2DAni_Center::Apply(float, float)
{
    if (cIP2_2DP* owner = GetOwnerItem())
    {
        // The window stays open here, so a further Apply puts the item back even if something else
        // moved it in between.
        const float at = m_keys.onScreen ? 0.0f : 5000.0f;
        owner->SetPosition(at, at);
    }
    return kAniResult_Continue;
}

bool cIP2_2DAni_Center::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_bOnScreen"] = m_keys.onScreen;
    return true;
}

bool cIP2_2DAni_Center::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.onScreen = cIP2_FlowRead::Bool(record, "m_bOnScreen");
    return true;
}

int cIP2_2DAni_Click::Apply(float, float)
{
    // Touches the one flag and leaves the rest of the target's flags alone. Unlike Activate, it
    // neither closes the window nor stops the timeline when the target is the owner.
    if (cIP2_2DP* target = FindReceiver(m_keys.receiver))
        target->SetFlagBits(cIP2_2DP::kFlag_Clickable, m_keys.state != 0);
    return kAniResult_Continue;
}

bool cIP2_2DAni_Click::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_receiver"] = static_cast<Json::UInt>(m_keys.receiver);
    record["m_state"] = static_cast<Json::Int>(m_keys.state);
    return true;
}

bool cIP2_2DAni_Click::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.receiver = cIP2_AniReadU32(record, "m_receiver");
    m_keys.state = cIP2_AniReadInt(record, "m_state");
    return true;
}

int cIP2_2DAni_GlobalClickable::Apply(float, float)
{
    // The input switch belongs to the whole UI and not to an item, so outside a running UI the
    // step leaves both the switch and its own window as they are.
    if (!IsUiRunning())
        return kAniResult_Continue;
    cIP2_InputSystem::SetInputEnabled(m_keys.state != 0);
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_GlobalClickable::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_state"] = static_cast<Json::Int>(m_keys.state);
    return true;
}

bool cIP2_2DAni_GlobalClickable::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.state = cIP2_AniReadInt(record, "m_state");
    return true;
}

int cIP2_2DAni_DirtyData::Apply(float, float)
{
    // An unset id skips the search, but the window closes below whether or not an item was found.
    if (cIP2_AniIsFullIdSet(m_keys.id))
        if (cIP2_2DP* target = FindByFullId(GetOwnerItem(), m_keys.id))
        {
            // The dirty flag is raised in both cases. setGet only adds the refresh request; when
            // it is false, a request made earlier is not withdrawn.
            target->SetFlag(cIP2_2DP::kDirty_Data);
            if (m_keys.setGet)
                target->SetDataRefreshRequested(true);
        }
    CloseWindow();
    return kAniResult_Continue;
}

bool cIP2_2DAni_DirtyData::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_IDToDirty"] = static_cast<Json::UInt>(m_keys.id);
    record["m_bSetGet"] = m_keys.setGet;
    return true;
}

bool cIP2_2DAni_DirtyData::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.id = cIP2_AniReadU32(record, "m_IDToDirty");
    m_keys.setGet = cIP2_FlowRead::Bool(record, "m_bSetGet");
    return true;
}

// Works on numbers alone and touches no item, so the row rules can be followed without a scene.
// The value 999 is tested first and ignores wrap, which means that a real step of 999 rows cannot
// be asked for.
int32_t cIP2_2DAni_Index::NextRow(int32_t r, int32_t n, int32_t k, bool wrap)
{
    if (k == 999)
        return 0;
    // In 64 bits: a record's step may be anything an integer holds.
    const int64_t m = static_cast<int64_t>(r) + k;
    // A forward step past the end is not shortened to the last row. From row 8 of 10 a step of 3
    // gives 11, which lands on row 0 with wrap and stays on row 8 without it.
    if (k >= 0)
        return m < n ? static_cast<int32_t>(m) : (wrap ? 0 : r);
    // A backward step that stays within the rows needs no wrap: from row 5 a step of -3 lands on
    // row 2.
    if (m >= 0)
        return static_cast<int32_t>(m);
    // Backwards past the start the wrap lands |k| rows from the end, wherever it came from; a step
    // back further than there are rows lands on the first row rather than before it.
    const int64_t back = static_cast<int64_t>(n) + k;
    // From row 1 of 10 a step of -3 gives m = -2 and back = 7, so row 7 with wrap and row 0
    // without. A step of -12 gives back = -2 and lands on row 0 either way, as does any backward
    // step that gets here with no rows at all.
    return wrap && back > 0 ? static_cast<int32_t>(back) : 0;
}

int cIP2_2DAni_Index::Apply(float, float)
{
    if (!IsUiRunning())
        return kAniResult_Continue;
    // Comes before the target is looked up, so the window closes even where no row is moved.
    CloseWindow();
    cIP2_2DP* target = GetOwnerItem();
    if (cIP2_AniIsFullIdSet(m_keys.receiverId))
        target = FindByFullId(target, m_keys.receiverId);
    if (target == nullptr || !target->IsBusy())
        return kAniResult_Continue;
    // The step is relative to the target's present row, so a second run would move it again;
    // closing the window above keeps one pass to one move.
    const int32_t row =
        NextRow(target->GetNDSDataIndex(), target->GetNDSDataMaxElements(), m_keys.index, m_keys.specialReset);
    target->SetNDSDataIndex(row);
    target->SetFlag(cIP2_2DP::kDirty_Data);
    target->SetDataSent(true);
    return kAniResult_Continue;
}

void cIP2_2DAni_Index::RemapIDs()
{
    // The low 16 bits are the index into the table: 0x00120034 is looked up at 0x34. Index 0 names
    // no entry, so such an id is left alone.
    const uint32_t index = m_keys.receiverId & 0xFFFFu;
    if (index == 0)
        return;
    // Without a published system or an active scene there is no table to ask, and the id stays as
    // it was read.
    const cIP2_2DSystem* system = cIP2_2DSystem::GetPublished();
    const cIP2_2DScene* active = system != nullptr ? system->GetActiveScene() : nullptr;
    // As every other receiver: an index the table does not hold stays.
    const uint32_t renumbered = active != nullptr ? active->GetIDTable().GetIDAt(index) : 0;
    if (renumbered != 0)
        m_keys.receiverId = renumbered;
}

void cIP2_2DAni_Index::ReplaceID(uint32_t oldId, uint32_t newId)
{
    if (m_keys.receiverId == oldId)
        m_keys.receiverId = newId;
}

void cIP2_2DAni_Index::ReportReference(uint32_t id) const
{
    if (m_keys.receiverId == id)
        LogReference("Data Index");
}

bool cIP2_2DAni_Index::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_ReceiverID"] = static_cast<Json::UInt>(m_keys.receiverId);
    record["m_Index"] = static_cast<Json::Int>(m_keys.index);
    record["m_bSpecialReset"] = m_keys.specialReset;
    return true;
}

bool cIP2_2DAni_Index::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.receiverId = cIP2_AniReadU32(record, "m_ReceiverID");
    m_keys.index = cIP2_AniReadInt(record, "m_Index");
    m_keys.specialReset = cIP2_FlowRead::Bool(record, "m_bSpecialReset");
    return true;
}

int cIP2_2DAni_Colour::Apply(float time, float)
{
    cIP2_2DP* owner = GetOwnerItem();
    if (owner == nullptr)
        return kAniResult_Continue;
    // Starts from the item's present colours, so a corner for which ValueAtCorner writes nothing
    // keeps the colour it has.
    cIP2_ColourQuad colours = owner->GetColours();
    bool found = false;
    // The call has to stand left of the ||. With found first, the short circuit would skip the
    // remaining corners as soon as one had a value.
    for (int corner = 0; corner < 4; ++corner)
        found = ValueAtCorner(colours.c[corner], corner, time) || found;
    if (!found)
        return kAniResult_Continue;
    owner->SetColours(colours);
    owner->SetFlag(cIP2_2DP::kDirty_Colour);
    owner->SetFlag(cIP2_2DP::kDirty_Redraw);
    return kAniResult_Continue;
}

const float* cIP2_2DAni_Colour::GetStartCorner(int corner) const
{
    // The pointer leads into m_keys, so it shows later changes and must not outlive the step. A
    // corner outside 0 to 3 gives null.
    return corner >= 0 && corner < 4 ? m_keys.start[corner] : nullptr;
}

void cIP2_2DAni_Colour::SetStartCorner(int corner, const float* rgba)
{
    // All four floats are read before the corner is checked, so rgba must point to four values
    // even for a corner that is then ignored.
    SetStartCornerRGBA(corner, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void cIP2_2DAni_Colour::SetStartCornerRGBA(int corner, float r, float g, float b, float a)
{
    if (corner < 0 || corner >= 4)
        return;
    float* c = m_keys.start[corner];
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

const float* cIP2_2DAni_Colour::GetTargetCorner(int corner) const
{
    return corner >= 0 && corner < 4 ? m_keys.target[corner] : nullptr;
}

void cIP2_2DAni_Colour::SetTargetCorner(int corner, const float* rgba)
{
    SetTargetCornerRGBA(corner, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void cIP2_2DAni_Colour::SetTargetCornerRGBA(int corner, float r, float g, float b, float a)
{
    if (corner < 0 || corner >= 4)
        return;
    float* c = m_keys.target[corner];
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

bool cIP2_2DAni_Colour::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_max_vel_in_time"] = static_cast<double>(m_keys.velocityIn);
    record["m_max_vel_out_time"] = static_cast<double>(m_keys.velocityOut);
    // Memory holds a colour per corner, the record a channel per key. For k = 0 the array gathers
    // the red of corners 0 to 3, for k = 3 their alpha.
    for (int k = 0; k < 4; ++k)
    {
        const float start[4] = {m_keys.start[0][k], m_keys.start[1][k], m_keys.start[2][k], m_keys.start[3][k]};
        cIP2_AniWriteCorners(record, cIP2_AniStartKeys[k], start);
    }
    for (int k = 0; k < 4; ++k)
    {
        const float target[4] = {m_keys.target[0][k], m_keys.target[1][k], m_keys.target[2][k],
                                 m_keys.target[3][k]};
        cIP2_AniWriteCorners(record, cIP2_AniTargetKeys[k], target);
    }
    return true;
}

bool cIP2_2DAni_Colour::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.velocityIn = cIP2_AniReadFloat(record, "m_max_vel_in_time");
    m_keys.velocityOut = cIP2_AniReadFloat(record, "m_max_vel_out_time");
    // Turns the channels back into corners: the green of corner 2 arrives as start[2] while k is 1
    // and goes to m_keys.start[2][1].
    for (int k = 0; k < 4; ++k)
    {
        float start[4], target[4];
        cIP2_AniReadCorners(record, cIP2_AniStartKeys[k], start);
        cIP2_AniReadCorners(record, cIP2_AniTargetKeys[k], target);
        for (int corner = 0; corner < 4; ++corner)
        {
            m_keys.start[corner][k] = start[corner];
            m_keys.target[corner][k] = target[corner];
        }
    }
    return true;
}

int cIP2_2DAni_ColourSingle::Apply(float time, float)
{
    float colour[4];
    cIP2_2DP* owner = GetOwnerItem();
    // ValueAt4 fills the array only when it has a value, so colour must not be used after a false
    // answer.
    if (owner != nullptr && ValueAt4(colour, time))
        owner->SetColour(colour);
    return kAniResult_Continue;
}

void cIP2_2DAni_ColourSingle::SetStart4RGBA(float r, float g, float b, float a)
{
    m_keys.start[0] = r, m_keys.start[1] = g, m_keys.start[2] = b, m_keys.start[3] = a;
}

void cIP2_2DAni_ColourSingle::SetTarget4RGBA(float r, float g, float b, float a)
{
    m_keys.target[0] = r, m_keys.target[1] = g, m_keys.target[2] = b, m_keys.target[3] = a;
}

bool cIP2_2DAni_ColourSingle::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DAni::SerialiseOut(record))
        return false;
    record["m_max_vel_in_time"] = static_cast<double>(m_keys.velocityIn);
    record["m_max_vel_out_time"] = static_cast<double>(m_keys.velocityOut);
    // Uses the same key names as the corner step but stores one plain number per channel, so
    // records of the two steps are not interchangeable.
    for (int k = 0; k < 4; ++k)
        record[cIP2_AniStartKeys[k]] = static_cast<double>(m_keys.start[k]);
    for (int k = 0; k < 4; ++k)
        record[cIP2_AniTargetKeys[k]] = static_cast<double>(m_keys.target[k]);
    return true;
}

bool cIP2_2DAni_ColourSingle::SerialiseIn(const rapidjson::Value& record)
{
    cIP2_2DAni::SerialiseIn(record);
    m_keys.velocityIn = cIP2_AniReadFloat(record, "m_max_vel_in_time");
    m_keys.velocityOut = cIP2_AniReadFloat(record, "m_max_vel_out_time");
    for (int k = 0; k < 4; ++k)
        m_keys.start[k] = cIP2_AniReadFloat(record, cIP2_AniStartKeys[k]);
    for (int k = 0; k < 4; ++k)
        m_keys.target[k] = cIP2_AniReadFloat(record, cIP2_AniTargetKeys[k]);
    return true;
}
