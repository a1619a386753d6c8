# dajdor_subsystem(<name> [CORE_LIBS ...] [UI_LIBS ...])
#
# Builds the folder's sources into two libraries, so the layering is visible:
#   <name>_core  the folder's own *.cpp: the rules, QtCore at most, testable headless
#   <name>_ui    ui/*.cpp, the windows, dialogs and widgets: Qt Widgets, links <name>_core
# Sources are globbed, so adding a file needs no edit here.
function(dajdor_subsystem name)
  cmake_parse_arguments(ARG "" "" "CORE_LIBS;UI_LIBS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER core_sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  file(GLOB qrc_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT core_sources)
    return()  # a folder whose first sources are still to come
  endif()
  add_library(${name}_core STATIC ${core_sources})
  target_include_directories(${name}_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name}_core PUBLIC Qt6::Core ${ARG_CORE_LIBS})
  if(ui_sources OR qrc_files)
    add_library(${name}_ui STATIC ${ui_sources} ${qrc_files})
    target_link_libraries(${name}_ui PUBLIC ${name}_core Qt6::Widgets Qt6::PrintSupport ${ARG_UI_LIBS})
  endif()
endfunction()
