# The views' QML as modules: qmllint checks them (the qml_lint test) and qmlcachegen compiles
# them ahead of time. Every module lands below one folder, so that the lint finds the others.
set(QT_QML_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml)

# quorvel_qml_module(<target> URI <uri> [DEPENDENCIES <uri>...] FILES <file.qml>...)
# DEPENDENCIES names the modules whose C++ types this one's properties use.
# The files stay in their folder; inside the module (qrc:/<uri as path>/) they go by name only.
function(quorvel_qml_module target)
  cmake_parse_arguments(ARG "" "URI" "FILES;DEPENDENCIES" ${ARGN})
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(name ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  qt_add_qml_module(${target} URI ${ARG_URI} VERSION 1.0 NO_PLUGIN DEPENDENCIES QtQuick ${ARG_DEPENDENCIES}
    QML_FILES ${ARG_FILES})
  # Qt's generated code (compiled bindings, their loader) trips a few of our warnings; ours
  # stay on for everything else.
  set(generated_warnings -Wno-shadow -Wno-null-dereference -Wno-conversion -Wno-sign-conversion)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "/\\.rcc/qmlcache/")
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${generated_warnings}")
  target_compile_options(${target}_qmlcache PRIVATE ${generated_warnings})
endfunction()
