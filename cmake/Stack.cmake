# The main thread's stack every build of the game runs on, on every system.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Included by windows/CMakeLists.txt and cmake/WebLink.cmake.

# A player who dies and walks away leaves the death box open, and every game day opens another
# inside the last one's loop, each taking some of the main thread's stack: the usual 8 MiB would
# give out within a day of walking away, and 256 MiB last well beyond two (docs/reliability.md has
# the figures). runProgram() reserves it at start-up where the system allows that, and
# tarnivel_make_program() in the executable's header where the system needs it there. Where the
# memory layout leaves the stack less room (address randomisation off leaves some 128 MiB),
# 64 MiB still hold days of boxes, so only a layout with less than that starts the program afresh.
set(stack_for_stacked_boxes 268435456)
set(stack_the_boxes_need 67108864)
