// The sub-type records of the scene containers' reference fields: each names the class that a
// referenced object must have (or derive from). Enumerations keep their records beside the
// class that declares them (g_SubType_UpdateMode in XNode, for example).
#pragma once

#include "XCtr/XFieldRecord.h"

extern const XSubTypeRecord g_SubType_XNode;
extern const XSubTypeRecord g_SubType_XCore;
extern const XSubTypeRecord g_SubType_XShader;
extern const XSubTypeRecord g_SubType_XGeometry;
extern const XSubTypeRecord g_SubType_XParameterChunk;
extern const XSubTypeRecord g_SubType_XTextureMap;
extern const XSubTypeRecord g_SubType_XUniform;
extern const XSubTypeRecord g_SubType_XData;
extern const XSubTypeRecord g_SubType_XTexCoordSet;
extern const XSubTypeRecord g_SubType_XIndexArray;
