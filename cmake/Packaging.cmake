# cpack -G DEB from the build tree makes a Debian package of the program.
set(CPACK_PACKAGE_NAME tarvoplayer)
set(CPACK_PACKAGE_VENDOR "The Tarvo Player developers")
set(CPACK_PACKAGE_CONTACT "Tarvo <tarvo@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Player for FLI and FLC animations")
set(CPACK_PACKAGE_DESCRIPTION "Tarvo Player plays FLIC animations, the FLI and FLC files of 8-bit palette
animation: play, pause, step and seek, copy the picture, and choose placement,
looping, speed and a frame or time limit.")
# MIT; the package carries it as /usr/share/doc/tarvoplayer/copyright.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.com/tarvo")
set(CPACK_STRIP_FILES ON)
include(CPack)
