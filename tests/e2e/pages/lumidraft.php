<!doctype html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <title>Lumidraft Quorvane</title>
  <style>
    html, body { margin: 0; height: 100%; background: #f3efe6; color: #2a1008;
                 font-family: system-ui, sans-serif; }
    main { max-width: 44rem; margin: 0 auto; padding: 4rem 2rem; }
    h1 { margin: 0 0 1rem; font-weight: 600; }
    dl { display: grid; grid-template-columns: max-content 1fr; gap: .5rem 1.5rem; }
    dt { font-weight: 600; }
    dd { margin: 0; font-family: ui-monospace, monospace; overflow-wrap: anywhere; }
    h2 { margin: 2rem 0 .75rem; font-size: 1.1rem; font-weight: 600; }
    .refused { color: #8c2a12; }
    .note { color: #6b4a3a; font-size: .9rem; }
  </style>
  <script src="standin.js"></script>
</head>
<body>
  <main>
    <h1>Lumidraft Quorvane</h1>
    <p>This window is the Lumidraft Quorvane desktop client: Vitrail, its web-view shell on
       GTK and WebKitGTK, showing the maker's remote page. Here that page is a local stand-in,
       served over HTTPS inside a private network namespace.</p>
    <dl>
      <dt>Address</dt><dd id="address"></dd>
      <dt>Origin</dt><dd id="origin"></dd>
    </dl>
    <h2>The page calls the shell</h2>
    <dl>
      <dt id="granted-key"></dt><dd id="granted"></dd>
      <dt id="refused-key"></dt><dd id="refused" class="refused"></dd>
    </dl>
    <p class="note">The real client opens the same address on the maker's host.</p>
  </main>
  <script>
    document.getElementById("address").textContent = location.href;
    document.getElementById("origin").textContent = self.origin;

    // One command the authority grants this page, and one it does not.
    async function show(which, key) {
      document.getElementById(`${which}-key`).textContent = key;
      let text;
      try {
        text = JSON.stringify(await vitrail.invoke(key));
      } catch (error) {
        text = `Error: ${error.message}`;
      }
      document.getElementById(which).textContent = text;
    }
    window.pageReady = Promise.all([show("granted", "plugin:app|version"),
                                    show("refused", "plugin:window|set_title")]);
  </script>
</body>
</html>
