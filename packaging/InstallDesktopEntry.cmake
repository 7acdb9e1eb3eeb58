# Runs at install time (desktop_entry component): writes the menu entry that
# starts PREFIX/tavrel/tavrel, and installs it with the icon it names into
# $XDG_DATA_HOME (~/.local/share when unset).
# In: TAVREL_WRITE_DESKTOP_ENTRY (the tool), TAVREL_ENTRY (where it writes
# the entry first), TAVREL_ICONS (the icon theme folders).
if(IS_ABSOLUTE "$ENV{XDG_DATA_HOME}")
  set(data_home "$ENV{XDG_DATA_HOME}")
elseif(IS_ABSOLUTE "$ENV{HOME}")
  set(data_home "$ENV{HOME}/.local/share")
else()
  message(FATAL_ERROR "No desktop entry: neither XDG_DATA_HOME nor HOME is set")
endif()

set(program "${CMAKE_INSTALL_PREFIX}/tavrel/tavrel")
if(program MATCHES "%")
  # The entry is right, but GLib looks for the program before it reads %% as %.
  message(WARNING "Desktops built on GLib cannot start ${program} from its "
                  "desktop entry: its path holds a %.")
endif()
get_filename_component(entry_folder "${TAVREL_ENTRY}" DIRECTORY)
file(MAKE_DIRECTORY "${entry_folder}")
execute_process(COMMAND "${TAVREL_WRITE_DESKTOP_ENTRY}" "${program}" "${TAVREL_ENTRY}"
                COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${TAVREL_ENTRY}" DESTINATION "${data_home}/applications")
file(INSTALL "${TAVREL_ICONS}/" DESTINATION "${data_home}/icons/hicolor")
