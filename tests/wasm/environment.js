// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The tests read a few settings from the environment (DZ_*): node's, handed
// to the module's own before main() runs. Plain ES5: emscripten's optimiser
// parses this file.
Module["preRun"] = [
  function () {
    Object.keys(process.env).forEach(function (name) {
      if (name.indexOf("DZ_") === 0) ENV[name] = process.env[name];
    });
  },
];
