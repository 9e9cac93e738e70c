# The code from other projects that Qt carries in its source, with what brings it into each
# build's program; THIRD-PARTY.txt gives a section to each part a build takes. Sourced by
# scripts/lib/thirdparty.sh.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A row a part: its part in Qt's qt_attribution.json files, as cmake/QtAttributions.cmake reads
# them (FOLDER/ID, or FOLDER/ID=LICENCE:FILE where the part offers a choice of licences), then a
# column a build (Windows: Qt 6.4, tarnivel.exe; web: Qt 6.8, tarnivel.wasm): the Qt feature
# that brings the part in, "always" where Core, Gui or the platform plugin always hold it, "-"
# where the build holds none of it. Rows stand in the order their sections are written. A
# feature that the build's Qt options turn off, or take from the system, leaves its parts out.
#
# Windows: the features named are on by Qt's defaults, as the Qt build's CMakeCache.txt and its
# object files show. Qt 6.4 keeps SipHash in src/corelib/tools and spells the sRGB profile's Id
# in capitals, hence two rows for each; it describes no tika-mimetypes part (section 1 of the
# text covers the MIME type database), and this build has no OpenGL and no wasm plugin.
#
# Web: web_third_party checks each named feature on in the Qt build's CMakeCache.txt. Left out
# although Qt's source describes them here: PCRE2's JIT compiler (sljit; PCRE2 compiles it for
# native processors only, and pcre2_jit_compile.c comes out empty), FreeType's own copy of zlib
# (Qt builds FreeType with FT_CONFIG_OPTION_SYSTEM_ZLIB, on Qt's zlib), forkfd (no processes),
# Pixman (ARM NEON only), the Vulkan, D3D12, X11, D-Bus, Android and macOS parts and Qt Test's
# (the game links no Qt Test).
qt_attributions=(
#   part                                                             windows            web
    src/3rdparty/zlib/zlib                                           always             always
    src/3rdparty/libpng/libpng                                       png                png
    src/3rdparty/harfbuzz-ng/harfbuzz-ng                             harfbuzz           harfbuzz
    src/3rdparty/freetype/freetype=FTL:docs/FTL.TXT                  freetype           freetype
    src/3rdparty/freetype/freetype-bdf                               freetype           freetype
    src/3rdparty/freetype/freetype-pcf                               freetype           freetype
    src/3rdparty/pcre2/pcre2                                         pcre2              pcre2
    src/3rdparty/pcre2/pcre2-sljit                                   pcre2              -
    src/3rdparty/double-conversion/doubleconversion                  doubleconversion   doubleconversion
    src/3rdparty/md4c/md4c                                           textmarkdownreader textmarkdownreader
    src/3rdparty/tinycbor/tinycbor                                   always             cborstreamreader
    src/3rdparty/easing/easing                                       always             easingcurve
    src/3rdparty/blake2/blake2                                       always             always
    src/3rdparty/md4/md4                                             always             always
    src/3rdparty/md5/md5                                             always             always
    src/3rdparty/sha1/sha1                                           always             always
    src/3rdparty/sha3/sha3_endian                                    always             always
    src/3rdparty/sha3/sha3_keccak                                    always             always
    src/3rdparty/rfc6234/rfc6234                                     always             always
    src/3rdparty/siphash/siphash                                     -                  always
    src/corelib/text/unicode-character-database                      always             always
    src/corelib/text/unicode-cldr                                    always             always
    src/corelib/tools/siphash                                        always             -
    src/corelib/mimetypes/3rdparty/tika-mimetypes                    -                  mimetype_database
    src/gui/opengl/opengl-es2-headers                                -                  opengles2
    src/gui/painting/grayraster=FTL:../../3rdparty/freetype/docs/FTL.TXT always         always
    src/gui/painting/smooth-scaling-algorithm                        always             always
    src/gui/painting/xserverhelper                                   always             always
    src/gui/text/aglfn                                               always             pdf
    src/3rdparty/icc/icc-sRGB-color-profile                          always             -
    src/3rdparty/icc/icc-srgb-color-profile                          -                  pdf
    util/gradientgen/webgradients                                    always             always
    src/3rdparty/wasm/dejayvu                                        -                  always
)
# The column of each build in qt_attributions.
qt_attribution_columns=(windows web)
