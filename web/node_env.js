// Test programs under node see the environment ctest gives them (the source
// folder, SDL's dummy audio driver...), as on the desktop. (Plain old
// JavaScript: emscripten's optimiser reads this file.)
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var env = process.env;
  for (var key in env) ENV[key] = env[key];
});
