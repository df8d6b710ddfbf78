# Checks that the sources of one library include only headers of the folders
# it may use: its own and those of the libraries below it.
#
#   cmake -DROOT=<source tree> -DFOLDER=gui/proof -DALLOWED=gui/proof,gui/render,...
#         -DSTAMP=<file touched when the check passes> -P CheckIncludes.cmake
#
# Every quoted include names its header from the source tree ("gui/state/Handles.h");
# the header's folder must be one of ALLOWED. Includes in angle brackets are
# the system's and the libraries' own and are not checked.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" _allowed "${ALLOWED}")
file(GLOB _files ${ROOT}/${FOLDER}/*.h ${ROOT}/${FOLDER}/*.cpp)
list(SORT _files)
set(_wrong "")
foreach(_file ${_files})
  file(STRINGS ${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line IN LISTS _lines)
    if(NOT _line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      continue()
    endif()
    set(_header ${CMAKE_MATCH_1})
    get_filename_component(_folder ${_header} DIRECTORY)
    if(NOT _folder IN_LIST _allowed)
      file(RELATIVE_PATH _rel ${ROOT} ${_file})
      string(APPEND _wrong "  ${_rel} includes \"${_header}\"\n")
    endif()
  endforeach()
endforeach()
if(_wrong)
  string(REPLACE ";" ", " _shown "${_allowed}")
  message(FATAL_ERROR "${FOLDER}/ may include headers only of ${_shown}:\n${_wrong}")
endif()
get_filename_component(_stamp_folder ${STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${_stamp_folder})
file(TOUCH ${STAMP})
