// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace dz {

// The application title shown as the error box caption: the program file's
// name cut at its first '.', first character kept, the rest in lower case
// ("DadavuZiri" and "DadavuZiri.exe" give "Dadavuziri").
std::string application_title(std::string_view program_file_name);

}  // namespace dz
