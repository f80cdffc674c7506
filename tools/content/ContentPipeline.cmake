# The content pipeline as one function, so the game's content and the tools test's tiny
# fixture go through exactly the same rules.
#
#   toyphone_content(<target> SOURCE <content dir> OUTPUT <built content dir> WORK <scratch dir>
#                    SYNTH <exe or target> ATLAS <exe or target> CATALOGUE <exe or target>
#                    [OUTLINES <exe or target>] [EXTRA_FILES <file>...])
#
# With OUTLINES, every SVG's outline colour is checked first (tools/outlines/OutlineCheck.h) and a
# fault stops the build, naming the file and line.
#
# EXTRA_FILES are files under OUTPUT that other build steps make (their own custom commands in
# the same directory, e.g. a rendered video); they are catalogued by the same rules.
#
# For every file under SOURCE (hidden files are skipped):
#   art/**/<n>.svg              -> OUTPUT/art/**/<n>.png       rasterised (Rasterise.cmake)
#   art/**/<n>.atlas/*.svg|png  -> OUTPUT/art/**/<n>.png+.json packed (toyphone_atlas); members are
#                                  rasterised into WORK first
#   audio/**/<n>.sound.json     -> OUTPUT/audio/**/<n>.wav     synthesised (toyphone_synth)
#   anything else               -> OUTPUT/<same path>          copied
# and OUTPUT/catalogue.json lists them all (rules in tools/catalogue/Catalogue.h).
# Each output has its own rule, so only what changed is rebuilt. Outputs of deleted sources are
# not removed, but they drop out of the catalogue.
set(TOYPHONE_CONTENT_TOOLS_DIR ${CMAKE_CURRENT_LIST_DIR})

function(toyphone_content target)
  cmake_parse_arguments(C "" "SOURCE;OUTPUT;WORK;SYNTH;ATLAS;CATALOGUE;OUTLINES" "EXTRA_FILES" ${ARGN})
  find_program(TOYPHONE_RSVG rsvg-convert REQUIRED)
  find_program(TOYPHONE_ESPEAK espeak-ng REQUIRED)
  set(raster ${TOYPHONE_CONTENT_TOOLS_DIR}/Rasterise.cmake)
  # A tool is a target of this build or a program built elsewhere (the tools test).
  foreach(tool SYNTH ATLAS CATALOGUE OUTLINES)
    string(TOLOWER ${tool} name)
    if(TARGET ${C_${tool}})
      set(run_${name} $<TARGET_FILE:${C_${tool}}>)
    else()
      set(run_${name} ${C_${tool}})
    endif()
  endforeach()
  set(outputs "")
  set(manifest "")
  set(atlases "")
  set(svgs "")

  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${C_SOURCE} ${C_SOURCE}/*)
  list(SORT files)
  foreach(rel IN LISTS files)
    if(rel MATCHES "(^|/)\\.")
      continue()
    endif()
    set(src ${C_SOURCE}/${rel})
    if(rel MATCHES "\\.svg$")
      list(APPEND svgs ${src})
    endif()
    if(rel MATCHES "^(art/.*)\\.atlas/([^/]+)\\.(svg|png)$")
      set(atlas ${CMAKE_MATCH_1})
      string(MAKE_C_IDENTIFIER "${atlas}" id)
      if(NOT atlas IN_LIST atlases)
        list(APPEND atlases ${atlas})
        set(members_${id} "")
      endif()
      if(CMAKE_MATCH_3 STREQUAL "svg")
        set(member ${C_WORK}/${atlas}.atlas/${CMAKE_MATCH_2}.png)
        add_custom_command(OUTPUT ${member}
          COMMAND ${CMAKE_COMMAND} -DRSVG=${TOYPHONE_RSVG} -DIN=${src} -DOUT=${member} -P ${raster}
          DEPENDS ${src} ${raster}
          COMMENT "Rasterising ${rel}" VERBATIM)
      else()
        set(member ${src})
      endif()
      list(APPEND members_${id} ${member})
    elseif(rel MATCHES "\\.atlas/")
      message(WARNING "${src}: an atlas folder holds only .svg and .png sprites; ignored")
    elseif(rel MATCHES "^art/(.*)\\.svg$")
      set(out ${C_OUTPUT}/art/${CMAKE_MATCH_1}.png)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DRSVG=${TOYPHONE_RSVG} -DIN=${src} -DOUT=${out} -P ${raster}
        DEPENDS ${src} ${raster}
        COMMENT "Rasterising ${rel}" VERBATIM)
      list(APPEND outputs ${out})
      string(APPEND manifest "sprite\tart/${CMAKE_MATCH_1}.png\t${src}\n")
    elseif(rel MATCHES "^audio/(.*)\\.sound\\.json$")
      set(out ${C_OUTPUT}/audio/${CMAKE_MATCH_1}.wav)
      get_filename_component(dir ${out} DIRECTORY)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                ${run_synth}
                ${src} ${out} --espeak ${TOYPHONE_ESPEAK}
        DEPENDS ${src} ${C_SYNTH}
        COMMENT "Synthesising ${rel}" VERBATIM)
      list(APPEND outputs ${out})
      string(APPEND manifest "audio\taudio/${CMAKE_MATCH_1}.wav\t${src}\n")
    else()
      set(out ${C_OUTPUT}/${rel})
      get_filename_component(dir ${out} DIRECTORY)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
        DEPENDS ${src}
        COMMENT "Copying ${rel}" VERBATIM)
      list(APPEND outputs ${out})
      if(rel MATCHES "^audio/")
        string(APPEND manifest "audio\t${rel}\t${src}\n")
      elseif(rel MATCHES "^art/.*\\.png$")
        string(APPEND manifest "sprite\t${rel}\t${src}\n")
      else()
        string(APPEND manifest "copy\t${rel}\t${src}\n")
      endif()
    endif()
  endforeach()

  foreach(atlas IN LISTS atlases)
    string(MAKE_C_IDENTIFIER "${atlas}" id)
    set(png ${C_OUTPUT}/${atlas}.png)
    set(json ${C_OUTPUT}/${atlas}.json)
    get_filename_component(dir ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png} ${json}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              ${run_atlas}
              ${png} ${json} ${members_${id}}
      DEPENDS ${members_${id}} ${C_ATLAS}
      COMMENT "Packing ${atlas}.atlas" VERBATIM)
    list(APPEND outputs ${png} ${json})
    string(APPEND manifest "atlas\t${atlas}.json\t${C_SOURCE}/${atlas}.atlas\n")
  endforeach()

  foreach(rel IN LISTS C_EXTRA_FILES)
    list(APPEND outputs ${C_OUTPUT}/${rel})
    string(APPEND manifest "copy\t${rel}\t${C_OUTPUT}/${rel}\n")
  endforeach()

  # Colouring pages are line art: black outlines on white, which the colouring engine reads.
  set(outlined ${svgs})
  list(FILTER outlined EXCLUDE REGEX "/art/coloring/(pictures|bynumber|splash)/")
  if(C_OUTLINES AND outlined)
    set(stamp ${C_WORK}/outlines.ok)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${C_WORK}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${run_outlines} ${stamp} ${outlined}
      DEPENDS ${outlined} ${C_OUTLINES}
      COMMENT "Checking the outlines of ${C_SOURCE}" VERBATIM)
    list(APPEND outputs ${stamp})
  endif()

  # Rewritten only when the list changes, so a reconfigure alone rebuilds nothing.
  set(manifest_file ${C_WORK}/manifest.tsv)
  file(WRITE ${manifest_file}.new "${manifest}")
  configure_file(${manifest_file}.new ${manifest_file} COPYONLY)
  set(catalogue ${C_OUTPUT}/catalogue.json)
  add_custom_command(OUTPUT ${catalogue}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${run_catalogue}
            ${manifest_file} ${C_OUTPUT} ${catalogue}
    DEPENDS ${manifest_file} ${outputs} ${C_CATALOGUE}
    COMMENT "Writing the asset catalogue" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${catalogue})
endfunction()
