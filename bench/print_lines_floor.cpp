// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for dadavuziri-cli as a whole process: a C++ program that loads
// the same libstdc++ and only prints 25 short lines, as a run with 20 pairs
// and 20 orders prints 25.

#include <iostream>

int main() {
    for (int i = 1; i <= 25; ++i) std::cout << "line " << i << " of a short report\n";
    return 0;
}
