# `cpack -G DEB` (make deb): tarnwell_VERSION_ARCH.deb, installed under /usr, with its runtime
# dependencies found by dpkg-shlibdeps.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "Tarnwell maintainers <maintainers@users.noreply.c-seed-37906e06.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "computer control of classic ICOM radios over CI-V")
# The long description as Debian shows it: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tarnwell reads and writes the memory channels of classic ICOM radios\n"
       "(IC-R71A, IC-275, IC-735, IC-970, IC-706 and more) over the CI-V serial bus.\n"
       "It keeps channel tables in data files, edits, sorts, lists and prints them,\n"
       "drives the radio directly, makes two radios track each other and sweeps a\n"
       "receiver by software, with numbered text menus in a terminal.\n"
       "\n"
       "civsim, a simulated CI-V bus of ICOM radios on a pseudo-terminal, comes with\n"
       "it, for trying Tarnwell or any other CI-V controller without a radio.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-bsd | lpr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Only the component, so that packaging leaves install_manifest.txt to `make install`.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};tarnwell;tarnwell;/")
include(CPack)
