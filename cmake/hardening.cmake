# The hardening that Debian builds its programs with: checked string and memory calls where the
# compiler knows the buffer's size, and every symbol bound before the program starts. Only for
# optimised Linux builds (the checks need optimisation) without a sanitizer, which checks the
# same calls itself.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,now)
endif()
