# Install layout and packages: a Debian package from the Linux build, a zip from the Windows
# cross build. Only the tool, its manual page, the README and the copyright statement are
# installed; the Debian package adds the changelog, the zip a quick start.
include(GNUInstallDirs)

# Installing and packaging take the tool as built; they never build the test programs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS quarnell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  install(FILES docs/quarnell.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # A Windows user opens the zip and finds how to start the tool and who holds its rights, in
  # texts with CR LF.
  configure_file(docs/quick-start.txt ${CMAKE_CURRENT_BINARY_DIR}/QUICKSTART.txt @ONLY
                 NEWLINE_STYLE CRLF)
  configure_file(docs/copyright ${CMAKE_CURRENT_BINARY_DIR}/COPYRIGHT.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/QUICKSTART.txt ${CMAKE_CURRENT_BINARY_DIR}/COPYRIGHT.txt
          DESTINATION .)
else()
  # Debian strips the compiler's note from a packaged program along with its symbols.
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quarnell\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
  # Debian keeps manual pages and changelogs compressed, without a name or time in the header.
  set(compressed_docs)
  foreach(doc quarnell.1 changelog)
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${doc}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/docs/${doc} > ${compressed}
                       DEPENDS docs/${doc})
    list(APPEND compressed_docs ${compressed})
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quarnell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz docs/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME quarnell)
set(CPACK_PACKAGE_VENDOR "KESTRAVO")
set(CPACK_PACKAGE_CONTACT "quarnell maintainers <maintainers@quarnell.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "prepares a connected series of event files for the KESTRAVO hydrological model")
# Lines of the long description stay within the 80 columns that Debian allows.
set(CPACK_PACKAGE_DESCRIPTION
    "quarnell asks a short, fixed set of questions on the console and writes one\n\
event file per event of a series of one-month or twelve-month events, with the\n\
list of the event files in order. Run without arguments it asks its questions;\n\
quarnell --help tells how to use it and quarnell --version gives the version.\n\
The guide is man quarnell.")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
