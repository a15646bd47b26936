// Shared by the stand-in's pages: tells the stand-in what happened, and when the page has
// painted its first frame (a page that shows answers it waits for sets window.pageReady to a
// promise of them, and is painted once they are shown).
"use strict";

function report(kind, data = {}) {
  const body = JSON.stringify({kind, address: location.href, origin: self.origin, ...data});
  return fetch("https://{{MAKER_HOST}}/report",
               {method: "POST", mode: "no-cors", keepalive: true, body});
}

window.addEventListener("load", () => {
  report("load", {referrer: document.referrer});
  // Two frames on: the first frame with the page in it has reached the screen.
  Promise.resolve(window.pageReady).finally(() =>
      requestAnimationFrame(() => requestAnimationFrame(() => report("painted"))));
});
