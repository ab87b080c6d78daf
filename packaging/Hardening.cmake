# The hardening Debian builds its packages with, for every build that is not instrumented:
# stack protector and stack-clash protection, control-flow protection where the target has
# it, fortified libc calls (where the optimiser runs), position-independent executables, and
# read-only relocations bound at start (bind-now). Included before the targets are defined.
if(NOT SONABEL_SANITIZE AND NOT SONABEL_FUZZ)
  include(CheckCXXCompilerFlag)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "SONABEL_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      add_compile_options(${flag})
    endif()
  endforeach()
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
endif()
