# Renders the splash video: 48 frames (2 s at 24 fps) from content/video/splash_frame.svg.in,
# drawn with the home screen's own art (ART_DIR: content/art), then encodes them with the ffmpeg
# CLI into a portrait H.264 file with the jingle AUDIO as its sound.
#
#   cmake -DSOURCE=<splash_frame.svg.in> -DART_DIR=<content/art> -DAUDIO=<jingle.wav>
#         -DWORK=<dir> -DOUT=<file.mp4> -DRSVG=<rsvg-convert> -DFFMPEG=<ffmpeg> -P SplashFrames.cmake
#
# The motion is written in whole thousandths, as CMake counts only in integers: the phone drops
# in from below with an ease-out and lands with a squash where the home screen has it, and the
# title pops up. The last frame is the home screen.
cmake_minimum_required(VERSION 3.24)
set(frames 48)

# 1250 -> "1.250", -800 -> "-0.800"
function(per_mille value out)
  set(sign "")
  if(value LESS 0)
    set(sign "-")
    math(EXPR value "-(${value})")
  endif()
  math(EXPR whole "${value} / 1000")
  math(EXPR part "${value} % 1000")
  string(LENGTH "${part}" len)
  if(len EQUAL 1)
    set(part "00${part}")
  elseif(len EQUAL 2)
    set(part "0${part}")
  endif()
  set(${out} "${sign}${whole}.${part}" PARENT_SCOPE)
endfunction()

# Two builds of one tree may render at once; each works in its own folder and renames its
# finished file into place, so neither sees the other's half-written frames.
string(RANDOM LENGTH 8 run)
set(WORK ${WORK}/${run})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SOURCE} template)
# An art file's drawing without its <svg> element and comments, to be placed by the template.
function(art_of file out)
  file(READ ${ART_DIR}/${file} svg)
  string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" svg "${svg}")
  string(REGEX REPLACE "<svg[^>]*>" "" svg "${svg}")
  string(REPLACE "</svg>" "" svg "${svg}")
  set(${out} "${svg}" PARENT_SCOPE)
endfunction()
art_of(shell/sun.svg SUN_ART)
art_of(shell/cloud.svg CLOUD_ART)
art_of(shell/hills.svg HILLS_ART)
art_of(shell/settings_button.svg GEAR_ART)
art_of(shell/phone_home.svg PHONE_ART)
art_of(shell/play_button.svg PLAY_ART)
art_of(animals/cow_face.svg COW_ART)
art_of(animals/duck_face.svg DUCK_ART)
art_of(animals/frog_face.svg FROG_ART)
set(squash 1000 900 870 940 1040 1000)
set(pop 200 500 800 1050 1150 1100 1040 1000)
math(EXPR last "${frames} - 1")
foreach(i RANGE ${last})
  # Drop over frames 0-11, rest at y = 650, the home screen's phone.
  if(i LESS 12)
    math(EXPR p "1000 - ${i} * 1000 / 12")
    math(EXPR y "650 + 1000 * ${p} * ${p} / 1000000")
  else()
    set(y 650)
  endif()
  set(sy 1000)
  if(i GREATER_EQUAL 12 AND i LESS 18)
    math(EXPR k "${i} - 12")
    list(GET squash ${k} sy)
  endif()
  math(EXPR sx "2000 - ${sy}")
  set(ts 0)
  if(i GREATER_EQUAL 16 AND i LESS 24)
    math(EXPR k "${i} - 16")
    list(GET pop ${k} ts)
  elseif(i GREATER_EQUAL 24)
    set(ts 1000)
  endif()
  per_mille(${sx} PHONE_SX)
  per_mille(${sy} PHONE_SY)
  per_mille(${ts} TITLE_S)
  set(PHONE_Y ${y})
  string(CONFIGURE "${template}" svg @ONLY)
  if(i LESS 10)
    set(n "0${i}")
  else()
    set(n "${i}")
  endif()
  file(WRITE ${WORK}/frame_${n}.svg "${svg}")
  execute_process(COMMAND ${RSVG} -w 720 -h 1280 -o ${WORK}/frame_${n}.png ${WORK}/frame_${n}.svg
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "splash frame ${n}: rsvg-convert failed: ${err}")
  endif()
endforeach()

get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${FFMPEG} -y -loglevel error -framerate 24 -i ${WORK}/frame_%02d.png -i ${AUDIO}
                        -c:v libx264 -pix_fmt yuv420p -preset veryfast -crf 24 -c:a aac -b:a 96k
                        -movflags +faststart ${OUT}.${run}.mp4
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "splash video: ffmpeg failed: ${err}")
endif()
file(RENAME ${OUT}.${run}.mp4 ${OUT})
file(REMOVE_RECURSE ${WORK})
