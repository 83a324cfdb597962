// The sub-type records of the programmable-pipeline containers' reference fields (programs,
// library entries, prototypes, texture references, uniforms, vertex streams, batches and font
// pages): each names the class a referenced object must have or derive from. Enumerations
// keep their records beside the class that declares them.
#pragma once

#include "XCtr/XFieldRecord.h"

extern const XSubTypeRecord g_SubType_XPSShaderSource;
extern const XSubTypeRecord g_SubType_XPsProg;
extern const XSubTypeRecord g_SubType_XShaderProgLibraryReference;
extern const XSubTypeRecord g_SubType_XPsShaderPrototype;
extern const XSubTypeRecord g_SubType_XPsTextureReference;
extern const XSubTypeRecord g_SubType_XPsTextureReferenceSet;
extern const XSubTypeRecord g_SubType_XUniformInstance;
extern const XSubTypeRecord g_SubType_XPsVertexDataSet;
extern const XSubTypeRecord g_SubType_XPsGeoSet;
extern const XSubTypeRecord g_SubType_XPsGeoBatch;
extern const XSubTypeRecord g_SubType_XPsMultiTexFontPage;
extern const XSubTypeRecord g_SubType_XPsLight;
extern const XSubTypeRecord g_SubType_XConstantBuffer;
