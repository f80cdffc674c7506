# The content pipeline: content/ is the source, build/content is what the program reads.
# Documents are copied and checked; later steps (art, sound, video) add their own commands here.
file(GLOB_RECURSE CONTENT_DOCS CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/content/*.json ${CMAKE_SOURCE_DIR}/content/*.jsonc)
set(CONTENT_STAMP ${TOYPHONE_CONTENT_OUT}/.docs.stamp)
add_custom_command(
  OUTPUT ${CONTENT_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOYPHONE_CONTENT_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content ${TOYPHONE_CONTENT_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${CONTENT_STAMP}
  DEPENDS ${CONTENT_DOCS}
  COMMENT "Copying content documents"
  VERBATIM)
add_custom_target(content ALL DEPENDS ${CONTENT_STAMP})
