// SPDX-FileCopyrightText: 2026 The Dadavu Ziri authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's HTML holds the form and the banner as the core opens them, so
// they paint with the first frame. The page's script (its core, money
// format, views and kept settings) starts after that frame; a page opened
// behind another tab gets no frame until it shows, and starts a moment
// later all the same.

performance.mark("dz-banner"); // for the page's benchmark: the report area holds it from the first frame

let started = false;
function startPage(): void {
  if (started) return;
  started = true;
  // Kept as text, not packed: these few lines stay small before the frame.
  const script = document.createElement("script");
  script.textContent = document.getElementById("page-script")?.textContent ?? "";
  document.body.append(script); // runs it, there and then
}
requestAnimationFrame(() => setTimeout(startPage, 0));
setTimeout(startPage, 200);
