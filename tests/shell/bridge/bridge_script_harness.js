// Runs the bridge script as the shell injects it, against the real bridge behind a child process
// (stdio_host), and checks what the page's interface gives back. As on GTK: the two halves, each
// in a world of its own; the worlds share only the document, whose event details are copied on
// the way as the engine copies them between script worlds. As on WebView2: the one script in the
// page's world over a stand-in for window.chrome.webview, whose posts reach the bridge as the
// Windows backend hands them on.
//   node bridge_script_harness.js <stdio_host>
'use strict';

const assert = require('node:assert/strict');
const {spawn} = require('node:child_process');
const readline = require('node:readline');
const {webcrypto} = require('node:crypto');

const CustomEventClass = globalThis.CustomEvent || class CustomEvent extends Event {
    constructor(type, options = {}) {
        super(type, options);
        this.detail = options.detail;
    }
};

const host = spawn(process.argv[2], [], {stdio: ['pipe', 'pipe', 'inherit']});
const lines = readline.createInterface({input: host.stdout});
// Lines can come faster than they are awaited: they wait in `unread` until asked for.
const unread = [];
const waiting = [];
lines.on('line', (line) => (waiting.length > 0 ? waiting.shift()(line) : unread.push(line)));
const nextLine = () => unread.length > 0 ? Promise.resolve(unread.shift()) :
                                           new Promise((resolve) => waiting.push(resolve));

const posted = [];  // every message the relay posted, with its report of the frame
let relayWindow;

// The shell's side of the message handler: the relay's report of one call out, its deliveries
// and reply in. `posted` keeps each message with the frame's facts beside it.
async function postMessage(report) {
    posted.push({...JSON.parse(report.message), frame: report.frame, origin: report.origin,
                 href: report.href});
    host.stdin.write(JSON.stringify(report) + '\n');
    for (;;) {
        const line = await nextLine();
        if (line.startsWith('reply ')) return line.slice('reply '.length);
        const [, frame, message] = line.match(/^deliver (\S+) (.*)$/);
        setTimeout(() => relayWindow.__vitrailDeliver(frame, message), 0);
    }
}

// One document, seen from each world; a detail crosses as a copy.
const shared = new EventTarget();
function documentSeenFrom() {
    return {
        addEventListener: (type, listener) => shared.addEventListener(type, listener),
        dispatchEvent: (event) => shared.dispatchEvent(
            new CustomEventClass(event.type, {detail: structuredClone(event.detail)})),
    };
}

// The script sees the world's own JSON, which the page's scripts may change later.
function run(source, window, frame, json = JSON) {
    const body = 'return function (window, document, self, location, crypto, CustomEvent, JSON) {' +
        source + '};';
    new Function(body)()(
        window, documentSeenFrom(), frame, frame.location, webcrypto, CustomEventClass, json);
}

const frame = {
    origin: 'lumidraft://localhost',
    location: {href: 'lumidraft://localhost/index.html'}
};
function callFrom(origin, href) {
    frame.origin = origin;
    frame.location.href = href;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 20));

async function rejection(promise) {
    try {
        await promise;
    } catch (error) {
        return error;
    }
    assert.fail('the call was expected to fail');
}

async function main() {
    const scripts = JSON.parse(await nextLine());
    const pageWindow = {};
    relayWindow = {webkit: {messageHandlers: {vitrail: {postMessage}}}};
    run(scripts.relay, relayWindow, frame);
    run(scripts.page, pageWindow, frame);
    const vitrail = pageWindow.vitrail;
    assert.equal(relayWindow.vitrail, undefined, 'the page interface lives in the page world only');
    assert.equal(
        pageWindow.__vitrailDeliver, undefined, 'delivery lives in the isolated world only');

    // Granted and refused calls from an own page.
    assert.deepEqual(
        await vitrail.invoke('plugin:window|inner_size'),
        {width: 1280, height: 800, scaleFactor: 1});
    assert.equal(await vitrail.invoke('plugin:app|version'), '0.1.0');
    let error = await rejection(vitrail.invoke('plugin:window|set_title', {title: 'x'}));
    assert.ok(error instanceof Error);
    assert.equal(error.message, 'Command plugin:window|set_title not allowed by ACL');
    assert.equal((await rejection(vitrail.invoke('greet'))).message, 'Command greet not found');

    // The relay reports the frame as it is at the time of the call.
    const message = posted.at(-1);
    assert.equal(message.origin, 'lumidraft://localhost');
    assert.equal(message.href, 'lumidraft://localhost/index.html');
    assert.match(message.frame, /^[0-9a-f]{16}$/);
    assert.match(message.invoke_key, /^[0-9a-f]{64}$/);

    callFrom('https://quorvane.example', 'https://quorvane.example/lumidraft.php');
    assert.equal(await vitrail.invoke('plugin:window|title'), 'Lumidraft Quorvane');
    callFrom('https://hostile.example', 'https://hostile.example/lumidraft.php');
    assert.equal(
        (await rejection(vitrail.invoke('plugin:window|title'))).message,
        'Command plugin:window|title not allowed by ACL');
    callFrom('null', 'https://quorvane.example/frame.html');
    assert.equal(
        (await rejection(vitrail.invoke('plugin:window|title'))).message,
        'Command plugin:window|title refused: The calling frame (origin "null") has an ' +
            'opaque origin');
    callFrom('lumidraft://localhost', 'lumidraft://localhost/index.html');

    // A binary argument travels as the body, the rest as JSON.
    const buffer = new Uint8Array([9, 8, 7, 6]).buffer;
    for (const [binary, bytes] of [
             [new Uint8Array([0, 1, 255]), [0, 1, 255]], [buffer, [9, 8, 7, 6]],
             [new DataView(buffer, 1, 2), [8, 7]]]) {
        const echoed = await vitrail.invoke('plugin:image|new', {width: 2, data: binary});
        assert.deepEqual(echoed.args, {width: 2});
        assert.deepEqual(echoed.body, bytes);
    }
    assert.equal(posted.at(-1).body, 'CAc=');
    error = await rejection(
        vitrail.invoke('plugin:image|new', {a: new Uint8Array(1), b: new Uint8Array(1)}));
    assert.ok(error instanceof TypeError);
    assert.equal(error.message, 'A call carries at most one binary argument');
    assert.ok((await rejection(vitrail.invoke('plugin:app|version', [1]))) instanceof TypeError);
    assert.ok((await rejection(vitrail.invoke(5))) instanceof TypeError);

    // Answers through channels: bytes become a Uint8Array, a long text arrives whole.
    const rgba = await vitrail.invoke('plugin:image|rgba');
    assert.ok(rgba instanceof Uint8Array);
    assert.deepEqual(Array.from(rgba), [0, 1, 2, 253, 254, 255]);
    assert.equal(posted.at(-1).command, 'plugin:vitrail|fetch_channel_data');
    assert.equal(await vitrail.invoke('plugin:image|size', {length: 70000}), 'x'.repeat(70000));

    // Events reach the page's handler until it stops listening.
    const got = [];
    const stop = await vitrail.listen('greeting', (event) => got.push(event));
    await vitrail.invoke('plugin:event|emit', {event: 'greeting', payload: {n: 1}});
    await settle();
    assert.deepEqual(got, [{event: 'greeting', id: 1, payload: {n: 1}}]);
    relayWindow.__vitrailDeliver(
        '0000000000000000', '{"event":"greeting","handler":1,"payload":{"n":2}}');
    await settle();
    assert.equal(got.length, 1, 'a delivery for another frame is dropped');
    await stop();
    await vitrail.invoke('plugin:event|emit', {event: 'greeting', payload: {n: 3}});
    await settle();
    assert.equal(got.length, 1);

    // Application-level events go through the application module.
    await vitrail.listen('app:theme_changed', () => {});
    assert.equal(posted.at(-1).command, 'plugin:app|register_listener');
    assert.deepEqual(posted.at(-1).args, {event: 'theme_changed', handler: 2});
    assert.match(
        (await rejection(vitrail.listen('app:resumed', () => {}))).message,
        /^The shell reports no application event "resumed"/);
    assert.equal(
        (await rejection(vitrail.listen('bad name', () => {}))).message,
        'The event name "bad name" may hold only letters, digits and the characters - / : _');

    // A message posted without the key is refused.
    const forged = JSON.parse(await postMessage({
        frame: '0000000000000001',
        origin: 'lumidraft://localhost',
        href: 'lumidraft://localhost/',
        message: JSON.stringify({invoke_key: '0'.repeat(64), command: 'plugin:app|version'})
    }));
    assert.deepEqual(forged, {error: 'The bridge message does not carry this run\'s invoke key'});

    await webview2Checks(scripts.webview2);
    console.log('bridge script: all checks passed');
}

// The stand-in for window.chrome.webview: each post goes to the bridge with the address the
// runtime would report, and what the shell posts back reaches the message listeners later, as
// the runtime delivers it.
function stubWebView(sourceOf) {
    const listeners = [];
    const envelopes = [];  // every text the script posted, read back
    let answered = Promise.resolve();
    const deliver = (data) => setTimeout(() => listeners.forEach((l) => l({data})), 0);
    const webview = {
        postMessage(text) {
            envelopes.push(JSON.parse(text));
            host.stdin.write(JSON.stringify({source: sourceOf(), post: text}) + '\n');
            answered = answered.then(async () => {
                for (;;) {
                    const line = await nextLine();
                    const [, kind, data] = line.match(/^(post|reply) (.*)$/);
                    deliver(JSON.parse(data));
                    if (kind === 'reply') return;
                }
            });
        },
        addEventListener(type, listener) {
            if (type === 'message') listeners.push(listener);
        },
    };
    return {webview, envelopes, deliver, listeners};
}

async function webview2Checks(source) {
    const maker = 'https://quorvane.example';
    const frame = {origin: maker, location: {href: maker + '/lumidraft.php'}};
    const stub = stubWebView(() => frame.location.href);
    const pageJSON = {stringify: JSON.stringify, parse: JSON.parse};
    const pageWindow = {chrome: {webview: stub.webview}};
    run(source, pageWindow, frame, pageJSON);
    const vitrail = pageWindow.vitrail;

    assert.equal(await vitrail.invoke('plugin:app|version'), '0.1.0');
    assert.equal(await vitrail.invoke('plugin:window|title'), 'Lumidraft Quorvane');
    const envelope = stub.envelopes.at(-1);
    assert.deepEqual(Object.keys(envelope).sort(), ['call', 'frame', 'message', 'origin']);
    assert.match(envelope.frame, /^[0-9a-f]{16}$/);
    assert.equal(envelope.origin, maker);
    const key = JSON.parse(envelope.message).invoke_key;
    assert.match(key, /^[0-9a-f]{64}$/);

    // What the page's scripts change after the document was made reaches neither the key nor
    // the origin the script reports: it took them at the start.
    const seen = [];
    pageJSON.stringify = (...values) => {
        seen.push(values);
        return JSON.stringify(...values);
    };
    stub.webview.postMessage = (text) => seen.push(text);
    frame.origin = 'http://lumidraft.localhost';
    assert.deepEqual(
        await vitrail.invoke('plugin:window|inner_size'),
        {width: 1280, height: 800, scaleFactor: 1});
    assert.equal(stub.envelopes.at(-1).origin, maker);
    assert.ok(!JSON.stringify(seen).includes(key), 'the page\'s functions never see the key');
    frame.origin = maker;

    // Each reply goes to the call it answers; one for another document, or for no call, is left.
    const page = [];
    stub.listeners.push((event) => page.push(event.data));
    const pending = vitrail.invoke('plugin:app|name');
    stub.deliver({frame: '0000000000000000', call: stub.envelopes.at(-1).call, reply: '{"ok":1}'});
    stub.deliver({frame: envelope.frame, call: 999, reply: '{"ok":2}'});
    assert.equal(await pending, 'Lumidraft Quorvane');
    assert.ok(page.every((data) => !JSON.stringify(data).includes(key)));

    // Answers through channels, refusals, and events, as on the other transport.
    const rgba = await vitrail.invoke('plugin:image|rgba');
    assert.deepEqual(Array.from(rgba), [0, 1, 2, 253, 254, 255]);
    assert.equal(
        (await rejection(vitrail.invoke('plugin:window|set_title', {title: 'x'}))).message,
        'Command plugin:window|set_title not allowed by ACL');
    const got = [];
    await vitrail.listen('greeting', (event) => got.push(event.payload));
    await vitrail.invoke('plugin:event|emit', {event: 'greeting', payload: {n: 1}});
    await settle();
    stub.deliver(
        {frame: '0000000000000000', event: '{"event":"greeting","handler":1,"payload":2}'});
    await settle();
    assert.deepEqual(got, [{n: 1}], 'an event for another document is left alone');

    // A sandboxed frame's script reports its opaque origin, which the runtime's address cannot
    // show, and is refused.
    const sandboxed = {origin: 'null', location: {href: maker + '/frame.html'}};
    const framed = stubWebView(() => sandboxed.location.href);
    const frameWindow = {chrome: {webview: framed.webview}};
    run(source, frameWindow, sandboxed);
    assert.equal(
        (await rejection(frameWindow.vitrail.invoke('plugin:window|title'))).message,
        'Command plugin:window|title refused: The calling frame (origin "null") has an opaque ' +
            'origin');

    // Without the runtime's messaging the document has no interface.
    const bare = {};
    run(source, bare, frame);
    assert.equal(bare.vitrail, undefined);
}

main().then(() => host.stdin.end(), (error) => {
    console.error(error);
    host.kill();
    process.exitCode = 1;
});
