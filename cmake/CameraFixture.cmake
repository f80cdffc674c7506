# The webcam's stand-in for tests and headless runs: a drawn face that walks, leaves the picture
# and comes back (found, followed, lost, found again), made at build time from one SVG.
set(TOYPHONE_CAMERA_FIXTURE ${CMAKE_BINARY_DIR}/fixtures/camera/face-walk.mp4)
set(TOYPHONE_CAMERA_FACE_SVG ${CMAKE_SOURCE_DIR}/tests/fixtures/camera/face.svg)
add_custom_command(OUTPUT ${TOYPHONE_CAMERA_FIXTURE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fixtures/camera
  COMMAND ${TOYPHONE_RSVG} ${TOYPHONE_CAMERA_FACE_SVG} -o ${CMAKE_BINARY_DIR}/fixtures/camera/face.png
  # 0-2 s the face walks right, 2-3.5 s the picture is empty, 3.5-5 s the face is back and still.
  COMMAND ${TOYPHONE_FFMPEG} -loglevel error -y -f lavfi -i color=c=0x6f8fa8:s=640x480:r=15:d=5
          -loop 1 -framerate 15 -i ${CMAKE_BINARY_DIR}/fixtures/camera/face.png
          -filter_complex "[0][1]overlay=x='if(lt(t,2),-60+30*t,0)':y=0:enable='not(between(t,2,3.5))':shortest=1"
          -t 5 -pix_fmt yuv420p -c:v libx264 -preset veryfast ${TOYPHONE_CAMERA_FIXTURE}
  DEPENDS ${TOYPHONE_CAMERA_FACE_SVG} ${CMAKE_SOURCE_DIR}/cmake/CameraFixture.cmake
  COMMENT "Rendering the camera test video" VERBATIM)
add_custom_target(camera_fixture ALL DEPENDS ${TOYPHONE_CAMERA_FIXTURE})
