// RezuzoZodadorada: a round's legacy set-up. It sets the legacy creatures' animation rate from
// the game variables, makes the land and ocean bodies as its own children, and makes the legacy
// landscape, weapon data and weapons under the task tree's root. Those three are kept across
// rounds and matches: one set is made the first time and used by every later round, so the
// root does not grow with each round. While it exists it is published.
#pragma once

#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_RezuzoZodadorada;

class RezuzoZodadorada : public BaseEntity, public PublishedInstance<RezuzoZodadorada>
{
public:
    void Initialise() override;

    // The legacy creatures' animation rate ("LegacySkurlsAnimRate").
    static float GetLegacyAnimRate();
    static void SetLegacyAnimRate(float rate);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit RezuzoZodadorada(HuxClass* record = GetStaticClass());
    ~RezuzoZodadorada() override = default;
};
