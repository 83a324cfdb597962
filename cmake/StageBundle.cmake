# Stages the data tree beside a program: cmake -DBUNDLE=<data tree> -DDEST=<folder> -P StageBundle.cmake
# Links every top-level entry of the data tree into the folder, so an entry added after the
# folder was first staged reaches it too, and takes away the links into the data tree whose
# entry is gone. Anything else in the folder (the program, the build's own files) is left alone.
if(NOT IS_DIRECTORY "${BUNDLE}" OR NOT IS_DIRECTORY "${DEST}")
  message(FATAL_ERROR "StageBundle: BUNDLE (${BUNDLE}) and DEST (${DEST}) must be folders")
endif()

file(GLOB entries RELATIVE "${BUNDLE}" "${BUNDLE}/*")
foreach(entry IN LISTS entries)
  set(source "${BUNDLE}/${entry}")
  set(link "${DEST}/${entry}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" target)
    if(target STREQUAL source)
      continue()
    endif()
    file(REMOVE "${link}")
  elseif(EXISTS "${link}")
    # A real file or folder of that name belongs to someone else: it is not replaced.
    message(WARNING "StageBundle: ${link} is no link; ${source} is not staged there")
    continue()
  endif()
  file(CREATE_LINK "${source}" "${link}" SYMBOLIC)
endforeach()

# Links left from entries since removed from the data tree point nowhere now.
file(GLOB staged LIST_DIRECTORIES true "${DEST}/*")
foreach(link IN LISTS staged)
  if(NOT IS_SYMLINK "${link}")
    continue()
  endif()
  file(READ_SYMLINK "${link}" target)
  string(FIND "${target}" "${BUNDLE}/" at)
  if(at EQUAL 0 AND NOT EXISTS "${target}")
    file(REMOVE "${link}")
  endif()
endforeach()
