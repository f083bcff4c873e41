# The site's service worker: web/service-worker.js with the release written
# in, and every other file of the site with its SHA-256, which the worker
# checks each file against before it keeps it. The release is the game's
# version and the start of a checksum of those files, so that every change
# to the site, in a release or between two, is a new worker that browsers
# fetch and install.
#   cmake -DSITE=site -DTEMPLATE=web/service-worker.js -DVERSION=1.0
#         -DOUTPUT=site/service-worker.js -P WebServiceWorker.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(worker "${OUTPUT}" NAME)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(FILTER files EXCLUDE REGEX "(^|/)(${worker}|[^/]*\\.partial)$")
list(SORT files)
set(entries "")
set(sums "")
foreach(name IN LISTS files)
  file(SHA256 "${SITE}/${name}" sum)
  string(APPEND entries "\n  ['${name}', '${sum}'],")
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
string(SHA256 site_sum "${sums}")
string(SUBSTRING "${site_sum}" 0 12 site_sum)
set(TALMETH_RELEASE "${VERSION}-${site_sum}")
set(TALMETH_FILES "[${entries}\n]")
# Written beside it and renamed over it, as the browser may fetch it at any
# moment from a site being served while it is built.
configure_file("${TEMPLATE}" "${OUTPUT}.partial" @ONLY)
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
