# The files below tests/data that test_images.hpp reads, for lumi_test's DATA.
set(LUMIDRAFT_TEST_IMAGES)
foreach(image rgba.png interlaced.png palette.png gray.png rgba16.png icon.ico masked.ico ties.ico
              photo.jpg subsampled.jpg)
  list(APPEND LUMIDRAFT_TEST_IMAGES images/${image} images/${image}.rgba)
endforeach()
