# Tavimo as a desktop program: `cmake --install` puts the program, its launcher entry, its
# AppStream metainfo and its theme icons under the prefix, and `make package` packs that
# same layout as a Debian package.
include(GNUInstallDirs)

# The freedesktop id names the launcher entry, the metainfo and the theme icon; the program
# looks its icon up under the same id (app/blocks/program_icon.h).
set(TAVIMO_APP_ID com.orlenta.Tavimo)
set(TAVIMO_RELEASE_DATE 2026-12-21)
set(TAVIMO_LICENSE MIT)
set(TAVIMO_ICON_SIZES 16 32 48 64 128 256)
set(TAVIMO_PACKAGE_MAINTAINER "Orlenta <support@orlenta.com>"
    CACHE STRING "The Maintainer field of the Debian package")
set(TAVIMO_HOMEPAGE https://www.orlenta.com)
set(TAVIMO_SUMMARY "Turns your videos and pictures into social-media posts")
# Debian's documents of the package, by its package name (not the project's "Tavimo").
set(TAVIMO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tavimo)

install(TARGETS tavimo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tavimo_heif_decoder RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tavimo)
# The window's module, private to the program: found from the program's own folder.
install(TARGETS tavimo_window LIBRARY DESTINATION ${TAVIMO_MODULE_DIR})
# A stripped install (the package's) also drops the compiler's notes, as Debian's own
# packages do.
foreach(program ${CMAKE_INSTALL_BINDIR}/tavimo ${CMAKE_INSTALL_LIBEXECDIR}/tavimo/tavimo-heif-decoder
        ${TAVIMO_MODULE_DIR}/tavimo-window.so)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program}\"
                            COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endforeach()

set(TAVIMO_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/tavimo.desktop.in
               ${TAVIMO_PACKAGING_DIR}/${TAVIMO_APP_ID}.desktop @ONLY)
configure_file(packaging/tavimo.metainfo.xml.in
               ${TAVIMO_PACKAGING_DIR}/${TAVIMO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TAVIMO_PACKAGING_DIR}/${TAVIMO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TAVIMO_PACKAGING_DIR}/${TAVIMO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian's machine-readable copyright file, its licence text taken from LICENSE, whose
# notice line gives the holder; MIT is called "Expat" there.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" notice "${license}")
set(TAVIMO_COPYRIGHT ${CMAKE_MATCH_1})
string(FIND "${license}" "Permission is hereby granted" grant)
string(SUBSTRING "${license}" ${grant} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " TAVIMO_LICENSE_TEXT " ${license}")
configure_file(packaging/copyright.in ${TAVIMO_PACKAGING_DIR}/copyright @ONLY)

# Compressed as Debian wants them, at the highest level and without the file's name and
# time, so that the same sources give the same bytes.
set(changelog ${TAVIMO_PACKAGING_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog
            ${TAVIMO_PACKAGING_DIR}/changelog
    COMMAND gzip -9nf ${TAVIMO_PACKAGING_DIR}/changelog
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    VERBATIM)

# The man page is written at build time from the program's own help texts, so an option
# added to the command line is in the page without a second edit.
add_library(tavimo_help_roff STATIC packaging/help_roff.cpp packaging/help_roff.h)
target_link_libraries(tavimo_help_roff PUBLIC tavimo_common Qt6::Core)
target_include_directories(tavimo_help_roff PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(tavimo_man_page packaging/man_page.cpp)
target_link_libraries(tavimo_man_page PRIVATE tavimo_cli tavimo_help_roff)
foreach(target tavimo_help_roff tavimo_man_page)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
endforeach()
set(TAVIMO_MAN_PAGE ${TAVIMO_PACKAGING_DIR}/tavimo.1)
add_custom_command(OUTPUT ${TAVIMO_MAN_PAGE} ${TAVIMO_MAN_PAGE}.gz
    COMMAND tavimo_man_page ${TAVIMO_MAN_PAGE} ${TAVIMO_RELEASE_DATE} ${TAVIMO_SUMMARY}
    COMMAND gzip -9nkf ${TAVIMO_MAN_PAGE}
    DEPENDS tavimo_man_page
    COMMENT "Writing the man page from the help texts"
    VERBATIM)
add_custom_target(tavimo_documents ALL DEPENDS ${changelog} ${TAVIMO_MAN_PAGE}.gz)
install(FILES ${TAVIMO_PACKAGING_DIR}/copyright ${changelog} DESTINATION ${TAVIMO_DOC_DIR})
install(FILES ${TAVIMO_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The repository keeps only the largest icon; the smaller theme sizes are scaled from it at
# build time with Qt, which the program needs anyway.
add_executable(tavimo_icon_sizes packaging/icon_sizes.cpp)
target_link_libraries(tavimo_icon_sizes PRIVATE tavimo_common Qt6::Gui)
target_compile_definitions(tavimo_icon_sizes PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

set(icon_dir ${TAVIMO_PACKAGING_DIR}/icons)
set(icon_files)
foreach(size ${TAVIMO_ICON_SIZES})
    set(icon ${icon_dir}/${size}x${size}/apps/${TAVIMO_APP_ID}.png)
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND tavimo_icon_sizes ${CMAKE_SOURCE_DIR}/assets/tavimo_icon.png ${icon_dir}
            ${TAVIMO_APP_ID} ${TAVIMO_ICON_SIZES}
    DEPENDS tavimo_icon_sizes ${CMAKE_SOURCE_DIR}/assets/tavimo_icon.png
    COMMENT "Scaling the icon to the theme sizes")
add_custom_target(tavimo_theme_icons ALL DEPENDS ${icon_files})

# The Debian package: its dependencies are read from the program by dpkg-shlibdeps, and
# FFmpeg is added because Tavimo runs it as a separate program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavimo)
set(CPACK_PACKAGE_VENDOR Orlenta)
set(CPACK_PACKAGE_CONTACT ${TAVIMO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${TAVIMO_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${TAVIMO_SUMMARY})
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Aspect-ratio exports with thumbnails, picture slideshows with music, a caption\n"
    "library in seven languages and shortcuts to the platforms' upload pages, in one\n"
    "window. The video and picture work is done by FFmpeg.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The subtitles are drawn in DejaVu Sans, found by fontconfig: its letters cover every caption
# language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ffmpeg, fonts-dejavu-core, fontconfig")
include(CPack)
