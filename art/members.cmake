# The archive's members, made from the art sources by tools/art's converter, which refuses any
# source the show cannot use (size, colours, blank margins and rows, font and text rules).
# Included by the top CMakeLists.txt; appends to VINTRELL_MEMBERS in archive order.
set(art_sources ${CMAKE_SOURCE_DIR}/art)
set(art_members ${CMAKE_BINARY_DIR}/members)
file(MAKE_DIRECTORY ${art_members})

foreach(picture qir pres tree brelik ending)
  add_custom_command(
    OUTPUT ${art_members}/${picture}.map
    COMMAND artconv picture ${picture}.map ${art_sources}/${picture}.png ${art_members}/${picture}.map
    DEPENDS artconv ${art_sources}/${picture}.png
    COMMENT "Checking and converting art/${picture}.png")
  list(APPEND VINTRELL_MEMBERS ${art_members}/${picture}.map)
endforeach()

add_custom_command(
  OUTPUT ${art_members}/font.map
  COMMAND artconv font ${art_sources}/font.png ${art_members}/font.map
  DEPENDS artconv ${art_sources}/font.png
  COMMENT "Checking and converting art/font.png")
list(APPEND VINTRELL_MEMBERS ${art_members}/font.map)

add_custom_command(
  OUTPUT ${art_members}/scroll.txt
  COMMAND artconv text ${art_sources}/scroll.txt ${art_members}/scroll.txt
  DEPENDS artconv ${art_sources}/scroll.txt
  COMMENT "Checking art/scroll.txt")
list(APPEND VINTRELL_MEMBERS ${art_members}/scroll.txt)

# The contact sheet of every picture in its palette and the whole font, for reviewing the art.
set(art_pictures ${VINTRELL_MEMBERS})
list(FILTER art_pictures EXCLUDE REGEX "scroll\\.txt$")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/art-preview.png
  COMMAND artconv preview ${CMAKE_BINARY_DIR}/art-preview.png ${art_pictures}
  DEPENDS artconv ${art_pictures}
  COMMENT "Making the art's contact sheet")
add_custom_target(art_preview ALL DEPENDS ${CMAKE_BINARY_DIR}/art-preview.png ${VINTRELL_MEMBERS})
