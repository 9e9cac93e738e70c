# What a script starts that must not outlive it (a server, a temporary folder) is ended however
# the script ends: normally, on an error, or interrupted by Ctrl+C or a kill.
# SPDX-FileCopyrightText: 2026 Tarnivel developers
# SPDX-License-Identifier: GPL-3.0-or-later

tarnivel_exit_commands=()

# at_exit COMMAND: COMMAND run when the script (or the subshell it is called in) ends, after the
# ones given before it. An interruption ends the script, so it runs them too.
at_exit() {
    tarnivel_exit_commands+=("$1")
    trap tarnivel_run_exit_commands EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

tarnivel_run_exit_commands() {
    local command
    for command in "${tarnivel_exit_commands[@]}"; do
        eval "$command" || true
    done
}
