#include "Skurls/DataFields/SchemeEditorFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t SchemeEditorField6(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField7(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField8(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField9(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField10(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField11(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField12(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField13(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField14(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField15(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField16(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField17(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField18(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField19(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField20(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField21(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField22(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField23(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField24(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField25(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField26(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField27(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField28(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField30(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField31(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField32(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField33(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField34(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField35(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField36(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField37(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField38(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField39(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField40(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField41(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField42(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField43(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField44(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField45(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField46(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField47(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField253(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField254(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField255(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField256(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField257(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField258(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField259(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField260(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField261(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField262(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField263(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField264(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField265(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField266(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField267(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField268(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField269(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField270(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField271(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField272(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField273(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField274(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField275(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField276(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField277(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField278(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField279(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField280(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField281(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField282(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField283(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField284(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField285(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField286(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField287(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField288(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField289(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField290(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField311(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField412(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField413(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField414(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField415(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField416(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField417(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField418(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField419(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField420(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField421(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField440(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField447(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField449(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField528(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField529(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField551(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField644(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField645(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField646(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField647(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField677(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField699(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField700(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField701(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField702(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField707(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField708(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SchemeEditorField727(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {6, &SchemeEditorField6},
    {7, &SchemeEditorField7},
    {8, &SchemeEditorField8},
    {9, &SchemeEditorField9},
    {10, &SchemeEditorField10},
    {11, &SchemeEditorField11},
    {12, &SchemeEditorField12},
    {13, &SchemeEditorField13},
    {14, &SchemeEditorField14},
    {15, &SchemeEditorField15},
    {16, &SchemeEditorField16},
    {17, &SchemeEditorField17},
    {18, &SchemeEditorField18},
    {19, &SchemeEditorField19},
    {20, &SchemeEditorField20},
    {21, &SchemeEditorField21},
    {22, &SchemeEditorField22},
    {23, &SchemeEditorField23},
    {24, &SchemeEditorField24},
    {25, &SchemeEditorField25},
    {26, &SchemeEditorField26},
    {27, &SchemeEditorField27},
    {28, &SchemeEditorField28},
    {30, &SchemeEditorField30},
    {31, &SchemeEditorField31},
    {32, &SchemeEditorField32},
    {33, &SchemeEditorField33},
    {34, &SchemeEditorField34},
    {35, &SchemeEditorField35},
    {36, &SchemeEditorField36},
    {37, &SchemeEditorField37},
    {38, &SchemeEditorField38},
    {39, &SchemeEditorField39},
    {40, &SchemeEditorField40},
    {41, &SchemeEditorField41},
    {42, &SchemeEditorField42},
    {43, &SchemeEditorField43},
    {44, &SchemeEditorField44},
    {45, &SchemeEditorField45},
    {46, &SchemeEditorField46},
    {47, &SchemeEditorField47},
    {253, &SchemeEditorField253},
    {254, &SchemeEditorField254},
    {255, &SchemeEditorField255},
    {256, &SchemeEditorField256},
    {257, &SchemeEditorField257},
    {258, &SchemeEditorField258},
    {259, &SchemeEditorField259},
    {260, &SchemeEditorField260},
    {261, &SchemeEditorField261},
    {262, &SchemeEditorField262},
    {263, &SchemeEditorField263},
    {264, &SchemeEditorField264},
    {265, &SchemeEditorField265},
    {266, &SchemeEditorField266},
    {267, &SchemeEditorField267},
    {268, &SchemeEditorField268},
    {269, &SchemeEditorField269},
    {270, &SchemeEditorField270},
    {271, &SchemeEditorField271},
    {272, &SchemeEditorField272},
    {273, &SchemeEditorField273},
    {274, &SchemeEditorField274},
    {275, &SchemeEditorField275},
    {276, &SchemeEditorField276},
    {277, &SchemeEditorField277},
    {278, &SchemeEditorField278},
    {279, &SchemeEditorField279},
    {280, &SchemeEditorField280},
    {281, &SchemeEditorField281},
    {282, &SchemeEditorField282},
    {283, &SchemeEditorField283},
    {284, &SchemeEditorField284},
    {285, &SchemeEditorField285},
    {286, &SchemeEditorField286},
    {287, &SchemeEditorField287},
    {288, &SchemeEditorField288},
    {289, &SchemeEditorField289},
    {290, &SchemeEditorField290},
    {311, &SchemeEditorField311},
    {412, &SchemeEditorField412},
    {413, &SchemeEditorField413},
    {414, &SchemeEditorField414},
    {415, &SchemeEditorField415},
    {416, &SchemeEditorField416},
    {417, &SchemeEditorField417},
    {418, &SchemeEditorField418},
    {419, &SchemeEditorField419},
    {420, &SchemeEditorField420},
    {421, &SchemeEditorField421},
    {440, &SchemeEditorField440},
    {447, &SchemeEditorField447},
    {449, &SchemeEditorField449},
    {528, &SchemeEditorField528},
    {529, &SchemeEditorField529},
    {551, &SchemeEditorField551},
    {644, &SchemeEditorField644},
    {645, &SchemeEditorField645},
    {646, &SchemeEditorField646},
    {647, &SchemeEditorField647},
    {677, &SchemeEditorField677},
    {699, &SchemeEditorField699},
    {700, &SchemeEditorField700},
    {701, &SchemeEditorField701},
    {702, &SchemeEditorField702},
    {707, &SchemeEditorField707},
    {708, &SchemeEditorField708},
    {727, &SchemeEditorField727},
};
} // namespace

bool RegisterSchemeEditorFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
