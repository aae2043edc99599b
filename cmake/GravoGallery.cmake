# The examples and the game on one page (build/web/gallery/index.html), as a class's
# gallery made by tools/gravo-gallery, each card with the picture the runner's tests
# hold for that program.
set(gallery ${PROJECT_BINARY_DIR}/gallery)
set(previews sketch:sketch_drawn clicks:clicks_dots three_in_a_row:three_in_a_row_won
  bar_chart:bar_chart_fifth bouncing_ball:bouncing_ball_flight vandrelok:game_blast)
set(copies "")
foreach(preview ${previews})
  string(REPLACE ":" ";" pair ${preview})
  list(GET pair 0 program)
  list(GET pair 1 golden)
  list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy
    ${PROJECT_SOURCE_DIR}/tests/golden/runner/${golden}.png ${gallery}/${program}.png)
endforeach()
get_property(examples GLOBAL PROPERTY GRAVO_EXAMPLES)
set(pages "")
foreach(example ${examples})
  list(APPEND pages $<TARGET_FILE:${example}>)
endforeach()
add_custom_target(gallery ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${gallery}
  ${copies}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/gravo-gallery ${gallery} ${pages} $<TARGET_FILE:vandrelok>
    --title "GRAVO examples and Vandrelok"
  DEPENDS ${examples} vandrelok
  COMMENT "The gallery of the examples and the game")
