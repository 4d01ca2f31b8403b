# What `cmake --install` puts under the prefix, and the Debian package `cpack -G DEB` makes of it.
# Included by the top CMakeLists.txt once the show's targets exist.
#
# The program looks for its archive in ../share/vintrell/ from its own directory (driver/demo.cpp)
# when none is appended to it, as after `strip`: bin/ and share/vintrell/ stay side by side.
set(VINTRELL_APP_ID org.vintrell.Vintrell)  # the desktop entry's, the icon's and the metainfo's name
set(packaging ${CMAKE_SOURCE_DIR}/packaging)

install(PROGRAMS ${CMAKE_BINARY_DIR}/vintrell DESTINATION bin)
install(TARGETS vintrell-capture RUNTIME DESTINATION bin)
install(FILES ${CMAKE_BINARY_DIR}/brelik.qir DESTINATION share/vintrell)
install(FILES ${packaging}/${VINTRELL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${VINTRELL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging}/copyright DESTINATION share/doc/vintrell)
# The program is no target of its own (the archive is appended to a copy of the image), so it
# is stripped here when the targets are: `cmake --install --strip` and the package.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vintrell\")
endif()")

# The changelog's newest entry is this version's, in Debian's format, compressed as Debian ships it.
file(STRINGS ${packaging}/changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^vintrell \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry is \"${newest_entry}\", not version ${PROJECT_VERSION}")
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9 --no-name --stdout ${packaging}/changelog > ${changelog}
  DEPENDS ${packaging}/changelog
  COMMENT "Compressing packaging/changelog")
install(FILES ${changelog} DESTINATION share/doc/vintrell)
set(packaged_files ${changelog})

# The manual pages, checked by man itself (any warning fails the build) and compressed.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
foreach(page vintrell.6 vintrell-capture.1)
  string(REGEX MATCH "[0-9]$" section ${page})
  set(source ${CMAKE_SOURCE_DIR}/docs/${page})
  set(compressed ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${packaging}/check-man-page ${source}
    COMMAND ${GZIP_PROGRAM} -9 --no-name --stdout ${source} > ${compressed}
    DEPENDS ${source} ${packaging}/check-man-page
    COMMENT "Checking and compressing docs/${page}")
  install(FILES ${compressed} DESTINATION share/man/man${section})
  list(APPEND packaged_files ${compressed})
endforeach()

# The icon: the tree of the show's art at the usual sizes of the hicolor theme (tools/art/articon).
foreach(size 16 32 48 64 128 256)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/icons/${size}x${size})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${VINTRELL_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND articon ${CMAKE_SOURCE_DIR}/art/tree.png ${size} ${icon}
    DEPENDS articon ${CMAKE_SOURCE_DIR}/art/tree.png
    COMMENT "Drawing the ${size} x ${size} icon")
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND packaged_files ${icon})
endforeach()
add_custom_target(packaged_files ALL DEPENDS ${packaged_files})

# The Debian package: the files above under /usr, stripped (the program then takes its archive
# from /usr/share/vintrell/), its dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME vintrell)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seasonal greeting demo for a DOS PC with VGA, rebuilt for Linux")
set(CPACK_PACKAGE_DESCRIPTION "Vintrell shows a warning in text mode, asks whether to go on, and then plays a
fixed show of full-screen scenes in an unchained 256-colour VGA mode, on its
own software model of the VGA adapter. It plays in a window, or in the
terminal when there is no display. vintrell-capture records the show's frames
as a digest, PNG files or a video.")
set(CPACK_PACKAGE_CONTACT "Vintrell developers <vintrell@example.org>" CACHE STRING
    "The Debian package's maintainer")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)  # games would need the programs in /usr/games
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
