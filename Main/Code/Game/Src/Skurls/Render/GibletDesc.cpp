/*
 * Names a new description UNDEFINED until its owner fills it in.
 */
#include "Skurls/Render/GibletDesc.h"

GibletDesc::GibletDesc() : name("UNDEFINED") {}
