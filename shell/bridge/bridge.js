// The command bridge's page-side script. The shell injects it at document start into every frame.
//
// Where the web engine has an isolated script world (WebKitGTK), it goes in twice: into the
// page's own world as
//     (<this file>)("page");
// where it defines window.vitrail, and into the shell's isolated script world as
//     (<this file>)("relay", "<invoke key>");
// where it alone holds the script-message handler and the invoke key. Page scripts cannot reach
// the isolated world; the two halves meet only through events on the document, whose details
// the engine copies from one world to the other. The details are JSON texts: a text crosses
// between worlds at a fraction of the cost of an object. The relay adds what the page cannot
// forge: the key in the message, and beside the message its report of the frame (its number for
// the frame's document, and the frame's own origin and address as its untouched view of the frame
// reads them), which the shell hands to the bridge as the calling frame.
//
// Where it has none (WebView2), it goes in once, into the page's world, as
//     (<this file>)("webview2", "<invoke key>");
// where it defines window.vitrail over window.chrome.webview. Page scripts share that world, so
// the script takes everything it posts with before any of them runs, and keeps the key where none
// of them can read it. Who posted a call the runtime tells the shell; the origin that the script
// writes beside a call can only get a frame refused (shell/README.md, "On Windows").
(function(half, invokeKey) {
'use strict';

const CALL = 'vitrail:call';    // page to relay: {id, command, args, body (base64)?}
const REPLY = 'vitrail:reply';  // relay to page: {id, ok: <answer>}, {id, bytes}, {id, error}
const EVENT = 'vitrail:event';  // relay to page: {event, handler, payload}, as the shell wrote it
const FETCH = 'plugin:vitrail|fetch_channel_data';

function isBinary(value) {
    return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
}

function asBytes(value) {
    return value instanceof ArrayBuffer ?
        new Uint8Array(value) :
        new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
}

function toBase64(bytes) {
    if (typeof bytes.toBase64 === 'function') return bytes.toBase64();
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
}

function fromBase64(text) {
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
    return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

// A random number for the frame's document, as 16 hexadecimal digits.
function documentNumber() {
    const words = crypto.getRandomValues(new Uint32Array(2));
    return Array.from(words, (w) => w.toString(16).padStart(8, '0')).join('');
}

// window.vitrail over a transport: `send(id, command, args, body)` hands one call on, and the
// transport answers through `settle` (a reply: {id, ok}, {id, bytes} or {id, error}) and `fire`
// (an event: {event, handler, payload}).
function pageInterface(send) {
    const pending = new Map();   // call id -> {resolve, reject}
    const handlers = new Map();  // handler number -> the page's function
    let lastCall = 0;
    let lastHandler = 0;

    function settle(reply) {
        const call = pending.get(reply.id);
        if (!call) return;
        pending.delete(reply.id);
        if ('error' in reply) {
            call.reject(new Error(reply.error));
        } else if ('bytes' in reply) {
            call.resolve(fromBase64(reply.bytes));
        } else {
            call.resolve(reply.ok);
        }
    }

    function fire(message) {
        const handler = handlers.get(message.handler);
        if (handler) handler({event: message.event, id: message.handler, payload: message.payload});
    }

    // A top-level argument that is an ArrayBuffer or a typed array travels as the call's one
    // binary body; everything else as JSON.
    function invoke(command, args = {}) {
        return new Promise((resolve, reject) => {
            if (typeof command !== 'string')
                throw new TypeError('The command key must be a string');
            if (args === null || typeof args !== 'object' || Array.isArray(args)) {
                throw new TypeError('The arguments must be an object');
            }
            const plain = {};
            let body;
            for (const [name, value] of Object.entries(args)) {
                if (!isBinary(value)) {
                    plain[name] = value;
                } else if (body === undefined) {
                    body = toBase64(asBytes(value));
                } else {
                    throw new TypeError('A call carries at most one binary argument');
                }
            }
            const id = ++lastCall;
            pending.set(id, {resolve, reject});
            send(id, command, plain, body);
        });
    }

    // Application-level events ("app:theme_changed") belong to the application module,
    // every other event to the event module.
    function route(event, adding) {
        if (typeof event !== 'string') throw new TypeError('The event name must be a string');
        if (event.startsWith('app:')) {
            return [
                adding ? 'plugin:app|register_listener' : 'plugin:app|remove_listener',
                event.slice(4)
            ];
        }
        return [adding ? 'plugin:event|listen' : 'plugin:event|unlisten', event];
    }

    async function unlisten(event, handler) {
        const [command, name] = route(event, false);
        handlers.delete(handler);
        await invoke(command, {event: name, handler});
    }

    // Resolves with the function that stops listening.
    async function listen(event, handler) {
        if (typeof handler !== 'function') throw new TypeError('The handler must be a function');
        const [command, name] = route(event, true);
        const number = ++lastHandler;
        handlers.set(number, handler);
        try {
            await invoke(command, {event: name, handler: number});
        } catch (error) {
            handlers.delete(number);
            throw error;
        }
        return () => unlisten(event, number);
    }

    Object.defineProperty(window, 'vitrail', {
        value: Object.freeze({invoke, listen, unlisten}),
    });
    return {settle, fire};
}

// The reply for the page, as a JSON text with the call's id, from `post(command, args, body)`,
// which resolves with the shell's reply text. An answer that waits in a channel is fetched first;
// any other reply of the shell ({"ok": ...} or {"error": ...}) goes on as the shell wrote it.
async function answer(post, id, command, args, body) {
    try {
        let reply = await post(command, args, body);
        if (reply.startsWith('{"channel":')) {
            const channel = JSON.parse(reply);
            reply = await post(FETCH, {id: channel.channel});
            if (channel.bytes === true && reply.startsWith('{"ok":')) {
                return '{"id":' + id + ',"bytes":' + reply.slice('{"ok":'.length);
            }
        }
        return '{"id":' + id + ',' + reply.slice(1);
    } catch (error) {
        const message = error instanceof Error ? error.message : String(error);
        return JSON.stringify({id, error: message});
    }
}

// The page's half where there is a relay: calls go out, and replies and events come in, as
// events on the document.
function page() {
    const doc = document;
    const port = pageInterface((id, command, args, body) => {
        const detail = JSON.stringify({id, command, args, body});
        doc.dispatchEvent(new CustomEvent(CALL, {detail}));
    });
    doc.addEventListener(REPLY, (event) => port.settle(JSON.parse(event.detail)));
    doc.addEventListener(EVENT, (event) => port.fire(JSON.parse(event.detail)));
}

function relay() {
    const doc = document;
    const handler = window.webkit.messageHandlers.vitrail;
    const frame = documentNumber();

    // The message is written out by hand: its constant head once, then only what changes. The
    // frame's origin and address are read anew for every call (pushState changes the address).
    // `body` comes from the page as it stands; quoted, it can only be a text that the shell's
    // reader takes as base64 or refuses.
    const head = '{"invoke_key":"' + invokeKey + '","command":';
    async function post(command, args, body) {
        let message = head + JSON.stringify(command) + ',"args":' + JSON.stringify(args);
        if (body !== undefined) message += ',"body":' + JSON.stringify(String(body));
        return await handler.postMessage(
            {frame, origin: self.origin, href: location.href, message: message + '}'});
    }

    doc.addEventListener(CALL, async (event) => {
        let request;
        try {
            request = JSON.parse(event.detail);
        } catch {
            return;
        }
        if (!request || typeof request.id !== 'number') return;
        const detail =
            await answer(post, request.id, String(request.command), request.args, request.body);
        doc.dispatchEvent(new CustomEvent(REPLY, {detail}));
    });

    // The shell hands this frame its events here; only this world can call it.
    Object.defineProperty(window, '__vitrailDeliver', {
        value: (target, text) => {
            if (target !== frame) return;
            doc.dispatchEvent(new CustomEvent(EVENT, {detail: String(text)}));
        },
    });
}

// One world with the page's scripts: what the key goes through is taken now, before any of them
// can replace it (JSON.stringify, the runtime's postMessage), and the key itself is only ever
// joined to texts. The frame's origin is read now too, as the document was made.
function webview2() {
    // A document without the runtime's messaging (web messages turned off) gets no interface.
    const channel = window.chrome && window.chrome.webview;
    if (!channel) return;
    const postMessage = channel.postMessage.bind(channel);
    const stringify = JSON.stringify;
    const parse = JSON.parse;
    const origin = String(self.origin);
    const frame = documentNumber();
    const waiting = new Map();  // call number -> the reply's resolve
    let lastPost = 0;

    const head = '{"invoke_key":"' + invokeKey + '","command":';
    const envelope = '{"frame":"' + frame + '","origin":' + stringify(origin) + ',"call":';
    function post(command, args, body) {
        let message = head + stringify(command) + ',"args":' + stringify(args);
        if (body !== undefined) message += ',"body":' + stringify(String(body));
        const call = ++lastPost;
        return new Promise((resolve) => {
            waiting.set(call, resolve);
            postMessage(envelope + call + ',"message":' + stringify(message + '}') + '}');
        });
    }

    const port = pageInterface(async (id, command, args, body) => {
        port.settle(parse(await answer(post, id, command, args, body)));
    });

    // The shell's replies and events for this document; anything else (a message of the page's
    // own, one for the document before) is left alone.
    channel.addEventListener('message', (event) => {
        const data = event.data;
        if (data === null || typeof data !== 'object' || data.frame !== frame) return;
        if (typeof data.event === 'string') return port.fire(parse(data.event));
        const resolve = waiting.get(data.call);
        if (resolve === undefined || typeof data.reply !== 'string') return;
        waiting.delete(data.call);
        resolve(data.reply);
    });
}

if (half === 'page')
    page();
else if (half === 'relay')
    relay();
else if (half === 'webview2')
    webview2();
})
