// Test programs under node see the environment ctest gives them (the source
// folder, SDL's dummy audio driver...), as on the desktop.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (const [key, value] of Object.entries(process.env)) ENV[key] = value;
});
