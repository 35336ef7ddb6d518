# The release is set in one place, the top entry of debian/changelog: its version is the
# program's, and its day is the date of the metainfo's release entry and of the manual page.
# Sets FRONDEL_RELEASE_VERSION (X.Y.Z) and FRONDEL_RELEASE_DATE (YYYY-MM-DD).
set(release_changelog_file ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_changelog_file})
file(READ ${release_changelog_file} release_changelog)

if(NOT release_changelog MATCHES "^frondel \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
    message(FATAL_ERROR "${release_changelog_file}: the top entry does not start 'frondel (X.Y.Z) '")
endif()
set(FRONDEL_RELEASE_VERSION ${CMAKE_MATCH_1})

# The entry's trailer line, dated as `date -R` writes it: " -- Name <address>  Tue, 22 Dec 2026".
if(NOT release_changelog MATCHES "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${release_changelog_file}: the top entry has no dated ' -- ' line")
endif()
set(release_day ${CMAKE_MATCH_1})
set(release_month_name ${CMAKE_MATCH_2})
set(release_year ${CMAKE_MATCH_3})
set(release_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND release_months ${release_month_name} release_month)
if(release_month EQUAL -1)
    message(FATAL_ERROR "${release_changelog_file}: '${release_month_name}' is not a month")
endif()
math(EXPR release_month "${release_month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" release_month ${release_month})
string(REGEX REPLACE "^([0-9])$" "0\\1" release_day ${release_day})
set(FRONDEL_RELEASE_DATE ${release_year}-${release_month}-${release_day})
