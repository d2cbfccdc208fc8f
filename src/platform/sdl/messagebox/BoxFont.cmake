# The font of the stand-in's own message box, rasterised from DejaVu Sans into a source file by
# vesko-boxfont (tools/boxfont, with stb_truetype) at build time and built into vesko_platform.
find_path(VESKO_STB_TRUETYPE_DIR stb_truetype.h PATH_SUFFIXES stb)
find_file(VESKO_BOX_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu
    /usr/share/fonts/TTF NO_DEFAULT_PATH)
if(NOT VESKO_STB_TRUETYPE_DIR OR NOT VESKO_BOX_FONT)
    message(FATAL_ERROR "The message box font is made from DejaVu Sans with stb_truetype "
        "(Debian: fonts-dejavu-core libstb-dev; tools/deps.sh installs them)")
endif()
add_executable(vesko-boxfont ${VESKO_SOURCE_DIR}/tools/boxfont/main.cpp)
target_include_directories(vesko-boxfont SYSTEM PRIVATE ${VESKO_STB_TRUETYPE_DIR})
vesko_target(vesko-boxfont LOCAL_OUTPUT)
set(VESKO_BOX_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/BoxFontGlyphs.cpp)
add_custom_command(OUTPUT ${VESKO_BOX_FONT_SOURCE}
    COMMAND vesko-boxfont ${VESKO_BOX_FONT} 13 ${VESKO_BOX_FONT_SOURCE}
    DEPENDS vesko-boxfont ${VESKO_BOX_FONT}
    COMMENT "Rasterising the message box font"
    VERBATIM)
target_sources(vesko_platform PRIVATE ${VESKO_BOX_FONT_SOURCE})
