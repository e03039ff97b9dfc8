// Runs in the page before the game starts (linked with --pre-js).
//  - The preference store lives under /data, a memory file system mirrored to
//    the page's IndexedDB: read back before main (the read starts while the
//    WebAssembly still downloads), written after each save
//    (engine/core/durable_storage.cpp).
//  - The address's query gives the command line: ?scene=Game&frames=100 becomes
//    --scene Game --frames 100 (a bare ?headless-like flag: ?debug-view=).
Module['keyhouseDurable'] = { busy: false, again: false, flushed: 0, loaded: false };
// Started as soon as keyhouse.js has run (preInit), while the WebAssembly is
// still coming down the wire, rather than after it (preRun): main waits for it
// all the same (a run dependency), but no longer after the download.
Module['preInit'] = Module['preInit'] || [];
if (typeof Module['preInit'] === 'function') Module['preInit'] = [Module['preInit']];
Module['preInit'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  ENV['XDG_DATA_HOME'] = '/data';
  ENV['KEYHOUSE_ASSETS'] = '/assets';  // packed beside the page (keyhouse.data)
  addRunDependency('keyhouse-idbfs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Keyhouse: reading IndexedDB failed: ' + err);
    Module['keyhouseDurable'].loaded = true;
    removeRunDependency('keyhouse-idbfs');
  });
});
if (typeof location !== 'undefined' && !Module['arguments']) {
  const args = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  Module['arguments'] = args;
}
