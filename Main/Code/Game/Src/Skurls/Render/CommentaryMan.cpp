#include "Skurls/Render/CommentaryMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CommentaryMan = {
    0xA4E16C4C, 0xC1A7, 0x4458, {0x8F, 0xFE, 0x19, 0x1E, 0x6A, 0xAC, 0xFF, 0x14}};

HUX_GAME_CLASS_RECORD(CommentaryMan, XEntityClass, BaseManager)

IXUnknown* CommentaryMan::Create()
{
    return static_cast<IXSerializable*>(new CommentaryMan);
}

CommentaryMan::CommentaryMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

XString CommentaryMan::GetRandomText(uint32_t)
{
    return XString();
}

XString CommentaryMan::GetText(uint32_t)
{
    return XString();
}

void CommentaryMan::AddMessage(const XString&, bool) {}

void CommentaryMan::SetPriorityMessage(const XString&, int32_t, float) {}
