/*
 * Fills a crate by taking its contents into a local list, changing one entry there and storing the
 * list's data back; collecting it only finishes the collection.
 */
#include "Skurls/Equip/CogCrate.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CogCrate = {0x7F3A91C2, 0x2D58, 0x4B77, {0x9E, 0x04, 0xC1, 0x3B, 0x6A, 0x2F, 0x80, 0x5D}};

HUX_GAME_CLASS_RECORD(CogCrate, XEntityClass, BaseCrate)

IXUnknown* CogCrate::Create()
{
    return static_cast<IXSerializable*>(new CogCrate);
}

CogCrate::CogCrate(HuxClass* record) : BaseCrate(record != nullptr ? record : GetStaticClass()) {}

void CogCrate::AddContent(uint32_t contentIndex, uint32_t quantity)
{
    CrateContentList list;
    list.SetData(Contents());
    list.SetWeight(contentIndex, 100);
    list.SetQuantityRange(contentIndex, quantity, quantity);
    list.GetTotalWeight();
    Contents() = list.GetData();
}

void CogCrate::Collect(Skurl*)
{
    // The collecting Skurl is not read, so a null one works too.
    FinishCollection();
}
