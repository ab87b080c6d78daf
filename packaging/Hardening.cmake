# The hardening Debian builds its packages with, for every build that is not instrumented:
# stack protector and stack-clash protection, fortified libc calls (where the optimiser runs),
# position-independent executables, and read-only relocations bound at start (bind-now).
# Included before the targets are defined.
if(NOT SONABEL_SANITIZE AND NOT SONABEL_FUZZ)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection
    -Wformat -Werror=format-security)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
endif()
