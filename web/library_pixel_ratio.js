// Canvas pixels per CSS pixel for the game's window (linked with --js-library,
// in place of emscripten's own). The house is drawn by the phone's GPU for
// every canvas pixel: at a screen's full 2x or 3x the frame rate falls with the
// square of it, and a canvas of 1.5 pixels per CSS pixel looks as sharp at
// arm's length. Screens below 1.5 keep their own ratio.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var screen = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(screen, 1.5);
  },
});
