// SkurlSpeechMan: the manager that decides which creature says which speech line. The round
// makes it by class id with its managers; while it exists it is published. Here it offers the
// one entry the creature's poser needs: a line of a speech kind for a speaker.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_SkurlSpeechMan;

class SkurlSpeechMan : public BaseManager, public PublishedInstance<SkurlSpeechMan>
{
public:
    static SkurlSpeechMan* Get() { return GetInstance(); }
    // The speaker (a creature index) says a line of the kind; nothing yet in the base.
    virtual void Say(int32_t speaker, int32_t kind, int32_t flag);
    // A creature of the team says its "SkurlDeath" line; nothing yet in the base.
    virtual void SayTeamSkurlDeath(uint32_t team);
    // The active creature (a slot) went into the building; nothing yet in the base.
    virtual void OnEnterBuilding(int32_t creature, int32_t building) { (void)creature, (void)building; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlSpeechMan(HuxClass* record = GetStaticClass());
    ~SkurlSpeechMan() override = default;
};
