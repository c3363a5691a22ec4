# A Debian package of everything installed: `cpack` (or `cpack -G DEB`) in the build folder.
# Included at the end of the top-level CMakeLists.txt: include(CPack) writes
# CPackConfig.cmake into the top build folder, where cpack looks for it, from the CPACK_
# variables set before it.
set(CPACK_PACKAGE_NAME qalcor)
set(CPACK_PACKAGE_VENDOR "The Qalcor developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Qalcor developers <qalcor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scientific calculator with a Chinese user interface")
# Lines of at most 80 characters; the empty line separates paragraphs.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Qalcor evaluates the entry on every change, with no equals key. An expression\n"
    "in x shows its definite integral over [0, 1]; variables, the last result (ANS),\n"
    "logarithms to any base, pi and e are at hand, and full-width characters typed\n"
    "with a Chinese input method are read as their ASCII forms.\n"
    "\n"
    "The package holds the window program qalcor and the terminal evaluator\n"
    "qalcor-eval, which prints for each line of its input what the window's result\n"
    "box shows.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/qalcor/qalcor")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

# `cpack` alone makes the Debian package.
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link (Qt, the C++ runtime) come from dpkg-shlibdeps; the
# fonts are loaded by name at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-zenhei")
# Qt's own Chinese texts (the buttons of its standard dialogs).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Directories as Debian expects them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
