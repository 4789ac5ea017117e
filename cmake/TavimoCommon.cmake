# One interface target that carries the language level, warnings and Qt definitions
# for every target of the project.
add_library(tavimo_common INTERFACE)
target_compile_features(tavimo_common INTERFACE cxx_std_20)
target_compile_options(tavimo_common INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
target_compile_definitions(tavimo_common INTERFACE QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING)
# Every test program links the libraries whole, and with their full debug information 145
# of them filled a build machine's disk. What a program carries is compressed; the plain
# build also keeps each object's debug information once, in a .dwo file beside it, which
# debuggers read. The sanitizers' reports cannot read .dwo files and get line tables only,
# enough to name the file and line of every frame.
if(TAVIMO_SANITIZE)
    target_compile_options(tavimo_common INTERFACE -g1 -gz)
elseif(NOT TAVIMO_FUZZ)
    target_compile_options(tavimo_common INTERFACE -gsplit-dwarf -gz)
endif()
target_link_options(tavimo_common INTERFACE -gz)
if(TAVIMO_WERROR)
    target_compile_options(tavimo_common INTERFACE -Werror)
endif()
if(TAVIMO_SANITIZE)
    target_compile_options(tavimo_common INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(tavimo_common INTERFACE -fsanitize=address,undefined)
endif()
# The hardening Debian builds its own packages with (dpkg-buildflags): checked C library
# calls where the compiler knows the sizes (that needs optimisation), stack protection,
# and every symbol bound at start in read-only tables. Sanitizer and fuzzing builds check
# more than this and go without.
if(NOT TAVIMO_SANITIZE AND NOT TAVIMO_FUZZ)
    target_compile_options(tavimo_common INTERFACE
        -fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
        target_compile_options(tavimo_common INTERFACE -fcf-protection)
    endif()
    target_link_options(tavimo_common INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
