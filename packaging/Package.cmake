# cpack makes two packages: a .tar.gz of the portable folder (component
# folder) and a .deb that installs under /usr (component system).
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "Tavrel")
# Debian requires a maintainer's mail address (the changelog repeats it),
# and the project has none yet: one at example.org, which reaches nobody and
# belongs to no one else, stands in until it has.
set(CPACK_PACKAGE_CONTACT "Tavrel developers <tavrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop countdown widget")
# The .deb's long description: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Shows the days, hours, minutes and seconds left until one event, on a face\nof your own design, and plays a sound when the time is up.")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)

# Each package takes its own component, chosen per generator in
# CPackProjectConfig.cmake; the user's desktop entry goes in neither.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake)
# The archive holds the folder itself: unpacking it gives tavrel/.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps; Qt's standard buttons need its
# Chinese translations; the end sound needs what Qt's GStreamer backend loads
# at run time: the base and good plugin sets play .wav and .mp3. The other
# sets and the sound font, the largest of all, only add .wma and .mid (the
# latter through a synthesizer with a General MIDI sound font): recommended,
# and the program says so when it cannot play a file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
# The fonts of the default face (its text, and its event's Chinese name) and
# the sound formats above.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-dejavu-core, fonts-wqy-microhei, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, fluid-soundfont-gm")

include(CPack)
