# Writes the program's shader library: every compiled function's SPIR-V as bytes, named by its
# file (XPrim_PolyShaderV.vert.spv -> "XPrim_PolyShaderV", a vertex function).
# cmake -DOUTPUT=<file.cpp> -DINPUTS=<a.spv;b.spv> -P EmbedShaders.cmake
set(body "")
set(table "")
foreach(input IN LISTS INPUTS)
  get_filename_component(file "${input}" NAME)
  string(REGEX REPLACE "\\.(vert|frag)\\.spv$" "" name "${file}")
  if(file MATCHES "\\.vert\\.spv$")
    set(type "MTLFunctionTypeVertex")
  else()
    set(type "MTLFunctionTypeFragment")
  endif()
  file(READ "${input}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(APPEND body "const unsigned char k_${name}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", ${type}, k_${name}, ${size}},\n")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Generated at build time from platform/host/metal/shaders; do not edit.\n"
"#include \"metal/MTLLibrary.h\"\n\n"
"namespace host\n{\nnamespace\n{\n${body}"
"const MetalShaderSource kSources[] = {\n${table}};\n} // namespace\n\n"
"const MetalShaderSource* GetMetalShaderSources(unsigned long* count)\n{\n"
"    *count = sizeof(kSources) / sizeof(kSources[0]);\n    return kSources;\n}\n} // namespace host\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
