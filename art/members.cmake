# The archive's members, as tools/art/archive_members.txt lists them, made from the art sources
# by tools/art's converter, which refuses any source the show cannot use (size, colours, blank
# margins and rows, font and text rules).
# Included by the top CMakeLists.txt; appends to VINTRELL_MEMBERS in archive order.
set(art_sources ${CMAKE_SOURCE_DIR}/art)
set(art_members ${CMAKE_BINARY_DIR}/members)
set(member_list ${CMAKE_SOURCE_DIR}/tools/art/archive_members.txt)
file(MAKE_DIRECTORY ${art_members})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${member_list})

# The contact sheet's members: the pictures and the font, in archive order.
set(art_pictures "")
file(STRINGS ${member_list} member_lines REGEX "^[^#]")
foreach(line ${member_lines})
  if(NOT line MATCHES "^(picture|font|text) +(([A-Za-z0-9_-]+)\\.[A-Za-z0-9]+) *$")
    message(FATAL_ERROR "${member_list}: \"${line}\" is not a kind (picture, font, text) and a member name")
  endif()
  set(kind ${CMAKE_MATCH_1})
  set(member ${CMAKE_MATCH_2})
  if(kind STREQUAL "text")
    set(source ${member})
    set(conversion text)
    set(comment "Checking art/${source}")
  else()
    set(source ${CMAKE_MATCH_3}.png)
    set(conversion ${kind})
    if(kind STREQUAL "picture")
      list(APPEND conversion ${member})  # the member names the rules its source must meet
    endif()
    set(comment "Checking and converting art/${source}")
    list(APPEND art_pictures ${art_members}/${member})
  endif()
  add_custom_command(
    OUTPUT ${art_members}/${member}
    COMMAND artconv ${conversion} ${art_sources}/${source} ${art_members}/${member}
    DEPENDS artconv ${art_sources}/${source}
    COMMENT ${comment})
  list(APPEND VINTRELL_MEMBERS ${art_members}/${member})
endforeach()

# The contact sheet of every picture in its palette and the whole font, for reviewing the art.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/art-preview.png
  COMMAND artconv preview ${CMAKE_BINARY_DIR}/art-preview.png ${art_pictures}
  DEPENDS artconv ${art_pictures}
  COMMENT "Making the art's contact sheet")
add_custom_target(art_preview ALL DEPENDS ${CMAKE_BINARY_DIR}/art-preview.png ${VINTRELL_MEMBERS})
