cmake_minimum_required(VERSION 3.25)
# Copies each default data file into TARGET_DIR unless a file of that name,
# in any letter case, is already there (the program finds it either way).
# The copies are the user's to write, whatever the source's permissions.
file(MAKE_DIRECTORY "${TARGET_DIR}")
file(GLOB present RELATIVE "${TARGET_DIR}" "${TARGET_DIR}/*")
set(present_lower "")
foreach(name IN LISTS present)
  string(TOLOWER "${name}" lower)
  list(APPEND present_lower "${lower}")
endforeach()
# Repeat.ini goes with Time.ini: beside an event of the user's from before
# it existed, the shipped rule would make that event repeat.
if("time.ini" IN_LIST present_lower)
  list(APPEND present_lower "repeat.ini")
endif()
foreach(name Time.ini Repeat.ini Setting.ini back.bmp)
  string(TOLOWER "${name}" lower)
  if(NOT lower IN_LIST present_lower)
    file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${TARGET_DIR}"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
