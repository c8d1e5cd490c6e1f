# utf8proc for the Windows program, linked into rubrica.exe: the target
# utf8proc_windows.
#
# With MSVC it is vcpkg's port (`vcpkg install utf8proc`), found as a CMake
# package. With MinGW-w64 it is built here from its two C files: from
# RUBRICA_UTF8PROC_SORGENTI when given, otherwise from Debian's source
# package, fetched into the build folder the first time
# (scripts/utf8proc_debian.sh).
if(MSVC)
  find_package(utf8proc CONFIG QUIET)
  if(TARGET utf8proc::utf8proc)
    set(trovato utf8proc::utf8proc)
  else()
    find_package(unofficial-utf8proc CONFIG REQUIRED)
    set(trovato utf8proc)
  endif()
  add_library(utf8proc_windows INTERFACE)
  target_link_libraries(utf8proc_windows INTERFACE ${trovato})
  return()
endif()

set(RUBRICA_UTF8PROC_SORGENTI "" CACHE PATH
    "utf8proc's sources (utf8proc.c, utf8proc.h) for the Windows program; empty: Debian's source package")
set(sorgenti "${RUBRICA_UTF8PROC_SORGENTI}")
if(NOT sorgenti)
  set(scaricati ${CMAKE_BINARY_DIR}/utf8proc)
  set(sorgenti ${scaricati}/sorgenti)
  if(NOT EXISTS ${sorgenti}/utf8proc.c)
    message(STATUS "Fetching utf8proc's Debian source package into ${scaricati}")
    execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/utf8proc_debian.sh ${scaricati}
                    RESULT_VARIABLE esito)
    if(NOT esito EQUAL 0)
      message(FATAL_ERROR "utf8proc's sources could not be fetched: give RUBRICA_UTF8PROC_SORGENTI")
    endif()
  endif()
endif()

enable_language(C)
# utf8proc.c includes its tables (utf8proc_data.c) itself.
add_library(utf8proc_windows STATIC ${sorgenti}/utf8proc.c)
target_compile_definitions(utf8proc_windows PUBLIC UTF8PROC_STATIC)
target_include_directories(utf8proc_windows SYSTEM PUBLIC ${sorgenti})
# Another project's code: built as it is, its warnings its own.
target_compile_options(utf8proc_windows PRIVATE -w)
set_target_properties(utf8proc_windows PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
