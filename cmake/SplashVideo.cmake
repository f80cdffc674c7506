# The splash video is made at build time from drawn frames (cmake/SplashFrames.cmake) and goes
# into the built content beside everything else, where the splash screen plays it.
find_program(TOYPHONE_FFMPEG ffmpeg REQUIRED)
set(TOYPHONE_SPLASH_VIDEO video/PemkoSplashScreenPortrait.mp4)
add_custom_command(OUTPUT ${TOYPHONE_CONTENT_OUT}/${TOYPHONE_SPLASH_VIDEO}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/content/video/splash_frame.svg.in
          -DWORK=${CMAKE_BINARY_DIR}/content-work/splash -DOUT=${TOYPHONE_CONTENT_OUT}/${TOYPHONE_SPLASH_VIDEO}
          -DRSVG=${TOYPHONE_RSVG} -DFFMPEG=${TOYPHONE_FFMPEG} -P ${CMAKE_SOURCE_DIR}/cmake/SplashFrames.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/content/video/splash_frame.svg.in ${CMAKE_SOURCE_DIR}/cmake/SplashFrames.cmake
  COMMENT "Rendering the splash video" VERBATIM)
