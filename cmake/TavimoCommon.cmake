# One interface target that carries the language level, warnings and Qt definitions
# for every target of the project.
add_library(tavimo_common INTERFACE)
target_compile_features(tavimo_common INTERFACE cxx_std_20)
target_compile_options(tavimo_common INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
target_compile_definitions(tavimo_common INTERFACE QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING)
if(TAVIMO_WERROR)
    target_compile_options(tavimo_common INTERFACE -Werror)
endif()
if(TAVIMO_SANITIZE)
    target_compile_options(tavimo_common INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(tavimo_common INTERFACE -fsanitize=address,undefined)
endif()
