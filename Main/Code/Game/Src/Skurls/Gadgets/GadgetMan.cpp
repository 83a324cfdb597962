#include "Skurls/Gadgets/GadgetMan.h"

#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GadgetMan = {0x1015528E, 0x02A9, 0x4BB4, {0x86, 0xB4, 0xB1, 0xAD, 0x63, 0x72, 0xB5, 0xB9}};

HUX_GAME_CLASS_RECORD(GadgetMan, XEntityClass, BaseManager)

IXUnknown* GadgetMan::Create()
{
    return static_cast<IXSerializable*>(new GadgetMan);
}

GadgetMan::GadgetMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

bool GadgetMan::IsCurrentPayloadReady() const
{
    PayloadMan* payloads = PayloadMan::Get();
    return payloads == nullptr || payloads->IsPayloadKindReady(GetEquipPayloadKind(m_currentEquip));
}

GadgetMan::~GadgetMan() = default;

void GadgetMan::Initialise()
{
    BaseManager::Initialise();
    m_currentKind = 0;
    m_currentEquip = 50;
    m_requestedEquip = 50;
    if (GetSimulationIndex() == -1 && !m_selectHelper)
    {
        TaskObject* child = AttachTaskOfKind(this, CLSID_SkurlSelectHelper, SkurlSelectHelper::GetStaticClass(),
                                             "GadgetMan", "creature selection");
        m_selectHelper = static_cast<SkurlSelectHelper*>(child);
    }
}

// Equipment indices come from input, replays and peers.
bool GadgetMan::SelectEquip(int32_t equip, ControlState* control)
{
    (void)control;
    if (equip < 0 || equip >= int32_t(kEquipCount))
        return false;
    m_requestedEquip = equip;
    m_currentEquip = equip;
    return true;
}

void GadgetMan::UpdateControl(ControlState& control)
{
    (void)control;
}

bool GadgetMan::IsAutoSelectNextTurn(int32_t equip) const
{
    (void)equip;
    return MatchSpec::GetMatchType() == 1;
}

bool GadgetMan::IsSelectingSkurl() const
{
    return m_selectHelper && m_selectHelper->GetState() == 2;
}
