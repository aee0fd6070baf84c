# Shared settings of the suite's own targets.

set(QEL_WARNINGS -Wall -Wextra)
# CI builds with it, so that a warning of either compiler fails the run
# instead of scrolling past; a local build only shows them.
if(QEL_WERROR)
  list(APPEND QEL_WARNINGS -Werror)
endif()

# The code of the tests and benchmarks themselves (not the suite's libraries
# and programs they call) compiled without optimisation, for the folder it is
# called in and those below, when QEL_OPTIMIZE_TEST_CODE is OFF. clang's
# optimiser takes about three fifths of a test source's compile time with the
# sanitizers, and the tests spend their time in the suite's code, which stays
# optimised; clang's warnings and the sanitizers' checks are the same without
# it. The checking build of the test command sets it OFF; GCC's build keeps it
# ON, as some of GCC's warnings come from its optimiser.
macro(qel_test_code_optimization)
  if(NOT QEL_OPTIMIZE_TEST_CODE)
    add_compile_options(-O0)
  endif()
endmacro()

# In a sanitized build (QEL_SANITIZE) a program carries the sanitizer
# runtimes' defaults: the committed leak suppressions and full reports.
function(qel_sanitizer_defaults target)
  if(QEL_SANITIZE)
    target_link_libraries(${target} PRIVATE qel_sanitizer_defaults)
  endif()
endfunction()

# A deliverable (shared library or program) placed in bin/, finding its
# neighbours through RPATH $ORIGIN so the folder runs as it stands.
function(qel_deliverable target)
  target_compile_options(${target} PRIVATE ${QEL_WARNINGS})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    qel_sanitizer_defaults(${target})
    # Qt and the C and C++ runtimes are named before the suite's libraries:
    # the dynamic linker looks each symbol up along the programs' list of
    # libraries, and the thousands that Qt and the runtimes resolve among
    # themselves at every start then no longer pass the suite's six first.
    target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed"
      $<TARGET_LINKER_FILE:Qt6::Widgets> $<TARGET_LINKER_FILE:Qt6::Gui> $<TARGET_LINKER_FILE:Qt6::Core>
      -lstdc++ -lm -lc "LINKER:--pop-state")
  elseif(type STREQUAL "SHARED_LIBRARY")
    qel_precompiled_headers(${target})
    # A library's calls of its own functions go straight to them instead of
    # being looked up along every library of the program at their first call.
    target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
  endif()
  set_target_properties(${target} PROPERTIES
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN"
    LIBRARY_OUTPUT_DIRECTORY ${QEL_BIN_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${QEL_BIN_DIR})
endfunction()

# A GoogleTest binary registered with CTest. GUI code runs offscreen, and every
# test gets private settings, data and temporary folders so tests never touch
# the user's files and can run in parallel.
function(qel_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${QEL_WARNINGS})
  target_link_libraries(${name} PRIVATE qel_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  qel_sanitizer_defaults(${name})
  qel_precompiled_headers(${name} <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE QEL_DEMO_DIR="${PROJECT_SOURCE_DIR}/data/demo")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# The Qt and standard headers most sources of the suite include, parsed once
# instead of once per source: they take most of a source's compile time (about
# half of the clang build's). The targets that precompile the same headers
# (the libraries, the tests) share one precompiled header, made by a target of
# its own: a header costs as much as compiling two sources (GCC's is about
# 150 MB), and a shared one costs a target nothing, however few its sources.
# QEL_PCH=OFF builds without, to check that every source includes what it
# uses.
#
# A compiler takes the header only where the macros it was made with are
# defined alike (GCC: each of them defined, and the same; clang: none defined
# otherwise), so the making target has only the macros all the sharing
# targets have: Qt's, and GoogleTest's with its header. Macros of a target's
# own (<target>_EXPORTS, the test folder QT_TESTCASE_BUILDDIR) do no harm as
# long as the headers do not use them. The sharing targets are in folders with
# the same compile options (the tests' folders, the libraries' folders). GCC
# says where it cannot take the header (-Winvalid-pch, an error in CI); clang
# fails the compile.
option(QEL_PCH "Precompile the common headers" ON)
set(QEL_PCH_HEADERS
  <QString> <QStringList> <QByteArray> <QVariant> <QDir> <QFile> <QFileInfo>
  <QWidget> <QApplication> <QDialog> <QAction> <QPushButton> <QLabel> <QComboBox>
  <QLineEdit> <QMenu> <QMdiArea> <QMdiSubWindow> <QPainter>
  <algorithm> <array> <cstdint> <functional> <memory> <optional> <vector>)
function(qel_precompiled_headers target)
  if(NOT QEL_PCH)
    return()
  endif()
  string(MD5 key "${ARGN}")
  string(SUBSTRING "${key}" 0 8 key)
  set(owner qel_pch_${key})
  if(NOT TARGET ${owner})
    set(source ${CMAKE_BINARY_DIR}/${owner}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled only to make the precompiled header of its kind of target.\n")
    add_library(${owner} OBJECT ${source})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
    target_compile_options(${owner} PRIVATE ${QEL_WARNINGS})
    target_link_libraries(${owner} PRIVATE Qt6::Widgets)
    if("<gtest/gtest.h>" IN_LIST ARGN)
      target_link_libraries(${owner} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${owner} PRIVATE ${QEL_PCH_HEADERS} ${ARGN})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
