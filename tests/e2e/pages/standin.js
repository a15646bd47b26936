// Shared by the stand-in's pages: tells the stand-in what happened, and when the page has
// painted its first frame.
"use strict";

function report(kind, data = {}) {
  const body = JSON.stringify({kind, address: location.href, origin: self.origin, ...data});
  return fetch("https://{{MAKER_HOST}}/report",
               {method: "POST", mode: "no-cors", keepalive: true, body});
}

window.addEventListener("load", () => {
  report("load", {referrer: document.referrer});
  // Two frames on: the first frame with the page in it has reached the screen.
  requestAnimationFrame(() => requestAnimationFrame(() => report("painted")));
});
