# Writes the page's service worker with the version of the site it keeps: a digest of every other
# file of the site, so that each build is cached as a set of its own.
# cmake -DTEMPLATE=web/sw.js -DSITE=build-web/site -DFILES="a;b" -DOUTPUT=site/sw.js -P ...
set(digests "")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
