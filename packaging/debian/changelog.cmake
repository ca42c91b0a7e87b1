# Run by cpack after it has installed the files into its staging folder and
# before it packs them (CPACK_PRE_BUILD_SCRIPTS): the Debian changelog, signed
# by the package's maintainer, compressed as Debian keeps it. The date is
# SOURCE_DATE_EPOCH's when that is set, so a rebuild gives the same package.
string(TIMESTAMP LEXI_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/lexidori")
file(MAKE_DIRECTORY "${doc}")
configure_file("${LEXI_CHANGELOG_TEMPLATE}" "${doc}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${doc}/changelog" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot compress ${doc}/changelog")
endif()
file(CHMOD "${doc}/changelog.gz" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
