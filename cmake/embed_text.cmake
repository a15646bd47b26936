# Turns a text file into a C++ constant at build time, so that a script kept as a real file (and
# checked as one) is compiled into the executable unchanged.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAMESPACE=<ns> -DNAME=<constant> -P embed_text.cmake
# The constant is declared `extern const std::string_view NAME;` in a header of the caller's.
file(READ "${INPUT}" content)
set(delimiter "embedded_text")
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter \")${delimiter}\"\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${INPUT} by cmake/embed_text.cmake; edit that file instead.\n"
  "#include <string_view>\n\n"
  "namespace ${NAMESPACE} {\n\n"
  "extern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME} = R\"${delimiter}(${content})${delimiter}\";\n\n"
  "}  // namespace ${NAMESPACE}\n")
# Rewritten only when it changed, so that an unchanged script compiles nothing again.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
