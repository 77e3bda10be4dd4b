# Installing the game as a desktop game, and its packages (cpack: a .deb and a .tar.gz).
# The programs go to bin/, the content to share/quon/, where they find it beside themselves.

# The day the project's version was released; the metainfo and the man page carry it.
set(QUON_RELEASE_DATE "2027-01-03")
set(QUON_APP_ID io.github.quon.Quon)

# The programs tell their version (--version) from the project's.
foreach(program quon quon-check quon-solve)
  if(TARGET ${program})
    target_compile_definitions(${program} PRIVATE QUON_VERSION="${PROJECT_VERSION}")
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()
if(TARGET test_game)
  target_compile_definitions(test_game PRIVATE QUON_VERSION="${PROJECT_VERSION}")
endif()

# The designers' notes stay in the checkout.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/quon PATTERN README.md EXCLUDE)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${packaging}/${QUON_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/packaging/${QUON_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/quon.6.in ${PROJECT_BINARY_DIR}/packaging/quon.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/quon.6 DESTINATION share/man/man6)

if(QUON_BUILD_FRONTEND)
  install(FILES ${packaging}/${QUON_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${QUON_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  # The icon is the hero's sprite, rasterised at build time by the SVG reader the window uses.
  add_executable(make_icons ${packaging}/make_icons.cpp)
  target_link_libraries(make_icons PRIVATE quon_frontend quon_warnings)
  set(icon_sprite ${PROJECT_SOURCE_DIR}/content/sprites/hero.svg)
  set(icons ${PROJECT_BINARY_DIR}/packaging/icons)
  add_custom_command(OUTPUT ${icons}/scalable/apps/${QUON_APP_ID}.svg
                     COMMAND make_icons ${icon_sprite} ${icons} ${QUON_APP_ID}
                     DEPENDS make_icons ${icon_sprite}
                     COMMENT "Rasterising the desktop icon")
  add_custom_target(quon_icons ALL DEPENDS ${icons}/scalable/apps/${QUON_APP_ID}.svg)
  install(DIRECTORY ${icons}/ DESTINATION share/icons/hicolor)
endif()

set(CPACK_PACKAGE_NAME quon)
set(CPACK_PACKAGE_VENDOR "The Quon developers")
set(CPACK_PACKAGE_CONTACT "The Quon developers <quon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turn-based stealth puzzle game")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_FILE_NAME quon-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn in DejaVu Sans, found by name, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)

if(QUON_BUILD_TESTS AND QUON_BUILD_FRONTEND)
  # The tarball installed in a folder of its own and moved away, as a player would: its
  # programs find their content, play, draw a frame, and its desktop files validate.
  add_test(NAME package_install
           COMMAND ${PROJECT_SOURCE_DIR}/tests/package/install_test.sh ${PROJECT_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/package_install $<TARGET_FILE:png_check>)
endif()
