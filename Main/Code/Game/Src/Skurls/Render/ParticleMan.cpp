#include "Skurls/Render/ParticleMan.h"

#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_ParticleMan = {
    0x0006F993, 0x4BC4, 0x41BE, {0xB3, 0xCB, 0xB3, 0x1C, 0x71, 0x65, 0xCF, 0x1A}};

HUX_GAME_CLASS_RECORD(ParticleMan, XServiceClass, Service)

ParticleMan::ParticleMan() : PublishedService(GetStaticClass()) {}
