# The files of tests/data/pictures that the picture grid (programs/read_pictures.c)
# reads, for its browser page and for its native run (tests/runner).
set(GRAVO_PICTURE_GRID_FILES bmp_24.bmp bmp_8_rle.bmp png_rgb.png png_rgba.png png_palette.png
  gif_opaque.gif gif_transparent.gif gif_frame_offset.gif jpeg_baseline.jpg jpeg_progressive.jpg
  jpeg_gray.jpg wmf_placeable.wmf)
