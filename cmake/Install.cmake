# What `cmake --install` puts where: the programs, their manual pages (written in scdoc, built
# with the programs and gzipped as Debian wants them), the bash completion, and the documents.
# Every rule belongs to the component "tarnwell", so that the package and the tests can install
# it without touching install_manifest.txt, which `make uninstall` reads.

include(GNUInstallDirs)

find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)

# Each page as plain roff (for `man -l` and the tests) and gzipped without a time stamp.
set(TARNWELL_MAN_PAGES tarnwell.1 civsim.1 tarnwell-files.5)
set(TARNWELL_MAN_OUTPUTS)
foreach(page ${TARNWELL_MAN_PAGES})
  set(source ${CMAKE_SOURCE_DIR}/doc/${page}.scd)
  set(roff ${CMAKE_BINARY_DIR}/man/${page})
  add_custom_command(
    OUTPUT ${roff} ${roff}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "${SCDOC} < '${source}' > '${roff}' && ${GZIP} -9nc '${roff}' > '${roff}.gz'"
    DEPENDS ${source}
    COMMENT "Manual page ${page}"
    VERBATIM)
  list(APPEND TARNWELL_MAN_OUTPUTS ${roff} ${roff}.gz)
endforeach()
add_custom_target(man ALL DEPENDS ${TARNWELL_MAN_OUTPUTS})

# The bash completion, with the model names of the radio table and the formats filled in.
add_executable(make_completion tools/completion/main.cpp)
target_link_libraries(make_completion PRIVATE tarnwell_civ tarnwell_exchange)
set(TARNWELL_COMPLETION ${CMAKE_BINARY_DIR}/completion/tarnwell)
add_custom_command(
  OUTPUT ${TARNWELL_COMPLETION}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/completion
  COMMAND make_completion ${CMAKE_SOURCE_DIR}/completion/tarnwell.bash.in ${TARNWELL_COMPLETION}
  DEPENDS make_completion ${CMAKE_SOURCE_DIR}/completion/tarnwell.bash.in
  COMMENT "Bash completion"
  VERBATIM)
add_custom_target(completion ALL DEPENDS ${TARNWELL_COMPLETION})

# The Debian changelog of this version, gzipped.
configure_file(doc/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND sh -c "${GZIP} -9nc '${CMAKE_BINARY_DIR}/doc/changelog' > '${CMAKE_BINARY_DIR}/doc/changelog.gz'"
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)

install(TARGETS tarnwell civsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tarnwell)
install(FILES ${CMAKE_BINARY_DIR}/man/tarnwell.1.gz ${CMAKE_BINARY_DIR}/man/civsim.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tarnwell)
install(FILES ${CMAKE_BINARY_DIR}/man/tarnwell-files.5.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man5 COMPONENT tarnwell)
# bash-completion loads a command's completion from a file named after the command.
foreach(command tarnwell civsim)
  install(FILES ${TARNWELL_COMPLETION} RENAME ${command}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
          COMPONENT tarnwell)
endforeach()
install(FILES README.md doc/config.toml.example doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT tarnwell)
