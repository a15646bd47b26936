// The bridge as a page sees it, for the pages of the bridge's end-to-end test.
"use strict";

// What a call came to: {ok: true, value} or {ok: false, message}.
async function outcome(command, args = {}) {
  try {
    return {ok: true, value: await window.vitrail.invoke(command, args)};
  } catch (error) {
    return {ok: false, message: error.message};
  }
}

async function until(condition, timeout = 5000) {
  const end = performance.now() + timeout;
  while (!condition() && performance.now() < end) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// One key of each module that the maker's pages are granted.
const grantedKeys = [
  "plugin:app|version", "plugin:event|emit", "plugin:image|new", "plugin:menu|new",
  "plugin:path|basename", "plugin:resources|close", "plugin:tray|new",
  "plugin:webview|webview_size", "plugin:window|inner_size",
];

// A frame that must not reach the commands reports what a granted key of each module gave it.
async function probe(kind) {
  const results = {};
  if (typeof window.vitrail === "object") {
    for (const command of grantedKeys) {
      results[command] = await outcome(command);
    }
  }
  report("bridge-frame", {frame: kind, bridge: typeof window.vitrail, results});
}
