# Writes the service worker (OUT) from TEMPLATE: its version is a hash of the
# FILES it keeps (paths under APP), which it lists relative to the page.
#   cmake -DAPP=... -DTEMPLATE=... -DFILES=a|b -DOUT=... -P service_worker.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(hashes)
set(names "'./'")
foreach(file ${FILES})
  file(SHA256 ${file} hash)
  list(APPEND hashes ${hash})
  file(RELATIVE_PATH name ${APP} ${file})
  if(NOT name STREQUAL "index.html")  # the page is kept as ./
    string(APPEND names ", '${name}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 KEYHOUSE_PAGE_VERSION)
set(KEYHOUSE_PAGE_FILES "[${names}]")
configure_file(${TEMPLATE} ${OUT} @ONLY)
