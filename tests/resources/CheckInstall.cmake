# Installs the build into PREFIX and checks the installed layout.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f
    bin/sonabel
    share/applications/sonabel.desktop
    share/icons/hicolor/scalable/apps/sonabel.svg
    share/metainfo/example.sonabel.Sonabel.metainfo.xml)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# The program finds its modules where it looks for them: this path from its own folder.
foreach(module media http)
  if(NOT EXISTS ${PREFIX}/bin/${MODULE_DIR_FROM_PROGRAM}/libsonabel-${module}.so)
    message(FATAL_ERROR "not installed where the program looks: libsonabel-${module}.so "
                        "(bin/${MODULE_DIR_FROM_PROGRAM})")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/sonabel.desktop entry)
if(NOT entry MATCHES "\nExec=sonabel %U\n" OR NOT entry MATCHES "\nIcon=sonabel\n")
  message(FATAL_ERROR "the menu entry does not start the installed program with its files and icon")
endif()
# The installed entry as the desktop reads it: valid, and a handler the desktop can make the
# default for a type it names (gio keeps the choice in the test's own configuration folder).
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/sonabel.desktop
                  RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT rc EQUAL 0 OR NOT said STREQUAL "")
    message(FATAL_ERROR "the installed menu entry does not validate: ${said}")
  endif()
endif()
if(GIO)
  # The desktop offers an entry only when its program is on the PATH.
  set(ENV{PATH} "${PREFIX}/bin:$ENV{PATH}")
  set(ENV{XDG_DATA_DIRS} ${PREFIX}/share)
  set(ENV{XDG_DATA_HOME} ${PREFIX}/data-home)
  set(ENV{XDG_CONFIG_HOME} ${PREFIX}/config-home)
  foreach(type audio/x-wav audio/flac video/mp4)
    execute_process(COMMAND ${GIO} mime ${type} sonabel.desktop RESULT_VARIABLE rc
                    OUTPUT_QUIET ERROR_VARIABLE said)
    execute_process(COMMAND ${GIO} mime ${type} OUTPUT_VARIABLE handler ERROR_VARIABLE said2)
    if(NOT rc EQUAL 0 OR NOT handler MATCHES "Default application for [^:]*${type}[^:]*: sonabel.desktop")
      message(FATAL_ERROR "the desktop cannot make Sonabel the handler of ${type}: ${said} ${handler}")
    endif()
  endforeach()
endif()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/sonabel.svg icon)
if(NOT icon MATCHES "<svg")
  message(FATAL_ERROR "the icon is not an SVG")
endif()
file(REMOVE_RECURSE ${PREFIX})
