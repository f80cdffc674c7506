# The splash video is made at build time from drawn frames (cmake/SplashFrames.cmake) and goes
# into the built content beside everything else, where the splash screen plays it.
find_program(TOYPHONE_FFMPEG ffmpeg REQUIRED)
set(TOYPHONE_SPLASH_VIDEO video/PemkoSplashScreenPortrait.mp4)
# Its sound is a jingle of the content (made by the pipeline from its recipe), its pictures the
# home screen's art.
set(TOYPHONE_SPLASH_JINGLE ${TOYPHONE_CONTENT_OUT}/audio/jingles/splash.wav)
set(TOYPHONE_SPLASH_ART "")
foreach(art shell/sun.svg shell/cloud.svg shell/hills.svg shell/settings_button.svg shell/phone_home.svg
            shell/play_button.svg animals/cow_face.svg animals/duck_face.svg animals/frog_face.svg)
  list(APPEND TOYPHONE_SPLASH_ART ${CMAKE_SOURCE_DIR}/content/art/${art})
endforeach()
add_custom_command(OUTPUT ${TOYPHONE_CONTENT_OUT}/${TOYPHONE_SPLASH_VIDEO}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/content/video/splash_frame.svg.in
          -DART_DIR=${CMAKE_SOURCE_DIR}/content/art -DAUDIO=${TOYPHONE_SPLASH_JINGLE}
          -DWORK=${CMAKE_BINARY_DIR}/content-work/splash -DOUT=${TOYPHONE_CONTENT_OUT}/${TOYPHONE_SPLASH_VIDEO}
          -DRSVG=${TOYPHONE_RSVG} -DFFMPEG=${TOYPHONE_FFMPEG} -P ${CMAKE_SOURCE_DIR}/cmake/SplashFrames.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/content/video/splash_frame.svg.in ${CMAKE_SOURCE_DIR}/cmake/SplashFrames.cmake
          ${TOYPHONE_SPLASH_JINGLE} ${TOYPHONE_SPLASH_ART}
  COMMENT "Rendering the splash video" VERBATIM)
