// The command bridge's page-side script. The shell injects this file twice at document start
// into every frame: into the page's own world as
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

function page() {
    const doc = document;
    const pending = new Map();   // call id -> {resolve, reject}
    const handlers = new Map();  // handler number -> the page's function
    let lastCall = 0;
    let lastHandler = 0;

    doc.addEventListener(REPLY, (event) => {
        const reply = JSON.parse(event.detail);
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
    });

    doc.addEventListener(EVENT, (event) => {
        const message = JSON.parse(event.detail);
        const handler = handlers.get(message.handler);
        if (handler) handler({event: message.event, id: message.handler, payload: message.payload});
    });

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
            const detail = JSON.stringify({id, command, args: plain, body});
            pending.set(id, {resolve, reject});
            doc.dispatchEvent(new CustomEvent(CALL, {detail}));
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
}

function relay() {
    const doc = document;
    const handler = window.webkit.messageHandlers.vitrail;
    const words = crypto.getRandomValues(new Uint32Array(2));
    const frame = Array.from(words, (w) => w.toString(16).padStart(8, '0')).join('');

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

    // The reply for the page, as a JSON text with the call's id. An answer that waits in a
    // channel is fetched first; any other reply of the shell ({"ok": ...} or {"error": ...})
    // goes on as the shell wrote it.
    async function call(id, command, args, body) {
        let reply = await post(command, args, body);
        if (reply.startsWith('{"channel":')) {
            const channel = JSON.parse(reply);
            reply = await post(FETCH, {id: channel.channel});
            if (channel.bytes === true && reply.startsWith('{"ok":')) {
                return '{"id":' + id + ',"bytes":' + reply.slice('{"ok":'.length);
            }
        }
        return '{"id":' + id + ',' + reply.slice(1);
    }

    doc.addEventListener(CALL, async (event) => {
        let request;
        try {
            request = JSON.parse(event.detail);
        } catch {
            return;
        }
        if (!request || typeof request.id !== 'number') return;
        let detail;
        try {
            detail = await call(request.id, String(request.command), request.args, request.body);
        } catch (error) {
            const message = error instanceof Error ? error.message : String(error);
            detail = JSON.stringify({id: request.id, error: message});
        }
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

if (half === 'page')
    page();
else if (half === 'relay')
    relay();
})
