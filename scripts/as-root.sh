# SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the set-up scripts: runs a command as root, through sudo when needed.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}
