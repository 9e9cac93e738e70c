# What keeps the folders a build happens in out of the files it makes, so that two clones in
# different folders build the same bytes.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by the top-level CMakeLists.txt before any target, for every system.

# __FILE__, assertions and debug information name a source file relative to the source folder,
# and a generated one (moc's, rcc's, the pictures') relative to the build folder, under build/.
# GCC tries the maps given last first, so the build folder, which commonly lies inside the
# source folder, is matched before the source folder is.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
