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
if(NOT entry MATCHES "\nExec=sonabel( %[fFuU])?\n" OR NOT entry MATCHES "\nIcon=sonabel\n")
  message(FATAL_ERROR "the menu entry does not start the installed program with its icon")
endif()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/sonabel.svg icon)
if(NOT icon MATCHES "<svg")
  message(FATAL_ERROR "the icon is not an SVG")
endif()
file(REMOVE_RECURSE ${PREFIX})
