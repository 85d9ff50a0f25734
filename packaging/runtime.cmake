# Run by `cmake --install` and CPack on the Windows tree: installs the Qt plugins the window needs
# in their folders, and every DLL that the programs and those plugins import, directly or not, at
# the top of the install folder, where Windows looks first. Only DLLs found in Qt's or the
# compiler's folders are shipped; any other import is Windows' own. Windows matches names without
# regard to case, and so does this. With --strip (CPack strips), the copies lose their symbols.
#
# Set before it runs: VENTREL_RUNTIME_PROGRAMS, VENTREL_RUNTIME_PLUGINS (files in Qt's
# plugins/<kind>/ folders), VENTREL_RUNTIME_DIRS, VENTREL_OBJDUMP, VENTREL_STRIP.
cmake_policy(VERSION 3.25)

function(ventrel_imports file out)
  execute_process(COMMAND ${VENTREL_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${VENTREL_OBJDUMP} could not read ${file}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" names "${dump}")
  list(TRANSFORM names REPLACE "^DLL Name: " "")
  list(TRANSFORM names TOLOWER)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(ventrel_install_copy file folder)
  file(INSTALL ${file} DESTINATION ${CMAKE_INSTALL_PREFIX}/${folder} TYPE SHARED_LIBRARY)
  if(CMAKE_INSTALL_DO_STRIP)
    get_filename_component(name ${file} NAME)
    execute_process(COMMAND ${VENTREL_STRIP} "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${folder}/${name}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${VENTREL_STRIP} could not strip ${folder}/${name}")
    endif()
  endif()
endfunction()

foreach(dir IN LISTS VENTREL_RUNTIME_DIRS)
  file(GLOB dlls ${dir}/*.dll)
  foreach(dll IN LISTS dlls)
    get_filename_component(name ${dll} NAME)
    string(TOLOWER ${name} name)
    if(NOT DEFINED shippable_${name})
      set(shippable_${name} ${dll})
    endif()
  endforeach()
endforeach()

set(queue ${VENTREL_RUNTIME_PROGRAMS})
foreach(plugin IN LISTS VENTREL_RUNTIME_PLUGINS)
  get_filename_component(kind_dir ${plugin} DIRECTORY)
  get_filename_component(kind ${kind_dir} NAME)
  ventrel_install_copy(${plugin} ${kind})
  list(APPEND queue ${plugin})
endforeach()

set(shipped)
while(queue)
  list(POP_FRONT queue file)
  ventrel_imports(${file} names)
  foreach(name IN LISTS names)
    if(DEFINED shippable_${name} AND NOT name IN_LIST shipped)
      list(APPEND shipped ${name})
      list(APPEND queue ${shippable_${name}})
      ventrel_install_copy(${shippable_${name}} .)
    endif()
  endforeach()
endwhile()
